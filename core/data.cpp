#include "core/data.hpp"

const std::string& RcString::empty_text() {
  static const std::string empty;
  return empty;
}
