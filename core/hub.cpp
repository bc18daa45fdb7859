#include "core/hub.hpp"

#include "core/dataflow.hpp"

void TPLHub::input(TData& record, uint16_t /*index*/) {
  // Copies, not the record itself: what the chain behind output 0 does to its record must
  // not reach output 1. The record is never armed, so the calling loop stops here.
  for (const Link& output : outputs) fire_copy(output, record);
}
