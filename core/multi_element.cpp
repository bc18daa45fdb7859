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
  if (inner_end_ != nullptr) delete inner_end_->sub_schema;  // frees the inner end as well
}

void TPLMultiElement::set_factory(SubSchemaFactory factory) {
  factory_ = factory;
  if (!create_on_first_use) ensure_instance();
}

void TPLMultiElement::ensure_instance() {
  if (inner_end_ != nullptr || factory_ == nullptr) return;
  DataflowState& state = dataflow();
  const bool was_started = state.started;
  state.started = false;
  inner_end_ = factory_(this, parent_window_, owner_schema);
  if (was_started) {
    // Made after the program started: its windows' start actions cannot wait for
    // `start dataflow`, which has already run.
    for (std::size_t i = 0; i < state.start_actions.size(); ++i) {
      const DataflowState::StartAction action = state.start_actions[i];
      action.op(action.element);
    }
    state.start_actions.clear();
    state.started = true;
  }
}

void TPLMultiElement::input(TData& record, uint16_t k) {
  ensure_instance();
  if (inner_end_ != nullptr) fire(entry(inner_end_->to_inside, k), record);
}

void TPLMultiElement::data_output(TData& record, uint16_t k) {
  ensure_instance();
  if (inner_end_ == nullptr) {
    record.kind = TData::kUnconnected;
    return;
  }
  read_or_mark(entry(inner_end_->data_sources, k), record);
}

void TPLEditMulti::output(TData& record, uint16_t j) { fire(entry(container->outputs, j), record); }

void TPLEditMulti::data_input(TData& record, uint16_t j) {
  read_or_mark(entry(container->data_inputs, j), record);
}
