// The start-up floor of remote-codes-cli: a C++ program that does nothing, linked against
// the same C++ runtime (it touches std::string so the library is loaded as the CLI's is).
// Built a second time with RC_FLOOR_LIBS as a cause check: it also includes <iostream>,
// whose static initialiser sets up the standard streams and the classic locale (the command
// line parser includes it), and is linked against simdjson, which `import` reads with.
#include <string>
#ifdef RC_FLOOR_LIBS
#include <iostream>
#endif

int main(int argc, char** argv) {
  const std::string name = argc > 0 ? argv[0] : "";
  return name.empty() ? 1 : 0;
}
