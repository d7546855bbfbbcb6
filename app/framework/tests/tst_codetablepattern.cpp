// The code-table base serves the master-data editors too: a rate editor written the
// way they are (its own startMe, a further numeric field declared once, a query by
// example ordered by code, the caption left alone when the fields are cleared), a
// stored code typed into a new row, and an editor over a joined record set.

#include "RecordingHost.h"
#include "TestSession.h"

#include <CodeTableForm.h>
#include <LookupField.h>
#include <Lookups.h>
#include <TestResponder.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// Derives two editors from the code-table form and drives them the way a user would. An editor's
// constructor declares its fields and table, startMe opens it under a form name, and newRecord,
// saveRecord and findRecord then work on the row. Every test sets up the database, the session,
// the host and the responder first and grants rights to the form name before opening, so these
// objects outlive the editor, which is deleted at the end. Results are read from child widgets
// found by object name, from SQL run through the session, and from what the host and the responder
// recorded.
class RateEditor : public CodeTableForm {
public:
    RateEditor()
    {
        txtValore = new QLineEdit(this);
        txtValore->setObjectName(QStringLiteral("txtValore"));
        fieldsLayout()->addRow(QStringLiteral("Valore %"), txtValore);
        // This one declaration ties the column, the label and the box together. The null text is
        // what the box shows on a new row, the label Valore % is the name used in the message when
        // the mandatory box is empty, and findable lets the box serve as a criterion in
        // findRecord.
        fields().number(QStringLiteral("VALORE"), QStringLiteral("Valore %"), txtValore, QStringLiteral("0.00"))
            .nullText(QStringLiteral("0,00"))
            .mandatory()
            .findable();
        setTable(QStringLiteral("IVA"));
        // The title of a stored row is the prefix followed by its DESCRIZIONE, so a rate described
        // as ALIQUOTA gives "IVA: ALIQUOTA".
        setCaption(Caption{QStringLiteral("IVA"), QStringLiteral("IVA: "), QStringLiteral("DESCRIZIONE"), 0, {}, true});
    }
    // Sets the plain title before start, because a new row has no description to build a title
    // from. The form name handed to start must be the one the tests grant rights to.
    bool startMe(const OpenRequest &request) override
    {
        setWindowTitle(QStringLiteral("IVA"));
        return start(QStringLiteral("frmIVA"), request);
    }
    QLineEdit *txtValore;
};

// Opens the editor on an empty new row. A default request, as joinedRecordSet uses, opens it on a
// stored row instead.
OpenRequest newRate()
{
    OpenRequest request;
    request.key = QStringLiteral("IVA");
    request.startNew = true;
    return request;
}

// Categories shown with their main category through a join; the code keeps its case.
class CategoryEditor : public CodeTableForm {
public:
    CategoryEditor()
    {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtPrincipale"));
        principale = new QLabel(this);
        fieldsLayout()->addRow(box, principale);
        main = new LookupField(box, principale, nullptr, validaCategoriaBase);
        // The table holds only the id of the main category; its code and description come from the
        // join. The aliases keep these two columns apart from the CODICE and DESCRIZIONE of the
        // category itself, which have the same names in both tables.
        fields().lookup(QStringLiteral("FK_CATEGORIAPRINCIPALE"), QStringLiteral("Principale"), main,
                        QStringLiteral("cp.CODICE AS CodPrincipale"),
                        QStringLiteral("cp.DESCRIZIONE AS DescPrincipale"));
        setTable(QStringLiteral("CategorieGare"));
        // The left join keeps a category without a main category in the record set, where an inner
        // join would drop it. The prefix "c." qualifies the editor's own columns, since a bare
        // CODICE or DESCRIZIONE would be ambiguous across the two tables.
        setKeySource(QStringLiteral("CategorieGare c LEFT JOIN CategoriePrincipaliGare cp "
                                    "ON c.FK_CATEGORIAPRINCIPALE = cp.RID"),
                     {}, QStringLiteral("c."));
        setKeepCodeCase(true);
    }
    bool startMe(const OpenRequest &request) override { return start(QStringLiteral("frmCategorieGare"), request); }
    QLabel *principale;
    LookupField *main;
};

} // namespace

