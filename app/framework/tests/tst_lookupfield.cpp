// Lookup fields on a stand-in tender window and in a plain dialog, on both engines:
// the typed code checked on leaving (and before a save), never on deactivation or a
// pop-up; F3 and the button open one search; the province search narrowed by the
// region; the code format; the "Nuovo" editor whose saved region comes back only
// into the same entry; and a window, dialog or box destroyed with the focus in the box.

#include "BrowseStandIn.h"
#include "GareStandIn.h"
#include "RecordWindowDriver.h"

#include <FrameworkWindows.h>
#include <WindowRegistry.h>
#include <frmSimpleForm.h>

#include <QDialog>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace zelmor::test;

namespace {

void addPlaces(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LAZ', 'LAZIO'), "
                          "(30, 'TOS', 'TOSCANA')"));
    s.exec(QStringLiteral("INSERT INTO Province (RID, CODICE, DESCRIZIONE, FK_REGIONE) VALUES (40, 'RM', 'ROMA', 12), "
                          "(41, 'FI', 'FIRENZE', 30)"));
    s.grant(QStringLiteral("frmSimpleForm(Regioni)"), QStringLiteral("1110"));
}

QString tag(const QLineEdit *box)
{
    return box->property("tag").toString();
}

struct Gare {
    explicit Gare(TestSession &session) : w(session, kGareRights) {}
    RecordWindowDriver<GareStandIn> w;
    QLineEdit *regione() const { return w.child<QLineEdit>("txtRegione"); }
    QLineEdit *provincia() const { return w.child<QLineEdit>("txtProvincia"); }
    bool openNew()
    {
        OpenRequest request;
        if (!w.open(request))
            return false;
        w.window()->activateWindow();
        return QTest::qWaitForWindowActive(w.window());
    }
    // Types into a box that has the focus and leaves it by Tab.
    void typeAndTab(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

} // namespace

class tst_LookupField : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFrameworkWindows(); }

    void typedCodeOnLeaving_data() { addEngineRows(); }
    void typedCodeOnLeaving()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addPlaces(session);
        Gare g(session);
        QVERIFY(g.openNew());
        QCOMPARE(g.w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(tag(g.regione()), QStringLiteral("-1"));

        g.w.answers().answer(zelmor::ui::vbOK);
        g.typeAndTab(g.regione(), QStringLiteral("ZZ"));
        QCOMPARE(g.w.messages(), QStringList{QStringLiteral("Codice: ZZ inesistente!")});
        QCOMPARE(tag(g.regione()), QStringLiteral("0"));
        QCOMPARE(g.regione()->text(), QString());
        QCOMPARE(g.w.text("lblRegione"), QString());

        g.typeAndTab(g.regione(), QStringLiteral("laz"));
        QCOMPARE(g.regione()->text(), QStringLiteral("LAZ"));
        QCOMPARE(g.w.text("lblRegione"), QStringLiteral("LAZIO"));
        QCOMPARE(tag(g.regione()), QStringLiteral("12"));
        g.typeAndTab(g.regione(), QString());
        QCOMPARE(tag(g.regione()), QStringLiteral("-1"));
        QCOMPARE(g.w.text("lblRegione"), QString());

        // Deactivation, a pop-up and the window's own focus moves check nothing.
        g.regione()->setFocus();
        g.regione()->setText(QStringLiteral("ZZ"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(g.regione(), &popup);
        g.w.child<QLineEdit>("txtOggetto")->setFocus();
        QCOMPARE(g.w.messages().size(), 1);
        QCOMPARE(tag(g.regione()), QStringLiteral("-1"));

        // "ZZ" then F5 (the box holding the focus): the message, nothing written.
        g.w.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.w.window()));
        g.regione()->setFocus();
        g.w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!g.w.press(ButtonState::Salva));
        QCOMPARE(g.w.messages().value(1), QStringLiteral("Codice: ZZ inesistente!"));
        QCOMPARE(g.w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare")).toInt(), 0);
        QCOMPARE(g.w.window()->mode(), RecordFormBase::Mode::New);

        // A valid code then F5 saves its RID; a stored Null province shows "0".
        g.regione()->setFocus();
        g.regione()->setText(QStringLiteral("TOS"));
        QVERIFY(g.w.press(ButtonState::Salva));
        QCOMPARE(g.w.scalar(QStringLiteral("SELECT FK_Regione FROM Gare")).toInt(), 30);
        QVERIFY(g.w.scalar(QStringLiteral("SELECT FK_Provincia FROM Gare")).isNull());
        QCOMPARE(g.regione()->text(), QStringLiteral("TOS"));
        QCOMPARE(tag(g.regione()), QStringLiteral("30"));
        QCOMPARE(tag(g.provincia()), QStringLiteral("0"));
        QCOMPARE(g.w.messages().size(), 2);
    }

    // A field that keeps the focus on an unknown code: the text stays, selected, tag "-1".
    void keepsFocusOnUnknown_data() { addEngineRows(); }
    void keepsFocusOnUnknown()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addPlaces(session);
        Gare g(session);
        QVERIFY(g.openNew());
        g.w.window()->regione->setKeepsFocusOnUnknown(true);
        g.w.answers().answer(zelmor::ui::vbOK);
        g.typeAndTab(g.regione(), QStringLiteral("ZZ"));
        QCOMPARE(g.w.messages(), QStringList{QStringLiteral("Codice: ZZ inesistente!")});
        QCOMPARE(tag(g.regione()), QStringLiteral("-1"));
        QCOMPARE(g.regione()->text(), QStringLiteral("ZZ"));
        QCOMPARE(g.w.text("lblRegione"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(g.regione()->hasFocus(), 10000);
        QCOMPARE(g.regione()->selectedText(), QStringLiteral("ZZ"));
        // A known code moves on as before.
        g.typeAndTab(g.regione(), QStringLiteral("LAZ"));
        QCOMPARE(tag(g.regione()), QStringLiteral("12"));
        QVERIFY(!g.regione()->hasFocus());
    }

    // Enter leaves the box as Tab does, after its check; the browse buttons take no Tab stop.
    void enterMovesOn_data() { addEngineRows(); }
    void enterMovesOn()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addPlaces(session);
        Gare g(session);
        QVERIFY(g.openNew());
        QCOMPARE(g.w.child<QPushButton>("cmdSfoglia_7")->focusPolicy(), Qt::NoFocus);
        g.regione()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(g.regione()->hasFocus(), 10000);
        g.regione()->setText(QStringLiteral("laz"));
        QTest::keyClick(g.regione(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!g.regione()->hasFocus(), 10000);
        QCOMPARE(g.w.text("lblRegione"), QStringLiteral("LAZIO"));
        QCOMPARE(tag(g.regione()), QStringLiteral("12"));

        g.regione()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(g.regione()->hasFocus(), 10000);
        g.regione()->setText(QStringLiteral("ZZ"));
        g.w.answers().answer(zelmor::ui::vbOK);
        QTest::keyClick(g.regione(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(g.w.messages(), QStringList{QStringLiteral("Codice: ZZ inesistente!")});
        QCOMPARE(tag(g.regione()), QStringLiteral("0"));
    }

    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addPlaces(session);
        BrowseStandIn browse;
        Gare g(session);
        QVERIFY(g.openNew());
        // F3, Shift+F3 and the button: one search each.
        g.regione()->setFocus();
        QTest::keyClick(g.regione(), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 1);
        QTest::keyClick(g.regione(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(browse.requests.size(), 2);
        browse.answer(12);
        g.w.child<QPushButton>("cmdSfoglia_7")->click();
        QCOMPARE(browse.requests.size(), 3);
        QCOMPARE(browse.requests.at(0).sql, QStringLiteral("SELECT RID, CODICE, Descrizione FROM Regioni"));
        QVERIFY(browse.requests.at(0).showNew);
        QCOMPARE(g.regione()->text(), QStringLiteral("LAZ"));
        QCOMPARE(tag(g.regione()), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), g.regione());

        // Region 12 narrows the province search; "-1" and "0" do not.
        g.provincia()->setFocus();
        QTest::keyClick(g.provincia(), Qt::Key_F3);
        QVERIFY(browse.requests.last().sql.endsWith(QStringLiteral(" WHERE p.FK_Regione = 12")));
        g.regione()->clear();
        g.w.window()->regione->leave();
        QTest::keyClick(g.provincia(), Qt::Key_F3);
        QVERIFY(!browse.requests.last().sql.contains(QStringLiteral("WHERE")));
        g.w.window()->regione->setFromRow(QVariant(), QVariant(), QVariant());
        QCOMPARE(tag(g.regione()), QStringLiteral("0"));
        QTest::keyClick(g.provincia(), Qt::Key_F3);
        QVERIFY(!browse.requests.last().sql.contains(QStringLiteral("WHERE")));

        // In view F3 in a box is the window's: the record search, no field search.
        QVERIFY(g.w.press(ButtonState::Annulla));
        const int before = int(browse.requests.size());
        g.regione()->setFocus();
        QTest::keyClick(g.regione(), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), before + 1);
        QVERIFY(browse.requests.last().sql.startsWith(QStringLiteral("SELECT G.RID")));
        QVERIFY(g.w.messages().isEmpty());
    }

    // The code format and the Tab check in a plain dialog.
    void plainDialog_data() { addEngineRows(); }
    void plainDialog()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addPlaces(session);
        zelmor::ui::TestResponder responder;
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *box = new QLineEdit(&dialog);
        auto *label = new QLabel(&dialog);
        auto *after = new QLineEdit(&dialog);
        layout->addWidget(box);
        layout->addWidget(label);
        layout->addWidget(after);
        LookupField field(box, label, nullptr, validaRegione);
        QSignalSpy checked(&field, &LookupField::checked);
        field.setCodeFormat(LookupField::digits(QStringLiteral("0000")));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        responder.answer(zelmor::ui::vbOK);
        box->setFocus();
        box->setText(QStringLiteral("77"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Codice: 0077 inesistente!")});
        QCOMPARE(field.id(), 0);
        QVERIFY(field.idValue().isNull());
        QCOMPARE(checked.count(), 1);
        box->setFocus();
        box->setText(QStringLiteral("tos"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(field.id(), 30);
        QCOMPARE(field.idValue(), QVariant(30));
        QCOMPARE(label->text(), QStringLiteral("TOSCANA"));
        // A window's own focus move checks nothing.
        box->setFocus();
        box->setText(QStringLiteral("ZZ"));
        after->setFocus();
        QCOMPARE(responder.texts().size(), 1);
        QCOMPARE(field.id(), 30);

        // An empty box brings the kept record back when asked to.
        field.setEmptyKeepsId(true);
        box->clear();
        QVERIFY(field.leave());
        QCOMPARE(box->text(), QStringLiteral("TOS"));
        field.clear();
        QCOMPARE(field.id(), -1);
        QCOMPARE(label->text(), QString());
    }

    // "Nuovo" in the region search opens the code-table editor on a new region; its
    // saved record fills the same entry only.
    void newRecordEditors_data() { addEngineRows(); }
    void newRecordEditors()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addPlaces(session);
        BrowseStandIn browse;
        Gare g(session);
        QVERIFY(g.openNew());
        NewRecordEditor *editors = g.w.window()->regioni;
        QSignalSpy created(editors, &NewRecordEditor::recordCreated);
        QSignalSpy closed(editors, &NewRecordEditor::editorClosed);
        const auto newRegion = [&](const QString &code) {
            browse.answer(-1);
            g.w.child<QPushButton>("cmdSfoglia_7")->click();
            auto *editor = qobject_cast<frmSimpleForm *>(editors->editor());
            if (!editor)
                return static_cast<frmSimpleForm *>(nullptr);
            editor->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->setText(code);
            editor->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))
                ->setText(QStringLiteral("REGIONE ") + code);
            return editor;
        };
        const auto ridOf = [&](const char *code) {
            return g.w.scalar(QStringLiteral("SELECT RID FROM Regioni WHERE CODICE = '%1'").arg(QLatin1String(code)))
                .toInt();
        };

        // Opened as ("Regioni", "Regioni", "Regioni", False, True, -1), saved, closed.
        QPointer<frmSimpleForm> first = newRegion(QStringLiteral("UMB"));
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Regioni"));
        QVERIFY(first->isEditing());
        QVERIFY(first->saveRecord());
        first->close();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(created.count(), 1);
        QCOMPARE(created.at(0).at(0).toString(), QStringLiteral("Regioni"));
        QCOMPARE(created.at(0).at(1).toInt(), ridOf("UMB"));
        QCOMPARE(created.at(0).at(2).toInt(), -1);
        QCOMPARE(created.at(0).at(3).toBool(), true);
        QCOMPARE(g.regione()->text(), QStringLiteral("UMB"));
        QCOMPARE(tag(g.regione()), QString::number(ridOf("UMB")));

        // Of two editors only the second counts.
        QPointer<frmSimpleForm> older = newRegion(QStringLiteral("MAR"));
        QPointer<frmSimpleForm> newer = newRegion(QStringLiteral("ABR"));
        QVERIFY(older && newer && older != newer);
        QVERIFY(older->saveRecord());
        QVERIFY(newer->saveRecord());
        older->close();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(g.regione()->text(), QStringLiteral("UMB"));
        newer->close();
        QCOMPARE(closed.count(), 2);
        QCOMPARE(g.regione()->text(), QStringLiteral("ABR"));

        // After a cancel of the entry: announced, not filled.
        QPointer<frmSimpleForm> late = newRegion(QStringLiteral("MOL"));
        QVERIFY(late);
        QVERIFY(g.w.press(ButtonState::Annulla));
        QVERIFY(g.w.press(ButtonState::Nuovo));
        QVERIFY(late->saveRecord());
        late->close();
        QCOMPARE(created.last().at(3).toBool(), false);
        QCOMPARE(g.regione()->text(), QString());

        // Closed without a save: only editorClosed, with -1.
        QPointer<frmSimpleForm> dropped = newRegion(QStringLiteral("BAS"));
        QVERIFY(dropped);
        const int made = int(created.count());
        dropped->close();
        QCOMPARE(closed.last().at(1).toInt(), -1);
        QCOMPARE(created.count(), made);

        // Without a field to fill nothing comes back.
        g.w.window()->fillNew = false;
        QPointer<frmSimpleForm> unfilled = newRegion(QStringLiteral("CAL"));
        QVERIFY(unfilled && unfilled->saveRecord());
        unfilled->close();
        QCOMPARE(created.last().at(3).toBool(), true);
        QCOMPARE(g.regione()->text(), QString());
        QVERIFY(g.w.messages().isEmpty());
    }

    // A record window destroyed with an unknown code typed in its lookup box, the box
    // holding the focus: nothing is checked or shown on the way out.
    void windowDestroyedWithFocus_data() { addEngineRows(); }
    void windowDestroyedWithFocus()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addPlaces(session);
        Gare g(session);
        QVERIFY(g.openNew());
        QPointer<LookupField> field = g.w.window()->regione;
        g.regione()->setFocus();
        g.regione()->setText(QStringLiteral("ZZ"));
        QCOMPARE(QApplication::focusWidget(), g.regione());
        delete g.w.window();
        QVERIFY(!field);
        QVERIFY(g.w.messages().isEmpty());
    }

    // A plain dialog, or the box alone, destroyed with the focus in the box: the
    // validator is never asked and the field goes with its box.
    void boxDestroyedWithFocus_data()
    {
        QTest::addColumn<bool>("wholeDialog");
        QTest::newRow("dialog") << true;
        QTest::newRow("box") << false;
    }
    void boxDestroyedWithFocus()
    {
        QFETCH(bool, wholeDialog);
        zelmor::ui::TestResponder responder;
        auto *dialog = new QDialog;
        auto *layout = new QVBoxLayout(dialog);
        auto *box = new QLineEdit(dialog);
        auto *label = new QLabel(dialog);
        layout->addWidget(box);
        layout->addWidget(label);
        layout->addWidget(new QLineEdit(dialog));
        int asked = 0;
        QPointer<LookupField> field = new LookupField(box, label, nullptr, [&asked](QString &, QString &, qint32 &) {
            ++asked;
        });
        QSignalSpy checked(field.data(), &LookupField::checked);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        box->setFocus();
        box->setText(QStringLiteral("ZZ"));
        QCOMPARE(QApplication::focusWidget(), box);
        if (wholeDialog) {
            delete dialog;
        } else {
            delete box;
            delete dialog;
        }
        QVERIFY(!field);
        QCOMPARE(asked, 0);
        QCOMPARE(checked.count(), 0);
        QVERIFY(responder.texts().isEmpty());
    }
};

QTEST_MAIN(tst_LookupField)
#include "tst_lookupfield.moc"
