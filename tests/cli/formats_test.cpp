// The files that carry codes to and from other tools: each written and read back, the
// fixtures written from the formats' public descriptions, and one line for each bad input.
#include "codes/formats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "codes/parse.hpp"

namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(RC_CLI_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<uint32_t> codes_of(const std::vector<codes::FoundCode>& found) {
  std::vector<uint32_t> out;
  for (const codes::FoundCode& f : found) out.push_back(f.code);
  return out;
}

struct BadFile {
  const char* name;
  std::string text;
  std::size_t line;
  const char* message;
};

template <class Read>
void expect_rejected(const BadFile& row, Read read) {
  SCOPED_TRACE(row.name);
  try {
    read(row.text);
    ADD_FAILURE() << "read";
  } catch (const codes::InputError& e) {
    EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    EXPECT_EQ(e.line, row.line) << e.what();
  }
}

TEST(Ook, WrittenTrainsReadBackInBothFrames) {
  for (const codes::Frame frame : {codes::Frame::pt2262, codes::Frame::sc1527}) {
    const std::string text = codes::write_ook(codes::frame_pulses(0x5B9050, 500, frame, 4));
    EXPECT_EQ(text.substr(0, 47), ";pulse data\n;version 1\n;timescale 1us\n;ook 100 ");
    const std::vector<codes::FoundCode> found = codes::read_ook(text);
    ASSERT_EQ(codes_of(found), std::vector<uint32_t>{0x5B9050});
    EXPECT_EQ(found[0].line, frame == codes::Frame::pt2262 ? 6U : 7U);  // the first data pulse
  }
}

TEST(Ook, CaptureWithTheFullHeaderReads) {
  EXPECT_EQ(codes_of(codes::read_ook(fixture("sc1527_capture.ook"))),
            std::vector<uint32_t>{0xA484B0});
}

TEST(Ook, TimescaleMultipliesTheDurations) {
  // 50 and 150 at 10 µs are the 500/1500 µs of the frame.
  std::string text = ";pulse data\n;timescale 10us\n;ook 25 pulses\n";
  for (int bit = 0; bit < 24; ++bit) text += bit == 23 ? "150 50\n" : "50 150\n";
  text += "50 1600\n;end\n";
  EXPECT_EQ(codes_of(codes::read_ook(text)), std::vector<uint32_t>{1});
}

TEST(Ook, BadFilesNameTheLine) {
  const std::string head = ";pulse data\n;version 1\n";
  const std::string one_frame =
      codes::write_ook(codes::frame_pulses(0x123450, 500, codes::Frame::pt2262, 1));
  std::string cut =
      one_frame.substr(0, one_frame.find("500 1500\n") + 9);  // a file cut after a pulse
  const BadFile rows[] = {
      {"not_pulse_text", "Filetype: x\n", 1, "first line is not ';pulse data'"},
      {"count_larger_than_given", head + ";ook 3 pulses\n500 1500\n;end\n", 5,
       "announced 3 pulses, 1 given"},
      {"truncated_without_end", cut, 6, "has no ;end"},
      {"truncated_mid_line", head + ";ook 1 pulses\n500\n;end\n", 4, "'500' is not 'high low'"},
      {"letter_in_duration", head + ";ook 1 pulses\n500 15o0\n;end\n", 4,
       "'15o0' is not a whole number"},
      {"negative_duration", head + ";ook 1 pulses\n-500 1500\n;end\n", 4, "'-500'"},
      {"huge_duration", head + ";ook 1 pulses\n99999999999999999999 1\n;end\n", 4,
       "is not a whole number"},
      {"over_ten_seconds", head + ";ook 1 pulses\n10000001 1\n;end\n", 4, "over 10000000"},
      {"pulse_outside_section", head + "500 1500\n", 3, "outside an ;ook section"},
      {"end_without_section", head + ";end\n", 3, ";end without"},
      {"bad_timescale", head + ";timescale 1ms\n", 3, "not 1us to 1000us"},
      {"long_line", head + std::string(codes::kMaxLine + 1, '5') + "\n", 3,
       "line is over 65536 bytes"},
  };
  for (const BadFile& row : rows)
    expect_rejected(row, [](const std::string& t) { codes::read_ook(t); });
}

TEST(Ook, OtherSectionsAreSkippedAndTheFrequencyKept) {
  // rtl_433 -w writes every package it heard: an FSK device's before the remote's.
  const std::string ook =
      codes::write_ook(codes::frame_pulses(0x555530, 500, codes::Frame::pt2262, 2), 315'000'000);
  const std::string text = ";pulse data\n;version 1\n;fsk 2 pulses\n100 100\n100 100\n;end\n" +
                           ook.substr(ook.find(";timescale"));
  const std::vector<codes::FoundCode> found = codes::read_ook(text);
  ASSERT_EQ(codes_of(found), std::vector<uint32_t>{0x555530});
  EXPECT_EQ(found[0].frequency, 315'000'000U);
  EXPECT_EQ(found[0].te, 500U);
}

TEST(PulseFiles, GoodFilesWithoutAFrameGiveNoCodes) {
  EXPECT_TRUE(codes::read_ook(";pulse data\n;ook 1 pulses\n500 1500\n;end\n").empty());
  EXPECT_TRUE(codes::read_sub("Filetype: Flipper SubGhz RAW File\nVersion: 1\nProtocol: RAW\n"
                              "RAW_Data: 500 -1500 500 -16000\n")
                  .empty());
}

TEST(Sub, KeyFileFixtureAndAWrittenKeyFileRead) {
  EXPECT_EQ(codes_of(codes::read_sub(fixture("key_princeton.sub"))),
            std::vector<uint32_t>{0x5555C0});
  const std::string written = codes::write_sub_key(0xFFB5B0, 350);
  EXPECT_NE(written.find("Key: 00 00 00 00 00 FF B5 B0\nTE: 350\n"), std::string::npos);
  EXPECT_EQ(codes_of(codes::read_sub(written)), std::vector<uint32_t>{0xFFB5B0});
}

TEST(Sub, KeyFileCommentsFrequencyAndTe) {
  const std::string written = codes::write_sub_key(
      0xFFB5B0, 350, {codes::parse_frequency("868.35"), codes::preset_name("ook270")});
  EXPECT_NE(written.find("Frequency: 868350000\nPreset: FuriHalSubGhzPresetOok270Async\n"),
            std::string::npos);
  // The format's comment lines start with #.
  const std::string commented = written.substr(0, written.find('\n') + 1) + "# my garage\n" +
                                written.substr(written.find('\n') + 1) + "  # end\n";
  const std::vector<codes::FoundCode> found = codes::read_sub(commented);
  ASSERT_EQ(codes_of(found), std::vector<uint32_t>{0xFFB5B0});
  EXPECT_EQ(found[0].line, 8U);
  EXPECT_EQ(found[0].te, 350U);
  EXPECT_EQ(found[0].frequency, 868'350'000U);
}

TEST(Carrier, FrequencyInMegahertzOrHertzWithinTheBands) {
  const struct {
    const char* name;
    const char* text;
    uint32_t hz;
  } good[] = {
      {"europe", "433.92", 433'920'000},   {"america_whole_mhz", "315", 315'000'000},
      {"srd_band", "868.35", 868'350'000}, {"hertz", "433920000", 433'920'000},
      {"band_edge", "348", 348'000'000},   {"six_decimals", "433.920001", 433'920'001},
  };
  for (const auto& row : good) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(codes::parse_frequency(row.text), row.hz);
  }
  const BadFile bad[] = {
      {"between_bands", "500", 0, "outside the bands"},
      {"below_the_bands", "27.195", 0, "outside the bands"},
      {"seven_decimals", "433.9200001", 0, "is not a frequency"},
      {"trailing_dot", "433.", 0, "is not a frequency"},
      {"unit_written", "433.92MHz", 0, "is not a frequency"},
      {"empty", "", 0, "is not a frequency"},
  };
  for (const BadFile& row : bad)
    expect_rejected(row, [](const std::string& t) { codes::parse_frequency(t); });
  EXPECT_THROW(codes::preset_name("2fsk"), codes::InputError);
}

