// The call register print on both engines: the selection formula, the formula values
// and the bar code of a contact and a period, of no contact, of a name with an
// apostrophe; the print right; the preview's request printed whole to its last day.

#include "CallsFixture.h"

#include <ReportedErrors.h>
#include <TestResponder.h>
#include <frmRegistroChiamate.h>

#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;
using namespace callstest;

namespace {

// The tests declare it after the session, the responder and the preview recorder, so the form is
// destroyed before the objects it works with.
struct Dialog {
    frmRegistroChiamate form;
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        // A name or type that fits no child gives null, and the callers use the pointer at once,
        // so the names have to match those of the form.
        return form.findChild<T *>(QLatin1String(name));
    }
    // The focus-out is what makes the form look the contact up; setText alone sends none. An empty
    // text takes the same way and clears the contact.
    void type(const char *name, const QString &text)
    {
        auto *box = child<QLineEdit>(name);
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    void period(const QDate &first, const QDate &last)
    {
        child<QDateEdit>("dtpDataInizio")->setDate(first);
        child<QDateEdit>("dtpDataFine")->setDate(last);
    }
    // The click is delivered directly, so the print or its refusal is over when this returns and
    // can be checked on the next line.
    void ok() { QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton); }
};

// Reads the bar code row of user 0 as RID|Codice|Info. An empty result means that there is no row,
// since a row of blanks would still give "||".
QString barCodeRow(TestSession &s)
{
    const QVariantMap row =
        s.row(QStringLiteral("SELECT RID, Codice, Info FROM ReportAddInformation WHERE UtenteID = 0"));
    return row.isEmpty()
               ? QString()
               : QStringList{row.value("RID").toString(), row.value("CODICE").toString(), row.value("INFO").toString()}
                     .join(u'|');
}

} // namespace

class tst_frmRegistroChiamate : public QObject {
    Q_OBJECT
private slots:
    // The reports are taken from the source tree, because prints() runs the real report file and
    // does not just compare its name.
    void initTestCase() { PathReports = sourceDir() + QStringLiteral("/reports"); }

