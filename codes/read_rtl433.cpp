// rtl_433's JSON events. nlohmann-json parses them; its messages name the column and the
// token, which go straight into ours. Its SAX interface is used, not a document: an event
// is a dozen fields and only five matter, and building the tree took 1.6 times as long.
#include <nlohmann/json.hpp>
#include <optional>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/parse.hpp"
#include "core/hex_text.hpp"

#if RC_SIMDJSON
#include <simdjson.h>
#endif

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
  std::optional<std::string> model, tristate;
  std::optional<Scalar> id, cmd;
  bool rows_is_array = false;
  std::vector<Row> rows;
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
    error = bracket == std::string::npos ? what : what.substr(bracket + 2);
    return false;
  }

 private:
  bool in_row() const { return rows_open_ && depth_ == 3 && !rows.empty(); }
  bool wanted() const {
    return (depth_ == 1 && (key_ == "id" || key_ == "cmd" || key_ == "rows")) ||
           (in_row() && (row_key_ == "len" || row_key_ == "data"));
  }
  bool value(Scalar v) {
    if (depth_ == 1 && key_ == "id") id = v;
    if (depth_ == 1 && key_ == "cmd") cmd = v;
    if (depth_ == 1 && key_ == "rows" && v.text != "[...]") rows_is_array = false, rows.clear();
    if (in_row() && row_key_ == "len") rows.back().len = v;
    if (in_row() && row_key_ == "data") rows.back().data = v;
    return true;
  }
  int depth_ = 0;
  std::string key_, row_key_;
  bool rows_open_ = false;
};

uint32_t field(const std::optional<Scalar>& v, const char* name, uint32_t largest,
               std::size_t line) {
  if (!v) throw InputError(std::string("Generic-Remote event without \"") + name + "\"", line);
  if (!v->number || *v->number > largest)
    throw InputError(
        std::string("\"") + name + "\": " + v->text + " is not 0 to " + std::to_string(largest),
        line);
  return static_cast<uint32_t>(*v->number);
}

#if RC_SIMDJSON
// The common events, read without copying a token: a Generic-Remote event with its id and
// cmd in range, or another device's event without rows. simdjson checks the whole line
// first. Anything else (an error, a flex event, a field of an odd type) gets no answer
// here and goes the slower way below, which gives the same codes and the exact messages.
// nlohmann-json alone spent 57 % of import's instructions in its lexer.
bool common_event(std::string_view json_line, std::vector<uint32_t>& codes) {
  static simdjson::dom::parser parser;
  simdjson::dom::object event;
  if (parser.parse(json_line.data(), json_line.size()).get(event)) return false;
  std::string_view model;
  std::optional<std::string_view> tristate;
  std::optional<uint64_t> id, cmd;
  // In order, the last of a repeated field counting, as the slower reader does.
  for (const auto field : event) {
    const std::string_view key = field.key;
    if (key == "rows") return false;
    if (key == "model") {
      if (field.value.get(model)) model = {};
    } else if (key == "tristate") {
      std::string_view text;
      if (field.value.get(text)) return false;
      tristate = text;
    } else if (key == "id" || key == "cmd") {
      uint64_t n;
      if (field.value.get(n)) return false;
      (key == "id" ? id : cmd) = n;
    }
  }
  if (model != "Generic-Remote") return true;
  if (!id || !cmd || *id > 0xFFFF || *cmd > 0xFF) return false;
  const auto code = static_cast<uint32_t>(*id << 8 | *cmd);
  if (tristate) {
    // Z for F, X for the pair 10, pin A0 first, as rtl433_split writes it, without the
    // strings.
    static constexpr char kLetter[] = {'0', 'Z', 'X', '1'};
    if (tristate->size() != kPins) return false;
    for (int pin = 0; pin < kPins; ++pin)
      if ((*tristate)[pin] != kLetter[(code >> (22 - 2 * pin)) & 3U]) return false;
  }
  codes.push_back(code);
  return true;
}
#endif

}  // namespace

std::vector<uint32_t> read_rtl433_event(std::string_view json_line, std::size_t line) {
  std::vector<uint32_t> codes;
  read_rtl433_event(json_line, line, codes);
  return codes;
}

void read_rtl433_event(std::string_view json_line, std::size_t line, std::vector<uint32_t>& out) {
  out.clear();
#if RC_SIMDJSON
  if (common_event(json_line, out)) return;
  out.clear();
#endif
  read_rtl433_event_by_nlohmann(json_line, line, out);
}

void read_rtl433_event_by_nlohmann(std::string_view json_line, std::size_t line,
                                   std::vector<uint32_t>& out) {
  out.clear();
  EventFields event;
  if (!json::sax_parse(json_line, &event)) throw InputError("not JSON: " + event.error, line);
  if (!event.top_is_object)
    throw InputError("not an rtl_433 event: the line is not a JSON object", line);
  if (event.model == "Generic-Remote") {
    const uint32_t code =
        field(event.id, "id", 0xFFFF, line) << 8 | field(event.cmd, "cmd", 0xFF, line);
    if (event.tristate && *event.tristate != rtl433_split(code).tristate)
      throw InputError("\"tristate\": " + json(*event.tristate).dump() +
                           " does not match id and cmd (" + rtl433_split(code).tristate + ")",
                       line);
    out.push_back(code);
    return;
  }
  // A flex decoder writes a short pulse as 1 unless it is told `invert`, so without it a
  // 0 bit (te high) comes out 1 and each row is the code's complement. A 25-bit row ends in
  // the closing pulse, a short one, and so tells which way its rows are: 1 complemented, 0
  // not. A 24-bit row alone cannot tell.
  struct Bits {
    uint32_t value;
    std::optional<bool> complemented;
  };
  std::vector<Bits> rows;
  std::optional<bool> event_complemented;
  if (!event.rows_is_array) return;  // another device
  for (const Row& row : event.rows) {
    if (!row.len || !row.data) continue;
    if (!row.len->number || (*row.len->number != 24 && *row.len->number != 25)) continue;
    if (!row.data->string) throw InputError("row \"data\" is not a string", line);
    // 24 bits are six digits; 25 are seven, the closing bit on top of the last digit.
    const std::string& hex = *row.data->string;
    const bool closing = *row.len->number == 25;
    const std::size_t digits = closing ? 7 : 6;
    const std::optional<uint64_t> value = hex_number(hex, digits);
    if (hex.size() != digits || !value)
      throw InputError("row \"data\": " + codes::quoted(hex) + " is not " + std::to_string(digits) +
                           " hexadecimal digits for " + std::to_string(*row.len->number) + " bits",
                       line);
    if (!closing) {
      rows.push_back({static_cast<uint32_t>(*value), std::nullopt});
      continue;
    }
    const bool complemented = (*value >> 3) & 1U;
    rows.push_back({static_cast<uint32_t>(*value >> 4), complemented});
    if (!event_complemented) event_complemented = complemented;
  }
  for (const Bits& row : rows) {
    const std::optional<bool> complemented =
        row.complemented ? row.complemented : event_complemented;
    if (!complemented)
      throw InputError(
          "a flex row of 24 bits does not tell whether it is inverted: decode with bits=25 "
          "(the closing pulse tells) and invert",
          line);
    out.push_back(*complemented ? ~row.value & kMaxCode : row.value);
  }
}

}  // namespace codes
