// The document types on both engines: the code padded on leaving and before a save,
// an existing code opening its type, the award states, the documents window, the
// mandatory counter and report, the posting reason's -1 and 0, the counter chosen by
// its ID, the reports listed once a start, the description's case and its uniqueness.

#include "RecordWindowDriver.h"

#include <ButtonState.h>
#include <frmTipoDocumento.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest>

using namespace zelmor::test;

namespace {

using Window = RecordWindowDriver<frmTipoDocumento>;

// Call this before the window opens: a counter inserted after the first load does not reach the
// combo, as the end of checksAndLookups() shows. The tests compare stored keys with the RIDs fixed
// here.
void addData(TestSession &s)
{
    s.exec(QStringLiteral("DELETE FROM Numeratori"));
    // Clears this function's reports so that the count of 2 in cmbReport holds whatever the
    // database was created with.
    s.exec(QStringLiteral("DELETE FROM FunzionalitaReport WHERE Funzionalita = 3"));
    s.exec(QStringLiteral("INSERT INTO Numeratori (RID, DESCRIZIONE) VALUES (1, 'Bolle')"));
    s.exec(QStringLiteral("INSERT INTO Numeratori (RID, DESCRIZIONE) VALUES (2, 'Fatture')"));
    // Same description as RID 2, so the text cannot tell the two apart and only the key can.
    s.exec(QStringLiteral("INSERT INTO Numeratori (RID, DESCRIZIONE) VALUES (3, 'Fatture')"));
    s.exec(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (40, 3, 'fattura.rpt')"));
    s.exec(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (41, 3, 'ddt.rpt')"));
    // Belongs to another function and must stay out of cmbReport, which is expected to hold two
    // entries.
    s.exec(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (42, 1, 'altro.rpt')"));
    s.exec(QStringLiteral("INSERT INTO CAUSALI (RID, CODICE, DESCRIZIONE) VALUES (4, 'VEN', 'VENDITE')"));
}

// Each call returns a fresh request, so descriptionCase() can switch keepCase off in its copy
// without touching the later opens.
OpenRequest menu()
{
    OpenRequest request;
    request.rid = -1;
    request.keepCase = true;
    return request;
}

// Leaves the field as a user does (Tab).
void leave(Window &w, const char *name)
{
    // sendEvent() delivers at once, so the field's leaving code has run when this returns, even if
    // the focus never really moved.
    QWidget *field = w.child(name);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// Fills what a save needs. It does not call leave(), so the code stays as typed until the caller
// leaves the field or saves. "Bolle" is a unique description and leads to counter 1; "fattura.rpt"
// leads to report 40.
void fill(Window &w, const QString &code, const QString &description)
{
    w.type("txtCodice", code);
    w.type("txtDescrizione", description);
    w.type("cmbNumeratore", QStringLiteral("Bolle"));
    w.type("cmbReport", QStringLiteral("fattura.rpt"));
}

} // namespace

class tst_frmTipoDocumento : public QObject {
    Q_OBJECT
private slots:
    void codeAndStates_data() { addEngineRows(); }
    // One record is carried through the whole test, so the order of the steps matters. The queries
    // without a WHERE rely on it being the only row in TipoDocumenti.
    void codeAndStates()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Window w(session, QStringLiteral("frmTipoDocumento"), QStringLiteral("1110"));
        QVERIFY(w.open(menu()));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Tipi di Documento"));
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));

        w.type("txtCodice", QStringLiteral("12"));
        // "12" grows to the four characters "0012", while "A12", which holds a letter, stays at
        // three.
        leave(w, "txtCodice");
        QCOMPARE(w.text("txtCodice"), QStringLiteral("0012"));
        w.type("txtCodice", QStringLiteral("A12"));
        leave(w, "txtCodice");
        QCOMPARE(w.text("txtCodice"), QStringLiteral("A12"));

        // "12" saved from the code field itself is padded too.
        fill(w, QStringLiteral("12"), QStringLiteral("Fattura Estera"));
        // Box 3 is ticked before box 0, yet the stored list must read "0,3,": it follows the box
        // numbers, not the order of ticking, and ends with a comma.
        w.type("chkOpenThis_3", QStringLiteral("1"));
        w.type("chkOpenThis_0", QStringLiteral("1"));
        w.type("optCompatto", QStringLiteral("1"));
        // The focus stays in the code field and leave() is not called, so the "0012" expected
        // below has to come from the save.
        w.child("txtCodice")->setFocus();
        QApplication::setActiveWindow(w.window());
        QVERIFY(w.press(ButtonState::Salva));
        // No posting reason was entered, which stores -1; an unknown one stores 0, as
        // checksAndLookups() shows. NCONTATORE and FK_REPORT hold the RIDs behind the chosen
        // texts.
        QCOMPARE(session.row(QStringLiteral("SELECT CODICE, DESCRIZIONE, GARELAVDAAPRIRE, TIPOFORM, FK_CAUSALE, "
                                            "NCONTATORE, FK_REPORT FROM TipoDocumenti")),
                 (QVariantMap{{"CODICE", "0012"},
                              {"DESCRIZIONE", "Fattura Estera"},
                              {"GARELAVDAAPRIRE", "0,3,"},
                              {"TIPOFORM", 1},
                              {"FK_CAUSALE", -1},
                              {"NCONTATORE", 1},
                              {"FK_REPORT", 40}}));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Tipi di Documento: Fattura Estera"));
        QCOMPARE(w.text("chkOpenThis_0"), QStringLiteral("1"));
        QCOMPARE(w.text("chkOpenThis_3"), QStringLiteral("1"));
        QCOMPARE(w.text("chkOpenThis_1"), QStringLiteral("0"));
        QCOMPARE(w.text("optCompatto"), QStringLiteral("1"));

        // An existing code typed into a new type opens that type in edit.
        QVERIFY(w.press(ButtonState::Nuovo));
        // The stored code is "0012", so the match can succeed only after the typed "12" has been
        // padded.
        w.type("txtCodice", QStringLiteral("12"));
        leave(w, "txtCodice");
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Fattura Estera"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        // The lookup has already put the window in edit, so that edit is closed before Modifica is
        // pressed again.
        QVERIFY(w.press(ButtonState::Annulla));

        // No box ticked stores ''; a stored 2 shows "Esteso".
        QVERIFY(w.press(ButtonState::Modifica));
        // Clears boxes 0 to 6, not just the two ticked earlier. The temporary behind qPrintable()
        // lives until the end of the statement, long enough for type() to read it.
        for (int i = 0; i < 7; ++i)
            w.type(qPrintable(QStringLiteral("chkOpenThis_%1").arg(i)), QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        // A null and an empty QString compare equal, so this holds whichever of the two the
        // engine's driver returns.
        QCOMPARE(session.scalar(QStringLiteral("SELECT GARELAVDAAPRIRE FROM TipoDocumenti")).toString(), QString());
        // The row changes behind the window's back, so the options can follow only once Aggiorna
        // has read it again.
        session.exec(QStringLiteral("UPDATE TipoDocumenti SET TIPOFORM = 2"));
        w.press(ButtonState::Aggiorna);
        QCOMPARE(w.text("optEsteso"), QStringLiteral("1"));
        QCOMPARE(w.text("optCompatto"), QStringLiteral("0"));
    }

    void checksAndLookups_data() { addEngineRows(); }
    // The refused save leaves the new record open, so the same entry is completed and saved below
    // as "FE", the row the later steps work on.
    void checksAndLookups()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Window w(session, QStringLiteral("frmTipoDocumento"), QStringLiteral("1110"));
        QVERIFY(w.open(menu()));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("FE"));
        w.type("txtDescrizione", QStringLiteral("Fattura"));
        // Both missing fields are gathered into a single message, one line each; the code and the
        // description were typed and are not named.
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().last(), QStringLiteral("Attenzione:\n - Campo [Contatore] Obbligatorio.\n"
                                                     " - Campo [Report] Obbligatorio.\n"));
        // An unknown reason: the validator's message, and 0 stored.
        fill(w, QStringLiteral("FE"), QStringLiteral("Fattura"));
        w.type("txtCausale", QStringLiteral("XX"));
        leave(w, "txtCausale");
        QCOMPARE(w.messages().last(), QStringLiteral("Codice: XX inesistente!"));
        // The unknown reason gives a message on leaving the field but does not block the save.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(session.scalar(QStringLiteral("SELECT FK_CAUSALE FROM TipoDocumenti WHERE CODICE = 'FE'")).toInt(), 0);
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtCausale", QStringLiteral("VEN"));
        leave(w, "txtCausale");
        QCOMPARE(w.text("lblCausale"), QStringLiteral("VENDITE"));
        // Counter 3 is the second "Fatture": a save keeps it.
        session.exec(QStringLiteral("UPDATE TipoDocumenti SET NCONTATORE = 3"));
        // Annulla drops the "VEN" just typed, and Aggiorna then reads counter 3 from the row. That
        // is why the reason is typed again before the next save.
        w.press(ButtonState::Annulla);
        w.press(ButtonState::Aggiorna);
        // Checks the item's data, since the visible text "Fatture" would be the same for counter
        // 2.
        QCOMPARE(w.child<QComboBox>("cmbNumeratore")->currentData().toInt(), 3);
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtCausale", QStringLiteral("VEN"));
        leave(w, "txtCausale");
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(session.row(QStringLiteral("SELECT NCONTATORE, FK_CAUSALE FROM TipoDocumenti WHERE CODICE = 'FE'")),
                 (QVariantMap{{"NCONTATORE", 3}, {"FK_CAUSALE", 4}}));