TEST(Sub, RawFixtureWithCrLfAndAWrittenRawFileRead) {
  EXPECT_EQ(codes_of(codes::read_sub(fixture("raw_pt2262.sub"))),
            (std::vector<uint32_t>{0x5555C0, 0x555530}));
  // 20 frames are 1000 durations: two lines, the first of exactly 512.
  const std::string written =
      codes::write_sub_raw(codes::frame_pulses(0xA484B0, 400, codes::Frame::sc1527, 20));
  const std::size_t first = written.find("RAW_Data: "),
                    second = written.find("RAW_Data: ", first + 1);
  ASSERT_NE(second, std::string::npos);
  const std::string line = written.substr(first + 10, written.find('\n', first) - first - 10);
  EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 511);
  EXPECT_EQ(written.find("RAW_Data: ", second + 1), std::string::npos);
  EXPECT_EQ(codes_of(codes::read_sub(written)), std::vector<uint32_t>{0xA484B0});
}

TEST(Sub, BadFilesNameTheLine) {
  const std::string key = "Filetype: Flipper SubGhz Key File\nVersion: 1\nProtocol: Princeton\n";
  const std::string raw = "Filetype: Flipper SubGhz RAW File\nVersion: 1\nProtocol: RAW\n";
  std::string many = raw + "RAW_Data:";
  for (int i = 0; i < 513; ++i) many += i % 2 ? " -500" : " 500";
  const BadFile rows[] = {
      {"other_filetype", "Filetype: Something Else\n", 1, "not a key or raw file"},
      {"no_version",
       "Filetype: Flipper SubGhz Key File\nProtocol: Princeton\nBit: 24\nKey: 00 00 00 00 00 00 00 "
       "01\n",
       4, "no 'Version:' line"},
      {"other_protocol", "Filetype: Flipper SubGhz Key File\nVersion: 1\nProtocol: CAME\nBit: 12\n",
       3, "'CAME' is neither Princeton nor RAW"},
      {"twelve_bits", key + "Bit: 12\nKey: 00 00 00 00 00 00 0F FF\n", 4,
       "Bit: 12, only 24-bit codes"},
      {"key_over_24_bits", key + "Bit: 24\nKey: 00 00 00 00 01 55 55 00\n", 5, "over 24 bits"},
      {"key_seven_bytes", key + "Bit: 24\nKey: 00 00 00 00 55 55 00\n", 5, "is not eight bytes"},
      {"key_bad_byte", key + "Bit: 24\nKey: 00 00 00 00 00 5G 55 00\n", 5,
       "'5G' is not two hexadecimal digits"},
      {"no_key", key + "Bit: 24\n", 4, "no 'Key:' line"},
      {"line_without_colon", key + "Bit 24\n", 4, "is not 'Name: value'"},
      {"raw_zero", raw + "RAW_Data: 500 0 -500\n", 4, "'0' is not a signed duration"},
      {"raw_word", raw + "RAW_Data: 500 -1500 x\n", 4, "'x'"},
      {"raw_over_512", many + "\n", 4, "513 values, at most 512 a line"},
      {"raw_no_data", raw, 3, "no RAW_Data durations"},
  };
  for (const BadFile& row : rows)
    expect_rejected(row, [](const std::string& t) { codes::read_sub(t); });
}

