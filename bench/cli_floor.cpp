// The start-up floor of remote-codes-cli: a C++ program that does nothing, linked against
// the same C++ runtime (it touches std::string so the library is loaded as the CLI's is).
#include <string>

int main(int argc, char** argv) {
  const std::string name = argc > 0 ? argv[0] : "";
  return name.empty() ? 1 : 0;
}
