#include "core/data.hpp"

#include <cstddef>
#include <cstring>
#include <new>

RcString::Block* RcString::make(std::string_view text, std::string_view more) {
  const std::size_t size = text.size() + more.size();
  if (size == 0) return nullptr;
  // operator new aligns for any fundamental type, so the header sits at the start and the
  // bytes, which need no alignment, right after it.
  void* memory = ::operator new(sizeof(Block) + size);
  auto* block = ::new (memory) Block{1, size};
  char* bytes = text_of(block);
  if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
  if (!more.empty()) std::memcpy(bytes + text.size(), more.data(), more.size());
  return block;
}

RcString RcString::concat(std::string_view left, std::string_view right) {
  RcString joined;
  joined.block_ = make(left, right);
  return joined;
}

void RcString::assign_concat(std::string_view left, std::string_view right) {
  const std::size_t size = left.size() + right.size();
  if (block_ != nullptr && block_->refs == 1 && block_->size == size) {
    const char* own = text_of(block_);
    const auto inside = [&](std::string_view part) {
      return !part.empty() && part.data() < own + size && own < part.data() + part.size();
    };
    // A part read from this very block would be overwritten while it is copied.
    if (!inside(left) && !inside(right)) {
      char* bytes = text_of(block_);
      if (!left.empty()) std::memcpy(bytes, left.data(), left.size());
      if (!right.empty()) std::memcpy(bytes + left.size(), right.data(), right.size());
      return;
    }
  }
  *this = concat(left, right);
}

void RcString::release() noexcept {
  if (block_ != nullptr && --block_->refs == 0) {
    block_->~Block();
    // Unsized: clang 14 declares the sized form only under -fsized-deallocation.
    ::operator delete(block_);
  }
  block_ = nullptr;
}
