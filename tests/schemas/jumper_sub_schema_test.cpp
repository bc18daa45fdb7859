// One jumper sub-schema in its container, fed by a stand-in for the jumper box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dataflow.hpp"
#include "schemas/plMultiElement_25A8B00.hpp"

namespace {

// Triggers a jumper sub-schema through its container and checks the pair of code digits it makes.
// On a trigger the sub-schema reads the selected index through data input 0 and sends the pair to
// the sink through output 0; data_output then gives the same text on request. A last test watches
// the order in which the sub-schema's elements are destroyed.
struct BoxStandIn {
  int32_t selected = 0;
  void selected_index(TData& r, uint16_t) { r = TData::make_integer(selected); }
};

struct Sink {
  std::vector<TData> seen;
  void input(TData& r, uint16_t) { seen.push_back(r); }
};

class JumperSubSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    encoder.outputs.resize(1);
    encoder.data_inputs.resize(1);
    encoder.outputs[0] = link<&Sink::input>(0, sink);
    encoder.data_inputs[0] = link<&BoxStandIn::selected_index>(2, box);
    encoder.set_factory(&TClassMultiElement_25A9AD0::factory);
    start_dataflow();
  }
  void TearDown() override { dataflow().reset(); }

  std::string pair() {
    TData r;
    encoder.data_output(r, 0);
    return r.string.str();
  }

  BoxStandIn box;
  Sink sink;
  // Declared last, so it is destroyed first, while the box and the sink it links to still exist.
  TPLMultiElement encoder{nullptr};
};

TEST_F(JumperSubSchemaTest, PairTextFollowsTheSelectedItem) {
  struct Row {
    const char* name;
    int32_t index;
    const char* pair;
  };
  // No selection is index -1, whose 32-bit two's complement form is 32 ones, so the text is then
  // not a two-digit pair.
  const Row rows[] = {
      {"zero", 0, "00"},
      {"floating", 1, "01"},
      {"one", 2, "11"},
      {"no_selection", -1, "11111111111111111111111111111111"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    box.selected = row.index;
    sink.seen.clear();
    TData trigger;
    encoder.input(trigger, 0);
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.seen[0].kind, TData::kString);
    EXPECT_EQ(sink.seen[0].string.str(), row.pair);
    EXPECT_EQ(pair(), row.pair);
  }
}

TEST_F(JumperSubSchemaTest, TheTriggeringValueIsIgnored) {
  box.selected = 1;
  TData trigger = TData::make_string("11");
  encoder.input(trigger, 0);
  EXPECT_EQ(pair(), "01");
  trigger = TData::make_integer(2);
  encoder.input(trigger, 0);
  EXPECT_EQ(pair(), "01");
}

TEST_F(JumperSubSchemaTest, DataOutputIsEmptyBeforeTheFirstRun) {
  // Starts as integer 7, so a data_output that left the record untouched would fail.
  TData r = TData::make_integer(7);
  encoder.data_output(r, 0);
  EXPECT_EQ(r.kind, TData::kEmpty);
}

TEST(JumperSubSchema, DestroysItsElementsInReverseOrder) {
  dataflow().reset();
  static std::vector<std::string> order;
  order.clear();
  // The list is static so that this lambda needs no capture; the inner scope destroys the
  // container while the observer is still set.
  TPLElement::destroy_observer = [](const TPLElement& e) { order.push_back(e.name()); };
  {
    TPLMultiElement encoder(nullptr);
    encoder.set_factory(&TClassMultiElement_25A8B00::factory);
    encoder.set_name("");
  }
  TPLElement::destroy_observer = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"PairHub", "IndexToBits", "OneAdder", "IsOneTest",
                                             "PairMemory", "OneToBits", "PairPort", ""}));
}

}  // namespace
