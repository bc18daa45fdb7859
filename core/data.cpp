#include "core/data.hpp"

#include <cstddef>
#include <cstring>
#include <new>

RcString::Block* RcString::make(std::string_view text, std::string_view more) {
  const std::size_t size = text.size() + more.size();
  if (size == 0) return nullptr;
  void* memory = ::operator new(offsetof(Block, text) + size);
  auto* block = static_cast<Block*>(memory);
  block->refs = 1;
  block->size = size;
  if (!text.empty()) std::memcpy(block->text, text.data(), text.size());
  if (!more.empty()) std::memcpy(block->text + text.size(), more.data(), more.size());
  return block;
}

RcString RcString::concat(std::string_view left, std::string_view right) {
  RcString joined;
  joined.block_ = make(left, right);
  return joined;
}

void RcString::release() noexcept {
  if (block_ != nullptr && --block_->refs == 0) ::operator delete(block_);
  block_ = nullptr;
}