std::vector<uint32_t> event_codes(const std::string& line, std::size_t number,
                                  std::string_view flex_model = "", bool* remote = nullptr) {
  std::vector<uint32_t> out;
  const codes::Rtl433Event event = codes::read_rtl433_event(line, number, flex_model, out);
  if (remote) *remote = event.remote;
  EXPECT_EQ(event.remote || out.empty(), true);
  return out;
}

// The readers of an event a build may have: nlohmann-json's alone, and with simdjson's
// quick reader in front (linked in here; the program opens it as a module).
std::vector<RcEventFieldsReader> event_readers() {
#if RC_EVENT_FIELDS
  return {nullptr, rc_read_event_fields};
#else
  return {nullptr};
#endif
}

TEST(Rtl433Json, EventsGiveTheirCodes) {
  struct Row {
    const char* name;
    const char* line;
    std::vector<uint32_t> codes;
    const char* flex_model = "";  // --model
  };
  const Row rows[] = {
      {"generic_remote",
       R"({"model":"Generic-Remote","id":23440,"cmd":80,"tristate":"ZZX1XZ00ZZ00"})",
       {0x5B9050}},
      {"generic_remote_without_tristate",
       R"({"model":"Generic-Remote","id":65535,"cmd":255})",
       {0xFFFFFF}},
      {"flex_inverted_closing_bit_0_dropped",
       R"({"model":"PT","rows":[{"len":25,"data":"5555000"}]})",
       {0x555500}},
      // Without `invert` jumpers 000000000000 come out as ones, the closing pulse a 1.
      {"flex_not_inverted_closing_bit_1_complements",
       R"({"model":"PT","rows":[{"len":25,"data":"FFFFFF8"}]})",
       {0x000000}},
      // The flex decoder's `unique` option: the row's fields at the top, no "rows".
      {"flex_unique_form",
       R"({"model":"PT","count":1,"num_rows":1,"len":25,"data":"5b90500"})",
       {0x5B9050}},
      {"flex_24_bits_read_the_way_of_the_25_bit_row",
       R"({"model":"PT","rows":[{"len":25,"data":"FFFFFF8"},{"len":24,"data":"FFFFFC"}]})",
       {0x000000, 0x000003},
       "PT"},
      {"flex_other_lengths_skipped",
       R"({"model":"x","rows":[{"len":12,"data":"abc"},{"len":25,"data":"0000030"}]})",
       {3},
       "x"},
      // Unnamed, rows that are not all 25-bit frames ending alike are another device's.
      {"flex_24_bits_unnamed_other_device",
       R"({"model":"Doorbell-X","rows":[{"len":24,"data":"5b9050"}]})",
       {}},
      {"flex_other_lengths_unnamed_other_device",
       R"({"model":"x","rows":[{"len":12,"data":"abc"},{"len":25,"data":"0000030"}]})",
       {}},
      {"flex_closing_pulses_differ_unnamed",
       R"({"model":"x","rows":[{"len":25,"data":"0000030"},{"len":25,"data":"0000038"}]})",
       {}},
      {"flex_padding_not_zero_unnamed", R"({"model":"x","len":25,"data":"5b90501"})", {}},
      {"flex_other_model_than_named",
       R"({"model":"PT","len":25,"data":"5b90500"})",
       {},
       "Weather-X"},
      {"other_device", R"({"model":"Acurite-Tower","id":1234,"temperature_C":21.5})", {}},
      {"nested_fields_do_not_count",
       R"({"model":"Generic-Remote","meta":{"id":1,"cmd":1},"id":2,"cmd":3})",
       {0x203}},
      {"rows_not_an_array", R"({"model":"x","rows":{"len":24,"data":"000003"}})", {}},
      {"row_fields_nested_deeper_skipped",
       R"({"rows":[{"x":{"len":25,"data":"0000010"}},{"len":25,"data":"0000020"}]})",
       {2}},
  };
  for (const RcEventFieldsReader reader : event_readers()) {
    SCOPED_TRACE(reader ? "quick reader first" : "nlohmann-json alone");
    codes::use_event_fields_reader(reader);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      bool remote = false;
      EXPECT_EQ(event_codes(row.line, 1, row.flex_model, &remote), row.codes);
      EXPECT_EQ(remote, !row.codes.empty());
    }
    std::vector<uint32_t> out;
    EXPECT_EQ(codes::read_rtl433_event(R"({"model":"Doorbell-X","rows":[]})", 1, "", out).model,
              "Doorbell-X");
  }
}

