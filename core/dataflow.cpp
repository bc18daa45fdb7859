/*
 * Moves events and values along links between elements. An event enters through `fire`, which
 * calls the linked operation with one record; an operation passes control on by arming that record
 * through a `continue_with` variant and returning, and the loop then follows the stored link.
 * Values travel the other way: a `pull_` function asks a source link through `read` and otherwise
 * settles on a default or the event's own value. Both directions depend on the shared `active`
 * flag, so nothing moves before `start_dataflow`.
 */
#include "core/dataflow.hpp"

#include <cmath>
#include <utility>

#include "core/convert.hpp"

// Constructed on the first call, so it is ready whenever the first caller needs it.
DataflowState& dataflow() {
  static DataflowState state;
  return state;
}

void fire(const Link& link, TData& record) {
  if (!dataflow().active) return;
  const Link* current = &link;
  // A chain of `continue with` elements runs here as iterations, not nested calls.
  while (current != nullptr && current->connected()) {
    current->op(current->element, record, current->index);
    if ((record.kind & TData::kContinue) == 0) return;
    // The flag must go before the next call: an operation that returns without arming the record
    // would otherwise be run again and again through the old continuation.
    record.kind = static_cast<uint8_t>(record.kind - TData::kContinue);
    current = record.continuation;
  }
}

void fire_copy(const Link& link, const TData& record) {
  if (!link.connected() || !dataflow().active) return;
  TData copy = record;
  fire(link, copy);
}

void fire_integer(const Link& link, int32_t value) {
  if (!link.connected() || !dataflow().active) return;
  TData record = TData::make_integer(value);
  fire(link, record);
}

void fire_real(const Link& link, double value) {
  if (!link.connected() || !dataflow().active) return;
  TData record = TData::make_real(value);
  fire(link, record);
}

void fire_string(const Link& link, RcString value) {
  if (!link.connected() || !dataflow().active) return;
  TData record = TData::make_string(std::move(value));
  fire(link, record);
}

void fire_empty(const Link& link) {
  if (!link.connected() || !dataflow().active) return;
  TData record;
  fire(link, record);
}

void continue_with(TData& record, const TData& value, const Link& output) {
  // The copy comes first because it overwrites `kind` and `continuation`, which are set below.
  // Passing the record as its own value just arms it in place.
  if (&record != &value) record = value;
  record.kind = static_cast<uint8_t>(record.kind | TData::kContinue);
  record.continuation = &output;
}

void continue_with_integer(TData& record, int32_t value, const Link& output) {
  record.kind = TData::kInteger | TData::kContinue;
  record.integer = value;
  // Drops values still queued behind the old one, so the receiver gets this integer alone.
  record.next = nullptr;
  record.continuation = &output;
}

void continue_with_string(TData& record, RcString value, const Link& output) {
  record.kind = TData::kString | TData::kContinue;
  record.string = std::move(value);
  record.next = nullptr;
  record.continuation = &output;
}

void continue_with_empty(TData& record, const Link& output) {
  record.kind = TData::kEmpty | TData::kContinue;
  record.next = nullptr;
  record.continuation = &output;
}

void read(const Link& link, TData& record) {
  if (!link.connected() || !dataflow().active) return;
  link.op(link.element, record, link.index);
}

void read_or_mark(const Link& link, TData& record) {
  if (!link.connected()) {
    record.kind = TData::kUnconnected;
    return;
  }
  read(link, record);
}

int32_t read_integer(const Link& link) {
  TData answer;
  read(link, answer);
  return as_integer(answer);
}

namespace {

// Taking the event's value uses it up: the next value moves in, or the record empties.
void consume(TData& event) {
  if (event.next != nullptr) {
    // Copied out before the assignment, which replaces the very `next` the value was reached
    // through.
    TData next = *event.next;
    event = std::move(next);
  } else {
    event.kind = TData::kEmpty;
  }
}

// Step 1 of every pull: a connected source answers unless it answers `unconnected`.
bool read_source(const Link& link, TData& answer) {
  if (!link.connected()) return false;
  read(link, answer);
  return answer.kind != TData::kUnconnected;
}

}  // namespace

TData pull_value(TData& event, const Link& link, const TData* fallback) {
  TData answer;
  if (read_source(link, answer)) {
    // Only the head value is handed over; the caller never sees the rest of the source's list.
    answer.next = nullptr;
    return answer;
  }
  if (fallback != nullptr && fallback->kind != TData::kEmpty) return *fallback;
  // The value must be copied before `consume` overwrites it. Two pulls without source or default
  // thus take successive values: an event holding 3 then 4 gives 3, then 4, and ends up empty.
  TData taken = event;
  taken.next = nullptr;
  consume(event);
  return taken;
}

RcString pull_string(TData& event, const Link& link, const RcString& fallback) {
  TData answer;
  if (read_source(link, answer)) return as_string(answer);
  if (!fallback.empty() || event.kind == TData::kEmpty) return fallback;
  RcString taken = as_string(event);
  consume(event);
  return taken;
}

// With no source, a default of 5 and an event of 7 give 5 and leave the event untouched; a default
// of 0 gives 7 and consumes it.
int32_t pull_integer(TData& event, const Link& link, int32_t fallback) {
  TData answer;
  if (read_source(link, answer)) return as_integer(answer);
  // A default of 0 means there is no default.
  if (fallback != 0 || event.kind == TData::kEmpty) return fallback;
  int32_t taken = as_integer(event);
  consume(event);
  return taken;
}

double pull_real(TData& event, const Link& link, double fallback) {
  TData answer;
  if (read_source(link, answer)) return as_real(answer);
  // 0.0 and NaN both mean there is no default.
  if ((fallback != 0.0 && !std::isnan(fallback)) || event.kind == TData::kEmpty) return fallback;
  double taken = as_real(event);
  consume(event);
  return taken;
}

void register_start_action(void (*op)(void* element), void* element) {
  dataflow().start_actions.push_back({op, element});
}

void unregister_start_actions(void* element) {
  std::erase_if(dataflow().start_actions,
                [element](const DataflowState::StartAction& a) { return a.element == element; });
}

void start_dataflow() {
  // Set before the actions run, since anything they fire or read would otherwise be ignored.
  dataflow().active = true;
  run_start_actions();
}

void run_start_actions() {
  DataflowState& state = dataflow();
  // Index loop: a start action may register further actions (a window built on start).
  for (std::size_t i = 0; i < state.start_actions.size(); ++i) {
    // Taken by value: an action that registers another can make the vector reallocate, which would
    // leave a reference dangling.
    const DataflowState::StartAction action = state.start_actions[i];
    action.op(action.element);
  }
  state.start_actions.clear();
  // Set last, so a container built by one of the actions still sees `started` as false and leaves
  // its own actions to this loop.
  state.started = true;
}
