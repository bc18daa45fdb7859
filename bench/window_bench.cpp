// The program's real window, built by the main schema on the offscreen platform, against
// its floors: a jumper change and a random press through the whole dataflow, beside only
// putting the same three texts into three edits (the widget floor) and beside computing
// the texts with plain code (the logic floor). Timed parts exclude what the loop does
// between events (painting, the box's own selection), so every side measures the same
// span: from the event to the texts in the edits.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.hpp"
#include "bench/floors.hpp"
#include "core/dataflow.hpp"
#include "platform/combo_box.hpp"
#include "platform/edit.hpp"
#include "platform/form.hpp"
#include "platform/image.hpp"
#include "platform/qt/native.hpp"
#include "platform/resources.hpp"
#include "schemas/plMainForm_2538370.hpp"
#include "ui/button.hpp"
#include "ui/combo_box.hpp"
#include "ui/edit.hpp"

namespace {

using Clock = std::chrono::steady_clock;

TClassMainForm_2538370* g_schema = nullptr;
bench::JumperCycle g_cycle;  // the boxes as the real window has them

void pump() { QCoreApplication::processEvents(); }

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Not inlined, so that a profiler can collect exactly this part. Fires the box's `selection
// changed` exactly as the box does when its notice arrives: the selected index, with the item's
// data riding along as the next value.
[[gnu::noinline]] void fire_selection_changed(TPLComboBox& box) {
  const int i = box.box()->selected_index();
  TData record = TData::make_integer(i);
  TData data = TData::make_integer(box.box()->item_data(i));
  if (data.integer != -1) record.next = &data;
  fire(box.selection_changed, record);
}

std::string shown_texts() {
  return g_schema->BinEdit->edit()->text() + " " + g_schema->DecEdit->edit()->text() + " " +
         g_schema->HexEdit->edit()->text();
}

std::string expected_texts(uint32_t code) {
  bench::CodeTexts t;
  bench::texts_of(code, t);
  return std::string(t.bin) + " " + t.dec + " " + t.hex;
}

// Per-unit counters from a run: allocations and, with classification, whose they are.
void report_allocs(benchmark::State& state, const bench::AllocCounts& c, double units) {
  state.counters["allocs_per_unit"] = static_cast<double>(c.total) / units;
}

// --- Jumper change ------------------------------------------------------------------------

// Allocations of one jumper change put down to our code or the toolkit; the callers in our
// code that allocate go to stderr.
void BM_JumperChangeAllocSources(benchmark::State& state) {
  uint64_t ours = 0, toolkit = 0, total = 0;
  for (auto _ : state) {
    const int k = g_cycle.next_box();
    TPLComboBox& box = *g_schema->JumperBox[k];
    box.box()->select(g_cycle.boxes[k], platform::SelectionNotice::kNone);
    bench::start_counting(true);
    fire_selection_changed(box);
    const bench::AllocCounts c = bench::stop_counting();
    ours += c.ours;
    toolkit += c.toolkit;
    total += c.total;
    pump();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_unit"] = static_cast<double>(total) / n;
  state.counters["allocs_ours_per_unit"] = static_cast<double>(ours) / n;
  state.counters["allocs_toolkit_per_unit"] = static_cast<double>(toolkit) / n;
  // One more change, classified, for the list of callers.
  const int k = g_cycle.next_box();
  g_schema->JumperBox[k]->box()->select(g_cycle.boxes[k], platform::SelectionNotice::kNone);
  bench::start_counting(true);
  fire_selection_changed(*g_schema->JumperBox[k]);
  bench::stop_counting();
  pump();
  static bool listed = false;  // once, not once per repetition
  if (listed) return;
  listed = true;
  std::fprintf(stderr, "allocations of one jumper change in our code, by caller:\n");
  for (const std::string& line : bench::top_our_callers(20))
    std::fprintf(stderr, "  %s\n", line.c_str());
}
BENCHMARK(BM_JumperChangeAllocSources)->Iterations(360)->UseManualTime();

// Widget floor, bare: three edits of the platform layer (QLineEdit) in a shown form, given
// the three final texts and nothing else.
struct PlatformEdits {
  platform::Form form{nullptr};
  std::unique_ptr<platform::Edit> bin, dec, hex;
  PlatformEdits() {
    form.set_size(545, 235);
    bin = std::make_unique<platform::Edit>(&form);
    dec = std::make_unique<platform::Edit>(&form);
    hex = std::make_unique<platform::Edit>(&form);
    dec->set_read_only(true);
    hex->set_read_only(true);
    int top = 20;
    for (platform::Edit* e : {bin.get(), dec.get(), hex.get()}) {
      e->set_position(10, top);
      e->set_size(200, 21);
      top += 30;
    }
    form.set_visible(true);
    pump();
  }
  [[gnu::noinline]] void put(const bench::CodeTexts& t) {
    bin->set_text(t.bin);
    dec->set_text(t.dec);
    hex->set_text(t.hex);
  }
};

// Widget floor, same kind: three TPLEdit set up as the window's three (hexadecimal value
// kind for the last), links unconnected, each given its final text through `set text`.
struct ElementEdits {
  platform::Form form{nullptr};
  std::unique_ptr<TPLEdit> bin, dec, hex;
  ElementEdits() {
    form.set_size(545, 235);
    bin = std::make_unique<TPLEdit>(&form);
    dec = std::make_unique<TPLEdit>(&form);
    hex = std::make_unique<TPLEdit>(&form);
    bin->max_length = 24;
    dec->read_only = true;
    hex->read_only = true;
    hex->value_kind = TPLEdit::ValueKind::kHexNumber;
    int top = 20;
    for (TPLEdit* e : {bin.get(), dec.get(), hex.get()}) {
      e->left = 10;
      e->top = top;
      e->width = 200;
      e->height = 21;
      e->text = "";
      e->create_window();
      top += 30;
    }
    form.set_visible(true);
    pump();
  }
  [[gnu::noinline]] void put(TData& bin_record, TData& dec_record, TData& hex_record) {
    bin->set_text(bin_record, 0);
    dec->set_text(dec_record, 0);
    hex->set_text(hex_record, 0);
  }
};

// Records made beforehand: in the real change the texts are the dataflow's work.
struct ElementRecords {
  TData bin, dec, hex;
};

// --- Side by side -------------------------------------------------------------------------

// Median of per-event samples: a preempted sample on a shared machine does not move it.
double median(std::vector<double> samples) {
  if (samples.empty()) return 0.0;
  auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

double ns_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
}

// Per-event samples of one side of a comparison, with its allocations.
struct Side {
  std::vector<double> ns;
  uint64_t allocs = 0;
  // Times and counts one call of `work`, then lets the loop paint, untimed.
  template <class Work>
  void measure(Work work) {
    bench::start_counting();
    const Clock::time_point t0 = Clock::now();
    work();
    ns.push_back(ns_since(t0));
    allocs += bench::stop_counting().total;
    pump();
  }
};

constexpr int kLogicBatch =
    64;  // plain-code computations per sample: one is below the clock's grain

void report_sides(benchmark::State& state, const Side& event, const Side& widget,
                  const Side* element, const std::vector<double>& logic) {
  const double n = static_cast<double>(state.iterations());
  const double e = median(event.ns), w = median(widget.ns), l = median(logic);
  state.counters["event_ns"] = e;
  state.counters["widget_floor_ns"] = w;
  state.counters["logic_floor_ns"] = l;
  state.counters["ratio_widget"] = e / w;
  state.counters["ratio_logic"] = e / l;
  state.counters["allocs_event"] = static_cast<double>(event.allocs) / n;
  state.counters["allocs_widget_floor"] = static_cast<double>(widget.allocs) / n;
  if (element != nullptr) {
    const double el = median(element->ns);
    state.counters["element_floor_ns"] = el;
    state.counters["ratio_element"] = e / el;
    state.counters["allocs_element_floor"] = static_cast<double>(element->allocs) / n;
  }
}

// One jumper change, then the same three texts into the two widget floors, then the logic
// floor, in turn on every iteration: all sides share whatever load the machine has.
void BM_JumperSideBySide(benchmark::State& state) {
  PlatformEdits platform_edits;
  ElementEdits element_edits;
  bench::JumperCycle logic_cycle;
  Side event, widget, element;
  std::vector<double> logic;
  for (auto _ : state) {
    const Clock::time_point iteration = Clock::now();
    const int k = g_cycle.next_box();
    TPLComboBox& box = *g_schema->JumperBox[k];
    box.box()->select(g_cycle.boxes[k],
                      platform::SelectionNotice::kNone);  // the user's pick, untimed
    event.measure([&] { fire_selection_changed(box); });

    bench::CodeTexts t;
    bench::texts_of(bench::code_of(g_cycle.boxes), t);
    widget.measure([&] { platform_edits.put(t); });
    ElementRecords r{TData::make_string(RcString(t.bin)), TData::make_string(RcString(t.dec)),
                     TData::make_string(RcString(t.hex))};
    element.measure([&] { element_edits.put(r.bin, r.dec, r.hex); });

    bench::CodeTexts lt;
    const Clock::time_point t0 = Clock::now();
    for (int j = 0; j < kLogicBatch; ++j) {
      logic_cycle.next_box();
      bench::texts_of(bench::code_of(logic_cycle.boxes), lt);
      benchmark::DoNotOptimize(lt);
    }
    logic.push_back(ns_since(t0) / kLogicBatch);
    state.SetIterationTime(seconds_since(iteration));
  }
  report_sides(state, event, widget, &element, logic);
  const std::string want = expected_texts(bench::code_of(g_cycle.boxes));
  if (shown_texts() != want)
    state.SkipWithError(("fields show " + shown_texts() + ", want " + want).c_str());
}
BENCHMARK(BM_JumperSideBySide)->UseManualTime();

// One press of RandomButton, then the texts it produced into the widget floor, then the
// logic floor, in turn on every iteration.
void BM_RandomSideBySide(benchmark::State& state) {
  PlatformEdits platform_edits;
  TPLButton& button = *g_schema->RandomButton;
  uint32_t generator = 0x12345678u;
  Side event, widget;
  std::vector<double> logic;
  for (auto _ : state) {
    const Clock::time_point iteration = Clock::now();
    event.measure(
        [&] { fire_copy(button.click, button.data); });  // what the button does when pressed

    const std::string bin = g_schema->BinEdit->edit()->text(),
                      dec = g_schema->DecEdit->edit()->text(),
                      hex = g_schema->HexEdit->edit()->text();
    if (bin.size() != 24 || dec.size() > 8 || hex.size() != 6 || hex.back() != '0') {
      state.SkipWithError(("fields show " + shown_texts()).c_str());
      break;
    }
    bench::CodeTexts t;
    std::copy(bin.c_str(), bin.c_str() + bin.size() + 1, t.bin);
    std::copy(dec.c_str(), dec.c_str() + dec.size() + 1, t.dec);
    std::copy(hex.c_str(), hex.c_str() + hex.size() + 1, t.hex);
    widget.measure([&] { platform_edits.put(t); });

    bench::CodeTexts lt;
    const Clock::time_point t0 = Clock::now();
    for (int j = 0; j < kLogicBatch; ++j) {
      bench::texts_of(bench::next_random_code(generator), lt);
      benchmark::DoNotOptimize(lt);
    }
    logic.push_back(ns_since(t0) / kLogicBatch);
    state.SetIterationTime(seconds_since(iteration));
  }
  report_sides(state, event, widget, nullptr, logic);
}
BENCHMARK(BM_RandomSideBySide)->UseManualTime();

// --- Pulse diagram ------------------------------------------------------------------------

// The diagram stretched into an image control of the information window's proportions:
// a repaint with the stretched picture kept, beside one that must stretch it again.
struct DiagramWindow {
  platform::Form form{nullptr};
  platform::Image image{&form};
  DiagramWindow() {
    form.set_size(600, 200);
    image.set_position(8, 8);
    image.set_size(560, 120);
    image.set_picture(platform::load_bitmap("BITMAP0"));
    image.set_smooth_stretching(true);
    form.set_visible(true);
    pump();
  }
};

void BM_DiagramRepaint(benchmark::State& state) {
  DiagramWindow w;
  platform::qt::widget(w.image)->repaint();
  bench::AllocCounts allocs;
  for (auto _ : state) {
    bench::start_counting();
    platform::qt::widget(w.image)->repaint();
    allocs.total += bench::stop_counting().total;
  }
  report_allocs(state, allocs, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DiagramRepaint);

void BM_DiagramRepaintRestretched(benchmark::State& state) {
  DiagramWindow w;
  const platform::Bitmap picture = platform::load_bitmap("BITMAP0");
  bench::AllocCounts allocs;
  for (auto _ : state) {
    w.image.set_picture(picture);  // drops the kept stretched picture
    bench::start_counting();
    platform::qt::widget(w.image)->repaint();
    allocs.total += bench::stop_counting().total;
  }
  report_allocs(state, allocs, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DiagramRepaintRestretched);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  bench::init_alloc_count();
  bench::start_counting();
  int* volatile probe = new int(1);  // volatile: the pair may not be elided
  delete probe;
  if (bench::stop_counting().total != 1) {
    std::fprintf(stderr, "allocation counting does not work in this build\n");
    return 1;
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  auto schema = std::make_unique<TClassMainForm_2538370>();
  g_schema = schema.get();
  start_dataflow();
  const Clock::time_point t0 = Clock::now();
  while (schema->HexEdit->edit()->text() != "555500" && seconds_since(t0) < 10.0)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (shown_texts() != expected_texts(0x555500)) {
    std::fprintf(stderr, "the window did not settle: %s\n", shown_texts().c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_schema = nullptr;
  schema.reset();
  return 0;
}
