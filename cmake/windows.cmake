# What a Windows build (RC_PLATFORM win32, cross-built with mingw-w64.cmake) needs beyond
# the shared layers: the resource compiler, GoogleTest built from source with the cross
# compiler, and the private Wine prefix the tests run in.

enable_language(RC)

include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)
rc_host_header_package(nlohmann_json 3.11.2 nlohmann_json::nlohmann_json nlohmann)
rc_host_header_package(CLI11 2.1.2 CLI11::CLI11 CLI)

if(RC_BUILD_TESTS)
  # Debian ships GoogleTest for Linux only; its sources build for Windows in about 12 s.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(RC_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to cross-build")
  add_subdirectory(${RC_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # The prefix is made at build time, once: a first run of Wine in a missing prefix spends
  # about 10 s creating it, and tests started in parallel would race to do so.
  set(RC_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  add_custom_command(
    OUTPUT ${RC_WINE_PREFIX}/system.reg
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-run --init ${CMAKE_BINARY_DIR}
    COMMENT "Creating the Wine prefix for the tests"
    VERBATIM)
  add_custom_target(rc_wine_prefix ALL DEPENDS ${RC_WINE_PREFIX}/system.reg)
endif()

# The start-up programs of bench/win32/run: two small executables, built with the program.
add_subdirectory(${PROJECT_SOURCE_DIR}/bench/win32 ${CMAKE_BINARY_DIR}/bench-win32)

# Packages from `cpack` in the build folder: a portable ZIP and a 64-bit NSIS installer
# (the project's own template, cmake/NSIS.template.in) with a Start-menu shortcut and an
# Apps & features entry. No runtime to install: the program is one static executable.
set(CPACK_PACKAGE_NAME remote-codes)
set(CPACK_PACKAGE_VENDOR "remote-codes project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "codes of simple 433 MHz remote control encoders")
set(CPACK_PACKAGE_INSTALL_DIRECTORY remote-codes)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_STRIP_FILES ON)
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake)
set(CPACK_NSIS_DISPLAY_NAME remote-codes)
set(CPACK_NSIS_PACKAGE_NAME remote-codes)
# The program, relative to the install folder: the shortcut's and the entry's target.
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\remote-codes.exe)
# The installer and its uninstaller wear the program's own icon (its ICON0 group), taken out
# of the built program as an .ico; NSIS's default otherwise.
find_program(RC_WRESTOOL wrestool REQUIRED)
set(RC_PROGRAM_ICO ${CMAKE_BINARY_DIR}/remote-codes.ico)
add_custom_command(
  OUTPUT ${RC_PROGRAM_ICO}
  COMMAND ${RC_WRESTOOL} -x --type=14 --name=ICON0 -o ${RC_PROGRAM_ICO} $<TARGET_FILE:remote-codes>
  DEPENDS remote-codes
  COMMENT "Taking the program's icon out for the installer"
  VERBATIM)
add_custom_target(rc_program_ico ALL DEPENDS ${RC_PROGRAM_ICO})
set(CPACK_NSIS_MUI_ICON ${RC_PROGRAM_ICO})
set(CPACK_NSIS_MUI_UNIICON ${RC_PROGRAM_ICO})
include(CPack)
