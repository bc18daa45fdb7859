#include "export.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "codes/code.hpp"
#include "codes/parse.hpp"

namespace cli {

namespace {

template <codes::SampleFormat kFormat>
void write_samples(const ExportJob& job, std::span<const codes::Pulse> pulses, Output& out) {
  codes::write_iq(pulses, kFormat, job.signal, out.pending(), [&out] { out.flush(); });
}

constexpr Format kTable[] = {
    {"ook", "rtl_433 pulse text, for rtl_433 -r FILE.ook", kTe | kRepeats | kFrame | kFrequency,
     nullptr, false,
     [](const ExportJob& job, std::span<const codes::Pulse> pulses, Output& out) {
       out.write(codes::write_ook(pulses, job.carrier.frequency));
     }},
    {"sub", "a key file: Protocol Princeton, the code and TE", kTe | kFrequency | kPreset, nullptr,
     true,
     [](const ExportJob& job, std::span<const codes::Pulse>, Output& out) {
       out.write(codes::write_sub_key(job.code, job.te, job.carrier));
     }},
    {"sub-raw", "a raw file: RAW_Data durations in µs",
     kTe | kRepeats | kFrame | kFrequency | kPreset, nullptr, true,
     [](const ExportJob& job, std::span<const codes::Pulse> pulses, Output& out) {
       out.write(codes::write_sub_raw(pulses, job.carrier));
     }},
    {"rcswitch", "the calls of Arduino's common 433 MHz library (its protocol 1)", kTe | kRepeats,
     nullptr, false,
     [](const ExportJob& job, std::span<const codes::Pulse>, Output& out) {
       out.write(codes::write_rcswitch(job.code, job.te, job.repeats));
     }},
    {"pulses", "the durations in µs on one line, high first", kTe | kRepeats | kFrame, nullptr,
     false,
     [](const ExportJob&, std::span<const codes::Pulse> pulses, Output& out) {
       out.write(codes::write_pulse_list(pulses));
     }},
    {"cu8", "I/Q samples, unsigned 8-bit (an RTL-SDR's recording)",
     kTe | kRepeats | kFrame | kRate | kOffset, ".cu8", false,
     write_samples<codes::SampleFormat::cu8>},
    {"cs8", "I/Q samples, signed 8-bit (what a HackRF transmits)",
     kTe | kRepeats | kFrame | kRate | kOffset, ".cs8", false,
     write_samples<codes::SampleFormat::cs8>},
    {"cs16", "I/Q samples, signed 16-bit", kTe | kRepeats | kFrame | kRate | kOffset, ".cs16",
     false, write_samples<codes::SampleFormat::cs16>},
    {"cf32", "I/Q samples, 32-bit float", kTe | kRepeats | kFrame | kRate | kOffset, ".cf32", false,
     write_samples<codes::SampleFormat::cf32>},
};

}  // namespace

const std::span<const Format> kFormats(kTable);

const Format* find_format(std::string_view name) {
  for (const Format& f : kFormats)
    if (name == f.name) return &f;
  return nullptr;
}

void check_rate_in_name(const std::string& path, uint32_t rate) {
  const std::string name = std::filesystem::path(path).stem().string();
  // rtl_433 reads the parts of the name between '_' and '-': "250k", "1Msps" and
  // "250000sps" are sample rates, "433.92M" a frequency.
  std::optional<double> named_rate;
  bool rate_as_frequency = false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("_-", start), name.size());
    const std::string part = name.substr(start, end - start);
    start = end + 1;
    char* unit = nullptr;
    const double n = std::strtod(part.c_str(), &unit);
    if (part.empty() || unit == part.c_str() || !(part[0] >= '0' && part[0] <= '9')) continue;
    const std::string_view u(unit);
    if (u == "k" || u == "ksps") named_rate = n * 1e3;
    if (u == "Msps") named_rate = n * 1e6;
    if (u == "sps") named_rate = n;
    if (u == "M" && n * 1e6 == rate) rate_as_frequency = true;
  }
  if ((!named_rate || *named_rate == rate) && !rate_as_frequency) return;
  const std::string spelling =
      rate % 1000 == 0 ? std::to_string(rate / 1000) + "k" : std::to_string(rate) + "sps";
  throw codes::InputError(
      "-o " + codes::quoted(path) + ": rtl_433 -r " +
      (named_rate ? "takes " + std::to_string(static_cast<uint64_t>(*named_rate)) +
                        " samples a second from this name"
                  : std::string("reads its \"M\" part as a frequency")) +
      ", --rate is " + std::to_string(rate) + ": name it with \"_" + spelling + "\" (press_" +
      spelling + std::filesystem::path(path).extension().string() + ")");
}

std::vector<codes::Pulse> job_pulses(const ExportJob& job) {
  return codes::frame_pulses(job.code, job.te, job.frame, job.repeats);
}

}  // namespace cli