    void prints_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("name");   // contact 5's name
        QTest::addColumn<QString>("typed");  // the contact's number typed, "" none
        // The contact is matched by its RID 5, not by its number 55. With no contact the whole
        // condition is left out and only the two dates remain.
        QTest::addColumn<QString>("selection");
        // Assignments parted by "¤". CONTATTO is missing when no contact is chosen, and an
        // apostrophe is doubled because the value stands between quotes: D'Amico becomes
        // 'D''Amico'.
        QTest::addColumn<QString>("values");
        // For contact 5 from 05/03/2024 to 31/03/2024 the code is REC-5-240305-240331, with the
        // dates as year, month and day. No contact gives 0 in the code and an empty name. The name
        // keeps its single apostrophe here.
        QTest::addColumn<QString>("barCode");
        const struct {
            const char *tag, *name, *typed, *selection, *values, *barCode;
        } cases[] = {
            {"contact", "Rossi Srl", "55",
             "{Chiamate.FK_Contatto}=5 AND {Chiamate.Data}>=Date(2024,3,5) AND {Chiamate.Data}<=Date(2024,3,31)",
             "CONTATTO= '55 - Rossi Srl'¤DATAIN= '05/03/2024'¤DATAOUT= '31/03/2024'",
             "5|REC-5-240305-240331|Registro Chiamate: Rossi Srl-05/03/24-31/03/24"},
            {"no contact", "Rossi Srl", "", "{Chiamate.Data}>=Date(2024,3,5) AND {Chiamate.Data}<=Date(2024,3,31)",
             "DATAIN= '05/03/2024'¤DATAOUT= '31/03/2024'", "0|REC-0-240305-240331|Registro Chiamate: -05/03/24-31/03/24"},
            {"apostrophe", "D'Amico", "55",
             "{Chiamate.FK_Contatto}=5 AND {Chiamate.Data}>=Date(2024,3,5) AND {Chiamate.Data}<=Date(2024,3,31)",
             "CONTATTO= '55 - D''Amico'¤DATAIN= '05/03/2024'¤DATAOUT= '31/03/2024'",
             "5|REC-5-240305-240331|Registro Chiamate: D'Amico-05/03/24-31/03/24"},
        };
        // Crosses the two engines with the three cases, six rows in all. The texts are read as
        // UTF-8 because "¤" takes two bytes there and would turn into two characters if read as
        // Latin-1.
        for (const auto &[engine, engineTag] : {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}})
            for (const auto &c : cases)
                QTest::addRow("%s %s", engineTag, c.tag)
                    << int(engine) << QString::fromUtf8(c.name) << QString::fromUtf8(c.typed)
                    << QString::fromUtf8(c.selection) << QString::fromUtf8(c.values) << QString::fromUtf8(c.barCode);
    }
    void prints()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, selection);
        QFETCH(QString, values);
        QFETCH(QString, barCode);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The last digit is what lets OK print: with "1000" the form opens but refuses, as
        // rights() shows.
        session.grant(QStringLiteral("frmRegistroChiamate"), QStringLiteral("1001"));
        session.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, Codice, Descrizione) VALUES (1, 'C', 'C')"));
        // The name changes with the row, so the contact is added here and not by prepareContacts.
        addContact(session, 5, 55, name);
        // The two calls lie on either side of the end of the period. A limit taken as midnight of
        // 31/03 would lose the first, and a limit one whole day later would let the second in.
        addCall(session, 1, 1, QStringLiteral("2024-03-31 16:30:00"), 5, QStringLiteral("Ultimo giorno"));
        addCall(session, 2, 2, QStringLiteral("2024-04-01 09:00:00"), 5, QStringLiteral("Fuori periodo"));
        zelmor::ui::TestResponder responder;
        PreviewRecording preview;
        Dialog w;
        QVERIFY(w.form.startMe({}));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Registro Chiamate"));
        w.form.show();
        w.period(QDate(2024, 3, 5), QDate(2024, 3, 31));
        if (!typed.isEmpty()) {
            w.type("txtContatto", typed);
            // The name in the label shows that the number was found before OK is clicked.
            QCOMPARE(w.child<QLabel>("lblContatto")->text(), name);
        }
        w.ok();
        QCOMPARE(preview.requests().size(), 1);
        const OpenRequest request = preview.requests().first();
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/RegistroChiamate.rpt"));
        QCOMPARE(request.caption, QStringLiteral("Stampa Registro Chiamate"));
        QCOMPARE(request.selection, selection);
        QCOMPARE(request.formulas, values);
        QCOMPARE(barCodeRow(session), barCode);
        // A print closes the form; a refused one leaves it open, as rights() checks.
        QVERIFY(!w.form.isVisible());
        QVERIFY(responder.texts().isEmpty());

        // The last day prints whole: its afternoon call is in, the next day's is not.
        const QString text = printedText(db, request);
        // No call was made on 05/03/2024, so that date can only come from the period in the
        // heading.
        for (const char *expected : {"Registro Chiamate", "31/03/2024 16.30", "Ultimo giorno", "05/03/2024"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Fuori periodo")), qPrintable(text));
    }

    // A contact chosen and then emptied prints every contact.
    void emptiedContact_data() { addEngineRows(); }
    // The contact is chosen first so that its RID is there to be cleared. Left in the tag, 7 would
    // narrow the print to one contact while the box looks empty.
    void emptiedContact()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.grant(QStringLiteral("frmRegistroChiamate"), QStringLiteral("1001"));
        prepareContacts(session);
        PreviewRecording preview;
        Dialog w;
        QVERIFY(w.form.startMe({}));
        w.form.show();
        w.period(QDate(2024, 3, 5), QDate(2024, 3, 31));
        w.type("txtContatto", QStringLiteral("77"));
        QCOMPARE(w.child<QLineEdit>("txtContatto")->property("tag").toString(), QStringLiteral("7"));
        w.type("txtContatto", QString());
        // No contact is -1 in the tag but 0 in the bar code below.
        QCOMPARE(w.child<QLineEdit>("txtContatto")->property("tag").toString(), QStringLiteral("-1"));
        w.ok();
        QCOMPARE(preview.requests().size(), 1);
        // The formulas begin with the first date, so no CONTATTO stands before it.
        QVERIFY(preview.requests().first().formulas.startsWith(QStringLiteral("DATAIN= '")));
        QCOMPARE(barCodeRow(session).section(u'|', 1, 1), QStringLiteral("REC-0-240305-240331"));
    }

    void rights_data() { addEngineRows(); }
    void rights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        zelmor::ui::TestResponder responder;
        PreviewRecording preview;
        {
            Dialog w;
            // With no right granted the form refuses at startMe, before it is shown.
            QVERIFY(!w.form.startMe({}));
            QCOMPARE(responder.texts(), QStringList{kNoAccess});
        }
        session.grant(QStringLiteral("frmRegistroChiamate"), QStringLiteral("1000"));
        Dialog w;
        QVERIFY(w.form.startMe({}));
        w.form.show();
        w.ok();
        // One responder serves both forms, so the first message is still in the list and the
        // second comes from OK.
        QCOMPARE(responder.texts(), (QStringList{kNoAccess, kNoAccess}));
        QVERIFY(preview.requests().isEmpty());
        // The print right is checked before anything is stored: a refusal leaves no bar code row.
        QCOMPARE(barCodeRow(session), QString());
        QVERIFY(w.form.isVisible());
    }
};

// The slots are found through the moc code included below, which has to follow the class.
QTEST_MAIN(tst_frmRegistroChiamate)
#include "tst_frmregistrochiamate.moc"
