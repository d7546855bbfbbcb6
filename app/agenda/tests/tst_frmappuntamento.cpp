// The appointment editor on both engines: the slot preset, what an insert and an
// update write, the refusals (subject, end, overlap, vanished row, rights, lock), the
// reminder fields, the subject list, the delete with its calendar call and "Salva e
// chiudi".

#include "AgendaFixture.h"

#include <AgendaWindows.h>
#include <WindowRegistry.h>
#include <frmAppuntamento.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>

using namespace zelmor::test;
using namespace agendatest;
using Editor = RecordWindowDriver<frmAppuntamento>;

namespace {

OpenRequest slotRequest(const QDateTime &startsAt, qint32 owner = -1, qint32 rid = -1, int interval = 30)
{
    OpenRequest request;
    request.interval = interval;
    request.rid = rid;
    request.startsAt = startsAt;
    request.ownerRID = owner;
    return request;
}

// Sets the start and end of the editor: dates and slot texts.
void setSpan(Editor &w, const QDateTime &start, const QDateTime &end)
{
    w.child<QDateEdit>("dtpDataInizio")->setDate(start.date());
    w.type("cmbOraInizio", start.toString(QStringLiteral("HH.mm")));
    w.child<QDateEdit>("dtpDataFine")->setDate(end.date());
    w.type("cmbOraFine", end.toString(QStringLiteral("HH.mm")));
}

int count(TestSession &session, const QString &where = QStringLiteral("1 = 1"))
{
    return session.scalar(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE ") + where).toInt();
}

const QString kOverlap = QStringLiteral(
    "Impossibile salvare l'appuntamento!\nVerificare la presenza di altri appuntamenti nello stesso periodo.");
const QString kEndBeforeStart =
    QStringLiteral("Impossibile salvare l'appuntamento!\nLa data di fine deve essere successiva alla data di inizio.");

} // namespace

class tst_frmAppuntamento : public QObject {
    Q_OBJECT
private slots:
    void init() { IDUtenteCorrente = 0; }

