#pragma once
// `export`: a code as the files and texts other tools take. Each format is one entry of
// kFormats: its name, its help line, the options that mean something to it, and its writer.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codes/formats.hpp"
#include "codes/iq.hpp"
#include "codes/pulses.hpp"
#include "output.hpp"

namespace cli {

struct ExportJob {
  uint32_t code = 0;
  uint32_t te = 500;
  uint32_t repeats = 4;
  codes::Frame frame = codes::Frame::pt2262;
  codes::Carrier carrier;
  codes::IqSignal signal;
};

// The options a format uses; any other export option given with it is refused.
enum ExportOption : unsigned {
  kTe = 1,
  kRepeats = 2,
  kFrame = 4,
  kFrequency = 8,
  kPreset = 16,
  kRate = 32,
  kOffset = 64,
};

struct Format {
  const char* name;
  const char* help;
  unsigned options;  // ExportOption bits
  // The file suffix rtl_433 reads the samples by, for the binary formats; else null.
  const char* suffix;
  // A file of the format holds one code (a key file): a batch of several is refused.
  bool one_code;
  void (*write)(const ExportJob& job, std::span<const codes::Pulse> pulses, Output& out);
};

extern const std::span<const Format> kFormats;
const Format* find_format(std::string_view name);

// Refuses an -o name from which rtl_433 would take another sample rate than `rate`: its
// "_250k" (or "_1Msps", "_250000sps") part, or a "_1M" that it reads as a frequency.
void check_rate_in_name(const std::string& path, uint32_t rate);

// The pulses of the job's frames.
std::vector<codes::Pulse> job_pulses(const ExportJob& job);

}  // namespace cli
