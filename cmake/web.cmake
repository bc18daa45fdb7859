# What a browser build (RC_PLATFORM web, built with emscripten.cmake) needs beyond the
# shared layers: the build machine's header-only libraries and GoogleTest built from source
# with em++. The tests run under Node.js and read the build machine's files directly.

include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)
rc_host_header_package(nlohmann_json 3.11.2 nlohmann_json::nlohmann_json nlohmann)

# Memory grows on demand: the diagram alone is 1 MB and 16 MB is the start.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

if(RC_BUILD_TESTS)
  # The codes' tests expect their exceptions; Emscripten leaves catching off by default.
  # The page itself (built without tests) throws nothing through the dataflow and goes
  # without the unwinding code.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # The page has one thread; GoogleTest's locks are not needed.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(RC_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build with em++")
  add_subdirectory(${RC_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
