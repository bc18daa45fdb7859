// rtl_433's JSON events. nlohmann-json parses them; its messages name the column and the
// token, which go straight into ours. Its SAX interface is used, not a document: an event
// is a dozen fields and only five matter, so no tree is built.
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "codes/code.hpp"
#include "codes/event_fields.hpp"
#include "codes/formats.hpp"
#include "codes/parse.hpp"
#include "core/hex_text.hpp"

namespace codes {

namespace {

using nlohmann::json;

// A scalar as the event gave it: its number if it is an unsigned integer, its JSON text
// for messages.
struct Scalar {
  Scalar(std::optional<uint64_t> n, std::string t, std::optional<std::string> s = std::nullopt)
      : number(n), text(std::move(t)), string(std::move(s)) {}
  std::optional<uint64_t> number;
  std::string text;
  std::optional<std::string> string;
};

struct Row {
  std::optional<Scalar> len, data;
};

// Collects the fields of one event that carry a code; everything else is skipped.
class EventFields : public nlohmann::json_sax<json> {
 public:
  bool top_is_object = false;
  std::optional<std::string> model, tristate, time;
  std::optional<Scalar> id, cmd;
  bool rows_is_array = false;
  std::vector<Row> rows;
  Row top;  // "len" and "data" at the top: a flex decoder's `unique` form
  std::string error;

  bool null() override { return wanted() ? value({std::nullopt, "null"}) : true; }
  bool boolean(bool b) override {
    return wanted() ? value({std::nullopt, b ? "true" : "false"}) : true;
  }
  bool number_integer(number_integer_t n) override {
    return wanted() ? value({std::nullopt, std::to_string(n)}) : true;
  }
  bool number_unsigned(number_unsigned_t n) override {
    return wanted() ? value({n, std::to_string(n)}) : true;
  }
  bool number_float(number_float_t, const string_t& s) override {
    return wanted() ? value({std::nullopt, s}) : true;
  }
  bool string(string_t& s) override {
    if (depth_ == 1 && key_ == "model") model = s;
    if (depth_ == 1 && key_ == "tristate") tristate = s;
    if (depth_ == 1 && key_ == "time") time = s;
    return wanted() ? value({std::nullopt, json(s).dump(), s}) : true;
  }
  bool binary(binary_t&) override { return wanted() ? value({std::nullopt, "binary"}) : true; }
  bool key(string_t& k) override {
    if (depth_ == 1) key_ = k;
    if (in_row()) row_key_ = k;
    return true;
  }
  bool start_object(std::size_t) override {
    if (depth_ == 0) top_is_object = true;
    if (depth_ == 2 && rows_open_) rows.emplace_back(), row_key_.clear();
    if (wanted()) value({std::nullopt, "{...}"});
    ++depth_;
    return true;
  }
  bool end_object() override { return --depth_, true; }
  bool start_array(std::size_t) override {
    if (depth_ == 1 && key_ == "rows") rows_is_array = rows_open_ = true;
    if (wanted()) value({std::nullopt, "[...]"});
    ++depth_;
    return true;
  }
  bool end_array() override {
    if (--depth_ == 1) rows_open_ = false;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> from "parse
    // error".
    const std::string what = e.what();
    const std::size_t bracket = what.find("] ");
    // Its "last read" quotes the line: a byte outside printable ASCII is shown as \xNN.
    error.clear();
    for (const char c : bracket == std::string::npos ? what : what.substr(bracket + 2)) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F) {
        error += c;
      } else {
        static constexpr char kDigits[] = "0123456789abcdef";
        error.append("\\x").push_back(kDigits[byte >> 4]);
        error += kDigits[byte & 15];
      }
    }
    return false;
  }

 private:
  bool in_row() const { return rows_open_ && depth_ == 3 && !rows.empty(); }
  bool wanted() const {
    return (depth_ == 1 &&
            (key_ == "id" || key_ == "cmd" || key_ == "rows" || key_ == "len" || key_ == "data")) ||
           (in_row() && (row_key_ == "len" || row_key_ == "data"));
  }
  bool value(Scalar v) {
    if (depth_ == 1 && key_ == "id") id = v;
    if (depth_ == 1 && key_ == "cmd") cmd = v;
    if (depth_ == 1 && key_ == "len") top.len = v;
    if (depth_ == 1 && key_ == "data") top.data = v;
    if (depth_ == 1 && key_ == "rows" && v.text != "[...]") rows_is_array = false, rows.clear();
    if (in_row() && row_key_ == "len") rows.back().len = v;
    if (in_row() && row_key_ == "data") rows.back().data = v;
    return true;
  }
  int depth_ = 0;
  std::string key_, row_key_;
  bool rows_open_ = false;
};

