// Sub-schema containers with a small sub-schema made of test elements.
#include "core/multi_element.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/dataflow.hpp"

namespace {

std::vector<std::string> destroyed;

// Keeps the last record it was given; `value` answers it. Its `stored` output goes on with
// the very record, after adding the text it read through `extra` (to show reads from outside).
struct Keeper : TPLElement {
  TData current;
  Link stored;
  Link extra;
  void store(TData& r, uint16_t) {
    const RcString outside = pull_string(r, extra, "none");
    current = r;
    continue_with_string(r, RcString(r.string.str() + "+" + outside.str()), stored);
  }
  void value(TData& r, uint16_t) { r = current; }
};

// A window-like element that registers a start action when it is made. With `built` set,
// its action also tells whether the sub-schema around it was finished by then.
struct StartsSomething : TPLElement {
  static inline std::vector<std::string>* log = nullptr;
  explicit StartsSomething(std::string tag) : tag(std::move(tag)) {
    register_start_action(
        [](void* e) {
          const auto* self = static_cast<StartsSomething*>(e);
          const bool early = self->built != nullptr && !*self->built;
          log->push_back(self->tag + (early ? " (sub-schema half built)" : ""));
        },
        this);
  }
  std::string tag;
  const bool* built = nullptr;
};

// inner end (1 input, 2 data outputs), keeper; data source 1 stays unconnected.
class TestSubSchema : public TClassMultiBase {
 public:
  explicit TestSubSchema(TPLMultiElement& container) {
    port = std::make_unique<TPLEditMulti>(1, 2);
    port->set_name("Port");
    keeper = std::make_unique<Keeper>();
    keeper->set_name("Keeper");
    if (with_window) window = std::make_unique<StartsSomething>("sub window");
    inner_end = port.get();
    port->sub_schema = this;
    port->container = &container;
    port->to_inside[0] = link<&Keeper::store>(0, *keeper);
    port->data_sources[0] = link<&Keeper::value>(0, *keeper);
    keeper->stored = link<&TPLEditMulti::output>(0, *port);
    keeper->extra = link<&TPLEditMulti::data_input>(0, *port);
  }
  ~TestSubSchema() override {
    window.reset();
    keeper.reset();
    port.reset();
  }
  static std::unique_ptr<TClassMultiBase> make(TPLMultiElement& container) {
    ++made;
    return std::make_unique<TestSubSchema>(container);
  }
  static inline int made = 0;
  static inline bool with_window = false;

  std::unique_ptr<TPLEditMulti> port;
  std::unique_ptr<Keeper> keeper;
  std::unique_ptr<StartsSomething> window;
};

// A sub-schema whose window registers its start action first and which then holds a
// container of its own, whose sub-schema has a window too.
class NestingSubSchema : public TClassMultiBase {
 public:
  explicit NestingSubSchema(TPLMultiElement& container) {
    port = std::make_unique<TPLEditMulti>(0, 0);
    port->container = &container;
    inner_end = port.get();
    window = std::make_unique<StartsSomething>("outer window");
    window->built = &built;
    nested = std::make_unique<TPLMultiElement>(nullptr);
    nested->set_factory(&TestSubSchema::make);
    built = true;
  }
  ~NestingSubSchema() override {
    nested.reset();
    window.reset();
    port.reset();
  }
  static std::unique_ptr<TClassMultiBase> make(TPLMultiElement& container) {
    return std::make_unique<NestingSubSchema>(container);
  }

  std::unique_ptr<TPLEditMulti> port;
  std::unique_ptr<StartsSomething> window;
  std::unique_ptr<TPLMultiElement> nested;
  bool built = false;
};

struct Sink {
  std::vector<TData> seen;
  TData* last_record = nullptr;
  void input(TData& r, uint16_t) {
    seen.push_back(r);
    last_record = &r;
  }
};

struct Source {
  TData answer;
  void value(TData& r, uint16_t) { r = answer; }
};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    TestSubSchema::made = 0;
    TestSubSchema::with_window = false;
    container.outputs.resize(1);
    container.data_inputs.resize(1);
  }
  void TearDown() override {
    TPLElement::destroy_observer = nullptr;
    dataflow().reset();
  }
  TPLMultiElement container{nullptr};
};

TEST_F(ContainerTest, DataOutputAnswersTheInnerSourceBeforeAnyInput) {
  container.set_factory(&TestSubSchema::make);
  start_dataflow();
  TestSubSchema* sub = static_cast<TestSubSchema*>(container.inner_end()->sub_schema);
  sub->keeper->current = TData::make_string("01");
  TData r;
  container.data_output(r, 0);
  EXPECT_EQ(r.kind, TData::kString);
  EXPECT_EQ(r.string.str(), "01");
}

