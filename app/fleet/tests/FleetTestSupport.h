#pragma once
// The helpers the fleet's window tests share: remote mode, lookups set by hand, the
// rows of a grid, clicks, the window activated, and inserts refused by a trigger.

#include <ChildGrid.h>
#include <Globals.h>
#include <TestDatabase.h>
#include <TestSession.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace fleettest {

struct Remote {
    Remote() { ModalitaRemota = 1; }
    ~Remote() { ModalitaRemota = 0; }
};

template <class Driver>
QString tagOf(const Driver &w, const char *box)
{
    return w.template child<QLineEdit>(box)->property("tag").toString();
}

template <class Driver>
void setLookup(const Driver &w, const char *box, const char *label, const QString &code, const QString &text, int id)
{
    w.type(box, code);
    w.template child<QLabel>(label)->setText(text);
    w.child(box)->setProperty("tag", QString::number(id));
}

template <class Driver>
bool activate(const Driver &w)
{
    w.window()->activateWindow();
    return QTest::qWaitForWindowActive(w.window());
}

template <class Driver>
void click(const Driver &w, const char *button)
{
    w.template child<QPushButton>(button)->click();
}

// The data rows of a grid, cells joined by "|".
inline QStringList rowsOf(const ChildGrid *grid)
{
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// A trigger that refuses inserts into the table once it holds `allowed` rows.
inline void refuseInserts(zelmor::test::TestSession &session, zelmor::test::Engine engine, const QString &table,
                          int allowed = 0)
{
    if (engine == zelmor::test::Engine::SQLite) {
        session.exec(QStringLiteral("CREATE TRIGGER NoInsert BEFORE INSERT ON %1 WHEN (SELECT COUNT(*) FROM %1) >= %2 "
                                    "BEGIN SELECT RAISE(ABORT, 'no'); END")
                         .arg(table)
                         .arg(allowed));
        return;
    }
    session.exec(
        QStringLiteral("CREATE FUNCTION NoInsert() RETURNS trigger AS $$ BEGIN IF (SELECT COUNT(*) FROM %1) >= "
                       "%2 THEN RAISE EXCEPTION 'no' USING ERRCODE = 'check_violation'; END IF; RETURN NEW; "
                       "END $$ LANGUAGE plpgsql")
            .arg(table)
            .arg(allowed));
    session.exec(QStringLiteral("CREATE TRIGGER NoInsert BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION NoInsert()")
                     .arg(table));
}

} // namespace fleettest
