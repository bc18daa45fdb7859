#pragma once
// The command line as one raw Windows-style line and the cutting of its first argument.
// The cutting is pure text work with no toolkit, so that it can be tested and fuzzed on
// its own; only where the raw line comes from is the backend's.

#include <string>
#include <string_view>

namespace platform {

// Rebuilds a raw line from argv: arguments joined by one blank, an argument that is empty
// or holds a blank or a control character (codes 1 to 32) wrapped in double quotes. The
// bytes are kept as they are: `remote-codes "" /ih` gives `remote-codes "" /ih`. An empty
// program name is written as remote-codes, so that the arguments keep their places.
std::string raw_command_line(int argc, char** argv);

// The first argument after the program name, or the empty text. Blanks, control
// characters and "" pairs are skipped where an argument would begin; an argument runs to
// the next code <= 32 outside a quoted stretch; one pair of quotes around the whole
// argument is removed ("/ih" in quotes counts as /ih; /i"h" keeps its quotes).
std::string first_argument(std::string_view raw_line);

// The program's raw command line, as the system handed it over where it keeps one
// (Windows), else rebuilt from argv by raw_command_line. Windows-1251 bytes.
std::string program_command_line(int argc, char** argv);

}  // namespace platform
