/*
 * Tries the one-pass plain reading first and leaves other texts to IsNumeric and then CCur.
 */
#include "MoneyText.h"

#include "VbDecimal.h"
#include "VbNumbers.h"

namespace zelmor::vb {

std::optional<Money> readAmount(const QString &text)
{
    if (const std::optional<std::int64_t> units = detail::plainTextUnits(text, 4))
        return Money::fromUnits(*units);
    if (!IsNumeric(text))
        return std::nullopt;
    return CCur(text);
}

} // namespace zelmor::vb
