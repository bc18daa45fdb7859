// Cutting the first argument out of a raw command line, and rebuilding that line from argv.
#include "platform/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CutRow {
  // Becomes the test's name in the suite, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  // A std::string, not a char pointer, because a line may hold a zero byte: the last row passes
  // length 17 (12 for the name, 1 for the zero, 4 for the rest), or the tail would be lost before
  // the call.
  std::string line;
  // Empty when the line yields no argument; there is no separate result for that case.
  std::string first;
};

// Quotes come off only when one pair encloses the whole argument: "/ih" in quotes gives /ih, while
// a quoted /i followed by h keeps both quotes. Empty pairs are passed over, even when glued to the
// text after them.
const CutRow kCutRows[] = {
    {"no_argument", "remote-codes", ""},
    {"only_blanks_after_name", "remote-codes \t ", ""},
    {"plain_switch", "remote-codes /ih", "/ih"},
    {"blanks_and_control_characters_skipped", " \t remote-codes\r\n\x01\x1f /ih", "/ih"},
    {"control_character_ends_argument", "remote-codes /i\x01h", "/i"},
    {"bytes_above_127_belong_to_argument", "remote-codes \xC0\xFF /ih", "\xC0\xFF"},
    {"empty_pair_skipped", "remote-codes \"\" /ih", "/ih"},
    {"several_empty_pairs_skipped", "remote-codes \"\"  \"\"\"\" /ih", "/ih"},
    {"empty_pair_glued_to_argument", "remote-codes \"\"/ih", "/ih"},
    {"only_empty_pair", "remote-codes \"\"", ""},
    {"quoted_program_name_with_blank", "\"/opt/remote codes/remote-codes\" /ih", "/ih"},
    {"quotes_around_whole_argument_stripped", "remote-codes \"/ih\"", "/ih"},
    {"quoted_stretch_keeps_blanks", "remote-codes \"/i h\" x", "/i h"},
    {"quotes_inside_argument_stay", "remote-codes /i\"h x\" y", "/i\"h x\""},
    {"quotes_not_around_whole_argument_stay", "remote-codes \"/i\"h", "\"/i\"h"},
    {"unclosed_quote_runs_to_end", "remote-codes \"/ih more", "\"/ih more"},
    {"lone_quote_is_kept", "remote-codes \"", "\""},
    {"upper_case_unchanged", "remote-codes /IH", "/IH"},
    {"dash_unchanged", "remote-codes -ih", "-ih"},
    {"longer_switch_unchanged", "remote-codes /ih2", "/ih2"},
    {"second_argument_ignored", "remote-codes x /ih", "x"},
    {"zero_byte_ends_line", std::string("remote-codes\0 /ih", 17), ""},
};

class FirstArgument : public ::testing::TestWithParam<CutRow> {};

TEST_P(FirstArgument, Cuts) {
  EXPECT_EQ(platform::first_argument(GetParam().line), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Rows, FirstArgument, ::testing::ValuesIn(kCutRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArgvRow {
  const char* name;
  std::vector<std::string> argv;
  std::string line;
  // Cut from the rebuilt line, so it can differ from argv[1]: an empty argv[1] followed by /ih
  // gives /ih.
  std::string first;
};

// An argument gains quotes when it is empty or holds a blank or tab; quotes already in it pass
// through as they are. An empty program name is replaced by remote-codes, otherwise x would be
// taken for the program and /ih for the first argument.
const ArgvRow kArgvRows[] = {
    {"switch", {"remote-codes", "/ih"}, "remote-codes /ih", "/ih"},
    {"empty_argument_quoted_then_skipped",
     {"remote-codes", "", "/ih"},
     "remote-codes \"\" /ih",
     "/ih"},
    {"argument_with_literal_quotes", {"remote-codes", "\"/ih\""}, "remote-codes \"/ih\"", "/ih"},
    {"argument_with_blank_quoted",
     {"remote-codes", "a b", "/ih"},
     "remote-codes \"a b\" /ih",
     "a b"},
    {"argument_with_tab_quoted", {"remote-codes", "a\tb"}, "remote-codes \"a\tb\"", "a\tb"},
    {"program_path_with_blank",
     {"/opt/r c/remote-codes", "/ih"},
     "\"/opt/r c/remote-codes\" /ih",
     "/ih"},
    {"no_arguments", {"remote-codes"}, "remote-codes", ""},
    {"empty_program_name_keeps_its_place", {"", "x", "/ih"}, "remote-codes x /ih", "x"},
};

class RawCommandLine : public ::testing::TestWithParam<ArgvRow> {};

TEST_P(RawCommandLine, RebuildsLineAndCutsFirstArgument) {
  // A writable copy, since argv needs char* and the parameter is const. It must not change size
  // once the pointers below are taken.
  std::vector<std::string> storage = GetParam().argv;
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  // Ends the array as main's argv does; the count passed below leaves it out.
  argv.push_back(nullptr);
  const std::string line =
      platform::raw_command_line(static_cast<int>(storage.size()), argv.data());
  EXPECT_EQ(line, GetParam().line);
  EXPECT_EQ(platform::first_argument(line), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Rows, RawCommandLine, ::testing::ValuesIn(kArgvRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
