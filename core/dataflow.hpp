#pragma once
// The firing loop, the pull rules and the one-time start of event delivery.
// Everything runs on the GUI thread; nothing here reports errors: an unconnected event
// link swallows the event, an unconnected data link makes the reader fall back.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data.hpp"
#include "core/link.hpp"

// Program-wide dataflow state, in one place so that tests can reset it.
struct DataflowState {
  struct StartAction {
    void (*op)(void* element);
    void* element;
  };

  bool active = false;   // fires and reads do nothing until `start dataflow`
  bool started = false;  // set once the pending start actions ran; see run_start_actions
  std::vector<StartAction> start_actions;

  void reset() { *this = DataflowState{}; }
};

DataflowState& dataflow();

// Event side.
void fire(const Link& link, TData& record);
void fire_copy(const Link& link, const TData& record);
void fire_integer(const Link& link, int32_t value);
void fire_real(const Link& link, double value);
void fire_string(const Link& link, RcString value);
void fire_empty(const Link& link);

// Arms `record` so that the firing loop which called the running operation goes on
// with `output` once the operation returns.
void continue_with(TData& record, const TData& value, const Link& output);
void continue_with_integer(TData& record, int32_t value, const Link& output);
void continue_with_string(TData& record, RcString value, const Link& output);
void continue_with_empty(TData& record, const Link& output);

// Data side.
void read(const Link& link, TData& record);
void read_or_mark(const Link& link, TData& record);
int32_t read_integer(const Link& link);

// Pull rules: connected source first, then a non-empty default, then the event record,
// which is consumed (it becomes its next value, or empty).
TData pull_value(TData& event, const Link& link, const TData* fallback);
RcString pull_string(TData& event, const Link& link, const RcString& fallback);
int32_t pull_integer(TData& event, const Link& link, int32_t fallback);
double pull_real(TData& event, const Link& link, double fallback);

// Start-up.
void register_start_action(void (*op)(void* element), void* element);
// Drops the element's pending start actions: an element destroyed before `start dataflow`
// (a schema torn down before it started) must not be called afterwards.
void unregister_start_actions(void* element);
// Activates firing and reading, then runs the pending start actions.
void start_dataflow();
// Calls every pending start action in registration order, empties the list and sets
// `started`. `start dataflow` runs it once; a container runs it again for a sub-schema it
// makes after that, whose windows would otherwise never be shown or hidden.
void run_start_actions();
