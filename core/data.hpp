#pragma once
// TData: the value record that travels along event and data links.
// A record is a small value; only its string lives on the heap, shared by reference
// count, so copying a record never copies text.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct Link;

// Windows-1251 text shared between records: one heap block holds the count and the bytes,
// so copying a record never copies text and a text costs one allocation. The count is not
// atomic: records live on the one GUI thread. The empty string needs no block.
class RcString {
 public:
  RcString() = default;
  RcString(std::string_view text) : block_(make(text)) {}  // NOLINT(google-explicit-constructor)
  RcString(const std::string& text) : RcString(std::string_view(text)) {}  // NOLINT
  RcString(const char* text) : RcString(std::string_view(text)) {}         // NOLINT
  RcString(const RcString& other) noexcept : block_(other.block_) {
    if (block_ != nullptr) ++block_->refs;
  }
  RcString(RcString&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  RcString& operator=(RcString other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~RcString() { release(); }

  // `left` followed by `right`, built straight into one block.
  static RcString concat(std::string_view left, std::string_view right);
  // Becomes `left` followed by `right`. A block nobody else holds, of exactly that size, is
  // written over in place: a concatenator's result of the same length on every jumper
  // change then costs no allocation.
  void assign_concat(std::string_view left, std::string_view right);

  std::string_view view() const {
    return block_ != nullptr ? std::string_view(text_of(block_), block_->size) : std::string_view();
  }
  std::string str() const { return std::string(view()); }
  bool empty() const { return block_ == nullptr; }
  std::size_t size() const { return block_ != nullptr ? block_->size : 0; }
  friend bool operator==(const RcString& a, const RcString& b) { return a.view() == b.view(); }

 private:
  // The header of a block; its `size` bytes of text follow it in the same allocation, so a
  // 3-byte text takes one block of sizeof(Block) + 3 bytes. No array member stands for the
  // bytes: they are reached past the header, where the allocation really holds them.
  struct Block {
    std::size_t refs;
    std::size_t size;
  };
  static char* text_of(Block* block) noexcept { return reinterpret_cast<char*>(block + 1); }
  static Block* make(std::string_view text, std::string_view more = {});
  void release() noexcept;

  Block* block_ = nullptr;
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
