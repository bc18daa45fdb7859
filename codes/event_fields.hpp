#pragma once
// The fields of a common rtl_433 event, found by simdjson's on-demand reader in place: the
// quick way through the bulk of a live session or a capture. Only the reader's answer
// crosses into the rest of the program, as plain C, so that the reader (and simdjson with
// it) can be a module remote-codes-cli opens when `import` reads its first event, and its
// other commands start without it (cli/event_reader_module.cpp).

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {

struct RcEventFields {
  // Where the raw text of a string field starts, after its opening quote; null when the
  // event has no such field (or not as text). The reader's copy of the line keeps them,
  // with 64 bytes of padding after it, until its next call.
  const char* model;
  const char* tristate;
  const char* time;
  uint64_t id, cmd;
  bool has_id, has_cmd;
};

// True when the line is one JSON object, every value of it valid, with no backslash and no
// field of a flex decoder ("rows", "len", "data"); then `fields` holds what it found ("id"
// and "cmd" when they are unsigned integers). False where the reader cannot vouch for the
// line: the full reader reads it then, and gives its exact message.
bool rc_read_event_fields(const char* line, std::size_t size, RcEventFields* fields);
using RcEventFieldsReader = bool (*)(const char*, std::size_t, RcEventFields*);

}  // extern "C"

namespace codes {

// A string as the reader found it starts with `name` and its closing quote. A shorter
// string differs at its own closing quote at the latest; the bytes compared past it lie in
// the reader's 64 bytes of padding after the line.
template <std::size_t N>
bool raw_string_is(const char* raw, const char (&name)[N]) {
  return std::memcmp(raw, name, N - 1) == 0 && raw[N - 1] == '"';
}

}  // namespace codes
