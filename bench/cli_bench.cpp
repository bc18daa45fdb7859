// remote-codes-cli's two bulk paths against their I/O floors, in one process so that
// start-up is left out: `import` of a million rtl_433 JSON lines against reading the same
// file in blocks and writing the same output bytes; `export` of a million codes as .ook
// text and as key files against writing the same bytes. Output goes to /dev/null.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/import.hpp"
#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/pulses.hpp"
#include "codes/random.hpp"

namespace {

constexpr int kLines = 1'000'000;

// A million events as rtl_433 -R 30 -F json writes them, of the window's random codes.
const std::string& events_file() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / "rc_cli_bench_events.json").string();
    std::FILE* f = std::fopen(p.c_str(), "wb");
    codes::RandomCodes random;
    for (int i = 0; i < kLines; ++i) {
      const codes::Rtl433Split s = codes::rtl433_split(random.next() | 1);  // cmd never 0
      std::fprintf(
          f,
          "{\"time\" : \"@0.000000s\", \"model\" : \"Generic-Remote\", \"id\" : %u, \"cmd\" : %u, "
          "\"tristate\" : \"%s\"}\n",
          s.id, s.cmd, s.tristate.c_str());
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

std::FILE* null_out() {
  static std::FILE* f = std::fopen("/dev/null", "wb");
  return f;
}

int import_file(const std::string& path, std::FILE* to) {
  cli::Output out(to, "output");
  const int rc = cli::run_import(path, {}, out, stderr);
  out.finish();
  return rc;
}

void Import(benchmark::State& state) {
  const std::string& path = events_file();
  for (auto _ : state) benchmark::DoNotOptimize(import_file(path, null_out()));
  state.SetItemsProcessed(state.iterations() * kLines);
}

void ImportFloor(benchmark::State& state) {
  const std::string& path = events_file();
  // The bytes import prints, made once; the floor only reads the input and writes them.
  const std::string out_path = path + ".out";
  std::FILE* out = std::fopen(out_path.c_str(), "wb");
  import_file(path, out);
  std::fclose(out);
  std::string output;
  {
    std::FILE* f = std::fopen(out_path.c_str(), "rb");
    std::vector<char> block(1 << 20);
    for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), f)) > 0;)
      output.append(block.data(), n);
    std::fclose(f);
  }
  std::vector<char> block(1 << 20);
  for (auto _ : state) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::size_t lines = 0;
    for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), in)) > 0;)
      for (std::size_t i = 0; i < n; ++i) lines += block[i] == '\n';
    std::fclose(in);
    for (std::size_t at = 0; at < output.size(); at += 1 << 16)
      std::fwrite(output.data() + at, 1, std::min<std::size_t>(1 << 16, output.size() - at),
                  null_out());
    std::fflush(null_out());
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

// export CODE --format ook (four PT2262 frames) or --format sub, a million codes.
template <bool kOok>
void Export(benchmark::State& state) {
  for (auto _ : state) {
    codes::RandomCodes random;
    for (int i = 0; i < kLines; ++i) {
      const uint32_t code = random.next();
      const std::string text =
          kOok ? codes::write_ook(codes::frame_pulses(code, 500, codes::Frame::pt2262, 4))
               : codes::write_sub_key(code, 500);
      std::fwrite(text.data(), 1, text.size(), null_out());
    }
    std::fflush(null_out());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

template <bool kOok>
void ExportFloor(benchmark::State& state) {
  // The same bytes: the texts of the first 4096 codes, made once and written in turn.
  std::vector<std::string> texts;
  codes::RandomCodes random;
  for (int i = 0; i < 4096; ++i) {
    const uint32_t code = random.next();
    texts.push_back(kOok ? codes::write_ook(codes::frame_pulses(code, 500, codes::Frame::pt2262, 4))
                         : codes::write_sub_key(code, 500));
  }
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      const std::string& text = texts[i & 4095];
      std::fwrite(text.data(), 1, text.size(), null_out());
    }
    std::fflush(null_out());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Export<true>)->Name("ExportOok")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExportFloor<true>)->Name("ExportOokFloor")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Export<false>)->Name("ExportKeyFile")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExportFloor<false>)
    ->Name("ExportKeyFileFloor")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
