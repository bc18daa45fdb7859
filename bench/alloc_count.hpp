#pragma once
// Heap allocation counting for the benchmark programs. The benchmark binaries replace the
// global operator new; while counting is on every allocation is counted and, on request,
// put down to the code that asked for it: ours (the program's own code, linked into the
// executable) or the toolkit's (Qt and the system libraries beneath it). The standard
// library's own frames are skipped, so a std::string grown by our code counts as ours.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct AllocCounts {
  uint64_t total = 0;
  uint64_t ours = 0;     // only filled when classifying
  uint64_t toolkit = 0;  // only filled when classifying
};

// Prepares the stack walker (its first use loads a library and allocates).
void init_alloc_count();
void start_counting(bool classify = false);
AllocCounts stop_counting();

// With classification: the callers in our code that allocated most, "count  symbol" lines,
// gathered since the last start_counting(true).
std::vector<std::string> top_our_callers(std::size_t how_many);

}  // namespace bench
