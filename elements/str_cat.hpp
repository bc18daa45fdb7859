#pragma once
// TPLStrCat: joins two texts and continues with the result on `result`. Pulls the left
// text before the right one, so with both links unconnected the event's value becomes the
// left text and its next value the right text. Numbers are joined as their decimal text.

#include <cstdint>

#include "core/data.hpp"
#include "core/element.hpp"
#include "core/link.hpp"

class TPLStrCat : public TPLElement {
 public:
  RcString first_default;
  RcString second_default;
  RcString last_text;  // the last result; empty until the first `concatenate`
  Link first_text;     // data input
  Link second_text;    // data input
  Link result;

  // Input point `concatenate`; the index is ignored.
  void concatenate(TData& record, uint16_t index);
  // Data output `last result`: a string record, empty before the first `concatenate`.
  void last_result(TData& record, uint16_t index);
};
