// The document window on both engines: opening as the menu, the element lists and the
// searches do, the button strings by rights and position, the display of a header and
// its references, the job references' kinds, the close question, the preview setting
// and the options' year.

#include "DocumentiFixture.h"

#include <BrowseStandIn.h>
#include <DatePicker.h>
#include <DocumentWindows.h>
#include <LookupField.h>
#include <OptionsNotices.h>
#include <Settings.h>
#include <TestWait.h>
#include <WindowRegistry.h>

#include <CAdoSqlServer.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace zelmor::test;

namespace {

// Remote mode for one scope.
struct Remote {
    // The destructor sets 0 and not the former value, so these scopes must not be nested. A failed
    // check returns from the test early, and the destructor still resets the global for the tests
    // that follow.
    Remote() { ModalitaRemota = 1; }
    ~Remote() { ModalitaRemota = 0; }
};

// The tag carries the key of the record behind a lookup box, while its text is the code the user
// sees. A child without the property gives an empty text, which differs from the "-1" of no
// choice.
QString tagOf(const Documento &w, const char *name)
{
    return w.child(name)->property("tag").toString();
}

} // namespace

// Each test fills a database through addDocuments, opens the window through the driver with a
// request built by documento(), and then presses buttons and reads fields as a user would see
// them. Message boxes and searches are answered from queues, so an answer has to be set before the
// step that raises the question.
class tst_frmDocumento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerDocumentWindows(); }

    void registered()
    {
        QVERIFY(WindowRegistry::instance().isRegistered(kDocumento));
        // No database or session is set up in this slot, so the window has to be constructible
        // without them.
        frmDocumento w;
        QCOMPARE(w.size(), QSize(960, 720));
        QCOMPARE(w.getFormInfoState(), QStringLiteral("000000000100"));
        auto *list = w.findChild<QWidget *>(QStringLiteral("lswElenco"));
        // The list is not a descendant of FraMain, so disabling that frame as a whole does not
        // disable the list with it.
        QVERIFY(list && !w.findChild<QWidget *>(QStringLiteral("FraMain"))->isAncestorOf(list));
        QCOMPARE(list->font().family(), QStringLiteral("Liberation Mono"));
    }

    void strings_data() { addEngineRows(); }
    void strings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        {
            // The menu: a new document of the accounting year.
            Documento w(session, kDocumento);
            // documento(-1) leaves the year at -1 as well, and the two together set startNew; a
            // key of -1 with a year given would not ask for a new document.
            QVERIFY(w.open(documento(-1)));
            QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(automatico)"));
            QCOMPARE(w.child<DatePicker>("dtpDataDocumento")->value().toDate(), QDate::currentDate());
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Documenti"));
            QCOMPARE(w.text("cmbTipo"), QStringLiteral("Ordine"));
            QCOMPARE(w.text("lblAnno"), QStringLiteral("2026"));
            QCOMPARE(w.window()->causaleID(), 1);
            // The cause of type "Ordine" stores GENERASCADENZE as -1, which has to be read as
            // true.
            QVERIFY(w.window()->generaScadenze());
            // Cancelled: the first document of the list in view.
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Documenti: Ordine"));
            // Orders 201 to 203 belong to 2026; order 204 has the same type but the year 2023, so
            // it is not counted.
            QCOMPARE(w.position(), QStringLiteral("1 di 3"));
            QVERIFY(w.press(ButtonState::Successivo));
            QCOMPARE(w.buttons(), QStringLiteral("110011111110"));
            QCOMPARE(w.position(), QStringLiteral("2 di 3"));
            QVERIFY(!w.window()->findRecord(true));
        }
        {
            // An ID with its year: that document in edit, whatever the accounting year.
            Documento w(session, kDocumento);
            // The year in the request picks the list, while lblAnno goes on showing the accounting
            // year: 2026 on the label, and one document, 204, in a list of 2023.
            QVERIFY(w.open(documento(204, QStringLiteral("Ordine"), 2023)));
            QVERIFY(w.window()->isEditing());
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Vecchio"));
            QCOMPARE(w.text("lblAnno"), QStringLiteral("2026"));
            QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.buttons(), QStringLiteral("110010000110"));
            QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        }
        {
            // ID 0: the first, in view.
            Documento w(session, kDocumento);
            // Key 0 is not -1, so startNew stays false even without a year, and the window shows a
            // stored document.
            QVERIFY(w.open(documento(0)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Primo"));
        }
        {
            // The same kind of request opened in edit above; with these rights it opens in view.
            Documento w(session, kDocumento, QStringLiteral("1001"));
            QVERIFY(w.open(documento(202, QStringLiteral("Ordine"), 2026)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.buttons(), QStringLiteral("000001111110"));
        }
        {
            // Against the rights "1001" just the last digit changes, and in the button string the
            // eleventh character goes from 1 to 0.
            Documento w(session, kDocumento, QStringLiteral("1000"));
            QVERIFY(w.open(documento(202, QStringLiteral("Ordine"), 2026)));
            QCOMPARE(w.buttons(), QStringLiteral("000001111100"));
        }
        {
            // With a leading 0 in the rights the opening itself fails. The queued vbOK answers the
            // message, and the window must not be left on screen.
            Documento w(session, kDocumento, QStringLiteral("0111"));
            w.answers().answer(zelmor::ui::vbOK);
            QVERIFY(!w.open(documento(-1)));
            QVERIFY(!w.window()->isVisible());
        }
        {
            // remote is declared before the window, so the window is destroyed first, while the
            // mode is still on. Compared with the local menu case, the fifth character of the
            // button string is set too.
            Remote remote;
            Documento w(session, kDocumento, QStringLiteral("1111"));
            QVERIFY(w.open(documento(-1)));
            QCOMPARE(w.buttons(), QStringLiteral("001110000000"));
        }
        {
            // A type without documents of the year.
            Documento w(session, kDocumento);
            QVERIFY(w.open(documento(0, QStringLiteral("Offerta"))));
            QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        }
    }

    void display_data() { addEngineRows(); }
    void display()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        // The request opens the order in edit, so "Annulla" comes first to bring it to view, from
        // where "Successivo" can walk through the list.
        QVERIFY(w.open(documento(201, QStringLiteral("Ordine"), 2026)));
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("1"));
        QCOMPARE(w.text("txtAnagrafe"), QStringLiteral("12"));
        QCOMPARE(w.text("lblAnagrafe"), QStringLiteral("Cliente Uno"));
        QCOMPARE(tagOf(w, "txtAnagrafe"), QStringLiteral("101"));
        QCOMPARE(w.text("txtPagamento"), QStringLiteral("0012"));
        QCOMPARE(w.text("txtRifGara"), QStringLiteral("501"));
        QCOMPARE(w.text("lblRifGara"), QStringLiteral("Gara Uno"));
        QVERIFY(w.child<QRadioButton>("optGara")->isChecked());
        // isHidden() reports whether the field itself was hidden, whereas isVisible() would also
        // depend on its parents being on screen.
        QVERIFY(!w.child<QLineEdit>("txtRifGara")->isHidden());
        QVERIFY(w.child<QLineEdit>("txtRifLavoriPrivati")->isHidden());
        QCOMPARE(w.text("lblRID"), QStringLiteral("201"));
        // A stored document without an entry reads 0 here, while a new one reads -1 further down;
        // the two values must be kept apart.
        QCOMPARE(w.window()->primaNotaID(), 0);
        // A private work, a stored date of 2031, no delivery values.
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(w.child<QRadioButton>("optLavoro")->isChecked());
        QCOMPARE(w.text("txtRifLavoriPrivati"), QStringLiteral("601"));
        QVERIFY(w.child<QLineEdit>("txtRifGara")->isHidden());
        QCOMPARE(w.child<DatePicker>("dtpRifDataEsterno")->value().toDate(), QDate(2031, 5, 10));
        QVERIFY(w.child<DatePicker>("dtpRifDataInterno")->value().isNull());
        QCOMPARE(w.text("chkFornitura"), QStringLiteral("1"));
        // Any other kind shows the tender choice.
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(w.child<QRadioButton>("optGara")->isChecked());
        // The fixture stores Posa as -1 here and Fornitura as 1 in order 202; both have to show as
        // a ticked box, "1".
        QCOMPARE(w.text("chkPosa"), QStringLiteral("1"));
        // New: cleared.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.text("lblRID"), QStringLiteral("-1"));
        QCOMPARE(tagOf(w, "txtAnagrafe"), QStringLiteral("-1"));
        QCOMPARE(w.text("chkPosa"), QStringLiteral("0"));
        QCOMPARE(w.window()->primaNotaID(), -1);
        QVERIFY(w.child<QRadioButton>("optGara2")->isChecked());
    }

    void references_data() { addEngineRows(); }
    void references()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        const auto leave = [&](const char *name, const QString &text) { leaveWith(w.child<QLineEdit>(name), text); };
        // A field gets the keyboard focus just when its window is active, and leaveWith waits for
        // that focus before typing.
        w.window()->activateWindow();
        leave("txtAnagrafe", QStringLiteral("12"));
        QCOMPARE(w.text("txtAnagrafe"), QStringLiteral("12"));
        QCOMPARE(tagOf(w, "txtAnagrafe"), QStringLiteral("101"));
        QCOMPARE(w.text("lblAnagrafe"), QStringLiteral("Cliente Uno"));
        w.answers().answer(zelmor::ui::vbOK);
        leave("txtAnagrafe", QStringLiteral("999"));
        auto *unknown = w.child<QLineEdit>("txtAnagrafe");
        // The message shows the code padded to four digits, 0999, while the box keeps the 999 that
        // was typed.
        QCOMPARE(w.messages().last(), QStringLiteral("Codice: 0999 inesistente!"));
        // The tag goes back to -1, so key 101 of the former contact does not stay behind a code
        // that was refused.
        QCOMPARE(tagOf(w, "txtAnagrafe"), QStringLiteral("-1"));
        QCOMPARE(w.text("txtAnagrafe"), QStringLiteral("999"));
        // The focus may come back through a later event, so the test waits for it. The wrong code
        // is then selected, ready to be typed over.
        QTRY_VERIFY_WITH_TIMEOUT(unknown->hasFocus(), kGenerousWaitMs);
        QCOMPARE(unknown->selectedText(), QStringLiteral("999"));
        // A known contact is put back before moving on, since an unknown one calls the focus back
        // to its box.
        leave("txtAnagrafe", QStringLiteral("12"));
        leave("txtPagamento", QStringLiteral("12"));
        // The payment code is padded and the box rewritten, "12" becoming "0012", unlike the
        // contact's number, which stays as typed.
        QCOMPARE(w.text("txtPagamento"), QStringLiteral("0012"));
        QCOMPARE(tagOf(w, "txtPagamento"), QStringLiteral("1"));
        w.answers().answer(zelmor::ui::vbOK);
        leave("txtRifGara", QStringLiteral("999"));
        // An unknown tender empties the box and leaves the tag at 0; an unknown contact keeps its
        // text and gets -1.
        QCOMPARE(w.text("txtRifGara"), QString());
        QCOMPARE(tagOf(w, "txtRifGara"), QStringLiteral("0"));
        // optLavoro after a tender: pair 1 emptied, the work field shown.
        leave("txtRifGara", QStringLiteral("501"));
        QCOMPARE(tagOf(w, "txtRifGara"), QStringLiteral("1"));
        w.child<QRadioButton>("optLavoro")->click();
        QCOMPARE(w.text("txtRifGara"), QString());
        QCOMPARE(tagOf(w, "txtRifGara"), QStringLiteral("-1"));
        QVERIFY(!w.child<QLineEdit>("txtRifLavoriPrivati")->isHidden());
        QVERIFY(w.child<QLineEdit>("txtRifGara")->isHidden());
    }

    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        BrowseStandIn browse;
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        // The keys the search of a button lists, its statement run as the dialog runs it.
        const auto keysOf = [&](const char *button) {
            // The list is emptied first, so a click that starts no search returns no keys instead
            // of those of the request before.
            browse.requests.clear();
            qobject_cast<QAbstractButton *>(w.child(button))->click();
            QList<qint32> keys;
            if (browse.requests.isEmpty())
                return keys;
            const BrowseRequest request = browse.requests.last();
            // The statement as requested has "¥" where the engine needs a comma, so it is replaced
            // before running. replace() changes its string in place, hence the copy of the
            // constant request's text.
            const AdoRecordset rs = mAdo->getNewRecordset(QString(request.sql).replace(QString::fromUtf8("¥"), ","),
                                                          request.values, QStringLiteral("test"));
            for (; rs && !rs->eof(); rs->MoveNext())
                keys << rs->value(0).toInt();
            return keys;
        };
        // The type lists states 1 and 3, so tender 502, in state 2, is left out.
        QCOMPARE(keysOf("cmdSfoglia_6"), (QList<qint32>{1, 3}));
        w.child<QRadioButton>("optLavoro")->click();
        // The same button now searches the private works, because the option chosen decides which
        // table it lists.
        QCOMPARE(keysOf("cmdSfoglia_6"), (QList<qint32>{1}));
        QCOMPARE(keysOf("cmdSfoglia_7"), (QList<qint32>{103}));
        // PERSONALE is -1 for contact 104 and 1 for 105, and both count as the firm's own; 103,
        // with 0, is listed by cmdSfoglia_7. "Conto Altro" comes before "Conto Nostro", so 105 is
        // first.
        QCOMPARE(keysOf("cmdSfoglia_8"), (QList<qint32>{105, 104}));
        // Contact 106 is private and belongs to user 5, so it is missing here.
        QCOMPARE(keysOf("cmdSfoglia_1"), (QList<qint32>{101, 102, 103, 104, 105}));
        // A type listing no award state: every tender.
        Documento offerta(session, kDocumento);
        QVERIFY(offerta.open(documento(-1, QStringLiteral("Offerta"))));
        browse.requests.clear();
        offerta.child<QAbstractButton>("cmdSfoglia_6")->click();
        QCOMPARE(browse.requests.size(), 1);
        QVERIFY(!browse.requests.last().sql.contains(QStringLiteral("AGGIUDICATA")));
    }

    void pickerOfTheListsYear_data() { addEngineRows(); }
    // F3 in view lists the documents of the window's year; the one chosen is shown.
    void pickerOfTheListsYear()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // A second order of 2023 gives the picker something other than the document already shown,
        // so the choice has a visible effect.
        session.exec(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, "
                                    "FK_Contatto, Oggetto) VALUES (205, 1, 2, '2023', '2023-04-10 00:00:00', 102, "
                                    "'Vecchio due')"));
        BrowseStandIn browse;
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(204, QStringLiteral("Ordine"), 2023)));
        QVERIFY(w.press(ButtonState::Annulla));
        browse.answer(205);
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 1);
        // The year bound to the search is that of the window's list, 2023, as text, and not the
        // accounting year 2026 that addDocuments sets.
        QCOMPARE(browse.requests.last().values.values(), (QVariantList{QStringLiteral("2023"), 1}));
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Vecchio due"));
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));
    }

    void closeQuestionAndSettings_data() { addEngineRows(); }
    void closeQuestionAndSettings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // The setting is forced to "0" first, so the "1" read at the end can come just from this
        // run.
        zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Options"), QStringLiteral("PrevDoc"),
                                      QStringLiteral("0"));
        {
            // The inner block destroys this window before the setting is read back and a second
            // window is built from it.
            Documento w(session, kDocumento);
            QVERIFY(w.open(documento(201, QStringLiteral("Ordine"), 2026)));
            w.child<QCheckBox>("chkPosa")->click();
            QCOMPARE(w.text("chkPosa"), QStringLiteral("1"));
            // vbNo refuses to drop the changes, so close() must return false and leave the window
            // open in edit.
            w.answers().answer(zelmor::ui::vbNo);
            QVERIFY(!w.window()->close());
            QCOMPARE(w.messages(), QStringList{QStringLiteral("Annullare le modifiche al Documento corrente?")});
            QVERIFY(w.press(ButtonState::Annulla));
            w.child<QCheckBox>("chkPreview")->setChecked(true);
            AnnoCorrente = 2025;
            // The test changes the global and sends the notice itself. The label moves to 2025,
            // but the open list stays on 2026 with its position; addDocuments sets the year back
            // for the next run.
            emit OptionsNotices::instance().optionsSaved();
            QCOMPARE(w.text("lblAnno"), QStringLiteral("2025"));
            QCOMPARE(w.window()->annoDocumenti(), QStringLiteral("2026"));
            QCOMPARE(w.position(), QStringLiteral("1 di 3"));
            QVERIFY(w.window()->close());
            // Still one message in total: neither "Annulla" nor closing from view put the question
            // again.
            QCOMPARE(w.messages().size(), 1);
        }
        QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Options"), QStringLiteral("PrevDoc")),
                 QStringLiteral("1"));
        // A window built afterwards starts with the box ticked, so the constructor reads the
        // stored setting without needing a document to be opened.
        frmDocumento next;
        QVERIFY(next.findChild<QCheckBox *>(QStringLiteral("chkPreview"))->isChecked());
    }
};

QTEST_MAIN(tst_frmDocumento)
#include "tst_frmdocumento.moc"
