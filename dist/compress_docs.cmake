# Run by cpack -G DEB on its staging tree, as dh_compress would: the manual pages and the
# changelog go into the package compressed with gzip -9n (no name or time stamp in the
# header, so the same tree always gives the same bytes). A plain `cmake --install` keeps
# them as they are; man reads both.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/*")
file(GLOB changelogs "${CPACK_TEMPORARY_DIRECTORY}/*/share/doc/*/changelog")
foreach(file IN LISTS pages changelogs)
  if(NOT file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
