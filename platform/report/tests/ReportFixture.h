#pragma once
// A test database with the suite's schema and a few tenders, and small designs.

#include <TestDatabase.h>

#include <QTemporaryDir>

namespace zelmor::report::test {

// Applies db/ of the checkout; empty on success, else why not.
QString applySchema(const zelmor::test::TestDatabase &db);
// Tenders 1 to 4 around the week 15-21/01/2024 (23:59:59 on the 14th, 00:00 on the
// 15th, 10:00 on the 21st, 00:00 on the 22nd), tender 15 without a date; or count
// numbered tenders, one a day.
void addTenders(ado::Connection &c);
void addManyTenders(ado::Connection &c, int count);
// Writes the design into the folder and returns its path.
QString writeDesign(const QTemporaryDir &dir, const QString &name, const QString &xml);

} // namespace zelmor::report::test
