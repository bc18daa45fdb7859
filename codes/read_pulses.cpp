// Readers of the two pulse files: rtl_433's .ook text and the key/raw files.
#include <algorithm>
#include <charconv>
#include <optional>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/lines.hpp"
#include "codes/parse.hpp"
#include "core/hex_text.hpp"

namespace codes {

namespace {

// Whitespace-separated words of a line.
std::vector<std::string_view> words(std::string_view line) {
  // The words are views into `line` and stay valid only as long as the text behind it. A blank
  // line gives an empty list, which callers test before taking w[0].
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (true) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string_view::npos) return out;
    // The last word has no blank after it, so the search gives npos and min turns that into the
    // end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t", i), line.size());
    out.push_back(line.substr(i, end - i));
    i = end;
  }
}

// The whole word must be used up: 12x, an empty word, a leading plus sign and a number beyond 64
// bits all give nullopt. A minus sign is accepted, so callers check the range themselves.
std::optional<int64_t> whole_number(std::string_view word) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Zero is allowed here, unlike in RAW_Data. The limit is checked on the 64-bit value, before the
// cast could cut it down.
uint32_t duration(std::string_view word, std::size_t line) {
  const std::optional<int64_t> value = whole_number(word);
  if (!value || *value < 0)
    throw InputError("duration " + quoted(word) + " is not a whole number of µs", line);
  if (*value > kMaxDuration)
    throw InputError(
        "duration " + quoted(word) + " is over " + std::to_string(kMaxDuration) + " µs", line);
  return static_cast<uint32_t>(*value);
}

// substr stops at the end of the text, so a text shorter than the prefix just compares unequal.
bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A frequency in Hz as a file gives it; anything that is not a whole number of Hz up to
// 4.29 GHz is left unknown (0): no code depends on it.
uint32_t frequency_of(std::string_view word) {
  const std::optional<int64_t> hz = whole_number(word);
  return hz && *hz > 0 && *hz <= int64_t{UINT32_MAX} ? static_cast<uint32_t>(*hz) : 0;
}

std::vector<FoundCode> with_frequency(std::vector<FoundCode> found, uint32_t frequency) {
  for (FoundCode& f : found) f.frequency = frequency;
  return found;
}

}  // namespace

// Only the beginning of the line is compared, so key and raw files give the same kind. The readers
// then check the full first line themselves.
FileKind guess_kind(std::string_view first_line) {
  const std::string_view line = trim(first_line);
  if (starts_with(line, "{")) return FileKind::rtl433_json;
  if (starts_with(line, ";pulse data")) return FileKind::ook;
  if (starts_with(line, "Filetype: Flipper SubGhz")) return FileKind::sub;
  return FileKind::unknown;
}

