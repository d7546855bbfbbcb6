#pragma once
// Applies the suite's schema (the files of db/ in the checkout) to a test database.

#include "TestDatabase.h"

#include <QString>
#include <QStringList>

namespace zelmor::test {

// Applies the named files of db/ (such as "02_services.sql"), or every file when the list
// is empty, always after 00_functions.sql. Empty when done, else what went wrong.
QString applySchema(const TestDatabase &db, const QStringList &fileNames = {});

} // namespace zelmor::test
