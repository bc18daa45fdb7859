# Header-only libraries of the build machine serve a cross build (Windows, the browser) as
# they are, but their own package files would put /usr/include (Linux's C library) on the
# include path. So each gets a folder of its own headers and a small package file here; the
# folders' find_package calls find those.
function(rc_host_header_package package version target header_dir)
  set(root ${CMAKE_BINARY_DIR}/host-headers/${package})
  file(MAKE_DIRECTORY ${root}/include)
  file(CREATE_LINK /usr/include/${header_dir} ${root}/include/${header_dir} SYMBOLIC)
  file(WRITE ${root}/${package}Config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root}/include)\n"
    "endif()\n")
  file(WRITE ${root}/${package}ConfigVersion.cmake
    "set(PACKAGE_VERSION ${version})\n"
    "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n"
    "  set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
    "else()\n"
    "  set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
    "endif()\n")
  set(${package}_DIR ${root} CACHE PATH "" FORCE)
endfunction()
