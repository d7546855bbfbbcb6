// The personal activity editor on both engines: empty dates on opening, "nuovo" due
// today and still open, the insert (owner the logged-in user), the update cutting a
// closing date to the day, the delete with its questions, and the refresh event.

#include "AgendaFixture.h"

#include <DatePicker.h>
#include <frmAttivitaPersonali.h>

#include <QLineEdit>
#include <QSignalSpy>

using namespace zelmor::test;
using namespace agendatest;
using Editor = RecordWindowDriver<frmAttivitaPersonali>;

class tst_frmAttivitaPersonali : public QObject {
    Q_OBJECT
private slots:
    void newActivity_data() { addEngineRows(); }
    void newActivity()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        IDUtenteCorrente = 3;
        Editor w(session);
        QVERIFY(w.open({.rid = -1}));
        auto *due = w.child<DatePicker>("dtpDataScadenza");
        auto *closed = w.child<DatePicker>("dtpDataFine");
        QVERIFY(due->value().isNull());
        QVERIFY(closed->value().isNull());
        press(w.window(), "tlbApp", "nuovo");
        QCOMPARE(due->value().toDate(), QDate::currentDate());
        QVERIFY(closed->value().isNull());

        QSignalSpy refreshed(w.window(), &frmAttivitaPersonali::evtRefreshAttivita);
        w.type("txtOggetto", QStringLiteral("Chiamare l'avvocato"));
        press(w.window(), "tlbApp", "salva");
        QCOMPARE(refreshed.size(), 1);
        const qint32 rid = w.window()->recordID();
        QVERIFY(rid > 0);
        QVariantMap row = w.row(QStringLiteral("SELECT * FROM AttivitaPersonali WHERE RID = %1").arg(rid));
        QCOMPARE(row.value("OGGETTO").toString(), QStringLiteral("Chiamare l'avvocato"));
        QCOMPARE(moment(row.value("DATASCADENZA")).date(), QDate::currentDate());
        QVERIFY(row.value("DATAFINE").isNull());
        QCOMPARE(row.value("FK_UTENTE").toInt(), 3);

        // Saved again, a closing date with a time of day keeps only the day.
        session.exec(QStringLiteral("UPDATE AttivitaPersonali SET DataFine = '2024-01-15 10:20:00'"));
        Editor again(session);
        QVERIFY(again.open({.rid = rid}));
        QCOMPARE(again.text("txtOggetto"), QStringLiteral("Chiamare l'avvocato"));
        QCOMPARE(again.child<DatePicker>("dtpDataFine")->value().toDate(), QDate(2024, 1, 15));
        again.child<DatePicker>("dtpDataScadenza")->setValue(QVariant());
        press(again.window(), "tlbSave", "salva");
        QTRY_VERIFY_WITH_TIMEOUT(!again.window(), 10000);
        row = w.row(QStringLiteral("SELECT * FROM AttivitaPersonali WHERE RID = %1").arg(rid));
        QCOMPARE(moment(row.value("DATAFINE")), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
        QVERIFY(row.value("DATASCADENZA").isNull());
        QCOMPARE(row.value("FK_UTENTE").toInt(), 3);
    }

    void deleteActivity_data() { addEngineRows(); }
    void deleteActivity()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, FK_Utente) VALUES ('Vecchia', 0)"));
        const qint32 rid = session.scalar(QStringLiteral("SELECT MAX(RID) FROM AttivitaPersonali")).toInt();
        Editor w(session);
        QVERIFY(w.open({.rid = -1}));
        press(w.window(), "tlbApp", "elimina");
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("L'attività personale corrente non è stato ancora salvato.")});
        w.answers().clear();

        Editor shown(session);
        QVERIFY(shown.open({.rid = rid}));
        QSignalSpy refreshed(shown.window(), &frmAttivitaPersonali::evtRefreshAttivita);
        shown.answers().answer(zelmor::ui::vbNo);
        press(shown.window(), "tlbApp", "elimina");
        QCOMPARE(refreshed.size(), 0);
        shown.answers().answer(zelmor::ui::vbYes);
        press(shown.window(), "tlbApp", "elimina");
        QCOMPARE(shown.messages().last(), QStringLiteral("Eliminare l'attività personale corrente?"));
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM AttivitaPersonali")).toInt(), 0);
        QCOMPARE(shown.window()->recordID(), -1);
        QCOMPARE(shown.child<DatePicker>("dtpDataScadenza")->value().toDate(), QDate::currentDate());
    }

    void rights_data() { addEngineRows(); }
    void rights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session, QStringLiteral("1001"));
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, FK_Utente) VALUES ('Tenuta', 0)"));
        const qint32 rid = session.scalar(QStringLiteral("SELECT MAX(RID) FROM AttivitaPersonali")).toInt();
        Editor w(session);
        QVERIFY(w.open({.rid = rid}));
        w.type("txtOggetto", QStringLiteral("Cambiata"));
        press(w.window(), "tlbApp", "salva");
        press(w.window(), "tlbApp", "elimina");
        QCOMPARE(session.scalar(QStringLiteral("SELECT Oggetto FROM AttivitaPersonali")).toString(),
                 QStringLiteral("Tenuta"));
        QCOMPARE(w.messages().size(), 2);
        QVERIFY(w.messages().at(1).startsWith(QStringLiteral("Accesso negato!")));
    }
};

QTEST_MAIN(tst_frmAttivitaPersonali)
#include "tst_frmattivitapersonali.moc"
