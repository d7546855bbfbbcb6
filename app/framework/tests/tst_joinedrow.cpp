// A record window over owners that writes each owner's joined row, on both engines:
// the joined row inserted while none is stored and updated by its ID, a delete of the
// joined row only (nothing without one), the hidden ID's three states, the owner's
// labels from the row read and from its own table (under the kept condition), the
// owner picked for a new joined row or saved in its window, the unload report and the
// zoom on the owner shown.

#include "BrowseStandIn.h"
#include "RecordWindowDriver.h"
#include "TestSession.h"

#include <FormRows.h>
#include <RecordFormBase.h>
#include <RecordLabels.h>
#include <SqlConditions.h>
#include <WindowRegistry.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

const QString kName = QStringLiteral("frmProvaRighe");

// What the windows' unload reports told, as "key:record:joined row".
QStringList &unloadReports()
{
    // The list lives outside the windows because a report is written as its window goes away. It
    // is shared by the whole test program, so a test clears it before the report it wants to read.
    static QStringList reports;
    return reports;
}

// The records moved through are owners in Contatti, while what is written is the row in Banche.
// Two IDs are therefore in play: shownRID() is the owner's and joinedRID() that of its Banche row.
class OwnerEditor : public RecordFormBase {
public:
    OwnerEditor()
    {
        auto *form = new QFormLayout(fraMain());
        // The labels carry their own condition, because a picked owner is looked up in Contatti
        // and not through the key source. It is what leaves lblNome empty for an owner with
        // Privato at -1.
        auto *labels = new RecordLabels(*this, fields(), {QStringLiteral("Contatti"), QStringLiteral("C"), [] {
                                                              return BoundSql{QStringLiteral("Privato = 0"), {}};
                                                          }});
        labels->addRow(form, QStringLiteral("DENOMINAZIONE"), QStringLiteral("lblNome"), QStringLiteral("Nome"));
        form->addRow(labels->addZoom(QStringLiteral("cmdZoom"), fraMain(), QStringLiteral("frmProvaZoom")));
        // The link to the owner is written when the joined row is inserted and left alone by
        // updates. Its value is the owner shown, so a new entry without a picked owner has none
        // and mandatory() refuses the save.
        fields()
            .value(QStringLiteral("B.FK_CONTATTO"), QStringLiteral("Contatto"), [this] { return idOrNull(shownRID()); })
            .insertOnly()
            .mandatory();
        fields()
            .text(QStringLiteral("B.AGENZIA"), QStringLiteral("Agenzia"),
                  addLineRow(form, QStringLiteral("txtAgenzia"), QStringLiteral("Agenzia")))
            .mandatory();
        // Both tables have a RID, so the joined one needs an alias; setJoinedRow() refers to it by
        // that alias. It is read only because it is the row's identity, not an input.
        fields().value(QStringLiteral("B.RID AS RIDB"), QStringLiteral("Riga")).readOnly();
        auto *pick = new QPushButton(fraMain());
        pick->setObjectName(QStringLiteral("cmdScegli"));
        form->addRow(pick);
        // Inserts, updates and deletes go to Banche, although the records listed come from
        // Contatti.
        setTable(QStringLiteral("Banche"));
        // The left join keeps owners that have no row in Banche; an inner join would hide the very
        // owners for whom a row is still to be entered.
        setKeySource(QStringLiteral("Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID"), QStringLiteral("C."),
                     [] {
                         return BoundSql{QStringLiteral("C.Privato = 0"), {}};
                     });
        // With this order contact 1 comes before contact 2, which the tests rely on when they move
        // with Successivo and Ultimo.
        setKeyOrder(QStringLiteral("C.NUMERO"));
        // lblRIDB holds the stored ID, an empty text when the owner has no joined row, or "-1" in
        // a new entry; joinedRID() gives the ID, 0 or -1 for the same states.
        setJoinedRow(QStringLiteral("RIDB"), QStringLiteral("lblRIDB"));
        // The owner stays listed after its joined row is deleted.
        setDeleteReadsKeys(true);
        // The search lists Contatti without the Privato condition, so it can return an owner whose
        // labels stay empty. The names at the end are the window opened for a new owner and the
        // key it is started with.
        setOwnerPicker(pick,
                       [] {
                           BrowseRequest request;
                           request.sql = QStringLiteral("SELECT RID, NUMERO, DENOMINAZIONE FROM Contatti");
                           return request;
                       },
                       {QStringLiteral("frmProvaTitolare"), QStringLiteral("NuovoTitolare")});
        // The joined ID is read inside the report, so the window must still hold its state when
        // the report is called.
        setUnloadReport([this](const QString &key, qint32 rid) {
            unloadReports() << QStringLiteral("%1:%2:%3").arg(key).arg(rid).arg(joinedRID());
        });
    }
    bool startMe(const OpenRequest &request) override { return start(kName, request); }
    using RecordFormBase::joinedRID;
};

