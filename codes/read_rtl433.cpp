// rtl_433's JSON events. nlohmann-json parses them: its messages name the column and the
// token, which go straight into ours.
#include <charconv>
#include <nlohmann/json.hpp>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/parse.hpp"

namespace codes {

namespace {

using nlohmann::json;

uint32_t field(const json& event, const char* name, uint32_t largest, std::size_t line) {
  const auto it = event.find(name);
  if (it == event.end())
    throw InputError(std::string("Generic-Remote event without \"") + name + "\"", line);
  if (!it->is_number_unsigned() || it->get<uint64_t>() > largest)
    throw InputError(
        std::string("\"") + name + "\": " + it->dump() + " is not 0 to " + std::to_string(largest),
        line);
  return static_cast<uint32_t>(it->get<uint64_t>());
}

std::string message_of(const json::exception& e) {
  // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> from "parse error".
  const std::string what = e.what();
  const std::size_t bracket = what.find("] ");
  return "not JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
}

}  // namespace

std::vector<uint32_t> read_rtl433_event(std::string_view json_line, std::size_t line) {
  json event;
  try {
    event = json::parse(json_line);
  } catch (const json::exception& e) {
    throw InputError(message_of(e), line);
  }
  if (!event.is_object())
    throw InputError("not an rtl_433 event: the line is not a JSON object", line);
  const auto model = event.find("model");
  if (model != event.end() && *model == "Generic-Remote") {
    const uint32_t code = field(event, "id", 0xFFFF, line) << 8 | field(event, "cmd", 0xFF, line);
    const auto tristate = event.find("tristate");
    if (tristate != event.end() && *tristate != rtl433_split(code).tristate)
      throw InputError("\"tristate\": " + tristate->dump() + " does not match id and cmd (" +
                           rtl433_split(code).tristate + ")",
                       line);
    return {code};
  }
  std::vector<uint32_t> codes;
  const auto rows = event.find("rows");
  if (rows == event.end() || !rows->is_array()) return codes;  // another device
  for (const json& row : *rows) {
    if (!row.is_object() || !row.contains("len") || !row.contains("data")) continue;
    const json& len = row["len"];
    const json& data = row["data"];
    if (!len.is_number_unsigned() || (len != 24 && len != 25)) continue;
    if (!data.is_string()) throw InputError("row \"data\" is not a string", line);
    // 24 bits are six digits; 25 are seven, the closing bit on top of the last digit.
    const std::string& hex = data.get_ref<const std::string&>();
    const std::size_t digits = len == 24 ? 6 : 7;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.size() != digits || error != std::errc{} || end != hex.data() + hex.size())
      throw InputError("row \"data\": " + codes::quoted(hex) + " is not " + std::to_string(digits) +
                           " hexadecimal digits for " + std::to_string(len.get<unsigned>()) +
                           " bits",
                       line);
    codes.push_back(len == 24 ? value : value >> 4);
  }
  return codes;
}

}  // namespace codes
