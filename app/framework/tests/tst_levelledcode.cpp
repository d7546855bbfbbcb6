// A levelled code on both engines: its lengths, the stored levels read from the top,
// the longer codes that keep a code (with "%" and "_" in it), and a code table declared
// with levels, a delete refusal and a picking window: the messages on leaving the code,
// the level labels, the refused delete and the record the picking window holds.

#include "RecordWindowDriver.h"
#include "TestSession.h"

#include <CodeTableForm.h>
#include <LevelledCode.h>
#include <WindowRegistry.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

const QString kName = QStringLiteral("frmProvaLivelli");
// The three messages differ so that a test can tell which rule refused: the length, the levels
// above or the longer codes.
const QString kFormat = QStringLiteral("Lunghezza errata");
const QString kMissing = QStringLiteral("Livelli mancanti");
const QString kKept = QStringLiteral("Ha sottovoci");

// A group of one character, an entry of three, a detail of five.
std::vector<CodeLevel> levels()
{
    // Lengths count from the start of the code: "10101" belongs to the entry "101" and the group
    // "1". The last level has no caption, so it gets no label and its own description is not read.
    return {{1, QStringLiteral("Gruppo")}, {3, QStringLiteral("Voce")}, {5}};
}

class LevelledEditor : public CodeTableForm {
public:
    LevelledEditor()
    {
        setTable(QStringLiteral("PianoConti"));
        setCodeLevels({levels(), kFormat, kMissing, kKept});
        // The second name is the property that TreeStandIn::exec() sets on itself; the two texts
        // must match for the answer to be found.
        setBrowseWindow(QStringLiteral("frmProvaAlbero"), "RIDScelto");
    }
    bool startMe(const OpenRequest &request) override { return start(kName, request); }
};

// The picking window: started on a record, it ends its run holding the answer given.
class TreeStandIn : public QDialog, public OpenableWindow {
public:
    // The list is shared with the test, while the answer is copied, so each window keeps the one
    // it was made with.
    TreeStandIn(QList<qint32> &started, qint32 answer) : m_started(started), m_answer(answer) {}
    bool startMe(const OpenRequest &request) override
    {
        m_started << request.rid;
        return true;
    }
    // Returns at once instead of running a modal loop, which would block the test. The result is
    // Accepted even without a choice; the property's value tells the two apart, 0 meaning none.
    int exec() override
    {
        setProperty("RIDScelto", m_answer);
        return Accepted;
    }

private:
    QList<qint32> &m_started;
    qint32 m_answer;
};

// A null description leaves the column out of the insert, so the database stores Null; an empty
// but non-null text would store ''. The code and description go through a single arg() call on
// purpose: with chained calls a code such as "%01" would itself be taken for a place marker.
qint32 addCode(TestSession &session, const QString &code, const QString &description)
{
    session.exec(description.isNull()
                     ? QStringLiteral("INSERT INTO PianoConti (CODICE) VALUES ('%1')").arg(code)
                     : QStringLiteral("INSERT INTO PianoConti (CODICE, DESCRIZIONE) VALUES ('%1', '%2')")
                           .arg(code, description));
    return session.scalar(QStringLiteral("SELECT RID FROM PianoConti WHERE CODICE = '%1'").arg(code)).toInt();
}

// Runs the statement with its bound values and collects the first column, which must be the RID.
QList<qint32> listed(TestSession &session, const BoundSql &statement)
{
    QList<qint32> ids;
    const auto rs =
        zelmor::ado::Recordset::open(statement.sql, session.database().connection(), statement.values.values());
    for (; !rs->eof(); rs->MoveNext())
        ids << rs->value(0).toInt();
    return ids;
}

// Starts a new entry and really leaves the code box by Tab. The window must be active for focus to
// move, so false means that activation or the new entry failed. A message raised on leaving
// appears inside the key press, so its answer must be queued before this is called.
bool newEntry(RecordWindowDriver<LevelledEditor> &w, const QString &code)
{
    w.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(w.window()) || !w.press(ButtonState::Nuovo))
        return false;
    auto *codice = w.child<QLineEdit>("txtCodice");
    codice->setFocus();
    w.type("txtCodice", code);
    QTest::keyClick(codice, Qt::Key_Tab);
    return true;
}

} // namespace