        // A second type of the same description in another case is refused.
        QVERIFY(w.press(ButtonState::Nuovo));
        fill(w, QStringLiteral("FX"), QStringLiteral("FATTURA"));
        // "FATTURA" collides with the stored "Fattura". The other fields are filled and "FX" is a
        // free code, so the message has one line.
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().last(),
                 QStringLiteral("Attenzione:\n - Campo [Descrizione] già utilizzato da un altro Tipo di Documento.\n"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM TipoDocumenti")).toInt(), 1);

        // A second start lists each report once, and the counters stay as read at load.
        session.exec(QStringLiteral("INSERT INTO Numeratori (RID, DESCRIZIONE) VALUES (4, 'Note')"));
        // Opens the same window again. Without clearing, cmbReport would hold 4 entries instead of
        // 2; cmbNumeratore stays at 3 although the table now has 4 rows.
        QVERIFY(w.open(menu()));
        QCOMPARE(w.child<QComboBox>("cmbReport")->count(), 2);
        QCOMPARE(w.child<QComboBox>("cmbNumeratore")->count(), 3);
    }

    void descriptionCase_data() { addEngineRows(); }
    void descriptionCase()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Window w(session, QStringLiteral("frmTipoDocumento"), QStringLiteral("1110"));
        OpenRequest capitals = menu();
        capitals.keepCase = false;
        QVERIFY(w.open(capitals));
        QVERIFY(w.press(ButtonState::Nuovo));
        // Key events go in one character at a time, so the conversion to capitals is tested as the
        // user types.
        QTest::keyClicks(w.child("txtDescrizione"), QStringLiteral("Bolla"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("BOLLA"));
        // The same window is opened again with keepCase on, so the capitals set by the first
        // opening must not linger.
        QVERIFY(w.open(menu()));
        QVERIFY(w.press(ButtonState::Nuovo));
        QTest::keyClicks(w.child("txtDescrizione"), QStringLiteral("Bolla"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Bolla"));
    }
};

QTEST_MAIN(tst_frmTipoDocumento)
#include "tst_frmtipodocumento.moc"
