#pragma once
// Renders the neutral type tokens of a column definition (@ID, @TEXT(20), @REF(T) ...)
// as the engine's own SQL. Text inside quotes is left alone.

#include "Engine.h"

#include <QString>

namespace zelmor::schema {

struct Rendered {
    QString sql;
    QString error; // empty when every token was known
};

Rendered renderDefinition(const QString &neutral, Engine engine);

} // namespace zelmor::schema
