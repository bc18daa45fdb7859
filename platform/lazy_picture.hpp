#pragma once
// The backends' pictures keep a resource's pixel rows as bytes until the first paint: the
// 1 MB diagram is converted only if the information window is ever drawn. Shared by every
// backend whose NativeImage has `width`, `rows`, `alpha`, `source` and a converting get().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/picture.hpp"

namespace platform {

// `rows` bottom-up rows of 32-bit pixels follow the 40-byte header.
template <class Native>
std::shared_ptr<const Native> lazy_picture(std::span<const uint8_t> data, int width, int rows,
                                           bool alpha, Source source) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  if (data.size() < 40 + stride * static_cast<std::size_t>(rows)) return nullptr;
  auto native = std::make_shared<Native>();
  native->width = width;
  native->rows = rows;
  native->alpha = alpha;
  native->source = data;
  // A resource's rows can wait for the first paint; the caller's may go once we return.
  if (source == Source::kCallerBytes) native->get();
  return native;
}

}  // namespace platform
