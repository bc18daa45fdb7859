#include "elements/do_data.hpp"

#include "core/dataflow.hpp"

void TPLDoData::emit(TData& record, uint16_t) {
  // Emptied first: with an empty `value to emit` the pull must not fall back to the
  // triggering value.
  record = TData{};
  const TData v = pull_value(record, value_source, &value_to_emit);
  continue_with(record, v, emitted);
}
