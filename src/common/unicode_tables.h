// Declarations of the generated two-stage tables (unicode_tables.cpp).
#pragma once

#include <cstdint>

namespace qv::unicode::detail {

// Stage 1 maps the high byte of a code unit to a block of stage 2, which maps the
// low byte to the value.
extern const std::uint8_t kCategoryStage1[256];
extern const std::uint8_t kCategoryStage2[][256];

// Case tables hold the difference (mapped - original) modulo 2^16.
extern const std::uint8_t kLowerStage1[256];
extern const std::uint16_t kLowerStage2[][256];
extern const std::uint8_t kUpperStage1[256];
extern const std::uint16_t kUpperStage2[][256];

}  // namespace qv::unicode::detail
