/*
 * Replaces the global operator new and delete with malloc-backed versions that count allocations
 * while counting is on. Each new passes through count_one, which bumps the shared totals and, when
 * asked, has classify walk the stack to the first frame it does not skip. init_alloc_count must
 * come before a classified run, because our frames are recognised by the base address it stores.
 * After stop_counting, top_our_callers turns the address table the run left behind into text.
 */
#include "bench/alloc_count.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace {

bool g_counting = false;
bool g_classify = false;
thread_local bool t_inside = false;  // the walker itself must not be counted
bench::AllocCounts g_counts;
const void* g_exe_base = nullptr;

// Callers in our code, by address; a fixed table so that recording never allocates.
struct CallerSlot {
  void* address;
  uint64_t count;
};
constexpr std::size_t kCallerSlots = 4096;
CallerSlot g_callers[kCallerSlots];

// Open addressing with linear probing: 0x4010 >> 2 is 4100, so the search starts at slot 4 and
// wraps after 4095. Slots are not emptied during a run, so a free one proves the address is new.
// With the table full, a new address is dropped, though ours has already counted it.
void note_our_caller(void* address) {
  std::size_t h = (reinterpret_cast<uintptr_t>(address) >> 2) % kCallerSlots;
  for (std::size_t probe = 0; probe < kCallerSlots; ++probe, h = (h + 1) % kCallerSlots) {
    if (g_callers[h].address == address) {
      ++g_callers[h].count;
      return;
    }
    if (g_callers[h].address == nullptr) {
      g_callers[h] = {address, 1};
      return;
    }
  }
}

bool is_runtime_library(const char* path) {
  const std::string_view p(path != nullptr ? path : "");
  return p.find("libstdc++") != std::string_view::npos ||
         p.find("/libc.so") != std::string_view::npos ||
         p.find("libgcc_s") != std::string_view::npos;
}

void classify() {
  void* frames[48];
  const int n = backtrace(frames, 48);
  // Frame 0 is this function, 1 the counting hook, 2 operator new.
  for (int i = 2; i < n; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) == 0) continue;
    if (info.dli_fbase == g_exe_base) {
      // operator new and this file live in the executable too; they are not callers.
      if (info.dli_sname != nullptr && (std::strncmp(info.dli_sname, "_Znw", 4) == 0 ||
                                        std::strncmp(info.dli_sname, "_Zna", 4) == 0))
        continue;
      ++g_counts.ours;
      note_our_caller(frames[i]);
      return;
    }
    if (is_runtime_library(info.dli_fname)) continue;
    ++g_counts.toolkit;
    return;
  }
  // Reached when none of the up to 48 frames decided, so each classified allocation still lands in
  // exactly one of the two counters.
  ++g_counts.toolkit;
}

void count_one() {
  if (!g_counting || t_inside) return;
  // Set before the walk, so an operator new called from inside classify returns at the check above
  // instead of recursing.
  t_inside = true;
  ++g_counts.total;
  if (g_classify) classify();
  t_inside = false;
}

void* allocate(std::size_t size) {
  count_one();
  // malloc(0) may return null, which would be mistaken for running out of memory.
  void* p = std::malloc(size != 0 ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
  count_one();
  const std::size_t a = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64
  // become 163 / 64 * 64 = 128, and 0 becomes 64.
  void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocate_aligned(size, align);
}
// Memory from malloc and from aligned_alloc both goes back through free, so every form ignores
// size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {

void init_alloc_count() {
  void* frames[4];
  backtrace(frames, 4);
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&init_alloc_count), &info) != 0) g_exe_base = info.dli_fbase;
}

void start_counting(bool classify_callers) {
  g_counts = AllocCounts{};
  g_classify = classify_callers;
  // An unclassified run leaves the table alone, so the callers of the last classified one stay
  // readable.
  if (classify_callers)
    std::fill(std::begin(g_callers), std::end(g_callers), CallerSlot{nullptr, 0});
  g_counting = true;
}

AllocCounts stop_counting() {
  g_counting = false;
  return g_counts;
}

// Allocates while it works, so call it once counting has stopped.
std::vector<std::string> top_our_callers(std::size_t how_many) {
  std::vector<CallerSlot> slots;
  for (const CallerSlot& s : g_callers)
    if (s.address != nullptr) slots.push_back(s);
  std::sort(slots.begin(), slots.end(),
            [](const CallerSlot& a, const CallerSlot& b) { return a.count > b.count; });
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < slots.size() && i < how_many; ++i) {
    Dl_info info{};
    std::string name = "?";
    if (dladdr(slots[i].address, &info) != 0 && info.dli_sname != nullptr) {
      int status = 0;
      char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
      // A name that does not demangle, such as main, is printed as it stands.
      name = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
      std::free(demangled);
    }
    char head[96];
    // The offset from the load base stays the same between runs of one binary, wherever it is
    // loaded.
    std::snprintf(head, sizeof head, "%8llu  +0x%zx  ",
                  static_cast<unsigned long long>(slots[i].count),
                  static_cast<std::size_t>(static_cast<const char*>(slots[i].address) -
                                           static_cast<const char*>(g_exe_base)));
    lines.push_back(head + name);
  }
  return lines;
}

}  // namespace bench
