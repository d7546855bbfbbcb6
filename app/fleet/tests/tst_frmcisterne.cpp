// The tank register on both engines: the empty table and the button strings, the
// mandatory fields and the capacity, the code check, the delete refused while a load
// names the tank, the query by example and a code stored meanwhile by another user,
// also through the code-table editor.

#include "FleetTestSupport.h"
#include <FleetWindows.h>
#include <RecordWindowDriver.h>
#include <frmCisterne.h>
#include <frmSimpleForm.h>

using namespace zelmor::test;
using namespace fleettest;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

using Tanks = RecordWindowDriver<frmCisterne>;
const QString kRights = QStringLiteral("frmCisterne");

OpenRequest byId(qint32 rid, bool startNew = false)
{
    OpenRequest request;
    request.rid = rid;
    request.startNew = startNew;
    return request;
}

void seed(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Cisterne (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, 'T1', 'TANICA UNO', 0), "
                          "(2, 'T2', 'TANICA DUE', 500), (3, 'X1', 'ALTRA', 0), (4, '%A', 'PERCENTO', 0), "
                          "(5, 'TA', 'TANICA A', NULL)"));
}

QString codeOf(const Tanks &w)
{
    return w.text("txtCodice");
}

// "n1" typed and left in a new tank, "n1" stored by another connection, then the save.
template <class Driver>
void storeMeanwhile(TestSession &session, Driver &w)
{
    QVERIFY(activate(w));
    auto *codice = w.template child<QLineEdit>("txtCodice");
    codice->setFocus();
    QTest::keyClicks(codice, QStringLiteral("n1"));
    QTest::keyClick(codice, Qt::Key_Tab);
    w.type("txtDescrizione", QStringLiteral("NUOVA"));
    session.exec(QStringLiteral("INSERT INTO Cisterne (CODICE, DESCRIZIONE) VALUES ('n1', 'ALTRO UTENTE')"));
    w.answers().answer(vbOK);
    QVERIFY(!w.press(ButtonState::Salva));
    QCOMPARE(w.messages().size(), 1);
    const QString message = w.messages().at(0);
    QVERIFY2(message.startsWith(QStringLiteral("Violazione di un vincolo generico\nModulo: ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("UX_Cisterne_CODICE"), Qt::CaseInsensitive), qPrintable(message));
    QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    QCOMPARE(w.text("txtCodice"), QStringLiteral("N1"));
    QCOMPARE(w.text("txtDescrizione"), QStringLiteral("NUOVA"));
    QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Cisterne")).toInt(), 1);
}

} // namespace

class tst_frmCisterne : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFleetWindows(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void emptyAndMandatory_data() { addEngineRows(); }
    void emptyAndMandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Tanks w(session, kRights, QStringLiteral("1110"));
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Cisterne"));
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
        QCOMPARE(w.text("txtValore"), QStringLiteral("0"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Codice] Obbligatorio.\n - Campo "
                                                          "[Descrizione] Obbligatorio.\n")});
        QCOMPARE(w.answers().requests().last().style & 0x70, int(zelmor::ui::vbExclamation));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // The capacity emptied and saved from inside the field.
        QVERIFY(activate(w));
        w.child("txtCodice")->setFocus();
        QTest::keyClicks(w.child("txtCodice"), QStringLiteral("t1"));
        w.type("txtDescrizione", QStringLiteral("L'ALTRA ¤ TANICA"));
        auto *valore = w.child<QLineEdit>("txtValore");
        valore->setFocus();
        valore->clear();
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().last(), QStringLiteral("Attenzione:\n - Campo [Capacità (LT.)] Obbligatorio.\n"));
        // Left, it turns 0 and is stored 0.
        QTest::keyClick(valore, Qt::Key_Tab);
        QCOMPARE(valore->text(), QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM Cisterne"));
        QCOMPARE(row.value("CODICE").toString(), QStringLiteral("T1"));
        QCOMPARE(row.value("DESCRIZIONE").toString(), QStringLiteral("L'ALTRA ¤ TANICA"));
        QCOMPARE(row.value("VALORE").toInt(), 0);
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Cisterna: L'ALTRA ¤ TANICA"));
        QVERIFY(w.press(ButtonState::Modifica));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
    }

    void codeAndDelete_data() { addEngineRows(); }
    void codeAndDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.exec(QStringLiteral("INSERT INTO MovimentiCarburante (PROGRESSIVO, DATA, FK_CISTERNA, DESCRIZIONE, "
                                    "VALORE, IMPORTO, UNITARIO) VALUES (1, '2024-03-01', 1, 'CARICO', 100, 150, 1.5)"));
        Tanks w(session, kRights);
        // An ID not stored shows the first tank; a capacity never written shows "0".
        QVERIFY(w.open(byId(99)));
        QCOMPARE(codeOf(w), QStringLiteral("%A"));
        QVERIFY(w.open(byId(5)));
        QCOMPARE(w.text("txtValore"), QStringLiteral("0"));
        // T1's code typed in a new tank: T1 in edit, no message.
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(activate(w));
        auto *codice = w.child<QLineEdit>("txtCodice");
        codice->setFocus();
        codice->setText(QStringLiteral("T1"));
        QTest::keyClick(codice, Qt::Key_Tab);
        QCOMPARE(w.rid(), QStringLiteral("1"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QVERIFY(codice->isReadOnly());
        QVERIFY(w.messages().isEmpty());
        QVERIFY(w.press(ButtonState::Annulla));
        // The delete asks; No keeps it, Yes is refused by the load naming it.
        w.answers().answer(vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il record T1?")});
        QCOMPARE(w.answers().requests().last().style & 0x70, int(zelmor::ui::vbQuestion));
        w.answers().answer(vbYes).answer(vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().size(), 3);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Cisterne WHERE RID = 1")).toInt(), 1);
        QCOMPARE(w.rid(), QStringLiteral("1"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
    }

    void find_data() { addEngineRows(); }
    void find()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Tanks w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        // From a new tank the capacity "0" is a criterion.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("T"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        QCOMPARE(codeOf(w), QStringLiteral("T1"));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("T"));
        w.type("txtValore", QString());
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("%"));
        w.type("txtValore", QString());
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        QCOMPARE(codeOf(w), QStringLiteral("%A"));
    }

    // A code stored by another connection after the code check, in the register and in
    // the code-table editor the loads open on "Nuovo": the save is refused with the
    // constraint message of the database object and the typed values stay in edit.
    void codeStoredMeanwhile_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("simpleForm");
        for (Engine engine : engines()) {
            engineRow(engine, "frmCisterne") << false;
            engineRow(engine, "frmSimpleForm") << true;
        }
    }
    void codeStoredMeanwhile()
    {
        QFETCH(bool, simpleForm);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        if (simpleForm) {
            RecordWindowDriver<frmSimpleForm> w(session, QStringLiteral("frmSimpleForm(Cisterne)"));
            OpenRequest request = byId(-1, true);
            request.key = request.table = request.caption = QStringLiteral("Cisterne");
            QVERIFY(w.open(request));
            storeMeanwhile(session, w);
        } else {
            Tanks w(session, kRights);
            QVERIFY(w.open(byId(-1, true)));
            storeMeanwhile(session, w);
        }
    }
};

QTEST_MAIN(tst_frmCisterne)
#include "tst_frmcisterne.moc"
