#include "elements/if_else.hpp"

#include <string_view>

#include "core/convert.hpp"
#include "core/dataflow.hpp"

namespace {

template <class T>
bool relate(T a, T b, uint8_t mode) {
  // Modes above 5 hold for nothing. A NaN real is neither less, greater nor equal.
  switch (mode) {
    case TPLIf_else::kEqual:
      return a == b;
    case TPLIf_else::kLess:
      return a < b;
    case TPLIf_else::kGreater:
      return a > b;
    case TPLIf_else::kLessOrEqual:
      return a <= b;
    case TPLIf_else::kGreaterOrEqual:
      return a >= b;
    case TPLIf_else::kNotEqual:
      return a != b;
    default:
      return false;
  }
}

unsigned char fold(char c) {
  // Only a-z are folded: Cyrillic bytes of Windows-1251 keep their case ('а' != 'А').
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
}

// Case-insensitive order on unsigned bytes; a prefix is smaller than the longer text.
int text_order(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = fold(a[i]);
    const unsigned char y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool TPLIf_else::test(const TData& a, const TData& b, uint8_t mode) {
  switch (a.kind) {
    case TData::kEmpty:
      return b.kind == TData::kEmpty;
    case TData::kInteger:
      return relate(a.integer, as_integer(b), mode);
    case TData::kReal:
      return relate(a.real, as_real(b), mode);
    case TData::kString: {
      const RcString other = as_string(b);
      // Equality is byte for byte: 'abc' and 'ABC' are equal only in the ordering modes.
      if (mode == kEqual) return a.string.view() == other.view();
      if (mode == kNotEqual) return a.string.view() != other.view();
      return relate(text_order(a.string.view(), other.view()), 0, mode);
    }
    default:
      return false;
  }
}

void TPLIf_else::compare(TData& record, uint16_t) {
  const TData arrived = record;  // the branch gets this, whatever the pulls consume
  const TData a = pull_value(record, first_operand, &first_default);
  const TData b = pull_value(record, second_operand, &second_default);
  continue_with(record, arrived, test(a, b, compare_mode) ? when_true : when_false);
}
