// remote-codes-cli's bulk paths against their I/O floors, in one process so that start-up
// is left out: `import` of a million rtl_433 JSON lines, from the file and from a pipe fed
// by another thread, against reading the same file in blocks and writing the same output
// bytes; `export` of a million codes as .ook text and as key files, and of a thousand as
// I/Q samples, against writing the same bytes. Output goes to /dev/null.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/export.hpp"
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

std::string read_whole(const std::string& path) {
  std::string text;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<char> block(1 << 20);
  for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), f)) > 0;)
    text.append(block.data(), n);
  std::fclose(f);
  return text;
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

// The same import with the file fed through a pipe by another thread, as `cat FILE |
// remote-codes-cli import -` would; the benchmark counts this thread's CPU time only.
void ImportPipe(benchmark::State& state) {
  const std::string events = read_whole(events_file());
  for (auto _ : state) {
    int ends[2];
    if (::pipe(ends) != 0) state.SkipWithError("pipe");
    std::thread writer([&events, fd = ends[1]] {
      for (std::size_t at = 0; at < events.size();) {
        const ssize_t n =
            ::write(fd, events.data() + at, std::min<std::size_t>(1 << 16, events.size() - at));
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
    std::FILE* in = ::fdopen(ends[0], "rb");
    cli::Output out(null_out(), "output");
    benchmark::DoNotOptimize(cli::import_stream(in, "-", {}, out, stderr));
    out.finish();
    std::fclose(in);
    writer.join();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void ImportFloor(benchmark::State& state) {
  const std::string& path = events_file();
  // The bytes import prints, made once; the floor only reads the input and writes them.
  const std::string out_path = path + ".out";
  std::FILE* out = std::fopen(out_path.c_str(), "wb");
  import_file(path, out);
  std::fclose(out);
  const std::string output = read_whole(out_path);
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

// export CODE --format cu8 (four PT2262 frames at 250k: 129 kB), a thousand codes, through
// the command's own output; the floor writes the same bytes, made beforehand, the same way.
constexpr int kIqCodes = 1000;

void write_cu8(uint32_t code, cli::Output& out) {
  cli::ExportJob job;
  job.code = code;
  cli::find_format("cu8")->write(job, cli::job_pulses(job), out);
}

void ExportCu8(benchmark::State& state) {
  for (auto _ : state) {
    cli::Output out(null_out(), "output");
    codes::RandomCodes random;
    for (int i = 0; i < kIqCodes; ++i) write_cu8(random.next(), out);
    out.finish();
  }
  state.SetItemsProcessed(state.iterations() * kIqCodes);
}

void ExportCu8Floor(benchmark::State& state) {
  std::vector<std::string> samples;
  codes::RandomCodes random;
  for (int i = 0; i < 16; ++i) {
    cli::Output text(nullptr, "text");
    write_cu8(random.next(), text);
    samples.push_back(text.pending());
  }
  for (auto _ : state) {
    cli::Output out(null_out(), "output");
    for (int i = 0; i < kIqCodes; ++i) out.write(samples[i & 15]);
    out.finish();
  }
  state.SetItemsProcessed(state.iterations() * kIqCodes);
}

BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportPipe)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Export<true>)->Name("ExportOok")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExportFloor<true>)->Name("ExportOokFloor")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Export<false>)->Name("ExportKeyFile")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExportFloor<false>)
    ->Name("ExportKeyFileFloor")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(ExportCu8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExportCu8Floor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The program reads with the module's reader; the same code is linked in here.
  codes::use_event_fields_reader(rc_read_event_fields);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
