# Build for the browser with Debian's Emscripten (3.1.6): WebAssembly plus its .js loader.
# Tests run under Node.js through CTest.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The linker's JavaScript optimiser needs acorn, which Debian keeps in its own Node.js module
# folder; Node.js 20 does not look there by itself ("Cannot find module 'acorn'").
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
