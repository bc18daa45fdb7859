# The end-to-end cases, one list for both legs: a script's cases are the arms of its
# `case $case_name in` statement, each a line "  name)" two spaces in, so a new arm is a
# new test of both legs at the next configure. An arm marked "# Linux only" (signals, the
# program's own X connection, the toolkit's frame, the X11 primary selection) is left out
# of the Windows leg.
#   rc_e2e_cases(SCRIPT TEST_PREFIX PROGRAM CLOSE_HELPER [test properties...])
# PROGRAM is the program's command line (one argument; the scripts split it at blanks),
# CLOSE_HELPER the tool that closes a window as the window manager's close button does.
# The tests' environment, a list itself, comes from RC_E2E_ENVIRONMENT when set.
set(RC_E2E_DIR ${CMAKE_CURRENT_LIST_DIR})
function(rc_e2e_cases script prefix program close_helper)
  set(path ${RC_E2E_DIR}/${script})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(STRINGS ${path} arms REGEX "^  [a-z][a-z0-9_]*\\)( +# Linux only.*)?$")
  if(NOT arms)
    message(FATAL_ERROR "${script}: no case arms found")
  endif()
  foreach(arm IN LISTS arms)
    if(RC_PLATFORM STREQUAL "win32" AND arm MATCHES "# Linux only")
      continue()
    endif()
    string(REGEX REPLACE "^  ([a-z0-9_]+)\\).*$" "\\1" case "${arm}")
    add_test(NAME ${prefix}${case} COMMAND bash ${path} ${case} ${program} ${close_helper})
    set_tests_properties(${prefix}${case} PROPERTIES LABELS e2e ${ARGN})
    if(DEFINED RC_E2E_ENVIRONMENT)
      set_tests_properties(${prefix}${case} PROPERTIES ENVIRONMENT "${RC_E2E_ENVIRONMENT}")
    endif()
  endforeach()
endfunction()
