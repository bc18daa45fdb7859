#pragma once
// Conversions between value kinds. Each defines a result for every input: nothing here
// fails, throws or reports.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data.hpp"

RcString as_string(const TData& record);
int32_t as_integer(const TData& record);
double as_real(const TData& record);

// The rules behind them, usable on their own.
std::string integer_to_text(int32_t value);
int32_t text_to_integer(std::string_view text);
double text_to_real(std::string_view text);
std::string real_to_text(double value);
// Nearest integer, ties to the even neighbour, as a 64-bit integer whose low 32 bits are
// kept. Values outside the 64-bit range (and NaN) give the x87/SSE "integer indefinite"
// 0x8000000000000000, whose low 32 bits are 0.
int32_t round_to_integer(double value);
int64_t round_to_int64(double value);
