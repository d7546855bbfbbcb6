// A record window declared with one field of every kind, on both engines: exact
// round trips, Nulls shown empty, a literal query by example, one transaction per save
// and per delete (a failed detail write, a failed commit), remote mode, a refused
// start-new, and a row deleted behind the window's back.

#include "RecordWindowDriver.h"

#include <Globals.h>
#include <Money.h>
#include <RecordFormBase.h>
#include <TypeRenderer.h>
#include <VbFormat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;
using zelmor::vb::Money;

namespace {

const QString kRights = QStringLiteral("frmProva");

// The stand-in of the lookup widget: the ID typed as a number, empty for none.
class IdLookup : public QLineEdit, public RecordLookup {
public:
    explicit IdLookup(QWidget *parent) : QLineEdit(parent) { setObjectName(QStringLiteral("txtContatto")); }
    QWidget *lookupWidget() const override { return const_cast<IdLookup *>(this); }
    qint32 recordID() const override { return text().toInt(); }
    void showRecordID(qint32 rid) override { setText(rid > 0 ? QString::number(rid) : QString()); }
    void setLookupReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    bool typedButUnknown() const override { return !text().isEmpty() && recordID() <= 0; }
};

class ProvaForm : public RecordFormBase {
public:
    ProvaForm()
    {
        auto *layout = new QFormLayout(fraMain());
        const auto line = [&](const char *name) {
            auto *edit = new QLineEdit(fraMain());
            edit->setObjectName(QLatin1String(name));
            layout->addRow(QLatin1String(name), edit);
            return edit;
        };
        auto *flagM = new QCheckBox(fraMain());
        flagM->setObjectName(QStringLiteral("chkFlagM"));
        auto *flagU = new QCheckBox(fraMain());
        flagU->setObjectName(QStringLiteral("chkFlagU"));
        auto *tipo = new QComboBox(fraMain());
        tipo->setObjectName(QStringLiteral("cmbTipo"));
        tipo->addItem(QStringLiteral("Uno"), 1);
        tipo->addItem(QStringLiteral("Sette"), 7);
        QList<QRadioButton *> options;
        for (int i = 0; i < 3; ++i) {
            options << new QRadioButton(fraMain());
            options.last()->setObjectName(QStringLiteral("optScelta_%1").arg(i));
            layout->addRow(options.last());
        }
        layout->addRow(flagM);
        layout->addRow(flagU);
        layout->addRow(tipo);
        lookup = new IdLookup(fraMain());
        layout->addRow(lookup);
        fields().text(QStringLiteral("TESTO"), QStringLiteral("Testo"), line("txtTesto")).mandatory().findable();
        fields().upperText(QStringLiteral("MAIUSC"), QStringLiteral("Codice"), line("txtMaiusc")).key().findable();
        fields().integer(QStringLiteral("NUMERO"), QStringLiteral("Numero"), line("txtNumero"), QStringLiteral("0000"))
            .findable();
        fields().number(QStringLiteral("VALORE"), QStringLiteral("Valore"), line("txtValore"), QStringLiteral("0.00"));
        fields()
            .money(QStringLiteral("IMPORTO"), QStringLiteral("Importo"), line("txtImporto"))
            .nullText(QStringLiteral("0,00"));
        fields().date(QStringLiteral("DATA"), QStringLiteral("Data"), line("txtData"));
        fields()
            .dateTime(QStringLiteral("DATAORA"), QStringLiteral("Ora"), line("txtDataOra"))
            .format(QStringLiteral("dd/mm/yyyy hh:nn"));
        fields().flag(QStringLiteral("FLAGM"), QStringLiteral("Flag"), flagM, -1);
        fields().flag(QStringLiteral("FLAGU"), QStringLiteral("Flag 1"), flagU, 1);
        fields().combo(QStringLiteral("TIPO"), QStringLiteral("Tipo"), tipo);
        fields().options(QStringLiteral("SCELTA"), QStringLiteral("Scelta"), options, 1, 0);
        fields().lookup(QStringLiteral("FK_CONTATTO"), QStringLiteral("Contatto"), lookup).findable();
        fields().text(QStringLiteral("CREATO"), QStringLiteral("Creato"), line("txtCreato")).insertOnly();
        setTable(QStringLiteral("Prova"));
        setKeyOrder(QStringLiteral("TESTO"));
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }

    BoundSql keyStatement() const override
    {
        ++keyReads;
        return RecordFormBase::keyStatement();
    }
    bool writeDetails(qint32 rid) override
    {
        return mAdo->executeSQL(QStringLiteral("DELETE FROM ProvaRighe WHERE FK_PROVA = ?"), {rid},
                                label("saveRecord")) &&
               mAdo->executeSQL(QStringLiteral("INSERT INTO ProvaRighe (FK_PROVA, %1) VALUES (?, ?)").arg(detailColumn),
                                {rid, QStringLiteral("riga")}, label("saveRecord"));
    }
    bool deleteDetails(qint32 rid) override
    {
        return mAdo->executeSQL(QStringLiteral("DELETE FROM ProvaRighe WHERE FK_PROVA = ?"), {rid},
                                label("deleteRecord"));
    }

    IdLookup *lookup = nullptr;
    QString detailColumn = QStringLiteral("RIGA");
    mutable int keyReads = 0;
};

// Rows flagged private belong to the user in FK_CONTATTO: the others never see them.
class PrivateForm : public ProvaForm {
public:
    PrivateForm()
    {
        setKeySource(QStringLiteral("Prova p"), QStringLiteral("(p.FK_CONTATTO = ? OR p.FLAGM = 0)"),
                     QStringLiteral("p."));
    }

protected:
    SqlValues keyValues() const override { return {IDUtenteCorrente}; }
    QString rowStatement() const override
    {
        return QStringLiteral("SELECT ") + fields().selectList(QStringLiteral("p.")) +
               QStringLiteral(" FROM Prova p WHERE p.RID = ? AND (p.FK_CONTATTO = ? OR p.FLAGM = 0)");
    }
    SqlValues rowValues(qint32 rid) const override { return {rid, IDUtenteCorrente}; }
};

void createTables(TestSession &s)
{
    const auto engine =
        s.database().engine() == Engine::SQLite ? zelmor::schema::Engine::SQLite : zelmor::schema::Engine::PostgreSQL;
    for (const char *neutral :
         {"CREATE TABLE Prova (RID @ID, TESTO @TEXT(50), MAIUSC @TEXT(20), NUMERO @INT, VALORE @DOUBLE, "
          "IMPORTO @MONEY, DATA @DATETIME, DATAORA @DATETIME, FLAGM @FLAG, FLAGU @FLAG, TIPO @INT, SCELTA @INT, "
          "FK_CONTATTO @INT, CREATO @TEXT(20))",
          "CREATE TABLE ProvaRighe (RID @ID, FK_PROVA @REF(Prova), RIGA @TEXT(20))",
          "CREATE TABLE ProvaLegami (RID @ID, FK_PROVA @REF(Prova))"})
        s.exec(zelmor::schema::renderDefinition(QLatin1String(neutral), engine).sql);
}

qint32 addRow(TestSession &s, const QString &testo)
{
    s.exec(QStringLiteral("INSERT INTO Prova (TESTO, MAIUSC) VALUES ('%1', 'K')").arg(testo));
    return s.scalar(QStringLiteral("SELECT MAX(RID) FROM Prova")).toInt();
}

OpenRequest byId(qint32 rid, bool startNew = false)
{
    OpenRequest request;
    request.key = QStringLiteral("Prova");
    request.rid = rid;
    request.startNew = startNew;
    return request;
}

struct RemoteMode {
    RemoteMode() { ModalitaRemota = 1; }
    ~RemoteMode() { ModalitaRemota = 0; }
};

} // namespace

