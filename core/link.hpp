#pragma once
// Link: the three small fields by which an element triggers another element's input
// point or reads another element's data output. Connected exactly when `op` is set.

#include <cstdint>

struct TData;

using Operation = void (*)(void* element, TData& record, uint16_t index);

struct Link {
  Operation op = nullptr;
  void* element = nullptr;
  uint16_t index = 0;

  bool connected() const { return op != nullptr; }
};

// link<&TPLHub::input>(0, hub): a link to a member point `void T::point(TData&, uint16_t)`.
template <auto Point, class T>
Link link(uint16_t index, T& element) {
  return Link{[](void* e, TData& r, uint16_t i) { (static_cast<T*>(e)->*Point)(r, i); }, &element,
              index};
}
