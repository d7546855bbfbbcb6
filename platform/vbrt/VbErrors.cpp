/*
 * Turns an error number into a thrown PlatformError carrying the Italian text from textOf and the
 * name "vbrt"; raise does not return, so callers need no code after it.
 */
#include "VbErrors.h"

namespace zelmor::vb {

namespace {
QString textOf(long number)
{
    switch (number) {
    case err::InvalidCall: return QStringLiteral("Chiamata di routine o argomento non validi");
    case err::Overflow: return QStringLiteral("Overflow");
    case err::DivisionByZero: return QStringLiteral("Divisione per zero");
    case err::TypeMismatch: return QStringLiteral("Tipo non corrispondente");
    case err::InvalidUseOfNull: return QStringLiteral("Uso non valido di Null");
    // Numbers without a text of their own still give a readable message.
    default: return QStringLiteral("Errore %1").arg(number);
    }
}
} // namespace

void raise(long number)
{
    throw PlatformError(number, textOf(number), QStringLiteral("vbrt"));
}

} // namespace zelmor::vb
