// The units of measure: layout codes stored as typed (empty, not Null), the query by
// example (whole layout codes, the text code no criterion), the opener that waits
// for a new unit, a unit an article uses and codes capped at whole characters.

#include "CodeTableTest.h"

#include <frmUM.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QSignalSpy>

using namespace zelmor::test;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

const QString kName = QStringLiteral("frmUM");
using Driver = RecordWindowDriver<frmUM>;

// The code also goes into the description: "PZ" gives "UNITA PZ". A value passed as {} is stored
// as '', because the quotes are part of the statement. The RID is read back by code, so each code
// may be used once per test.
qint32 addUnit(TestSession &session, const QString &code, const QString &acca, const QString &metel,
               const QString &text)
{
    session.exec(QStringLiteral("INSERT INTO UnitaMisura (CODICE, DESCRIZIONE, CodiceACCA, CodiceMETEL, CodiceTESTO) "
                                "VALUES ('%1', 'UNITA %1', '%2', '%3', '%4')")
                     .arg(code, acca, metel, text));
    return session.scalar(QStringLiteral("SELECT RID FROM UnitaMisura WHERE CODICE = '%1'").arg(code)).toInt();
}

// Turns the keys of the window's current records into codes. Being a set, the result does not
// depend on the order in which the engine returns the rows.
QSet<QString> foundCodes(const Driver &w)
{
    QSet<QString> codes;
    for (qint32 rid : w.window()->recordKeys())
        codes << w.scalar(QStringLiteral("SELECT CODICE FROM UnitaMisura WHERE RID = %1").arg(rid)).toString();
    return codes;
}

} // namespace