    void insertAndUpdate_data() { addEngineRows(); }
    void insertAndUpdate()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        IDUtenteCorrente = 3;
        Editor w(session);
        QVERIFY(w.open(slotRequest(at(15, 23, 30), 5)));
        QCOMPARE(w.child<QDateEdit>("dtpDataInizio")->date(), QDate(2024, 1, 15));
        QCOMPARE(w.text("cmbOraInizio"), QStringLiteral("23.30"));
        QCOMPARE(w.child<QDateEdit>("dtpDataFine")->date(), QDate(2024, 1, 16));
        QCOMPARE(w.text("cmbOraFine"), QStringLiteral("00.00"));
        QCOMPARE(w.text("imcPeriodo"), QStringLiteral("Disponibile")); // the default period

        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("D'Angelo \u00A4 3"));
        w.type("chkNotifica", QStringLiteral("1"));
        w.type("txtOre", QStringLiteral("1"));
        w.type("txtMinuti", QStringLiteral("30"));
        w.type("chkNotifica", QStringLiteral("0"));
        w.child<QComboBox>("imcPeriodo")->setCurrentIndex(-1);
        QSignalSpy refreshed(w.window(), &frmAppuntamento::evtRefreshDiario);
        press(w.window(), "tlbApp", "salva");
        QVERIFY(w.messages().isEmpty());
        const qint32 rid = w.window()->recordID();
        QVERIFY(rid > 0);
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.at(0).at(0).toDate(), QDate(2024, 1, 15));
        QVariantMap row = w.row(QStringLiteral("SELECT * FROM Diario WHERE RID = %1").arg(rid));
        QCOMPARE(row.value("OGGETTO").toString(), QStringLiteral("D'Angelo \u00A4 3"));
        QCOMPARE(moment(row.value("DATAINIZIO")), at(15, 23, 30));
        QCOMPARE(moment(row.value("DATAFINE")), at(16, 0));
        QCOMPARE(row.value("NOTIFICA").toInt(), 0);
        QCOMPARE(row.value("MINUTI").toInt(), 90);
        QCOMPARE(row.value("FK_PERIODO").toInt(), -1);
        QCOMPARE(row.value("HIDE").toInt(), 0);
        QCOMPARE(row.value("FK_CREATOR").toInt(), 3);
        QCOMPARE(row.value("LETTO").toInt(), 0);
        QCOMPARE(row.value("FK_UTENTE").toInt(), 5);

        // An update leaves the creator, owner, dashboard marks and calendar ID alone.
        session.exec(
            QStringLiteral("UPDATE Diario SET FK_Creator = 0, Hide = 1, Letto = 1, OutlookGUID = 'g' WHERE RID = %1")
                .arg(rid));
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Riunione"));
        press(w.window(), "tlbApp", "salva");
        QCOMPARE(refreshed.size(), 2);
        row = w.row(QStringLiteral("SELECT * FROM Diario WHERE RID = %1").arg(rid));
        QCOMPARE(row.value("OGGETTO").toString(), QStringLiteral("Riunione"));
        QCOMPARE(row.value("FK_CREATOR").toInt(), 0);
        QCOMPARE(row.value("FK_UTENTE").toInt(), 5);
        QCOMPARE(row.value("HIDE").toInt(), 1);
        QCOMPARE(row.value("LETTO").toInt(), 1);
        QCOMPARE(row.value("OUTLOOKGUID").toString(), QStringLiteral("g"));
        QCOMPARE(count(session), 1);

        // Reopened without a period it shows the default one.
        Editor again(session);
        QVERIFY(again.open(slotRequest({}, 5, rid)));
        QCOMPARE(again.text("cmbOggetto"), QStringLiteral("Riunione"));
        QCOMPARE(again.text("imcPeriodo"), QStringLiteral("Disponibile"));
        QCOMPARE(again.text("lblProprietario"), QStringLiteral("Altro"));
    }

    void ownAgendaIsRead_data() { addEngineRows(); }
    void ownAgendaIsRead()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        Editor w(session);
        QVERIFY(w.open(slotRequest(at(15, 9))));
        QCOMPARE(w.window()->owner(), 0);
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Mio"));
        press(w.window(), "tlbApp", "salva");
        const QVariantMap row = w.row(QStringLiteral("SELECT LETTO, FK_UTENTE, FK_PERIODO FROM Diario"));
        QCOMPARE(row.value("LETTO").toInt(), -1);
        QCOMPARE(row.value("FK_UTENTE").toInt(), 0);
        QCOMPARE(row.value("FK_PERIODO").toInt(), 1);
    }

    void refusals_data() { addEngineRows(); }
    void refusals()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        addAppointment(session, {.owner = 5, .start = at(15, 9), .end = at(15, 10)});
        addAppointment(session, {.owner = 0, .start = at(15, 11), .end = at(15, 12)});
        Editor w(session);
        QVERIFY(w.open(slotRequest(at(15, 9), 5)));
        press(w.window(), "tlbApp", "salva");
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Attenzione! Dati incompleti.\n\n - Il campo [Oggetto] è obbligatorio.")});
        QCOMPARE(w.answers().requests().last().style & 0x70, int(zelmor::ui::vbExclamation));
        QCOMPARE(count(session), 2);

        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Nuovo"));
        const struct {
            QDateTime start, end;
            QString message;
        } cases[] = {
            {at(15, 9, 30), at(15, 10, 30), kOverlap},     // begins inside
            {at(15, 8), at(15, 12), kOverlap},             // holds the other
            {at(15, 11), at(15, 10, 30), kEndBeforeStart}, // ends before it begins
            {at(15, 10), at(15, 10), kEndBeforeStart},
            {at(15, 10), at(15, 10, 30), QString()}, // touches: passes
            {at(15, 11), at(15, 11, 30), QString()}, // another owner's time
        };
        for (const auto &c : cases) {
            w.answers().clear();
            press(w.window(), "tlbApp", "nuovo");
            w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Nuovo"));
            setSpan(w, c.start, c.end);
            press(w.window(), "tlbApp", "salva");
            QCOMPARE(w.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        }
        QCOMPARE(count(session, QStringLiteral("FK_Utente = 5")), 3);
    }

    void vanishedRow_data() { addEngineRows(); }
    void vanishedRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        const qint32 rid = addAppointment(session, {.owner = 0, .start = at(15, 9), .end = at(15, 10)});
        Editor w(session);
        QVERIFY(w.open(slotRequest({}, -1, rid)));
        session.exec(QStringLiteral("DELETE FROM Diario"));
        QSignalSpy refreshed(w.window(), &frmAppuntamento::evtRefreshDiario);
        press(w.window(), "tlbSave", "salva");
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral(
                     "Impossibile salvare l'appuntamento!\nL'appuntamento non è più presente in archivio.")});
        QVERIFY(w.window()); // "Salva e chiudi" did not close
        QCOMPARE(refreshed.size(), 0);
        QCOMPARE(w.window()->recordID(), -1);
        press(w.window(), "tlbApp", "salva");
        QCOMPARE(count(session), 1);
        QCOMPARE(refreshed.size(), 1);
    }

    void rightsAndLock_data() { addEngineRows(); }
    void rightsAndLock()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session, QStringLiteral("1011"));
        const qint32 rid = addAppointment(session, {.owner = 5, .creator = 3, .start = at(15, 9), .end = at(15, 10)});
        {
            Editor w(session);
            QVERIFY(w.open(slotRequest(at(15, 14))));
            w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Nuovo"));
            press(w.window(), "tlbApp", "salva");
            QCOMPARE(count(session), 1);
            QCOMPARE(w.messages().size(), 1);
            QVERIFY(w.messages().first().startsWith(QStringLiteral("Accesso negato!")));
        }
        session.grant(QStringLiteral("frmAgenda"), QStringLiteral("1111"));
        OpenRequest locked = slotRequest({}, 5, rid);
        locked.locked = true;
        Editor w(session);
        QVERIFY(w.open(locked));
        QVERIFY(!button(w.window(), "tlbSave", "salva")->isEnabled());
        QVERIFY(!button(w.window(), "tlbApp", "salva")->isEnabled());
        QVERIFY(!button(w.window(), "tlbApp", "elimina")->isEnabled());
        QVERIFY(w.child<QComboBox>("cmbOggetto")->isEnabled());
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Cambiato"));
        w.window()->tlbApp_ButtonClick(QStringLiteral("salva"));
        w.window()->tlbApp_ButtonClick(QStringLiteral("elimina"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Oggetto FROM Diario")).toString(), QStringLiteral("Visita"));
        QVERIFY(w.messages().isEmpty());
        press(w.window(), "tlbApp", "nuovo"); // a new appointment unlocks
        QVERIFY(button(w.window(), "tlbApp", "salva")->isEnabled());
    }

    void reminderFields_data() { addEngineRows(); }
    void reminderFields()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        Editor w(session);
        QVERIFY(w.open(slotRequest(at(15, 9))));
        QVERIFY(w.child("pctNotifica")->isHidden());
        w.type("chkNotifica", QStringLiteral("1"));
        QVERIFY(!w.child("pctNotifica")->isHidden());
        QCOMPARE(w.text("txtOre"), QStringLiteral("0"));
        QCOMPARE(w.text("txtMinuti"), QStringLiteral("00"));
        auto *reminder = w.child<QDateTimeEdit>("dtpDataNotifica");
        QCOMPARE(reminder->dateTime(), at(15, 9));
        w.type("txtOre", QStringLiteral("1"));
        w.type("txtMinuti", QStringLiteral("90"));
        emit w.child<QLineEdit>("txtMinuti")->editingFinished();
        QCOMPARE(w.text("txtOre"), QStringLiteral("2"));
        QCOMPARE(w.text("txtMinuti"), QStringLiteral("30"));
        QCOMPARE(reminder->dateTime(), at(15, 6, 30));
        // A reminder later on the start's day gives a negative lead.
        reminder->setDateTime(at(15, 9, 45));
        emit reminder->editingFinished();
        QCOMPARE(w.text("txtOre"), QStringLiteral("0"));
        QCOMPARE(w.text("txtMinuti"), QStringLiteral("-45"));
        reminder->setDateTime(at(16, 8));
        emit reminder->editingFinished();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Impostare una data valida per la notifica")});
        QCOMPARE(w.text("txtMinuti"), QStringLiteral("00"));
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Promemoria"));
        w.type("txtOre", QStringLiteral("0"));
        w.type("txtMinuti", QStringLiteral("15"));
        press(w.window(), "tlbApp", "salva");
        const QVariantMap row = w.row(QStringLiteral("SELECT NOTIFICA, MINUTI FROM Diario"));
        QCOMPARE(row.value("NOTIFICA").toInt(), 1);
        QCOMPARE(row.value("MINUTI").toInt(), 15);
    }

    void recentSubjects_data() { addEngineRows(); }
    void recentSubjects()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        for (int i = 1; i <= 12; ++i)
            addAppointment(session,
                           {.owner = 0, .start = at(i, 9), .end = at(i, 10), .subject = QStringLiteral("S%1").arg(i)});
        addAppointment(session, {.owner = 0, .start = at(20, 9), .end = at(20, 10), .subject = QStringLiteral("S5")});
        addAppointment(
            session,
            {.owner = 0, .creator = 3, .start = at(21, 9), .end = at(21, 10), .subject = QStringLiteral("Altrui")});
        Editor w(session);
        QVERIFY(w.open(slotRequest(at(22, 9))));
        auto *subjects = w.child<QComboBox>("cmbOggetto");
        QStringList items;
        for (int i = 0; i < subjects->count(); ++i)
            items << subjects->itemText(i);
        QCOMPARE(items, (QStringList{"S5", "S12", "S11", "S10", "S9", "S8", "S7", "S6", "S4", "S3"}));
        QCOMPARE(subjects->currentText(), QString());
    }

    void slotsOf45Minutes_data() { addEngineRows(); }
    void slotsOf45Minutes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        const qint32 rid = addAppointment(session, {.owner = 0, .start = at(15, 1, 30), .end = at(15, 2, 15)});
        Editor w(session);
        QVERIFY(w.open(slotRequest({}, -1, rid, 45)));
        QCOMPARE(w.child<QComboBox>("cmbOraInizio")->count(), 32);
        QCOMPARE(w.text("cmbOraInizio"), QStringLiteral("01.30"));
        QCOMPARE(w.text("cmbOraFine"), QStringLiteral("02.15"));
    }

    void deleteAndCalendar_data() { addEngineRows(); }
    void deleteAndCalendar()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        RecordingCalendar calendar;
        Editor w(session);
        QVERIFY(w.open(slotRequest(at(15, 9))));
        press(w.window(), "tlbApp", "elimina");
        QCOMPARE(w.messages(), QStringList{QStringLiteral(
                                   "Impossibile eliminare... L'appuntamento corrente non è stato ancora salvato.")});
        w.answers().clear();

        w.type("chkSaveOutlook", QStringLiteral("1"));
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Esportato"));
        press(w.window(), "tlbApp", "salva");
        const qint32 rid = w.window()->recordID();
        QCOMPARE(calendar.calls.size(), 1);
        QCOMPARE(calendar.calls.at(0).second, false);
        QCOMPARE(calendar.calls.at(0).first.start, at(15, 9));
        QCOMPARE(calendar.calls.at(0).first.end, at(15, 9, 30));
        QCOMPARE(calendar.calls.at(0).first.subject, QStringLiteral("Esportato"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT OutlookGUID FROM Diario")).toString(), QStringLiteral("ID-1"));

        QSignalSpy refreshed(w.window(), &frmAppuntamento::evtRefreshDiario);
        w.answers().answer(zelmor::ui::vbNo);
        press(w.window(), "tlbApp", "elimina");
        QCOMPARE(count(session), 1);
        w.answers().answer(zelmor::ui::vbYes);
        press(w.window(), "tlbApp", "elimina");
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Eliminare l'appuntamento corrente?"),
                                            QStringLiteral("Eliminare l'appuntamento corrente?")}));
        QCOMPARE(count(session), 0);
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.at(0).at(0).toDate(), QDate(2024, 1, 15));
        QCOMPARE(calendar.calls.size(), 2);
        QCOMPARE(calendar.calls.at(1).second, true);
        QCOMPARE(calendar.calls.at(1).first.heldId, QStringLiteral("ID-1"));
        QVERIFY(rid > 0);
        QCOMPARE(w.window()->recordID(), -1);
        QCOMPARE(w.text("cmbOggetto"), QString());
    }

    void saveAndClose_data() { addEngineRows(); }
    void saveAndClose()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        Editor w(session);
        QVERIFY(w.open(slotRequest(at(15, 9))));
        press(w.window(), "tlbSave", "salva");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.window());
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Chiudi"));
        press(w.window(), "tlbSave", "salva");
        QTRY_VERIFY_WITH_TIMEOUT(!w.window(), 10000);
        QCOMPARE(count(session), 1);
    }

    // The dashboard's "V¤APP25" opens a new editor through the registry with the item's
    // RID and the slot length: it shows appointment 25.
    void dashboardOpensAppointment_data() { addEngineRows(); }
    void dashboardOpensAppointment()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        session.exec(QStringLiteral("INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Periodo, FK_Utente, "
                                    "FK_Creator) VALUES (25, 'Dal cruscotto', %1, %2, 2, 0, 0)")
                         .arg(sqlMoment(at(15, 8)), sqlMoment(at(15, 9))));
        registerAgendaWindows();
        QPointer<frmAppuntamento> opened;
        OpenRequest request;
        request.rid = 25;
        request.interval = IntervalloAgenda;
        QVERIFY(WindowRegistry::instance().open(QStringLiteral("frmAppuntamento"), WindowRegistry::New, request,
                                                [&](QWidget *w) { opened = qobject_cast<frmAppuntamento *>(w); }));
        QVERIFY(opened);
        QCOMPARE(opened->recordID(), 25);
        QCOMPARE(opened->findChild<QComboBox *>(QStringLiteral("cmbOggetto"))->currentText(),
                 QStringLiteral("Dal cruscotto"));
        QCOMPARE(opened->findChild<QComboBox *>(QStringLiteral("imcPeriodo"))->currentText(),
                 QStringLiteral("Provvisorio"));
        delete opened;
    }
};

QTEST_MAIN(tst_frmAppuntamento)
#include "tst_frmappuntamento.moc"
