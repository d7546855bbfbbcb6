#pragma once
// Error numbers of the data layer and the error collection of a connection.

#include <PlatformError.h>

#include <QList>
#include <QMetaType>
#include <QString>

namespace zelmor::ado {

namespace errnum {
using zelmor::errnum::ConstraintViolation;
constexpr long Unspecified = -2147467259;           // 0x80004005: open failed, engine refused
constexpr long CommandFailed = -2147217900;         // 0x80040E14: a statement failed
constexpr long BadConnectionString = -2147217805;   // 0x80040E73
constexpr long ItemNotFound = -2146825023;          // 0x800A0CC1: no such field or parameter
constexpr long NoCurrentRecord = -2146825267;       // 0x800A0BCD: BOF or EOF is true
constexpr long ObjectClosed = -2146824584;          // 0x800A0E78
constexpr long NotSupported = -2146825037;          // 0x800A0CB3
} // namespace errnum

constexpr int sqliteBusyTimeoutMs = 30000;

struct Error {
    long number = 0;
    QString description;
    QString source;
    long nativeError = 0;
    QString sqlState;

    PlatformError toPlatformError() const { return PlatformError(number, description, source); }
};

class ErrorCollection {
public:
    int count() const { return int(m_errors.size()); }
    const Error &item(int index) const { return m_errors.at(index); }
    void add(const Error &error) { m_errors.append(error); }
    void clear() { m_errors.clear(); }

private:
    QList<Error> m_errors;
};

} // namespace zelmor::ado

Q_DECLARE_METATYPE(zelmor::ado::Error)