class tst_LevelledCode : public QObject {
    Q_OBJECT
private slots:
    void lengths()
    {
        // These checks look at the text of the code alone, so no database is opened.
        const LevelledCode code(QStringLiteral("PianoConti"), levels());
        for (const char *valid : {"1", "123", "12345"})
            QVERIFY(code.validLength(QLatin1String(valid)));
        // An empty code, the lengths between two levels and one beyond the last are wrong: 0, 2, 4
        // and 6 characters.
        for (const char *wrong : {"", "12", "1234", "123456"})
            QVERIFY(!code.validLength(QLatin1String(wrong)));
        // A group is the top level and has nothing above it; an entry has its group.
        QVERIFY(!code.hasLevelsAbove(QStringLiteral("1")));
        QVERIFY(code.hasLevelsAbove(QStringLiteral("123")));
    }

    // The stored levels end before the first one missing; the own level is read only
    // when it has a caption; a Null description is empty.
    void storedLevels_data()
    {
        // The engine column is filled by hand here because the cases are crossed with the engines.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("above");
        // Read against the codes 1, 101, 10101 and 301 stored by the test. "101" gives two texts,
        // its own being empty because its description is Null. "10101" gives the same two, since
        // its level has no caption. "30101" gives none: the group "3" is missing, so reading stops
        // before "301" although that is stored.
        const QList<std::tuple<const char *, const char *, QStringList, bool>> cases{
            {"group", "1", {"UNO"}, true},
            {"entry stored", "101", {"UNO", ""}, true},
            {"new entry", "102", {"UNO"}, true},
            {"entry without group", "201", {}, false},
            {"detail", "10101", {"UNO", ""}, true},
            {"detail without entry", "10201", {"UNO"}, false},
            {"detail under an entry without group", "30101", {}, false},
        };
        // Two engines by seven cases make fourteen rows, named like "sqlite group".
        for (const auto &[engine, id] :
             {std::pair{"sqlite", int(Engine::SQLite)}, std::pair{"postgres", int(Engine::PostgreSQL)}})
            for (const auto &[name, code, stored, above] : cases)
                QTest::addRow("%s %s", engine, name) << id << QString::fromLatin1(code) << stored << above;
    }
    void storedLevels()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(QString, code);
        QFETCH(QStringList, stored);
        QFETCH(bool, above);
        ZELMOR_TEST_SESSION(db, session);
        addCode(session, QStringLiteral("1"), QStringLiteral("UNO"));
        addCode(session, QStringLiteral("101"), QString());
        addCode(session, QStringLiteral("10101"), QStringLiteral("DETTAGLIO"));
        addCode(session, QStringLiteral("301"), QStringLiteral("SENZA GRUPPO"));
        const LevelledCode levelled(QStringLiteral("PianoConti"), levels());
        const QStringList read = levelled.storedLevels(code, *mAdo, QStringLiteral("tst.storedLevels"));
        QCOMPARE(read, stored);
        // The answer comes from how many levels were read: "102" needs one above and has "UNO",
        // while "10201" needs two and has one.
        QCOMPARE(levelled.levelsAboveStored(code, read), above);
    }

    // Only the longer codes that begin with the code, its "%" and "_" taken as typed.
    void longerCodes_data() { addEngineRows(); }
    void longerCodes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // "%" is a valid group of one character, but also a wildcard in an SQL pattern.
        const qint32 percent = addCode(session, QStringLiteral("%"), QStringLiteral("P"));
        const qint32 under = addCode(session, QStringLiteral("%01"), QStringLiteral("P1"));
        const qint32 one = addCode(session, QStringLiteral("1"), QStringLiteral("U"));
        const qint32 oneEntry = addCode(session, QStringLiteral("101"), QStringLiteral("U1"));
        addCode(session, QStringLiteral("201"), QStringLiteral("D1"));
        const LevelledCode levelled(QStringLiteral("PianoConti"), levels());
        // Taken as a wildcard, "%" would bring in "101" and "201" too.
        QCOMPARE(listed(session, levelled.longerCodes(QStringLiteral("%"))), QList<qint32>{under});
        // The code itself is left out, being no longer than itself, and "201" does not begin with
        // "1".
        QCOMPARE(listed(session, levelled.longerCodes(QStringLiteral("1"))), QList<qint32>{oneEntry});
        QCOMPARE(listed(session, levelled.longerCodes(QStringLiteral("_01"))), QList<qint32>{});
        // "101" is stored, but nothing longer begins with it, so it does not hold itself back from
        // being deleted.
        QCOMPARE(listed(session, levelled.longerCodes(QStringLiteral("101"))), QList<qint32>{});
        Q_UNUSED(percent)
        Q_UNUSED(one)
    }

    // Leaving the code: a wrong length keeps the focus; missing levels give the entry
    // up; a new code with its levels shows their labels.
    void leavingTheCode_data() { addEngineRows(); }
    void leavingTheCode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCode(session, QStringLiteral("1"), QStringLiteral("UNO"));
        addCode(session, QStringLiteral("101"), QStringLiteral("VOCE"));
        RecordWindowDriver<LevelledEditor> w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        // The window opens on "1". Its level has a caption, so it shows its own description as the
        // group, and the entry's label stays empty.
        QCOMPARE(w.text("lblGruppo"), QStringLiteral("UNO"));
        QCOMPARE(w.text("lblVoce"), QString());

        w.answers().answer(vbOK);
        // "10" has two characters and fits neither a group nor an entry.
        QVERIFY(newEntry(w, QStringLiteral("10")));
        QCOMPARE(w.messages(), QStringList{kFormat});
        // The focus is back in the code box and the entry still new, so the code can be corrected.
        QCOMPARE(QApplication::focusWidget(), w.child("txtCodice"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);

        // This answer is for the message about missing levels further down; the cancel in between
        // raises none.
        w.answers().answer(vbOK);
        QVERIFY(w.press(ButtonState::Annulla));
        // Five characters are a valid length, but neither "2" nor "201" is stored, so the check on
        // the levels refuses it.
        QVERIFY(newEntry(w, QStringLiteral("20101")));
        QCOMPARE(w.messages(), (QStringList{kFormat, kMissing}));
        // Unlike a wrong length, missing levels end the entry, and the window shows the first
        // record again.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.text("txtCodice"), QStringLiteral("1"));

        QVERIFY(newEntry(w, QStringLiteral("10102")));
        // Still the two earlier messages: "1" and "101" are stored, so "10102" is accepted.
        QCOMPARE(w.messages().size(), 2);
        QCOMPARE(w.text("lblGruppo"), QStringLiteral("UNO"));
        QCOMPARE(w.text("lblVoce"), QStringLiteral("VOCE"));
        w.type("txtDescrizione", QStringLiteral("DETTAGLIO"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT DESCRIZIONE FROM PianoConti WHERE CODICE = '10102'")),
                 QVariant(QStringLiteral("DETTAGLIO")));
    }

    // A code that longer codes begin with is refused before the question; once they are
    // gone it is asked for and deleted.
    void refusedDelete_data() { addEngineRows(); }
    void refusedDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCode(session, QStringLiteral("1"), QStringLiteral("UNO"));
        addCode(session, QStringLiteral("101"), QStringLiteral("VOCE"));
        RecordWindowDriver<LevelledEditor> w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open());
        // One vbOK is enough, since the refusal comes in place of the delete question.
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{kKept});
        // The mask keeps the icon part of the message style, where the icons are 16, 32, 48 and
        // 64, so the buttons do not affect the comparison.
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbExclamation));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(), 2);

        // Removes the longer code past the window. The same record can then be deleted without
        // being read again, so the check looks at the table on each press.
        session.exec(QStringLiteral("DELETE FROM PianoConti WHERE CODICE = '101'"));
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(1), QStringLiteral("Eliminare il record 1?"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(), 0);
    }

    // The browse button runs the picking window on the record shown and shows its
    // answer; no answer leaves the record shown.
    void pickingWindow_data() { addEngineRows(); }
    void pickingWindow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 first = addCode(session, QStringLiteral("1"), QStringLiteral("UNO"));
        const qint32 second = addCode(session, QStringLiteral("2"), QStringLiteral("DUE"));
        QList<qint32> started;
        // The factory captures this by reference, so changing it later decides what the next
        // window answers.
        qint32 answer = second;
        WindowRegistry::instance().registerWindow(QStringLiteral("frmProvaAlbero"),
                                                  [&] { return new TreeStandIn(started, answer); });
        RecordWindowDriver<LevelledEditor> w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QVERIFY(w.child<QPushButton>("cmdSfoglia_0")->isEnabled());
        // The picking window starts and ends within the click, so the chosen record can be checked
        // right after it.
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QCOMPARE(w.rid(), QString::number(second));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("2"));
        // 0 stands for a window closed without a choice.
        answer = 0;
        w.child<QPushButton>("cmdSfoglia_0")->click();
        // The second run was started on the record chosen in the first, not on the one shown at
        // opening.
        QCOMPARE(started, (QList<qint32>{first, second}));
        QCOMPARE(w.rid(), QString::number(second));
        // Unregistered before the function ends, as the factory refers to its local variables.
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmProvaAlbero"));
        QVERIFY(w.messages().isEmpty());
    }
};

QTEST_MAIN(tst_LevelledCode)
#include "tst_levelledcode.moc"