TEST(Rtl433Json, BadEventsSayWhatIsWrong) {
  const BadFile rows[] = {
      {"truncated_line", R"({"model":"Generic-Remote","id":234)", 7,
       "not JSON: parse error at line 1, column 35: syntax error"},
      {"not_an_object", "[1,2]", 7, "not a JSON object"},
      {"id_over_16_bits", R"({"model":"Generic-Remote","id":65536,"cmd":1})", 7,
       "\"id\": 65536 is not 0 to 65535"},
      {"cmd_as_text", R"({"model":"Generic-Remote","id":1,"cmd":"80"})", 7,
       "\"cmd\": \"80\" is not 0 to 255"},
      {"no_cmd", R"({"model":"Generic-Remote","id":1})", 7, "without \"cmd\""},
      {"negative_id", R"({"model":"Generic-Remote","id":-1,"cmd":1})", 7,
       "\"id\": -1 is not 0 to 65535"},
      {"fraction_cmd", R"({"model":"Generic-Remote","id":1,"cmd":1.5})", 7,
       "\"cmd\": 1.5 is not 0 to 255"},
      {"row_data_number", R"({"model":"PT","rows":[{"len":24,"data":3}]})", 7,
       "row \"data\" is not a string"},
      {"trailing_garbage", R"({"model":"x"} x)", 7, "not JSON: parse error at line 1, column 15"},
      {"tristate_disagrees",
       R"({"model":"Generic-Remote","id":1,"cmd":1,"tristate":"000000000000"})", 7,
       "does not match id and cmd (0000000Z000Z)"},
      {"flex_data_not_hex", R"({"model":"PT","rows":[{"len":24,"data":"00000g"}]})", 7,
       "'00000g' is not 6 hexadecimal digits"},
      {"flex_24_bits_alone_cannot_tell_the_way",
       R"({"model":"PT","rows":[{"len":24,"data":"000003"}]})", 7,
       "decode with bits=25 (the closing pulse tells) and invert"},
  };
  for (const RcEventFieldsReader reader : event_readers()) {
    SCOPED_TRACE(reader ? "quick reader first" : "nlohmann-json alone");
    codes::use_event_fields_reader(reader);
    for (const BadFile& row : rows)
      expect_rejected(row, [](const std::string& t) { event_codes(t, 7, "PT"); });
  }
}

