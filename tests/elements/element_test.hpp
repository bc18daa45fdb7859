#pragma once
// Shared by the element tests: a started dataflow, and tiny elements that record what
// reaches them and answer reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data.hpp"
#include "core/dataflow.hpp"
#include "core/link.hpp"

class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    start_dataflow();
  }
  void TearDown() override { dataflow().reset(); }
};

// Records every record that reaches its input.
struct Sink {
  std::vector<TData> seen;
  void input(TData& r, uint16_t) { seen.push_back(r); }
  Link in() { return link<&Sink::input>(0, *this); }
};

// Answers a fixed record when read, and notes each read in a shared log.
struct Source {
  Source() = default;
  explicit Source(TData a, std::string n = {}, std::vector<std::string>* l = nullptr)
      : answer(std::move(a)), name(std::move(n)), log(l) {}

  TData answer;
  std::string name;
  std::vector<std::string>* log = nullptr;
  int reads = 0;
  void value(TData& r, uint16_t) {
    ++reads;
    if (log != nullptr) log->push_back(name);
    r = answer;
  }
  Link out() { return link<&Source::value>(0, *this); }
};

inline TData integer(int32_t n) { return TData::make_integer(n); }
inline TData text(const char* s) { return TData::make_string(s); }
inline TData real(double x) { return TData::make_real(x); }

// Names for TEST_P rows: the row's own `name` field.
struct RowName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};
