// The municipalities: typed capitals and the postal code's input, the mandatory
// lines, the query by example by name and the caption of a blank record.

#include "CodeTableTest.h"

#include <frmComuni.h>

#include <QSet>

using namespace zelmor::test;
using zelmor::ui::vbOK;

namespace {

const QString kName = QStringLiteral("frmComuni");
using Driver = RecordWindowDriver<frmComuni>;

// The postal code and the province are the same for each town, so a search on those two finds them
// all and only the name or the code tells them apart.
void addTown(TestSession &session, const QString &code, const QString &name)
{
    session.exec(
        QStringLiteral("INSERT INTO Comuni (CODICE, DESCRIZIONE, CAP, PROVINCIA) VALUES ('%1', '%2', '00100', 'RM')")
            .arg(code, name));
}

// Turns the record keys of the window into names, as a set, so a test can say which towns were
// found without fixing their order.
QSet<QString> shownNames(const Driver &w)
{
    QSet<QString> names;
    for (qint32 rid : w.window()->recordKeys())
        names << w.scalar(QStringLiteral("SELECT DESCRIZIONE FROM Comuni WHERE RID = %1").arg(rid)).toString();
    return names;
}

} // namespace

class tst_frmComuni : public QObject {
    Q_OBJECT
private slots:
    void typingAndSaving_data() { addEngineRows(); }
    void typingAndSaving()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Comuni"));
        QCOMPARE(w.child<QGroupBox>("FraMain")->title(), QStringLiteral("Comuni"));
        QVERIFY(w.press(ButtonState::Nuovo));

        // One reply is enough, because the four empty fields are reported together in a single
        // message.
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n - Campo [Codice] Obbligatorio.\n"
                                                       " - Campo [Descrizione] Obbligatorio.\n"
                                                       " - Campo [CAP] Obbligatorio.\n"
                                                       " - Campo [Provincia] Obbligatorio.\n"));

        // Real key events, so that the input rules of the boxes act on each character: the
        // capitals and the filter of the postal code.
        QTest::keyClicks(w.child<QLineEdit>("txtCodice"), QStringLiteral("h501"));
        QTest::keyClicks(w.child<QLineEdit>("txtDescrizione"), QStringLiteral("roma"));
        QTest::keyClicks(w.child<QLineEdit>("TxtCAP"), QStringLiteral("0a1/+x2"));
        QTest::keyClicks(w.child<QLineEdit>("txtProvincia"), QStringLiteral("rm"));
        // Of "0a1/+x2" the letters a and x are refused, while digits, slash and plus stay, which
        // leaves "01/+2".
        QCOMPARE(w.text("TxtCAP"), QStringLiteral("01/+2"));
        QVERIFY(w.press(ButtonState::Salva));
        // The capitals must be in the table and not just on the screen: h501 is stored as H501 and
        // rm as RM.
        QCOMPARE(w.row(QStringLiteral("SELECT CODICE, DESCRIZIONE, CAP, PROVINCIA FROM Comuni")),
                 (QVariantMap{{"CODICE", "H501"}, {"DESCRIZIONE", "ROMA"}, {"CAP", "01/+2"}, {"PROVINCIA", "RM"}}));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Comune: ROMA"));

        // A blank record leaves the caption of the row before.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Comune: ROMA"));
        QCOMPARE(w.text("TxtCAP"), QString());
    }

    void findByName_data() { addEngineRows(); }
    void findByName()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // ROMA and ROVIGO begin with "ro", AROSIO has it in the middle and RIETI shares just the
        // first letter. Finding exactly the first two shows that the name is matched from its
        // beginning, and that lower case is accepted.
        addTown(session, QStringLiteral("H501"), QStringLiteral("ROMA"));
        addTown(session, QStringLiteral("H502"), QStringLiteral("ROVIGO"));
        addTown(session, QStringLiteral("A001"), QStringLiteral("AROSIO"));
        addTown(session, QStringLiteral("R001"), QStringLiteral("RIETI"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtDescrizione", QStringLiteral("ro"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(shownNames(w), (QSet<QString>{"ROMA", "ROVIGO"}));
        // Checks the total and leaves open which of the two rows is in view.
        QCOMPARE(w.position().endsWith(QStringLiteral(" di 2")), true);

        // A new blank record also clears the criteria of the last search. If "ro" were still in
        // force, two towns would come back here and not four.
        QVERIFY(w.press(ButtonState::Nuovo));
        // The beginning of the shared postal code, 00100, is enough, and it is combined with the
        // province.
        w.type("TxtCAP", QStringLiteral("001"));
        w.type("txtProvincia", QStringLiteral("RM"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(shownNames(w).size(), 4);
    }
};

QTEST_MAIN(tst_frmComuni)
#include "tst_frmcomuni.moc"
