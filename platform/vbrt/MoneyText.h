#pragma once
// An amount read from a cell's or a box's text as the runtime reads it, in one pass.

#include "Money.h"

#include <QString>

#include <optional>

namespace zelmor::vb {

// The text as CCur reads it where IsNumeric holds for it ("1.234,5", "12,3456"), none
// where it does not (an empty cell, "abc"); a plain text ("-12,3456") is read once.
std::optional<Money> readAmount(const QString &text);

} // namespace zelmor::vb
