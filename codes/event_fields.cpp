// simdjson's on-demand reader of the common rtl_433 events (codes/event_fields.hpp). Built
// into remote-codes-cli's module, and linked into the tests and benchmarks directly.
#include "codes/event_fields.hpp"

#include <simdjson.h>

#include <cstring>
#include <memory>

#include "codes/formats.hpp"

namespace {

namespace od = simdjson::ondemand;

// simdjson's on-demand reader skips a value it is not asked for without checking it, so
// every value is read here, each by its type: a line the checked parsers refuse ("tru",
// "01", a missing comma in a field nobody uses) must not pass. Anything it cannot vouch for
// gives false. Strings need no reading: simdjson's first pass has checked their UTF-8 and
// that no control character is left bare, and the line has no escape.
bool check_value(od::value value, int depth);

bool check_object(od::object object, int depth) {
  for (auto item : object) {
    od::field field;
    if (std::move(item).get(field) || !check_value(field.value(), depth + 1)) return false;
  }
  return true;
}

bool check_value(od::value value, int depth) {
  od::json_type type;
  if (depth > 64 || value.type().get(type)) return false;
  switch (type) {
    case od::json_type::object: {
      od::object object;
      return !value.get_object().get(object) && check_object(object, depth);
    }
    case od::json_type::array: {
      od::array array;
      if (value.get_array().get(array)) return false;
      for (auto item : array) {
        od::value element;
        if (std::move(item).get(element) || !check_value(element, depth + 1)) return false;
      }
      return true;
    }
    case od::json_type::string: {
      od::raw_json_string raw;
      return !value.get_raw_json_string().get(raw);
    }
    case od::json_type::number: {
      od::number number;
      return !value.get_number().get(number);
    }
    case od::json_type::boolean: {
      bool b;
      return !value.get_bool().get(b);
    }
    case od::json_type::null: {
      bool null = false;
      return !value.is_null().get(null) && null;
    }
  }
  return false;
}

enum class Key { other, model, tristate, time, id, cmd, rows, len, data };

Key key_of(const char* raw) {
  switch (raw[0]) {
    case 'i':
      return codes::raw_string_is(raw, "id") ? Key::id : Key::other;
    case 'c':
      return codes::raw_string_is(raw, "cmd") ? Key::cmd : Key::other;
    case 'r':
      return codes::raw_string_is(raw, "rows") ? Key::rows : Key::other;
    case 'l':
      return codes::raw_string_is(raw, "len") ? Key::len : Key::other;
    case 'd':
      return codes::raw_string_is(raw, "data") ? Key::data : Key::other;
    case 'm':
      return codes::raw_string_is(raw, "model") ? Key::model : Key::other;
    case 't':
      return codes::raw_string_is(raw, "tristate") ? Key::tristate
             : codes::raw_string_is(raw, "time")   ? Key::time
                                                   : Key::other;
    default:
      return Key::other;
  }
}

}  // namespace

// Reads without copying a token: the on-demand reader builds no tape, the fields are read
// once, in place. Anything else (an error, a flex event, a field of an odd type, a line
// with an escape) is left to the full reader, which gives the same codes and the exact
// messages.
extern "C" __attribute__((visibility("default"))) bool rc_read_event_fields(const char* line,
                                                                            std::size_t size,
                                                                            RcEventFields* fields) {
  static constexpr std::size_t kPadded = codes::kMaxLine + simdjson::SIMDJSON_PADDING;
  static od::parser parser(codes::kMaxLine);
  // simdjson reads in blocks past the end of the text; the line is copied into a buffer
  // with room for them (a memcpy of 107 bytes against the tape the DOM would build).
  static const std::unique_ptr<char[]> padded = std::make_unique<char[]>(kPadded);
  if (size > codes::kMaxLine || std::memchr(line, '\\', size)) return false;
  std::memcpy(padded.get(), line, size);
  od::document document;
  od::object event;
  if (parser.iterate(padded.get(), size, kPadded).get(document) || document.get_object().get(event))
    return false;
  *fields = {};
  // In order, the last of a repeated field counting, as the full reader does.
  for (auto item : event) {
    od::field field;
    if (std::move(item).get(field)) return false;
    const Key key = key_of(field.key().raw());
    od::value value = field.value();
    od::json_type type;
    od::raw_json_string raw;
    uint64_t n;
    switch (key) {
      case Key::rows:
      case Key::len:
      case Key::data:
        return false;
      case Key::model:
      case Key::tristate:
      case Key::time:
        if (value.type().get(type)) return false;
        // One that is not text does not count, as in the full reader: an earlier text
        // stays.
        if (type != od::json_type::string) {
          if (!check_value(value, 1)) return false;
          break;
        }
        if (value.get_raw_json_string().get(raw)) return false;
        (key == Key::model      ? fields->model
         : key == Key::tristate ? fields->tristate
                                : fields->time) = raw.raw();
        break;
      case Key::id:
      case Key::cmd:
        if (value.get_uint64().get(n)) return false;
        (key == Key::id ? fields->id : fields->cmd) = n;
        (key == Key::id ? fields->has_id : fields->has_cmd) = true;
        break;
      case Key::other:
        if (!check_value(value, 1)) return false;
        break;
    }
  }
  // Nothing after the object: its end is the end of the text.
  return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}
