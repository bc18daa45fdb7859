#pragma once
// TPLHub fans events in and out. Every input behaves the same; outputs fire in ascending
// order, each with an unchanged copy of the incoming record. It has no data points.

#include <cstdint>
#include <vector>

#include "core/element.hpp"
#include "core/link.hpp"

struct TData;

class TPLHub : public TPLElement {
 public:
  uint8_t input_count = 0;  // informational only
  std::vector<Link> outputs;

  void set_output_count(uint8_t n) { outputs.assign(n, Link{}); }
  uint8_t output_count() const { return static_cast<uint8_t>(outputs.size()); }

  // Input point `input i`; the index is ignored.
  void input(TData& record, uint16_t index);
};