class tst_frmUM : public QObject {
    Q_OBJECT
private slots:
    void emptyLayoutCodes_data() { addEngineRows(); }
    void emptyLayoutCodes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kName, QStringLiteral("1110"));
        // With true as second argument the window opens ready for a new unit, so the fields are
        // typed without pressing Nuovo.
        QVERIFY(w.open(opening(-1, true)));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("UnitaMisura"));
        w.type("txtCodice", QStringLiteral("MQ"));
        w.type("txtDescrizione", QStringLiteral("METRI QUADRI"));
        QVERIFY(w.press(ButtonState::Salva));
        // In SQL a Null never equals '', so a single Null among the three columns would bring this
        // count to 0.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM UnitaMisura WHERE CodiceACCA = '' AND "
                                         "CodiceMETEL = '' AND CodiceTESTO = ''"))
                     .toInt(),
                 1);
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("UnitaMisura: METRI QUADRI"));

        // CodiceMETEL is left alone in this edit and must still be '' afterwards, next to the two
        // codes that were filled.
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtCodiceACCA", QStringLiteral("mq"));
        w.type("txtCodiceTesto", QStringLiteral("m2"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.row(QStringLiteral("SELECT CodiceACCA, CodiceMETEL, CodiceTESTO FROM UnitaMisura")),
                 (QVariantMap{{"CODICEACCA", "mq"}, {"CODICEMETEL", ""}, {"CODICETESTO", "m2"}}));
    }

    void queryByExample_data()
    {
        // Comes before the other columns because the engine is the first value streamed into each
        // row, and values must follow the order of the columns.
        const auto engines = engineRows();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        for (const auto &[name, engine] : engines) {
            // "PZ" must not find PZ1, although its ACCA code starts with the same letters.
            QTest::newRow(qPrintable(name + " ACCA")) << engine << "txtCodiceACCA"
                                                      << "PZ" << QStringList{"PZ"};
            // The METEL code differs from the unit's own code: "NR" belongs to PZ, while PZ1 has
            // "NR1" and stays out.
            QTest::newRow(qPrintable(name + " METEL")) << engine << "txtCodiceMetel"
                                                       << "NR" << QStringList{"PZ"};
            // The unit's code, unlike the layout codes, matches by its beginning: "P" finds both
            // PZ and PZ1.
            QTest::newRow(qPrintable(name + " code")) << engine << "txtCodice"
                                                      << "P" << QStringList{"PZ", "PZ1"};
            // No unit has the text code "X", yet all three are found, which shows that the field
            // does not narrow the search.
            QTest::newRow(qPrintable(name + " text code")) << engine << "txtCodiceTesto"
                                                           << "X" << QStringList{"MQ", "PZ", "PZ1"};
        }
    }
    void queryByExample()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        addUnit(session, QStringLiteral("PZ"), QStringLiteral("PZ"), QStringLiteral("NR"), QStringLiteral("PZ"));
        addUnit(session, QStringLiteral("PZ1"), QStringLiteral("PZ1"), QStringLiteral("NR1"), QStringLiteral("PZ"));
        addUnit(session, QStringLiteral("MQ"), QStringLiteral("MQ"), QStringLiteral("M2"), QStringLiteral("MQ"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type(field.toLatin1().constData(), typed);
        // Trova is pressed on the new record opened by Nuovo, with one field filled as the
        // example.
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(foundCodes(w), QSet<QString>(found.begin(), found.end()));
    }

    void recordingOpener_data() { addEngineRows(); }
    void recordingOpener()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // KG comes before NR both in insertion order and by code; it is the record expected after
        // the cancelled entry below.
        const qint32 first = addUnit(session, QStringLiteral("KG"), {}, {}, {});
        addUnit(session, QStringLiteral("NR"), {}, {}, {});
        const QString key = QStringLiteral("UnitaMisura");
        {
            // The block ends the life of this window and its spy before the second driver is
            // built, so the two cases share only the database.
            Driver w(session, kName, QStringLiteral("1110"));
            QSignalSpy unload(w.window(), &RecordFormBase::evtUnloadWithRecord);
            QVERIFY(w.open(opening(-1, true, key)));
            w.type("txtCodice", QStringLiteral("MT"));
            w.type("txtDescrizione", QStringLiteral("METRI"));
            QVERIFY(w.press(ButtonState::Salva));
            w.window()->close();
            const qint32 saved = w.scalar(QStringLiteral("SELECT RID FROM UnitaMisura WHERE CODICE = 'MT'")).toInt();
            // The signal carries the opener's key and the new unit's RID. value(0) gives an empty
            // list if nothing was emitted, so the comparison fails instead of reading past the
            // end.
            QCOMPARE(unload.value(0), (QVariantList{key, saved}));
        }
        Driver w(session, kName, QStringLiteral("1110"));
        QSignalSpy unload(w.window(), &RecordFormBase::evtUnloadWithRecord);
        QVERIFY(w.open(opening(-1, true, key)));
        // Cancelling the new unit falls back to the first record, and closing then reports that
        // record's RID to the opener.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.rid(), QString::number(first));
        w.window()->close();
        QCOMPARE(unload.value(0), (QVariantList{key, first}));
    }

    void unitInUse_data() { addEngineRows(); }
    void unitInUse()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 rid = addUnit(session, QStringLiteral("KG"), {}, {}, {});
        session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, FK_UnitaMisura) VALUES ('A1', %1)").arg(rid));
        // The other tests of this class pass "1110"; this one, which presses Cancella, passes
        // "1111".
        Driver w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(opening(-1)));
        // The answers are queued before the press because both messages appear while it runs: Yes
        // to the question, then OK to the refusal.
        w.answers().answer(vbYes).answer(vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare il record KG?"));
        // Lower case on both sides keeps the check independent of how the table name is written in
        // the message.
        QCOMPARE(w.messages().value(1).toLower(),
                 QStringLiteral("impossibile eliminare: il record è usato da altri dati (articoli)."));
        // After the refusal the window must still show the unit, and the row must still be in the
        // table.
        QCOMPARE(w.rid(), QString::number(rid));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("KG"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM UnitaMisura")).toInt(), 1);
    }

    // Ten characters, an emoji counting one: typed or pasted across the cap, an emoji
    // that fits is stored whole and one that does not is left out whole.
    void capKeepsWholeCharacters_data() { addEngineRows(); }
    void capKeepsWholeCharacters()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // This character takes two QChars, so nine letters and one emoji are 10 characters but 11
        // QChars; a cap counted in QChars would cut the pair in half.
        const QString emoji = QStringLiteral("\U0001F600");
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1, true)));
        QVERIFY(activate(w.window()));
        auto *code = w.child<QLineEdit>("txtCodice");
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("ABCDEFGHI"));
        // keyClicks() sends one key per QChar and would split the pair, so the emoji travels as
        // the text of a single event. The first becomes the tenth character; the second would be
        // the eleventh and is refused.
        QTest::sendKeyEvent(QTest::Click, code, Qt::Key_unknown, emoji, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, code, Qt::Key_unknown, emoji, Qt::NoModifier);
        QCOMPARE(code->text(), QStringLiteral("ABCDEFGHI") + emoji);
        // Pastes through the clipboard and Ctrl+V, so the text reaches the field in one piece, as
        // it does for a user.
        const auto paste = [&w](const char *name, const QString &text) {
            auto *box = w.child<QLineEdit>(name);
            box->setFocus();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
        // Of eleven emojis ten are kept, which is 20 QChars. In the next field ten letters already
        // fill the cap, so the emoji after them disappears entirely.
        paste("txtCodiceACCA", emoji.repeated(11));
        paste("txtCodiceMetel", QStringLiteral("ABCDEFGHIJ") + emoji);
        w.type("txtDescrizione", QStringLiteral("FACCINA"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.row(QStringLiteral("SELECT CODICE, CodiceACCA, CodiceMETEL FROM UnitaMisura")),
                 (QVariantMap{{"CODICE", QString(QStringLiteral("ABCDEFGHI") + emoji)},
                              {"CODICEACCA", emoji.repeated(10)},
                              {"CODICEMETEL", "ABCDEFGHIJ"}}));
        // Cutting at the cap is silent: neither the typing, the pastes nor the save may show a
        // message.
        QVERIFY(w.messages().isEmpty());
    }
};

QTEST_MAIN(tst_frmUM)
#include "tst_frmum.moc"
