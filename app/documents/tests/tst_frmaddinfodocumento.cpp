// The delivery box: what a new document shows, "Annulla" handing back what came in,
// OK taking the values (an invalid penalty refused), the collection date ruling the
// person in charge, OK disabled in view mode, a contact's address filled in, and the
// document window's modified flag after a change.

#include "DocumentiFixture.h"

#include <BrowseStandIn.h>
#include <DatePicker.h>
#include <DocumentWindows.h>
#include <ModalClicker.h>
#include <frmAddInfoDocumento.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zelmor::test;

namespace {

// Finds a descendant by object name at any depth and gives null when the name or the type does not
// match. The callers use the result at once, so the names passed must be those of the box.
template <class T = QWidget>
T *in(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Object names are compared with their case, so "TxtCAP" has to keep its capital T.
const char *const kTexts[] = {"txtPresso", "txtVia", "txtCitta", "txtProvincia", "TxtCAP", "txtTelefono", "txtFax",
                              "txtIncaricato"};

} // namespace

// startMe and the click on cmdAltro do not return until the box is closed, so each test registers
// its onModal handler first. The handler works the box and copies what it sees into locals held by
// reference; the checks come after the call, because a failing QVERIFY inside the lambda would
// leave the lambda and not the test.
class tst_frmAddInfoDocumento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerDocumentWindows(); }

    void cancelHandsBackTheValues()
    {
        const DeliveryInfo none;
        frmAddInfoDocumento box;
        int carriage = 0;
        // These start as the opposite of what is expected, so a handler that did not run would
        // fail the checks.
        bool delivery = true, collection = true, okEnabled = false;
        QString penalty;
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            carriage = in<QComboBox>(dialog, "cmbConsegna")->currentIndex();
            delivery = in<DatePicker>(dialog, "dtpDataConsegna")->isChecked();
            collection = in<DatePicker>(dialog, "dtpDataRitiro")->isChecked();
            penalty = in<QLineEdit>(dialog, "txtPenale")->text();
            okEnabled = in<QPushButton>(dialog, "cmdOK")->isEnabled();
            in<QComboBox>(dialog, "cmbConsegna")->setCurrentIndex(1);
            // A choice, a date and the texts are changed before "Annulla", so a value that found
            // its way into the result would break the comparison with none.
            in<DatePicker>(dialog, "dtpDataRitiro")->setValue(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
            for (const char *name : kTexts)
                in<QLineEdit>(dialog, name)->setText(QStringLiteral("x"));
            in<QPushButton>(dialog, "cmdAnnulla")->click();
        });
        QVERIFY(box.startMe(none, true) == none);
        QCOMPARE(carriage, -1);
        QVERIFY(!delivery && !collection);
        QCOMPARE(penalty, QStringLiteral("0,00"));
        QVERIFY(okEnabled);
        QCOMPARE(box.windowTitle(), QStringLiteral("Informazioni Avanzate Documento"));
    }

    void okTakesTheValues()
    {
        DeliveryInfo stored;
        // The carriage and the person in charge are set here and not touched in the box, to show
        // that OK hands back unedited values along with the edited ones.
        stored.consegna = 0;
        stored.dataRitiro = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
        stored.incaricato = QStringLiteral("Rossi");
        stored.penale = zelmor::vb::Money::fromText(QStringLiteral("12,5"));
        frmAddInfoDocumento box;
        zelmor::ui::TestResponder boxes;
        // The answer is queued beforehand because the message appears inside the first click on
        // OK, while the handler is still running.
        boxes.answer(zelmor::ui::vbOK);
        QString penalty;
        bool stillOpen = false;
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            penalty = in<QLineEdit>(dialog, "txtPenale")->text();
            in<QLineEdit>(dialog, "txtPenale")->setText(QStringLiteral("abc"));
            in<QPushButton>(dialog, "cmdOK")->click();
            // click() runs its slot before returning, so the visibility read here tells whether
            // the refused penalty kept the box open.
            stillOpen = dialog->isVisible();
            in<QLineEdit>(dialog, "txtPenale")->setText(QStringLiteral("7,25"));
            in<QLineEdit>(dialog, "txtVia")->setText(QStringLiteral("Via Roma 1"));
            in<QCheckBox>(dialog, "chkNotifica")->setChecked(true);
            in<QPushButton>(dialog, "cmdOK")->click();
        });
        const DeliveryInfo out = box.startMe(stored, true);
        QCOMPARE(penalty, QStringLiteral("12,50"));
        QVERIFY(stillOpen);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Importo Penale non valido!")});
        QCOMPARE(boxes.requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        QCOMPARE(out.penale, zelmor::vb::Money::fromText(QStringLiteral("7,25")));
        QCOMPARE(out.via, QStringLiteral("Via Roma 1"));
        QCOMPARE(out.notifica, qint16(1));
        QCOMPARE(out.consegna, qint16(0));
        QCOMPARE(out.incaricato, QStringLiteral("Rossi"));
        QCOMPARE(out.dataRitiro.toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        QVERIFY(out.dataConsegna.isNull());
    }

    // An empty penalty in the box saves the document's penalty as 0.
    void emptyPenaltySavesZero_data() { addEngineRows(); }
    void emptyPenaltySavesZero()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // Order 203 comes from the fixture with no payment term and no lines; both are supplied
        // before the save.
        session.exec(QStringLiteral("UPDATE TestataDocumenti SET FK_Pagamento = 1 WHERE RID = 203"));
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(203, QStringLiteral("Ordine"), 2026)));
        typeLine(w, {QStringLiteral("1"), QStringLiteral("3"), QString()});
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            in<QLineEdit>(dialog, "txtPenale")->clear();
            in<QPushButton>(dialog, "cmdOK")->click();
        });
        w.child<QPushButton>("cmdAltro")->click();
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        // The fixture stores 12.5 for this order, so the 0 read back can come neither from an
        // untouched column nor from a null one.
        QCOMPARE(session.rowTexts(QStringLiteral("SELECT Penale FROM TestataDocumenti WHERE RID = 203")),
                 QStringList{QStringLiteral("0")});
    }

    // No collection date: the person in charge emptied and locked; in view, no OK.
    void collectionDateAndViewMode()
    {
        DeliveryInfo stored;
        stored.dataRitiro = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
        stored.incaricato = QStringLiteral("Rossi");
        frmAddInfoDocumento box;
        bool enabledBefore = false, enabledAfter = true, okEnabled = true;
        QString left;
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            // The stored collection date leaves the field enabled even in view mode. Emptying the
            // date then clears and locks it at once, which is why the state is read before and
            // after within one handler.
            enabledBefore = in(dialog, "txtIncaricato")->isEnabled();
            in<DatePicker>(dialog, "dtpDataRitiro")->setValue(QVariant());
            enabledAfter = in(dialog, "txtIncaricato")->isEnabled();
            left = in<QLineEdit>(dialog, "txtIncaricato")->text();
            okEnabled = in(dialog, "cmdOK")->isEnabled();
            in<QPushButton>(dialog, "cmdAnnulla")->click();
        });
        // The box had emptied the person in charge, yet "Annulla" returns stored with "Rossi"
        // still in it.
        QVERIFY(box.startMe(stored, false) == stored);
        QVERIFY(enabledBefore);
        QVERIFY(!enabledAfter);
        QVERIFY(left.isEmpty());
        QVERIFY(!okEnabled);
    }

    // A contact fills the name, address, postal code, town, province, telephone and fax.
    void contactAddress_data() { addEngineRows(); }
    void contactAddress()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // The fixture gives contact 101 no address, so the values are added here, each different,
        // to catch two fields being swapped.
        session.exec(QStringLiteral("UPDATE Contatti SET Indirizzo = 'Via Po 2', CAP = '10100', Citta = 'Torino', "
                                    "Provincia = 'TO', Telefono = '011 1', Fax = '011 2' WHERE RID = 101"));
        BrowseStandIn browse;
        browse.answer(101);
        DeliveryInfo stored;
        // Picking a contact must leave the carriage alone, so a value is set here and compared at
        // the end.
        stored.consegna = 1;
        frmAddInfoDocumento box;
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            in<QPushButton>(dialog, "cmdSfoglia")->click();
            in<QPushButton>(dialog, "cmdOK")->click();
        });
        const DeliveryInfo out = box.startMe(stored, true);
        QCOMPARE(browse.requests.size(), 1);
        QVERIFY(browse.requests.at(0).sql.contains(QStringLiteral("AS \"Partita IVA\"")));
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the QCOMPARE macro.
        QCOMPARE((QStringList{out.presso, out.via, out.cap, out.citta, out.provincia, out.telefono, out.fax}),
                 (QStringList{QStringLiteral("Cliente Uno"), QStringLiteral("Via Po 2"), QStringLiteral("10100"),
                              QStringLiteral("Torino"), QStringLiteral("TO"), QStringLiteral("011 1"),
                              QStringLiteral("011 2")}));
        QCOMPARE(out.consegna, qint16(1));
    }

    // From the document window: a change confirmed marks the document modified, a
    // cancel does not.
    void fromTheDocument_data() { addEngineRows(); }
    void fromTheDocument()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(203, QStringLiteral("Ordine"), 2026)));
        QVERIFY(w.window()->isEditing());
        // -2 is neither an index of the list nor the -1 of an empty choice, so it cannot pass for
        // a value read from the box.
        int carriage = -2;
        QString penalty;
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            carriage = in<QComboBox>(dialog, "cmbConsegna")->currentIndex();
            penalty = in<QLineEdit>(dialog, "txtPenale")->text();
            in<QComboBox>(dialog, "cmbConsegna")->setCurrentIndex(0);
            in<QPushButton>(dialog, "cmdAnnulla")->click();
        });
        w.child<QPushButton>("cmdAltro")->click();
        QCOMPARE(carriage, 1);
        QCOMPARE(penalty, QStringLiteral("12,50"));
        // The box was changed to 0 before "Annulla", so this shows that the flag follows the
        // outcome of the box and not the edits made in it.
        QVERIFY(!w.window()->isModified());
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            in<QComboBox>(dialog, "cmbConsegna")->setCurrentIndex(0);
            in<QPushButton>(dialog, "cmdOK")->click();
        });
        w.child<QPushButton>("cmdAltro")->click();
        QVERIFY(w.window()->isModified());
        // A third opening reads the carriage back as 0 with no save in between: the document
        // window itself holds the confirmed values and passes them to the next box.
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            carriage = in<QComboBox>(dialog, "cmbConsegna")->currentIndex();
            in<QPushButton>(dialog, "cmdAnnulla")->click();
        });
        w.child<QPushButton>("cmdAltro")->click();
        QCOMPARE(carriage, 0);
    }
};

QTEST_MAIN(tst_frmAddInfoDocumento)
#include "tst_frmaddinfodocumento.moc"