TEST_F(ContainerTest, UnconnectedInnerSourceGivesTheReaderItsFallback) {
  container.set_factory(&TestSubSchema::make);
  start_dataflow();
  TData event = TData::make_string("event");
  // Data output 1 has no source inside: the reader falls back as if its own link were unconnected.
  EXPECT_EQ(pull_string(event, link<&TPLMultiElement::data_output>(1, container), "dflt").str(),
            "dflt");
  EXPECT_EQ(pull_string(event, link<&TPLMultiElement::data_output>(1, container), {}).str(),
            "event");
}

TEST_F(ContainerTest, EventsCrossBothWaysOnTheVeryRecord) {
  Sink sink;
  Source outside{TData::make_string("out")};
  container.outputs[0] = link<&Sink::input>(0, sink);
  container.data_inputs[0] = link<&Source::value>(0, outside);
  container.set_factory(&TestSubSchema::make);
  start_dataflow();
  TData r = TData::make_string("in");
  fire(link<&TPLMultiElement::input>(0, container), r);
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0].string.str(), "in+out");
  EXPECT_EQ(sink.last_record, &r);      // no copy on either side
  EXPECT_EQ(r.string.str(), "in+out");  // what happened inside is visible to the caller
}

TEST_F(ContainerTest, UnconnectedOuterDataInputReachesTheInnerReaderAsUnconnected) {
  container.set_factory(&TestSubSchema::make);
  start_dataflow();
  TData r = TData::make_string("in");
  container.input(r, 0);
  EXPECT_EQ(r.string.str(), "in+none");  // the keeper's default applied
}

TEST_F(ContainerTest, CreateOnFirstUseCallsTheFactoryOnceOnFirstUse) {
  container.create_on_first_use = true;
  container.set_factory(&TestSubSchema::make);
  EXPECT_EQ(TestSubSchema::made, 0);
  start_dataflow();
  TData r;
  container.data_output(r, 0);
  EXPECT_EQ(TestSubSchema::made, 1);
  container.input(r, 0);
  container.data_output(r, 0);
  EXPECT_EQ(TestSubSchema::made, 1);
}

TEST_F(ContainerTest, SubSchemaMadeBeforeStartLeavesItsStartActionsForStart) {
  std::vector<std::string> log;
  StartsSomething::log = &log;
  TestSubSchema::with_window = true;
  StartsSomething main_window("main window");
  container.set_factory(&TestSubSchema::make);
  EXPECT_TRUE(log.empty());
  start_dataflow();
  EXPECT_EQ(log, (std::vector<std::string>{"main window", "sub window"}));
}

TEST_F(ContainerTest, SubSchemaMadeAfterStartRunsItsStartActionsAtOnce) {
  std::vector<std::string> log;
  StartsSomething::log = &log;
  TestSubSchema::with_window = true;
  container.create_on_first_use = true;
  container.set_factory(&TestSubSchema::make);
  start_dataflow();
  TData r;
  container.input(r, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"sub window"}));
  EXPECT_TRUE(dataflow().started);
  EXPECT_TRUE(dataflow().start_actions.empty());
}

TEST_F(ContainerTest, NestedSubSchemaMadeAfterStartLeavesTheStartActionsToTheOutermost) {
  std::vector<std::string> log;
  StartsSomething::log = &log;
  TestSubSchema::with_window = true;
  container.create_on_first_use = true;
  container.set_factory(&NestingSubSchema::make);
  start_dataflow();
  TData r;
  container.input(r, 0);
  // The inner container's set_factory ran while the outer sub-schema was half built; the
  // actions waited for the outer one to finish and then ran once each, in order.
  EXPECT_EQ(log, (std::vector<std::string>{"outer window", "sub window"}));
  EXPECT_TRUE(dataflow().started);
  EXPECT_TRUE(dataflow().start_actions.empty());
}

TEST_F(ContainerTest, DestroysItsSubSchemaInReverseCreationOrder) {
  destroyed.clear();
  TPLElement::destroy_observer = [](const TPLElement& e) {
    if (!e.name().empty()) destroyed.push_back(e.name());
  };
  {
    TPLMultiElement made(nullptr);
    made.set_name("Container");
    made.set_factory(&TestSubSchema::make);
  }
  // The sub-schema's elements go first, the container itself last.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Keeper", "Port", "Container"}));
  destroyed.clear();
  {
    TPLMultiElement never_made(nullptr);
    never_made.create_on_first_use = true;
    never_made.set_factory(&TestSubSchema::make);
  }
  EXPECT_TRUE(destroyed.empty());
}

}  // namespace
