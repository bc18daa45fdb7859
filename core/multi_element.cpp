#include "core/multi_element.hpp"

#include "core/data.hpp"
#include "core/dataflow.hpp"

namespace {

// Point numbers beyond an array's length act as unconnected links rather than reading
// past its end.
const Link& entry(const std::vector<Link>& links, uint16_t index) {
  static const Link unconnected;
  return index < links.size() ? links[index] : unconnected;
}

}  // namespace

TPLMultiElement::~TPLMultiElement() {
  // The sub-schema and its elements go before the link arrays they were wired to.
  instance_.reset();
}

void TPLMultiElement::set_factory(SubSchemaFactory factory) {
  factory_ = factory;
  if (!create_on_first_use) ensure_instance();
}

void TPLMultiElement::ensure_instance() {
  if (instance_ != nullptr || factory_ == nullptr) return;
  DataflowState& state = dataflow();
  // Cleared while the sub-schema is built, so that a container inside it leaves the pending
  // start actions alone: run from that inner set_factory they would show or hide this
  // sub-schema's window before its constructor made the controls in it (the information
  // window makes its two controls after its window). The outermost call runs them, once.
  const bool was_started = state.started;
  state.started = false;
  instance_ = factory_(*this);
  // Made after `start dataflow`, which will not run again: run its start actions now.
  // Before the start they stay pending, behind those registered earlier.
  if (was_started) run_start_actions();
}

void TPLMultiElement::input(TData& record, uint16_t k) {
  ensure_instance();
  const TPLEditMulti* inner = inner_end();
  if (inner != nullptr) fire(entry(inner->to_inside, k), record);
}

void TPLMultiElement::data_output(TData& record, uint16_t k) {
  ensure_instance();
  const TPLEditMulti* inner = inner_end();
  if (inner == nullptr) {
    record.kind = TData::kUnconnected;
    return;
  }
  read_or_mark(entry(inner->data_sources, k), record);
}

void TPLEditMulti::output(TData& record, uint16_t j) { fire(entry(container->outputs, j), record); }

void TPLEditMulti::data_input(TData& record, uint16_t j) {
  read_or_mark(entry(container->data_inputs, j), record);
}
