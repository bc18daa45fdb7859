#include "export.hpp"

#include "codes/code.hpp"

namespace cli {

namespace {

template <codes::SampleFormat kFormat>
void write_samples(const ExportJob& job, std::span<const codes::Pulse> pulses, Output& out) {
  codes::write_iq(pulses, kFormat, job.signal, out.pending(), [&out] { out.flush(); });
}

constexpr Format kTable[] = {
    {"ook", "rtl_433 pulse text, for rtl_433 -r FILE.ook", kTe | kRepeats | kFrame | kFrequency,
     nullptr,
     [](const ExportJob& job, std::span<const codes::Pulse> pulses, Output& out) {
       out.write(codes::write_ook(pulses, job.carrier.frequency));
     }},
    {"sub", "a key file: Protocol Princeton, the code and TE", kTe | kFrequency | kPreset, nullptr,
     [](const ExportJob& job, std::span<const codes::Pulse>, Output& out) {
       out.write(codes::write_sub_key(job.code, job.te, job.carrier));
     }},
    {"sub-raw", "a raw file: RAW_Data durations in µs",
     kTe | kRepeats | kFrame | kFrequency | kPreset, nullptr,
     [](const ExportJob& job, std::span<const codes::Pulse> pulses, Output& out) {
       out.write(codes::write_sub_raw(pulses, job.carrier));
     }},
    {"rcswitch", "the calls of Arduino's common 433 MHz library (its protocol 1)", kTe | kRepeats,
     nullptr,
     [](const ExportJob& job, std::span<const codes::Pulse>, Output& out) {
       out.write(codes::write_rcswitch(job.code, job.te, job.repeats));
     }},
    {"pulses", "the durations in µs on one line, high first", kTe | kRepeats | kFrame, nullptr,
     [](const ExportJob&, std::span<const codes::Pulse> pulses, Output& out) {
       out.write(codes::write_pulse_list(pulses));
     }},
    {"cu8", "I/Q samples, unsigned 8-bit (an RTL-SDR's recording)",
     kTe | kRepeats | kFrame | kRate | kOffset, ".cu8", write_samples<codes::SampleFormat::cu8>},
    {"cs8", "I/Q samples, signed 8-bit (what a HackRF transmits)",
     kTe | kRepeats | kFrame | kRate | kOffset, ".cs8", write_samples<codes::SampleFormat::cs8>},
    {"cs16", "I/Q samples, signed 16-bit", kTe | kRepeats | kFrame | kRate | kOffset, ".cs16",
     write_samples<codes::SampleFormat::cs16>},
    {"cf32", "I/Q samples, 32-bit float", kTe | kRepeats | kFrame | kRate | kOffset, ".cf32",
     write_samples<codes::SampleFormat::cf32>},
};

}  // namespace

const std::span<const Format> kFormats(kTable);

const Format* find_format(std::string_view name) {
  for (const Format& f : kFormats)
    if (name == f.name) return &f;
  return nullptr;
}

std::vector<codes::Pulse> job_pulses(const ExportJob& job) {
  return codes::frame_pulses(job.code, job.te, job.frame, job.repeats);
}

}  // namespace cli