// The quick reader of the common events checks what it skips: each line gives exactly what
// nlohmann-json's reader gives, the same codes or the same message, the bad ones refused.
TEST(Rtl433Json, QuickReaderAgreesWithTheCheckedOne) {
  const std::string event = R"({"time":"@0.5s","model":"Generic-Remote","id":23440,"cmd":80)";
  struct Row {
    const char* name;
    std::string line;
    bool bad;
  };
  const Row rows[] = {
      {"good", event + "}", false},
      {"good_with_every_kind_of_value",
       event + R"(,"a":[1,-2.5e3,true,false,null,{"b":[]},""],"c":{}})", false},
      {"repeated_id_last_counts", event + R"(,"id":2})", false},
      {"other_device_with_escapes", R"({"model":"x\u0041","note":"a\"b\\c"})", false},
      {"escaped_key_reads_as_model", R"({"mo\u0064el":"Generic-Remote","id":1,"cmd":2})", false},
      {"model_not_text", R"({"model":7,"id":1,"cmd":2})", false},
      {"model_not_text_after_text", event + R"(,"model":2468})", false},
      {"tristate_not_text", event + R"(,"tristate":[1]})", false},
      {"empty_object", "{}", false},
      {"whitespace_everywhere", " {\t\"model\" : \"Generic-Remote\" , \"id\":1,\"cmd\":2 } ",
       false},
      {"skipped_true_misspelt", event + R"(,"ok":tru})", true},
      {"skipped_null_misspelt", event + R"(,"ok":nul})", true},
      {"skipped_false_too_long", event + R"(,"ok":falsey})", true},
      {"skipped_number_leading_zero", event + R"(,"n":01})", true},
      {"skipped_number_without_fraction", event + R"(,"n":1.})", true},
      {"skipped_number_minus_alone", event + R"(,"n":-})", true},
      {"skipped_number_bare_exponent", event + R"(,"n":1e})", true},
      {"skipped_word", event + R"(,"n":abc})", true},
      {"missing_comma", R"({"model":"Generic-Remote" "id":1,"cmd":2})", true},
      {"trailing_comma", event + ",}", true},
      {"missing_colon", R"({"model" "Generic-Remote","id":1,"cmd":2})", true},
      {"key_not_a_string", R"({model:"Generic-Remote","id":1,"cmd":2})", true},
      {"bad_escape_in_skipped_string", event + R"(,"t":"a\x"})", true},
      {"bare_tab_in_skipped_string", event + ",\"t\":\"a\tb\"}", true},
      {"bad_utf8_in_skipped_string", event + ",\"t\":\"\xFF\"}", true},
      {"array_missing_comma", event + R"(,"a":[1 2]})", true},
      {"array_closed_by_brace", event + R"(,"a":[1,2}})", true},
      {"nested_object_missing_value", event + R"(,"a":{"b":}})", true},
      {"second_object_after", event + "} {}", true},
      {"extra_brace_after", event + "}}", true},
      {"unclosed", event, true},
      {"unclosed_string", event + R"(,"t":"abc)", true},
  };
