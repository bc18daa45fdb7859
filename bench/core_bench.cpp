// The dataflow machinery alone: what one hop of a `continue with` chain, a hub's fan-out
// and a pull through a connected link cost, and whether any of them touches the heap.
// Counters: ns_per_hop (or per fan-out, per pull) and allocs_per_hop, from the timed loop
// itself.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/alloc_count.hpp"
#include "core/dataflow.hpp"
#include "core/hub.hpp"
#include "elements/memory.hpp"
#include "elements/str_cat.hpp"

namespace {

// The smallest element that ends by continuing with its output: one hop of the loop.
class Relay : public TPLElement {
 public:
  Link out;
  void pass_integer(TData& record, uint16_t) {
    continue_with_integer(record, record.integer + 1, out);
  }
  void pass_empty(TData& record, uint16_t) { continue_with_empty(record, out); }
  void pass_string(TData& record, uint16_t) { continue_with(record, record, out); }
};

// End of a chain or of a hub output: keeps what arrived so the work cannot be dropped.
class Sink : public TPLElement {
 public:
  int64_t sum = 0;
  void take(TData& record, uint16_t) { sum += record.integer + record.kind; }
};

constexpr int kHops = 64;

template <void (Relay::*Point)(TData&, uint16_t)>
struct Chain {
  std::vector<std::unique_ptr<Relay>> relays;
  Sink sink;
  Link head;
  Chain() {
    for (int i = 0; i < kHops; ++i) relays.push_back(std::make_unique<Relay>());
    for (int i = 0; i + 1 < kHops; ++i) relays[i]->out = link<Point>(0, *relays[i + 1]);
    relays.back()->out = link<&Sink::take>(0, sink);
    head = link<Point>(0, *relays.front());
  }
};

// Times the loop body and counts its allocations; reports both per `units` of work.
template <class Body>
void run_counted(benchmark::State& state, int units, Body body) {
  bench::start_counting();
  for (auto _ : state) body();
  const bench::AllocCounts counts = bench::stop_counting();
  const double n = static_cast<double>(state.iterations()) * units;
  state.counters["allocs_per_unit"] = static_cast<double>(counts.total) / n;
  state.counters["ns_per_unit"] =
      benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ContinueHopInteger(benchmark::State& state) {
  Chain<&Relay::pass_integer> chain;
  run_counted(state, kHops, [&] { fire_integer(chain.head, 1); });
  benchmark::DoNotOptimize(chain.sink.sum);
}
BENCHMARK(BM_ContinueHopInteger);

void BM_ContinueHopEmpty(benchmark::State& state) {
  Chain<&Relay::pass_empty> chain;
  run_counted(state, kHops, [&] { fire_empty(chain.head); });
  benchmark::DoNotOptimize(chain.sink.sum);
}
BENCHMARK(BM_ContinueHopEmpty);

// A string record passed on as it is: the text is shared, never copied.
void BM_ContinueHopString(benchmark::State& state) {
  Chain<&Relay::pass_string> chain;
  const RcString text("010101010101010100000000");
  run_counted(state, kHops, [&] { fire_string(chain.head, text); });
  benchmark::DoNotOptimize(chain.sink.sum);
}
BENCHMARK(BM_ContinueHopString);

// A real element kind in the chain: each memory stores the record and continues with it.
void BM_MemoryChainHopInteger(benchmark::State& state) {
  std::vector<std::unique_ptr<TPLMemory>> memories;
  Sink sink;
  for (int i = 0; i < kHops; ++i) memories.push_back(std::make_unique<TPLMemory>());
  for (int i = 0; i + 1 < kHops; ++i)
    memories[i]->stored = link<&TPLMemory::store>(0, *memories[i + 1]);
  memories.back()->stored = link<&Sink::take>(0, sink);
  const Link head = link<&TPLMemory::store>(0, *memories.front());
  run_counted(state, kHops, [&] { fire_integer(head, 7); });
  benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(BM_MemoryChainHopInteger);

// One event into a hub with nine outputs (the start-up hub's shape); unit: the whole fan-out.
void BM_HubFanOut9(benchmark::State& state) {
  TPLHub hub;
  std::array<Sink, 9> sinks;
  hub.set_output_count(9);
  for (int i = 0; i < 9; ++i) hub.outputs[i] = link<&Sink::take>(0, sinks[i]);
  const Link in = link<&TPLHub::input>(0, hub);
  run_counted(state, 1, [&] { fire_integer(in, 1); });
  benchmark::DoNotOptimize(sinks[8].sum);
}
BENCHMARK(BM_HubFanOut9);

void BM_HubFanOut9Empty(benchmark::State& state) {
  TPLHub hub;
  std::array<Sink, 9> sinks;
  hub.set_output_count(9);
  for (int i = 0; i < 9; ++i) hub.outputs[i] = link<&Sink::take>(0, sinks[i]);
  const Link in = link<&TPLHub::input>(0, hub);
  run_counted(state, 1, [&] { fire_empty(in); });
  benchmark::DoNotOptimize(sinks[8].sum);
}
BENCHMARK(BM_HubFanOut9Empty);

// `pull integer` through a connected link to a memory that holds an integer.
void BM_PullIntegerConnected(benchmark::State& state) {
  TPLMemory memory;
  memory.set_initial_value(TData::make_integer(16777200));
  const Link source = link<&TPLMemory::value>(0, memory);
  TData event;
  int64_t sum = 0;
  run_counted(state, 1, [&] { sum += pull_integer(event, source, 0); });
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PullIntegerConnected);

// `pull string` of a concatenator's last result: the text is shared by reference count.
void BM_PullStringConnected(benchmark::State& state) {
  TPLStrCat cat;
  cat.last_text = RcString("0101010101010101000000");
  const Link source = link<&TPLStrCat::last_result>(0, cat);
  TData event;
  std::size_t sum = 0;
  run_counted(state, 1, [&] { sum += pull_string(event, source, RcString()).size(); });
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PullStringConnected);

}  // namespace

int main(int argc, char** argv) {
  bench::init_alloc_count();
  bench::start_counting();
  int* volatile probe = new int(1);  // volatile: the pair may not be elided
  delete probe;
  if (bench::stop_counting().total != 1) {
    std::fprintf(stderr, "allocation counting does not work in this build\n");
    return 1;
  }
  start_dataflow();  // no windows here: just make firing and reading live
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