// Walks the text as a small state machine: outside a section, inside an ;ook section, or skipping
// an ;fsk one. Pulses gather in `section` and are demodulated at its ;end, so codes come out in
// file order. Any malformed line throws, and then no codes are returned, not even those of earlier
// sections.
std::vector<FoundCode> read_ook(std::string_view text) {
  Lines lines(text);
  std::string_view line;
  if (!lines.next(line) || trim(line) != ";pulse data")
    throw InputError("not rtl_433 pulse text: the first line is not ';pulse data'", 1);
  // The scale applies to the pulses that follow its line: at 10us, the line "50 150" is 500 µs
  // high and 1500 µs low.
  uint32_t scale = 1;  // µs per unit
  bool in_section = false;
  bool skipping = false;  // inside a section of another modulation
  uint32_t frequency = 0;
  std::size_t announced = 0;  // pulses of the open ;ook section
  std::size_t section_line = 0;
  std::vector<Pulse> section;
  std::vector<FoundCode> found;
  while (lines.next(line)) {
    const std::size_t at = lines.number();
    const std::vector<std::string_view> w = words(line);
    if (w.empty()) continue;
    if (w[0] == ";timescale") {
      const std::string_view unit = w.size() == 2 ? w[1] : std::string_view{};
      // The unit needs at least one character before "us"; 10us gives 10, while 10 or 10ms is
      // refused.
      const std::optional<int64_t> n = unit.size() > 2 && unit.ends_with("us")
                                           ? whole_number(unit.substr(0, unit.size() - 2))
                                           : std::nullopt;
      if (!n || *n < 1 || *n > 1000)
        throw InputError("timescale " + quoted(line) + " is not 1us to 1000us", at);
      scale = static_cast<uint32_t>(*n);
    } else if (w[0] == ";fsk") {
      // rtl_433 writes every package it heard; an FSK one is another device's.
      if (in_section || skipping) throw InputError("a new section before ;end", at);
      skipping = true;
    } else if (skipping) {
      // This branch stands before those for ;freq1, ;ook and pulses, so everything in a skipped
      // section up to its ;end is passed over, its frequency included.
      if (w[0] == ";end") skipping = false;
    } else if (w[0] == ";freq1") {
      // An unreadable frequency resets to 0 instead of keeping the former one, which belonged to
      // another package. A good one holds until the next ;freq1.
      frequency = w.size() == 2 ? frequency_of(w[1]) : 0;
    } else if (w[0] == ";ook") {
      if (in_section) throw InputError("a new ;ook section before ;end", at);
      const std::optional<int64_t> n =
          w.size() == 3 && w[2] == "pulses" ? whole_number(w[1]) : std::nullopt;
      if (!n || *n < 0)
        throw InputError("section line " + quoted(line) + " is not ';ook N pulses'", at);
      announced = static_cast<std::size_t>(*n);
      in_section = true;
      section_line = at;
      section.clear();
    } else if (w[0] == ";end") {
      if (!in_section) throw InputError(";end without an ;ook section", at);
      // The announced count is compared before demodulating, so a section that lost lines is
      // reported and not read as a shorter train.
      if (section.size() != announced)
        throw InputError("truncated: ;ook on line " + std::to_string(section_line) + " announced " +
                             std::to_string(announced) + " pulses, " +
                             std::to_string(section.size()) + " given",
                         at);
      // Each section is demodulated alone, so the same code in two sections is found twice, while
      // repeats within one section merge into one press.
      for (const FoundCode& f : with_frequency(demodulate(section), frequency))
        found.push_back(f);  // a section is one package rtl_433 heard: one press
      in_section = false;
    } else if (w[0].starts_with(";")) {
      continue;  // ;version, ;freq1, ;created, ;rssi ...: nothing a code depends on
    } else {
      if (!in_section) throw InputError("pulse " + quoted(line) + " outside an ;ook section", at);
      if (w.size() != 2) throw InputError("pulse " + quoted(line) + " is not 'high low'", at);
      // Widening before the multiplication matters: 10,000,000 µs times a scale of 1000 is
      // 10,000,000,000, which would wrap in 32 bits.
      const uint64_t high = uint64_t{duration(w[0], at)} * scale,
                     low = uint64_t{duration(w[1], at)} * scale;
      // duration() checked the number as written; this checks it after scaling, and makes the
      // casts below lossless.
      if (high > kMaxDuration || low > kMaxDuration)
        throw InputError(
            "pulse " + quoted(line) + " is over " + std::to_string(kMaxDuration) + " µs", at);
      section.push_back({static_cast<uint32_t>(high), static_cast<uint32_t>(low), at});
    }
  }
  // The text ended inside a section. Its pulses are not demodulated, and the error points at the
  // last line read.
  if (in_section)
    throw InputError(
        "truncated: the ;ook section of line " + std::to_string(section_line) + " has no ;end",
        lines.number());
  return found;
}

