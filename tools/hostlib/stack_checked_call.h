// Calls a function with 32-bit arguments pushed right to left and reports how far the
// stack pointer moved: 0 when the callee removed its arguments as stdcall requires.
#pragma once

#include <cstdint>

extern "C" std::int32_t qv_call_with_stack_check(const void* function, const std::uint32_t* args,
                                                 std::int32_t count, std::uint32_t* result);