using Driver = RecordWindowDriver<OwnerEditor>;

// Numbers must differ within a test, because the new ID is read back by number. A privato other
// than 0 hides the contact from the window's list and from its labels.
qint32 addContact(TestSession &s, int number, const QString &name, int privato = 0)
{
    s.exec(QStringLiteral("INSERT INTO Contatti (Numero, Denominazione, Privato, FK_Utente) VALUES (%1, '%2', %3, 0)")
               .arg(number)
               .arg(name)
               .arg(privato));
    return s.scalar(QStringLiteral("SELECT RID FROM Contatti WHERE Numero = %1").arg(number)).toInt();
}

// The highest RID is the row just inserted, as the tests add rows one at a time and IDs grow.
qint32 addRow(TestSession &s, qint32 contact, const QString &agency)
{
    s.exec(QStringLiteral("INSERT INTO Banche (FK_CONTATTO, AGENZIA) VALUES (%1, '%2')").arg(contact).arg(agency));
    return s.scalar(QStringLiteral("SELECT MAX(RID) FROM Banche")).toInt();
}

// The owner's window opened on a new owner: finish() closes it handing back the owner saved.
class OwnerWindowStandIn : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    // The list is kept by reference and belongs to the test, so it must outlive the window.
    explicit OwnerWindowStandIn(QList<OpenRequest> &opened) : m_opened(opened) {}
    bool startMe(const OpenRequest &request) override
    {
        m_opened << request;
        m_key = request.key;
        return true;
    }
    // Tells the result before closing, with the key received in startMe(). An id of -1 says that
    // no owner was saved.
    void finish(qint32 id)
    {
        emit evtUnloadWithRecord(m_key, id);
        close();
    }

signals:
    void evtUnloadWithRecord(const QString &sKey, qint32 lRID);

private:
    QList<OpenRequest> &m_opened;
    QString m_key;
};

// Records the request and stays open; the test that opens it also deletes it.
class ZoomStandIn : public QWidget, public OpenableWindow {
public:
    explicit ZoomStandIn(QList<OpenRequest> &opened) : m_opened(opened) {}
    bool startMe(const OpenRequest &request) override
    {
        m_opened << request;
        return true;
    }

private:
    QList<OpenRequest> &m_opened;
};

} // namespace

