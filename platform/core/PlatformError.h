#pragma once
// The one error type that our platform layers throw, shaped like the original
// runtime's error object: a number, a description and the source that raised it.
// Components catch it at the boundary of each published operation.

#include <QString>
#include <exception>

namespace zelmor {

class PlatformError : public std::exception {
public:
    PlatformError(long number, QString description, QString source = {})
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toUtf8()) {}

    long number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const QString &source() const noexcept { return m_source; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

// Error numbers the suite tests for.
namespace errnum {
constexpr long ConstraintViolation = -2147217873; // 0x80040E2F
constexpr long DialogCancelled = 32755;
} // namespace errnum

} // namespace zelmor
