#include "elements/str_cat.hpp"

#include "core/dataflow.hpp"

void TPLStrCat::concatenate(TData& record, uint16_t) {
  // Two statements: the left pull must consume the event before the right one sees it.
  const RcString a = pull_string(record, first_text, first_default);
  const RcString b = pull_string(record, second_text, second_default);
  last_text.assign_concat(a.view(), b.view());
  continue_with_string(record, last_text, result);
}

void TPLStrCat::last_result(TData& record, uint16_t) { record = TData::make_string(last_text); }
