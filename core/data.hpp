#pragma once
// TData: the value record that travels along event and data links.
// A record is a small value; only its string lives on the heap, shared by reference
// count, so copying a record never copies text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct Link;

// Windows-1251 text shared between records. The empty string needs no allocation.
class RcString {
 public:
  RcString() = default;
  RcString(std::string_view text)  // NOLINT(google-explicit-constructor): records take text freely
      : text_(text.empty() ? nullptr : std::make_shared<const std::string>(text)) {}
  RcString(std::string text)  // NOLINT(google-explicit-constructor)
      : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
  RcString(const char* text) : RcString(std::string_view(text)) {}  // NOLINT

  const std::string& str() const { return text_ ? *text_ : empty_text(); }
  std::string_view view() const { return str(); }
  bool empty() const { return !text_; }
  std::size_t size() const { return text_ ? text_->size() : 0; }
  friend bool operator==(const RcString& a, const RcString& b) { return a.view() == b.view(); }

 private:
  static const std::string& empty_text();
  std::shared_ptr<const std::string> text_;
};

struct TData {
  // Kind values; the continue flag may be added to any of them.
  static constexpr uint8_t kEmpty = 0;
  static constexpr uint8_t kInteger = 1;
  static constexpr uint8_t kString = 2;
  static constexpr uint8_t kReal = 7;
  static constexpr uint8_t kUnconnected = 21;
  static constexpr uint8_t kContinue = 128;

  uint8_t kind = kEmpty;
  int32_t integer = 0;
  RcString string;
  double real = 0.0;
  const Link* continuation = nullptr;  // meaningful only while the continue flag is set
  const TData* next = nullptr;         // a second value carried by the same record; not owned

  TData() = default;
  static TData make_integer(int32_t n) {
    TData d;
    d.kind = kInteger;
    d.integer = n;
    return d;
  }
  static TData make_string(RcString s) {
    TData d;
    d.kind = kString;
    d.string = std::move(s);
    return d;
  }
  static TData make_real(double x) {
    TData d;
    d.kind = kReal;
    d.real = x;
    return d;
  }

  bool is(uint8_t k) const { return kind == k; }
};
