#pragma once
// Error numbers of the report engine; each is thrown as PlatformError with source "report".

#include <PlatformError.h>

namespace zelmor::report {

namespace err {
constexpr long BadFormula = 4001;     // a selection formula that does not parse
constexpr long BadAssignment = 4002;  // a formula assignment that does not parse
constexpr long BadDesign = 4003;      // a design file that cannot be read
constexpr long MissingFile = 4004;    // no such design file
constexpr long Output = 4005;         // a file that cannot be written
} // namespace err

[[noreturn]] inline void fail(long number, const QString &description)
{
    throw PlatformError(number, description, QStringLiteral("report"));
}

} // namespace zelmor::report