// rtl_433's "time" in seconds: "@0.139000s" (the offset into a file it reads), "2026-01-01
// 12:00:01" with or without a fraction (the clock), or a number of seconds as text (its
// unix form). Anything else is no time.
std::optional<double> seconds_of(std::string_view text) {
  const auto number = [](std::string_view digits) -> std::optional<double> {
    if (digits.empty() || digits.size() > 40) return std::nullopt;
    char copy[48];
    std::memcpy(copy, digits.data(), digits.size());
    copy[digits.size()] = 0;
    char* end = nullptr;
    const double value = std::strtod(copy, &end);
    if (end != copy + digits.size() || !(copy[0] >= '0' && copy[0] <= '9')) return std::nullopt;
    return value;
  };
  if (text.starts_with('@') && text.ends_with('s')) return number(text.substr(1, text.size() - 2));
  if (text.size() >= 19 && text[4] == '-' && text[7] == '-' && text[13] == ':' && text[16] == ':') {
    const auto part = [&](std::size_t at, std::size_t size) {
      return number(text.substr(at, size));
    };
    const auto y = part(0, 4), m = part(5, 2), d = part(8, 2), h = part(11, 2), mi = part(14, 2);
    std::size_t end = 19;
    while (end < text.size() && (text[end] == '.' || (text[end] >= '0' && text[end] <= '9'))) ++end;
    const auto sec = part(17, end - 17);
    if (!y || !m || !d || !h || !mi || !sec) return std::nullopt;
    // Days from 1970-01-01 of the civil date (the proleptic Gregorian calendar).
    const int year = static_cast<int>(*y) - (*m <= 2 ? 1 : 0);
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int month = static_cast<int>(*m);
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + static_cast<int>(*d) - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const double days = era * 146097.0 + doe - 719468;
    return days * 86400 + *h * 3600 + *mi * 60 + *sec;
  }
  return number(text);
}

uint32_t field(const std::optional<Scalar>& v, const char* name, uint32_t largest,
               std::size_t line) {
  if (!v) throw InputError(std::string("Generic-Remote event without \"") + name + "\"", line);
  if (!v->number || *v->number > largest)
    throw InputError(
        std::string("\"") + name + "\": " + v->text + " is not 0 to " + std::to_string(largest),
        line);
  return static_cast<uint32_t>(*v->number);
}

RcEventFieldsReader quick_reader = nullptr;

// A string as the reader found it, up to its closing quote: the line has no escape.
std::string_view quoted(const char* raw) {
  const char* end = std::strchr(raw, '"');
  return {raw, static_cast<std::size_t>(end - raw)};
}

// The common events, found by the quick reader: a Generic-Remote event with its id and cmd
// in range, or another device's event without rows. False for anything else, which the
// full reader then reads.
bool common_event(std::string_view json_line, std::vector<uint32_t>& codes, Rtl433Event& result) {
  RcEventFields fields;
  if (!quick_reader || !quick_reader(json_line.data(), json_line.size(), &fields)) return false;
  if (fields.time) result.time = seconds_of(quoted(fields.time));
  const char* model = fields.model;
  if (!model || !raw_string_is(model, "Generic-Remote")) {
    // Another device's: its model is named in the summary.
    if (model) result.model = quoted(model);
    return true;
  }
  result.model = "Generic-Remote";
  result.remote = true;
  if (!fields.has_id || !fields.has_cmd || fields.id > 0xFFFF || fields.cmd > 0xFF) return false;
  const auto code = static_cast<uint32_t>(fields.id << 8 | fields.cmd);
  if (fields.tristate) {
    // Z for F, X for the pair 10, pin A0 first, as rtl433_split writes it, four pins a
    // byte, without the strings.
    static constexpr auto kFour = [] {
      std::array<std::array<char, 4>, 256> four{};
      for (uint32_t byte = 0; byte < 256; ++byte)
        for (int pin = 0; pin < 4; ++pin)
          four[byte][pin] = kRtl433PairLetter[pair_of(byte << 16, pin)];
      return four;
    }();
    char expected[kPins + 1];
    std::memcpy(expected, kFour[code >> 16].data(), 4);
    std::memcpy(expected + 4, kFour[(code >> 8) & 0xFF].data(), 4);
    std::memcpy(expected + 8, kFour[code & 0xFF].data(), 4);
    expected[kPins] = '"';
    if (std::memcmp(fields.tristate, expected, sizeof expected) != 0) return false;
  }
  codes.push_back(code);
  return true;
}

}  // namespace