#if RC_EVENT_FIELDS
  // The quick reader takes the common line, so the rows below compare the two readers.
  codes::use_event_fields_reader(rc_read_event_fields);
  RcEventFields fields;
  const std::string good = event + "}";
  ASSERT_TRUE(rc_read_event_fields(good.data(), good.size(), &fields));
#endif
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<uint32_t> slow;
    std::string slow_error, quick_error;
    codes::Rtl433Event slow_event, quick_event;
    try {
      slow_event = codes::read_rtl433_event_by_nlohmann(row.line, 3, "", slow);
    } catch (const codes::InputError& e) {
      slow_error = e.what();
    }
    std::vector<uint32_t> quick;
    try {
      quick_event = codes::read_rtl433_event(row.line, 3, "", quick);
    } catch (const codes::InputError& e) {
      quick_error = e.what();
    }
    EXPECT_EQ(!quick_error.empty(), row.bad) << quick_error;
    EXPECT_EQ(quick_error, slow_error);
    EXPECT_EQ(quick, slow);
    EXPECT_EQ(quick_event.remote, slow_event.remote);
    EXPECT_EQ(quick_event.model, slow_event.model);
  }
}

TEST(GuessKind, FirstLineTellsTheFormat) {
  EXPECT_EQ(codes::guess_kind(R"(  {"model":"x"})"), codes::FileKind::rtl433_json);
  EXPECT_EQ(codes::guess_kind(";pulse data"), codes::FileKind::ook);
  EXPECT_EQ(codes::guess_kind("Filetype: Flipper SubGhz RAW File"), codes::FileKind::sub);
  EXPECT_EQ(codes::guess_kind("HEX 555500"), codes::FileKind::unknown);
}

TEST(Snippets, LibraryCallAndPulseList) {
  EXPECT_EQ(
      codes::write_rcswitch(0x555500, 500, 4),
      "mySwitch.setProtocol(1);\nmySwitch.setPulseLength(500);\nmySwitch.setRepeatTransmit(4);\n"
      "mySwitch.sendTriState(\"FFFFFFFF0000\");  // the same as mySwitch.send(5592320, 24);\n");
  EXPECT_NE(
      codes::write_rcswitch(0x5B9050, 350, 10).find("mySwitch.send(6000720, 24);  // a pair 10"),
      std::string::npos);
  const std::string list =
      codes::write_pulse_list(codes::frame_pulses(0xFFFFFF, 500, codes::Frame::pt2262, 1));
  EXPECT_EQ(list.substr(0, 20), "1500 500 1500 500 15");
  EXPECT_TRUE(list.ends_with(" 1500 500 500 16000\n")) << list;
}

}  // namespace
