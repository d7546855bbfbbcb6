#pragma once
// The runtime errors that the conversions raise, with the Italian runtime's texts.

#include "PlatformError.h"

namespace zelmor::vb {

namespace err {
constexpr long InvalidCall = 5;
constexpr long Overflow = 6;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long InvalidUseOfNull = 94;
} // namespace err

// Throws PlatformError with the number and the runtime's text for it.
[[noreturn]] void raise(long number);

} // namespace zelmor::vb