// Each test has a _data partner that adds the engine rows, so Qt Test runs it once per engine,
// with the database and session set up again for each run.
class tst_CodeTablePattern : public QObject {
    Q_OBJECT
private slots:
    void rateEditor_data() { addEngineRows(); }
    // Goes from a refused save on an incomplete row to three stored rates in one editor, so it
    // also shows that a refusal does not block the next new row.
    void rateEditor()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(QStringLiteral("frmIVA"), QStringLiteral("1110"));
        // The guarded pointer turns null if the form is destroyed on the way, which makes the
        // closing delete harmless in that case.
        QPointer<RateEditor> e = new RateEditor;
        e->startMe(newRate());
        QCOMPARE(e->windowTitle(), QStringLiteral("IVA"));
        QCOMPARE(e->txtValore->text(), QStringLiteral("0,00"));

        // The new row put 0,00 in the box, so it is emptied here to leave all three mandatory
        // fields blank.
        e->txtValore->clear();
        // The answer is queued before the save because the message is raised inside saveRecord.
        responder.answer(zelmor::ui::vbOK);
        QVERIFY(!e->saveRecord());
        // All missing fields are gathered into one message, the base form's code and description
        // first and the editor's own field after them.
        QCOMPARE(responder.texts().value(0), QStringLiteral("Attenzione:\n - Campo [Codice] Obbligatorio.\n"
                                                            " - Campo [Descrizione] Obbligatorio.\n"
                                                            " - Campo [Valore %] Obbligatorio.\n"));
        for (const auto &[code, rate] : {std::pair{"22", "22"}, std::pair{"10", "10"}, std::pair{"04", "4"}}) {
            QVERIFY(e->newRecord());
            e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->setText(QLatin1String(code));
            e->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("ALIQUOTA"));
            e->txtValore->setText(QLatin1String(rate));
            QVERIFY(e->saveRecord());
        }
        // The code is text and keeps its leading zero, while the rate typed as 4 is stored as a
        // number.
        QCOMPARE(session.scalar(QStringLiteral("SELECT VALORE FROM IVA WHERE CODICE = '04'")).toDouble(), 4.0);
        QCOMPARE(e->windowTitle(), QStringLiteral("IVA: ALIQUOTA"));

        delete e;
    }

    void queryOrderedByCode_data() { addEngineRows(); }
    // The rows are inserted as C, A, B so that insertion order and code order differ at both ends:
    // by insertion the first would be C and the last B, by code they are A and C.
    void queryOrderedByCode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(QStringLiteral("frmIVA"), QStringLiteral("1110"));
        for (const char *code : {"C", "A", "B"})
            session.exec(QStringLiteral("INSERT INTO IVA (CODICE, DESCRIZIONE, VALORE) VALUES ('%1', 'X', 10)")
                             .arg(QLatin1String(code)));
        QPointer<RateEditor> e = new RateEditor;
        e->startMe(newRate());
        // The new row doubles as the query form. Only the rate is filled in, and all three stored
        // rows have 10, hence "1 di 3".
        e->txtValore->setText(QStringLiteral("10"));
        QVERIFY(e->findRecord(true));
        QCOMPARE(e->findChild<QLabel *>(QStringLiteral("lblPosition"))->text(), QStringLiteral("1 di 3"));
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text(), QStringLiteral("A"));
        QVERIFY(e->setLastRecord());
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text(), QStringLiteral("C"));
        delete e;
    }

    // A stored code typed into a new row opens that row on Tab and on F5, never on
    // deactivation, and no second row is written.
    void storedCodeInNewRow_data() { addEngineRows(); }
    // The same conflicting row is typed twice: the first is left by switching windows and then by
    // Tab, the second is saved while the focus is still in the code box.
    void storedCodeInNewRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(QStringLiteral("frmIVA"), QStringLiteral("1110"));
        session.exec(QStringLiteral("INSERT INTO IVA (CODICE, DESCRIZIONE, VALORE) VALUES ('22', 'ORDINARIA', 22)"));
        // The insert names no RID, so the key is read back to compare it with the label later.
        const QString stored = session.scalar(QStringLiteral("SELECT RID FROM IVA")).toString();
        QPointer<RateEditor> e = new RateEditor;
        e->startMe(newRate());
        e->activateWindow();
        // Focus changes and deactivation only take place for real in an active window, so the test
        // waits for it before typing.
        QVERIFY(QTest::qWaitForWindowActive(e));
        auto *codice = e->findChild<QLineEdit *>(QStringLiteral("txtCodice"));
        auto *rid = e->findChild<QLabel *>(QStringLiteral("lblRID"));
        // Description and rate differ on purpose from the stored row (ALTRA and 5 against
        // ORDINARIA and 22), so that ORDINARIA in the box later proves the stored row was loaded.
        // The focus goes to the code box first, because the check depends on how that box is left.
        const auto typeCode = [&] {
            QVERIFY(e->newRecord());
            codice->setFocus();
            codice->setText(QStringLiteral("22"));
            e->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("ALTRA"));
            e->txtValore->setText(QStringLiteral("5"));
        };

        typeCode();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The label still shows -1, so the typed row is still the new one although the window lost
        // activation with the focus in the code box.
        QCOMPARE(rid->text(), QStringLiteral("-1"));
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e));
        QTest::keyClick(codice, Qt::Key_Tab);
        QCOMPARE(rid->text(), stored);
        QCOMPARE(host.last(), QStringLiteral("001100000000"));
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->text(), QStringLiteral("ORDINARIA"));

        typeCode();
        codice->setFocus();
        // The save returns false because the stored row is opened in place of the typed one. The
        // focus never left the code box, so saveRecord has to run the code check itself.
        QVERIFY(!e->saveRecord());
        QCOMPARE(rid->text(), stored);
        QCOMPARE(host.last(), QStringLiteral("001100000000"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA")).toInt(), 1);
        QVERIFY(responder.requests().isEmpty());
        delete e;
    }

    // Key list, row and find through the join; writes and the code check on the table.
    void joinedRecordSet_data() { addEngineRows(); }
    void joinedRecordSet()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(QStringLiteral("frmCategorieGare"), QStringLiteral("1110"));
        // The main categories get fixed ids 4 and 5, so the foreign keys below can be written out
        // and the lookup's id compared with a known number.
        session.exec(QStringLiteral("INSERT INTO CategoriePrincipaliGare (RID, CODICE, DESCRIZIONE) VALUES "
                                    "(4, 'OG', 'OPERE GENERALI'), (5, 'OS', 'OPERE SPECIALI')"));
        session.exec(QStringLiteral("INSERT INTO CategorieGare (CODICE, DESCRIZIONE, FK_CATEGORIAPRINCIPALE) VALUES "
                                    "('og1', 'EDIFICI', 4), ('OS3', 'IMPIANTI', 5)"));
        QPointer<CategoryEditor> e = new CategoryEditor;
        e->startMe({});
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text(), QStringLiteral("og1"));
        QCOMPARE(e->principale->text(), QStringLiteral("OPERE GENERALI"));
        QCOMPARE(e->main->id(), 4);
        QVERIFY(e->newRecord());
        // IMP is only the beginning of IMPIANTI, so the search matches on part of the text. One of
        // the two categories fits, hence "1 di 1".
        e->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("IMP"));
        QVERIFY(e->findRecord(true));
        QCOMPARE(e->findChild<QLabel *>(QStringLiteral("lblPosition"))->text(), QStringLiteral("1 di 1"));
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text(), QStringLiteral("OS3"));
        QCOMPARE(e->principale->text(), QStringLiteral("OPERE SPECIALI"));
        QVERIFY(e->newRecord());
        // Code, description and id 5 are handed over together, instead of typing a code into the
        // box.
        e->main->setFromRow(QStringLiteral("OS"), QStringLiteral("OPERE SPECIALI"), 5);
        e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->setText(QStringLiteral("os6"));
        e->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("FINITURE"));
        // The insert has to go to CategorieGare alone, as a join cannot be its target. The code
        // read back below is still os6, not OS6.
        QVERIFY(e->saveRecord());
        QCOMPARE(session.scalar(QStringLiteral("SELECT CODICE FROM CategorieGare WHERE DESCRIZIONE = 'FINITURE'"))
                     .toString(),
                 QStringLiteral("os6"));
        QVERIFY(responder.requests().isEmpty());
        delete e;
    }
};

// The macro creates the QApplication that widgets need. The moc file is included after it because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_CodeTablePattern)
#include "tst_codetablepattern.moc"
