#pragma once
// Makes every insert into a table fail on the session's engine (a trigger), so that a
// test reaches a window's failed save.

#include <TestSession.h>

namespace zelmor::test {

inline void failInsertsOf(TestSession &s, const QString &table, const QString &when = QStringLiteral("1 = 1"))
{
    if (s.database().engine() == Engine::SQLite) {
        s.exec(QStringLiteral("CREATE TRIGGER Fail%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'no'); END")
                   .arg(table, when));
        return;
    }
    s.exec(QStringLiteral("CREATE FUNCTION fail_%1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'no' "
                          "USING ERRCODE = 'check_violation'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
               .arg(table.toLower(), when));
    s.exec(QStringLiteral("CREATE TRIGGER Fail%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION fail_%2()")
               .arg(table, table.toLower()));
}

} // namespace zelmor::test