class tst_JoinedRow : public QObject {
    Q_OBJECT
private slots:
    void writeAndDelete_data() { addEngineRows(); }
    void writeAndDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // One owner with a joined row and one without let the same window show both an update and
        // an insert.
        const qint32 rossi = addContact(session, 1, QStringLiteral("Rossi"));
        const qint32 verdi = addContact(session, 2, QStringLiteral("Verdi"));
        const qint32 stored = addRow(session, rossi, QStringLiteral("CENTRO"));
        Driver w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open());
        QCOMPARE(w.text("lblNome"), QStringLiteral("Rossi"));
        QCOMPARE(w.text("lblRIDB"), QString::number(stored));
        QCOMPARE(w.window()->joinedRID(), stored);
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtAgenzia", QStringLiteral("NORD"));
        QVERIFY(w.press(ButtonState::Salva));
        // After the save the window still shows the owner's ID, not the ID of the row it wrote.
        QCOMPARE(w.rid(), QString::number(rossi));
        // The same RID with the new agency proves an update; an insert would have left a second
        // row. The owner link is unchanged.
        QCOMPARE(w.row(QStringLiteral("SELECT RID, AGENZIA, FK_CONTATTO FROM Banche")),
                 (QVariantMap{{"RID", stored}, {"AGENZIA", "NORD"}, {"FK_CONTATTO", rossi}}));

        // Without a joined row: a delete does nothing, a save inserts one for the owner.
        QVERIFY(w.press(ButtonState::Successivo));
        // An empty label and 0 mean that nothing is stored yet, unlike the -1 of a new entry.
        QCOMPARE(w.text("lblRIDB"), QString());
        QCOMPARE(w.window()->joinedRID(), 0);
        QVERIFY(w.press(ButtonState::Cancella));
        // No question was asked, which is why no answer had to be queued for this delete.
        QVERIFY(w.messages().isEmpty());
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtAgenzia", QStringLiteral("SUD"));
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 inserted =
            w.scalar(QStringLiteral("SELECT RID FROM Banche WHERE FK_CONTATTO = %1").arg(verdi)).toInt();
        QVERIFY(inserted > stored);
        QCOMPARE(w.text("lblRIDB"), QString::number(inserted));
        QCOMPARE(w.rid(), QString::number(verdi));

        // The delete takes the joined row only; the owner stays listed.
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        // The row left is that of Rossi: the delete went by the joined ID, not by the whole table.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Banche")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), 2);
        // The keys are read again after the delete, so the window is back on the first owner and
        // still counts two.
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));
        QCOMPARE(w.text("lblNome"), QStringLiteral("Rossi"));
        // Returns to Verdi, whose joined row is gone while the owner can still be shown.
        QVERIFY(w.press(ButtonState::Ultimo));
        QCOMPARE(w.text("lblRIDB"), QString());
    }

    // A new entry has no owner until one is picked; the owner's labels come from its
    // own table, and an owner the condition hides shows none.
    void ownerPicked_data() { addEngineRows(); }
    void ownerPicked()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContact(session, 1, QStringLiteral("Rossi"));
        const qint32 verdi = addContact(session, 2, QStringLiteral("Verdi"));
        // Privato is -1 here, so the window's condition leaves this contact out although the
        // search can return it.
        const qint32 privato = addContact(session, 3, QStringLiteral("Privato"), -1);
        BrowseStandIn browse;
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        // An owner can be picked in a new entry but not while an existing one is merely shown.
        QVERIFY(!w.child("cmdScegli")->isEnabled());
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(w.child("cmdScegli")->isEnabled());
        QCOMPARE(w.text("lblRIDB"), QStringLiteral("-1"));
        QCOMPARE(w.window()->joinedRID(), -1);
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // Both mandatory fields are named in one message, in the order they were declared.
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione:\n - Campo [Contatto] Obbligatorio.\n - Campo [Agenzia] Obbligatorio.\n")});

        // The answers are used up in order: the first click gets the hidden contact, the second
        // Verdi.
        browse.answer(privato).answer(verdi);
        w.child<QPushButton>("cmdScegli")->click();
        // The owner's ID is taken even though the condition hides its name, so an empty label does
        // not mean that no owner was picked.
        QCOMPARE(w.rid(), QString::number(privato));
        QCOMPARE(w.text("lblNome"), QString());
        w.child<QPushButton>("cmdScegli")->click();
        QCOMPARE(w.rid(), QString::number(verdi));
        QCOMPARE(w.text("lblNome"), QStringLiteral("Verdi"));
        QCOMPARE(w.text("lblRIDB"), QStringLiteral("-1"));
        // Picking an existing owner leaves the entry new; an owner saved in its own window puts it
        // in Edit instead, as newOwnerAndUnloadReport() checks.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        w.type("txtAgenzia", QStringLiteral("EST"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT AGENZIA FROM Banche WHERE FK_CONTATTO = %1").arg(verdi)),
                 QVariant(QStringLiteral("EST")));
        QCOMPARE(w.text("lblNome"), QStringLiteral("Verdi"));
        // The one message is the earlier refusal, so the second save raised none.
        QCOMPARE(w.messages().size(), 1);
    }

    // "Nuovo" in the owner's search opens the owner's window on a new owner; the owner it
    // saved is edited as a new joined row, none leaves the entry without an owner. The
    // unload report follows with the key and the record shown.
    void newOwnerAndUnloadReport_data() { addEngineRows(); }
    void newOwnerAndUnloadReport()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContact(session, 1, QStringLiteral("Rossi"));
        QList<OpenRequest> opened;
        QPointer<OwnerWindowStandIn> last;
        // Points to the newest owner window made by the factory below; as a QPointer it turns null
        // if that window is deleted.
        WindowRegistry::instance().registerWindow(QStringLiteral("frmProvaTitolare"), [&] {
            last = new OwnerWindowStandIn(opened);
            return last.data();
        });
        BrowseStandIn browse;
        // This test works without the driver, so the rights, the responder and the window are set
        // up by hand.
        session.grant(kName, QStringLiteral("1110"));
        zelmor::ui::TestResponder responder;
        // The window deletes itself after closing, so it is held by a QPointer and not placed on
        // the stack.
        QPointer<OwnerEditor> window = new OwnerEditor;
        QVERIFY(window->startMe(OpenRequest{.key = QStringLiteral("Chiave")}));
        QVERIFY(window->newRecord());
        // An answer of -1 stands for "Nuovo" chosen in the search.
        browse.answer(-1);
        window->findChild<QPushButton *>(QStringLiteral("cmdScegli"))->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).key, QStringLiteral("NuovoTitolare"));
        QVERIFY(opened.at(0).startNew);
        const qint32 nuovo = addContact(session, 2, QStringLiteral("Nuovo"));
        last->finish(nuovo);
        QCOMPARE(window->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(window->shownRID(), nuovo);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblNome"))->text(), QStringLiteral("Nuovo"));

        // The second round makes another owner window, so last now points to that one.
        browse.answer(-1);
        window->findChild<QPushButton *>(QStringLiteral("cmdScegli"))->click();
        last->finish(-1);
        // With no owner saved, the one set before is dropped as well, yet the entry stays open for
        // editing.
        QCOMPARE(window->shownRID(), -1);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblNome"))->text(), QString());
        QVERIFY(window->isEditing());
        // The factory holds references to this function's variables and must not stay registered
        // after they are gone.
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmProvaTitolare"));

        unloadReports().clear();
        window->close();
        // Closing only schedules the deletion. No event loop runs here, so the pending deletes are
        // carried out by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        // The parts are the key given to startMe(), -1 for no owner and -1 for a joined row not
        // yet stored.
        QCOMPARE(unloadReports(), QStringList{QStringLiteral("Chiave:-1:-1")});
        // Closing in the middle of an edit asked nothing.
        QVERIFY(responder.texts().isEmpty());
    }

    // The zoom opens the owner's window on the owner shown, nothing on a blank entry.
    void zoom_data() { addEngineRows(); }
    void zoom()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 rossi = addContact(session, 1, QStringLiteral("Rossi"));
        QList<OpenRequest> opened;
        WindowRegistry::instance().registerWindow(QStringLiteral("frmProvaZoom"),
                                                  [&] { return new ZoomStandIn(opened); });
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        w.child<QPushButton>("cmdZoom")->click();
        // Moves from Rossi to a blank entry, so of the two zoom clicks just the first has an owner
        // to open.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.child<QPushButton>("cmdZoom")->click();
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmProvaZoom"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).rid, rossi);
        QVERIFY(!opened.at(0).startNew);
        for (QWidget *window : QApplication::topLevelWidgets())
            if (dynamic_cast<ZoomStandIn *>(window))
                delete window;
    }
};

QTEST_MAIN(tst_JoinedRow)
#include "tst_joinedrow.moc"