class tst_RecordWindow : public QObject {
    Q_OBJECT
private slots:
    void everyKindRoundTrip_data() { addEngineRows(); }
    void everyKindRoundTrip()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1, true)));
        QCOMPARE(w.text("txtImporto"), QStringLiteral("0,00"));
        w.type("txtTesto", QStringLiteral("D'Angelo"));
        w.type("txtMaiusc", QStringLiteral("a\u00A4b"));
        w.type("txtNumero", QStringLiteral("12"));
        w.type("txtValore", QStringLiteral("1,5"));
        w.type("txtImporto", QStringLiteral("1.234,5678"));
        w.type("txtData", QStringLiteral("15/01/2024"));
        w.type("txtDataOra", QStringLiteral("15/01/2024 08:30"));
        w.type("chkFlagM", QStringLiteral("1"));
        w.type("chkFlagU", QStringLiteral("1"));
        w.type("cmbTipo", QStringLiteral("Sette"));
        w.type("optScelta_2", QStringLiteral("1"));
        w.type("txtCreato", QStringLiteral("oggi"));
        QVERIFY(w.press(ButtonState::Salva));

        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM Prova"));
        QCOMPARE(row.value("TESTO").toString(), QStringLiteral("D'Angelo"));
        QCOMPARE(row.value("MAIUSC").toString(), QStringLiteral("a\u00A4b"));
        QCOMPARE(row.value("NUMERO").toInt(), 12);
        QCOMPARE(row.value("VALORE").toDouble(), 1.5);
        QCOMPARE(Money::fromSql(row.value("IMPORTO")).units(), 12345678);
        QCOMPARE(zelmor::vb::Format(row.value("DATA"), QStringLiteral("yyyy-mm-dd hh:nn")),
                 QStringLiteral("2024-01-15 00:00"));
        QCOMPARE(zelmor::vb::Format(row.value("DATAORA"), QStringLiteral("yyyy-mm-dd hh:nn")),
                 QStringLiteral("2024-01-15 08:30"));
        QCOMPARE(row.value("FLAGM").toInt(), -1);
        QCOMPARE(row.value("FLAGU").toInt(), 1);
        QCOMPARE(row.value("TIPO").toInt(), 7);
        QCOMPARE(row.value("SCELTA").toInt(), 3);
        QVERIFY(row.value("FK_CONTATTO").isNull());
        QCOMPARE(row.value("CREATO").toString(), QStringLiteral("oggi"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);

        // Shown back exactly; an update leaves the insert-only column alone.
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0012"));
        QCOMPARE(w.text("txtImporto"), QStringLiteral("1.234,5678"));
        QCOMPARE(w.text("txtData"), QStringLiteral("15/01/2024"));
        QCOMPARE(w.text("txtDataOra"), QStringLiteral("15/01/2024 08:30"));
        QCOMPARE(w.text("cmbTipo"), QStringLiteral("Sette"));
        QCOMPARE(w.text("optScelta_2"), QStringLiteral("1"));
        QVERIFY(w.child<QLineEdit>("txtTesto")->isReadOnly());
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.child<QLineEdit>("txtMaiusc")->isReadOnly()); // a key field of a stored row
        QVERIFY(!w.child<QLineEdit>("txtTesto")->isReadOnly());
        w.type("txtCreato", QStringLiteral("dopo"));
        w.type("chkFlagM", QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT CREATO FROM Prova")).toString(), QStringLiteral("oggi"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT FLAGM FROM Prova")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);

        // A row of Nulls shows each kind's empty form.
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO) VALUES ('ZZ')"));
        QVERIFY(w.window()->findRecord(false));
        QVERIFY(w.press(ButtonState::Ultimo));
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));
        for (const char *name : {"txtMaiusc", "txtNumero", "txtValore", "txtData", "txtDataOra", "txtContatto"})
            QVERIFY2(w.text(name).isEmpty(), name);
        QCOMPARE(w.text("txtImporto"), QStringLiteral("0,00"));
        QCOMPARE(w.text("chkFlagM"), QStringLiteral("0"));
        QCOMPARE(w.child<QComboBox>("cmbTipo")->currentIndex(), -1);
        QVERIFY(w.messages().isEmpty());
    }

    void findIsLiteral_data() { addEngineRows(); }
    void findIsLiteral()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        for (const char *testo : {"500", "50%", "5_0", "D'Angelo", "a\u00A4b", "ab"})
            session.exec(QStringLiteral("INSERT INTO Prova (TESTO) VALUES (%1)")
                             .arg(QStringLiteral("'%1'").arg(QString::fromUtf8(testo).replace("'", "''"))));
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1, true)));
        for (const auto &[typed, found] :
             {std::pair{"50%", "50%"}, std::pair{"5_", "5_0"}, std::pair{"d'ang", "D'Angelo"}, std::pair{"a\u00A4", "a\u00A4b"}}) {
            QVERIFY(w.press(ButtonState::Nuovo));
            w.type("txtTesto", QString::fromUtf8(typed));
            QVERIFY(w.press(ButtonState::Trova));
            QCOMPARE(w.position(), QStringLiteral("1 di 1"));
            QCOMPARE(w.text("txtTesto"), QString::fromUtf8(found));
        }
        // A number field's placeholder adds no condition; "0012" is the number 12.
        session.exec(QStringLiteral("UPDATE Prova SET NUMERO = 12 WHERE TESTO = '500'"));
        for (const auto &[numero, position] : {std::pair{"(Auto)", "1 di 6"}, std::pair{"0012", "1 di 1"}}) {
            QVERIFY(w.press(ButtonState::Nuovo));
            w.type("txtNumero", QString::fromUtf8(numero));
            QVERIFY(w.press(ButtonState::Trova));
            QCOMPARE(w.position(), QString::fromUtf8(position));
        }
        QCOMPARE(w.text("txtTesto"), QStringLiteral("500"));
        // A lookup whose text names no record finds nothing.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtContatto", QStringLiteral("nessuno"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
    }

    // A failed detail write leaves no master row and the window in edit with what was typed.
    void failedDetailWrite_data() { addEngineRows(); }
    void failedDetailWrite()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        ErrorWindowCloser closer;
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1, true)));
        w.window()->detailColumn = QStringLiteral("MANCA");
        w.type("txtTesto", QStringLiteral("Nuovo"));
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.window()->shownRID(), -1);
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Nuovo"));
        QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
        QTRY_VERIFY(closer.closed() >= 1);

        // Put right, the same record saves once.
        w.window()->detailColumn = QStringLiteral("RIGA");
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);
    }

    // A commit refused by a deferred reference keeps the record and its detail rows.
    void failedCommitOnDelete_data() { addEngineRows(); }
    void failedCommitOnDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        const qint32 rid = addRow(session, QStringLiteral("Tenuto"));
        session.exec(QStringLiteral("INSERT INTO ProvaRighe (FK_PROVA, RIGA) VALUES (%1, 'allegato')").arg(rid));
        session.exec(QStringLiteral("INSERT INTO ProvaLegami (FK_PROVA) VALUES (%1)").arg(rid));
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(rid)));
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare il record?"));
        QVERIFY(w.messages().value(1).startsWith(QStringLiteral("Impossibile eliminare: il record è usato da altri dati (")));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);
        QCOMPARE(w.window()->shownRID(), rid);
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Tenuto"));

        session.exec(QStringLiteral("DELETE FROM ProvaLegami"));
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 0);
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
    }

    void remoteMode_data() { addEngineRows(); }
    void remoteMode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        addRow(session, QStringLiteral("A"));
        const qint32 middle = addRow(session, QStringLiteral("B"));
        addRow(session, QStringLiteral("C"));
        RemoteMode remote;
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(middle)));
        // The one record, no position, in edit with the write right; the list never read.
        QCOMPARE(w.window()->keyReads, 0);
        QCOMPARE(w.window()->recordKeys(), std::vector<qint32>{middle});
        QCOMPARE(w.text("txtTesto"), QStringLiteral("B"));
        QCOMPARE(w.position(), QString());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.buttons(), QStringLiteral("001110000000"));

        // An update stays as it is, in edit.
        w.type("txtTesto", QStringLiteral("B2"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.scalar(QStringLiteral("SELECT TESTO FROM Prova WHERE RID = %1").arg(middle)).toString(),
                 QStringLiteral("B2"));
        // Cancel starts a new record; an insert shows the new record, in edit.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        w.type("txtTesto", QStringLiteral("D"));
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 added = w.scalar(QStringLiteral("SELECT RID FROM Prova WHERE TESTO = 'D'")).toInt();
        QCOMPARE(w.window()->shownRID(), added);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.position(), QString());
        // Delete starts a new record too.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 3);
        QCOMPARE(w.window()->keyReads, 0);
        // Escape cancels into a new record and never closes the window.
        w.window()->esci();
        QVERIFY(w.window()->isVisible());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    void remoteWithoutWriteRight_data() { addEngineRows(); }
    void remoteWithoutWriteRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        const qint32 rid = addRow(session, QStringLiteral("A"));
        RemoteMode remote;
        RecordWindowDriver<ProvaForm> w(session, kRights, QStringLiteral("1000"));
        QVERIFY(w.open(byId(rid)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.buttons(), QStringLiteral("000000000100"));
        w.window()->refreshRecord();
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.text("txtTesto"), QStringLiteral("A"));
    }

    // A start-new without the write right shows the first record and hands back -1.
    void refusedStartNew_data() { addEngineRows(); }
    void refusedStartNew()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        addRow(session, QStringLiteral("A"));
        RecordWindowDriver<ProvaForm> w(session, kRights, QStringLiteral("1000"));
        QSignalSpy unloaded(w.window(), &RecordFormBase::evtUnloadWithRecord);
        QVERIFY(w.open(byId(-1, true)));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("A"));
        QVERIFY(!w.window()->isEditing());
        w.window()->close();
        QCOMPARE(unloaded.count(), 1);
        QCOMPARE(unloaded.at(0).at(0).toString(), QStringLiteral("Prova"));
        QCOMPARE(unloaded.at(0).at(1).toInt(), -1);
    }

    void keySourceWithBoundValue_data() { addEngineRows(); }
    void keySourceWithBoundValue()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO, FLAGM, FK_CONTATTO) VALUES ('Altrui', -1, 5), "
                                    "('Mio', -1, 0), ('Pubblico', 0, 5)"));
        const qint32 other = session.scalar(QStringLiteral("SELECT RID FROM Prova WHERE TESTO = 'Altrui'")).toInt();
        RecordWindowDriver<PrivateForm> w(session, kRights);
        QVERIFY(w.open(byId(other)));
        QCOMPARE(w.position(), QStringLiteral("1 di 2")); // the other user's row is not in the list
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Mio"));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtTesto", QStringLiteral("A"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtTesto", QStringLiteral("p"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Pubblico"));

        // In remote mode the other user's row opened by ID leaves the window empty, in edit.
        RemoteMode remote;
        RecordWindowDriver<PrivateForm> r(session, kRights);
        QVERIFY(r.open(byId(other)));
        QCOMPARE(r.text("txtTesto"), QString());
        QCOMPARE(r.window()->shownRID(), -1);
        QVERIFY(r.window()->isEditing());
    }

    // A row deleted by another user is skipped, the list read again.
    void vanishedRow_data() { addEngineRows(); }
    void vanishedRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        addRow(session, QStringLiteral("A"));
        const qint32 b = addRow(session, QStringLiteral("B"));
        addRow(session, QStringLiteral("C"));
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        session.exec(QStringLiteral("DELETE FROM Prova WHERE RID = %1").arg(b));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("C"));
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));
        // A save keeps the list: a new record joins at its end, nothing else is read.
        const int reads = w.window()->keyReads;
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtTesto", QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.position(), QStringLiteral("3 di 3"));
        QCOMPARE(w.window()->keyReads, reads);
    }
};

QTEST_MAIN(tst_RecordWindow)
#include "tst_recordwindow.moc"