// Gathers the named fields in whatever order they come and judges them only after the last line,
// when the protocol is known. A Princeton file gives exactly one code from its Key, a RAW file
// gives what demodulate finds in its durations. Names without a branch below are ignored, and a
// repeated field replaces the earlier one, except RAW_Data, which continues it.
std::vector<FoundCode> read_sub(std::string_view text) {
  Lines lines(text);
  std::string_view line;
  if (!lines.next(line) || (trim(line) != "Filetype: Flipper SubGhz Key File" &&
                            trim(line) != "Filetype: Flipper SubGhz RAW File"))
    throw InputError(
        "not a key or raw file: the first line is not 'Filetype: Flipper SubGhz Key File' "
        "or '... RAW File'",
        1);
  std::string protocol;
  // These lines are kept so that an error found after the loop can still point at the field that
  // caused it.
  std::size_t protocol_line = 0, key_line = 0, bits_line = 0;
  std::optional<uint32_t> key;
  std::optional<int64_t> bits;
  uint32_t frequency = 0, te = 0;
  bool have_version = false;
  // Raw durations: positive high, negative low; equal signs in a row add up.
  std::vector<Pulse> pulses;
  // This and `pulses` live outside the loop, so a high or low that is split across two RAW_Data
  // lines is still joined.
  bool last_high = false;
  while (lines.next(line)) {
    const std::size_t at = lines.number();
    if (trim(line).empty() || trim(line).starts_with('#')) continue;  // the format's comments
    // Only the first colon separates; later ones stay in the value.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      throw InputError("line " + quoted(line) + " is not 'Name: value'", at);
    const std::string_view name = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
    if (name == "Filetype") {
      // Two files written one after the other: only one code a file is read.
      throw InputError("a second 'Filetype:' header: a key or raw file holds one recording", at);
    } else if (name == "Version") {
      if (!whole_number(value))
        throw InputError("version " + quoted(value) + " is not a number", at);
      have_version = true;
    } else if (name == "Frequency") {
      frequency = frequency_of(value);
    } else if (name == "TE") {
      const std::optional<int64_t> n = whole_number(value);
      // An unusable TE becomes 0, unknown, and is no error, since the code itself comes from Key.
      te = n && *n > 0 && *n <= kMaxDuration ? static_cast<uint32_t>(*n) : 0;
    } else if (name == "Protocol") {
      protocol = std::string(value);
      protocol_line = at;
    } else if (name == "Bit") {
      bits = whole_number(value);
      bits_line = at;
      // Only the number's form is checked here. Whether it is 24 matters for Princeton alone and
      // is tested after the loop.
      if (!bits) throw InputError("Bit: " + quoted(value) + " is not a number", at);
    } else if (name == "Key") {
      const std::vector<std::string_view> bytes = words(value);
      if (bytes.size() != 8) throw InputError("Key: " + quoted(value) + " is not eight bytes", at);
      uint64_t k = 0;
      // The first byte is the highest: 00 00 00 00 00 5B 90 50 gives 0x5B9050. Eight bytes exactly
      // fill `k`, so nothing is shifted out before the 24-bit check.
      for (const std::string_view b : bytes) {
        const std::optional<uint64_t> v = hex_number(b, 2);
        if (b.size() != 2 || !v)
          throw InputError("Key: byte " + quoted(b) + " is not two hexadecimal digits", at);
        k = (k << 8) | *v;
      }
      if (k > kMaxCode) throw InputError("Key: " + quoted(value) + " is over 24 bits", at);
      key = static_cast<uint32_t>(k);
      key_line = at;
    } else if (name == "RAW_Data") {
      const std::vector<std::string_view> values = words(value);
      if (values.size() > 512)
        throw InputError(
            "RAW_Data: " + std::to_string(values.size()) + " values, at most 512 a line", at);
      for (const std::string_view v : values) {
        const std::optional<int64_t> d = whole_number(v);
        // The limit is widened to a signed 64-bit value before it is negated; negating it as
        // unsigned would wrap to a large positive number.
        if (!d || *d == 0 || *d > kMaxDuration || *d < -int64_t{kMaxDuration})
          throw InputError(
              "RAW_Data: " + quoted(v) + " is not a signed duration in µs (not 0, at most 10 s)",
              at);
        const bool high = *d > 0;
        const auto length = static_cast<uint32_t>(high ? *d : -*d);
        // Two highs in a row are one longer high: 200 300 -1500 becomes a single pulse of 500 high
        // and 1500 low. The pulse keeps the line where its high began.
        if (high && last_high) {
          // Both parts are within the limit, so their sum fits 32 bits, and capping it keeps that
          // true for the next part.
          pulses.back().high = std::min(kMaxDuration, pulses.back().high + length);
        } else if (high) {
          // The low starts at 0 and is filled by the negatives that follow. A recording that ends
          // on a high keeps 0 there, which demodulate uses to recognise a cut capture.
          pulses.push_back({length, 0, at});
        } else if (!pulses.empty()) {  // a low before the first high is silence
          pulses.back().low = std::min(kMaxDuration, pulses.back().low + length);
        }
        last_high = high;
      }
    }
  }
  // For a field that is absent there is no line to blame, so the error names the last line read.
  if (!have_version) throw InputError("no 'Version:' line", lines.number());
  if (protocol == "Princeton") {
    // Both a missing Bit and a wrong one land here; the message and the line are chosen by which
    // it was.
    if (!bits || *bits != 24)
      throw InputError(
          bits ? "Bit: " + std::to_string(*bits) + ", only 24-bit codes are these remotes"
               : "no 'Bit:' line",
          bits ? bits_line : lines.number());
    if (!key) throw InputError("no 'Key:' line", lines.number());
    // The frame stays unset because a key file holds no pulses to tell it from. `te` and the
    // frequency may be 0, unknown.
    return {{*key, key_line, te, std::nullopt, frequency}};
  }
  if (protocol == "RAW") {
    // Durations that are all negative also end here, as no pulse starts without a high. Pulses
    // that hold no frame are no error: the result is then an empty list.
    if (pulses.empty()) throw InputError("no RAW_Data durations", lines.number());
    return with_frequency(demodulate(pulses), frequency);
  }
  // A Protocol line with an empty value counts as missing too.
  if (protocol.empty()) throw InputError("no 'Protocol:' line", lines.number());
  throw InputError("protocol " + quoted(protocol) + " is neither Princeton nor RAW", protocol_line);
}

}  // namespace codes