void use_event_fields_reader(RcEventFieldsReader reader) { quick_reader = reader; }

Rtl433Event read_rtl433_event(std::string_view json_line, std::size_t line,
                              std::string_view flex_model, std::vector<uint32_t>& out) {
  out.clear();
  Rtl433Event quick;
  if (common_event(json_line, out, quick)) return quick;
  out.clear();
  return read_rtl433_event_by_nlohmann(json_line, line, flex_model, out);
}

Rtl433Event read_rtl433_event_by_nlohmann(std::string_view json_line, std::size_t line,
                                          std::string_view flex_model, std::vector<uint32_t>& out) {
  out.clear();
  EventFields event;
  if (!json::sax_parse(json_line, &event)) throw InputError("not JSON: " + event.error, line);
  if (!event.top_is_object)
    throw InputError("not an rtl_433 event: the line is not a JSON object", line);
  Rtl433Event result;
  result.model = event.model.value_or("");
  if (event.time) result.time = seconds_of(*event.time);
  if (event.model == "Generic-Remote") {
    const uint32_t code =
        field(event.id, "id", 0xFFFF, line) << 8 | field(event.cmd, "cmd", 0xFF, line);
    if (event.tristate && *event.tristate != rtl433_split(code).tristate)
      throw InputError("\"tristate\": " + json(*event.tristate).dump() +
                           " does not match id and cmd (" + rtl433_split(code).tristate + ")",
                       line);
    out.push_back(code);
    result.remote = true;
    return result;
  }
  std::vector<Row> rows;
  result.rows = event.rows_is_array ? !event.rows.empty() : event.top.len || event.top.data;
  if (event.rows_is_array) {
    rows = std::move(event.rows);
  } else if (event.top.len && event.top.data) {
    rows.push_back(std::move(event.top));
  }
  const bool named = !flex_model.empty() && event.model == flex_model;
  // A model named by the user is the only flex decoder read.
  if (!named && !flex_model.empty()) return result;
  // A flex decoder writes a short pulse as 1 unless it is told `invert`, so without it a
  // 0 bit (te high) comes out 1 and each row is the code's complement. A 25-bit row ends in
  // the closing pulse, a short one, and so tells which way its rows are: 1 complemented, 0
  // not. A 24-bit row alone cannot tell.
  struct Bits {
    uint32_t value;
    std::optional<bool> complemented;
  };
  std::vector<Bits> bits;
  std::optional<bool> event_complemented;
  for (const Row& row : rows) {
    // Unnamed, the event is these remotes' only when every row (but an empty one) is a
    // 25-bit frame: a 24-bit row, or one of another length, is another device's.
    if (!named && row.len && row.len->number != 0 && row.len->number != 25) return result;
    if (!row.len || !row.data) continue;
    if (!row.len->number || (*row.len->number != 24 && *row.len->number != 25)) continue;
    const bool closing = *row.len->number == 25;
    // 24 bits are six digits; 25 are seven, the closing bit on top of the last digit and
    // three bits of padding after it.
    const std::size_t digits = closing ? 7 : 6;
    const std::string* hex = row.data->string ? &*row.data->string : nullptr;
    const std::optional<uint64_t> value = hex ? hex_number(*hex, digits) : std::nullopt;
    // rtl_433 pads a 25-bit row with three 0 bits; other bits there are not its rows.
    if (!named && (!value || hex->size() != digits || (*value & 7U) != 0)) return result;
    if (!hex || hex->size() != digits || !value) {
      if (!hex) throw InputError("row \"data\" is not a string", line);
      throw InputError("row \"data\": " + codes::quoted(*hex) + " is not " +
                           std::to_string(digits) + " hexadecimal digits for " +
                           std::to_string(*row.len->number) + " bits",
                       line);
    }
    if (!closing) {
      bits.push_back({static_cast<uint32_t>(*value), std::nullopt});
      continue;
    }
    const bool complemented = (*value >> 3) & 1U;
    if (event_complemented && *event_complemented != complemented && !named) return result;
    bits.push_back({static_cast<uint32_t>(*value >> 4), complemented});
    if (!event_complemented) event_complemented = complemented;
  }
  if (bits.empty()) return result;
  for (const Bits& row : bits) {
    const std::optional<bool> complemented =
        row.complemented ? row.complemented : event_complemented;
    if (!complemented)
      throw InputError(
          "a flex row of 24 bits does not tell whether it is inverted: decode with bits=25 "
          "(the closing pulse tells) and invert",
          line);
    out.push_back(*complemented ? ~row.value & kMaxCode : row.value);
  }
  result.remote = true;
  return result;
}

}  // namespace codes
