// Two users saving documents of one type and year at the same time, on both engines:
// two copies of this program, each with a document window on its own connection to
// the same database (the same file on SQLite), save twenty new documents each; every
// document gets its own number, 1 to 40, and the counter ends at 40.

#include "DocumentiFixture.h"

#include <CAdoSqlServer.h>
#include <CSecurity.h>
#include <ChildGrid.h>
#include <ErrorWindowCloser.h>
#include <Globals.h>
#include <RecordingHost.h>
#include <TestResponder.h>
#include <WorkerProcesses.h>
#include <frmDocumento.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <memory>

using namespace zelmor::test;

namespace {

constexpr int kSaves = 20;

// The worker: the database object and the security object on the connection of the
// environment, a document window on a new offer, kSaves documents of one line saved,
// each number printed on a line of its own.
int saveWorker(const QStringList &args)
{
    CAdoSqlServer ado;
    ado.setTipoServer(qint16(args.value(0).toInt()));
    ado.setAppName(QStringLiteral("Prova - Zelmor"));
    if (!ado.Connect(qEnvironmentVariable("ZELMOR_WORKER_CONNECTION"), QStringLiteral("login")))
        return 2;
    mAdo = &ado;
    CSecurity security;
    security.setSecAdoRef(mAdo);
    mSec = &security;
    IDUtenteCorrente = 0;
    AnnoCorrente = 2026;
    ErrorWindowCloser errors;
    RecordingHost host;
    zelmor::ui::TestResponder answers;
    int failed = 0;
    {
        frmDocumento window;
        if (!window.startMe(documento(-1, QStringLiteral("Offerta"))))
            return 3;
        QTextStream out(stdout);
        auto *grid = window.findChild<ChildGrid *>(QStringLiteral("lswElenco"));
        auto *contact = window.findChild<QLineEdit *>(QStringLiteral("txtAnagrafe"));
        for (int i = 0; i < kSaves; ++i) {
            if (i > 0)
                window.newRecord();
            contact->setText(QStringLiteral("12"));
            contact->setProperty("tag", QStringLiteral("101"));
            const QString key = window.getNewKey();
            grid->addItem(QStringLiteral("\t\t-1\t1\t\tN\t22\tRiga\t\t1\t10,00\t10,00\t22\tIva 22%"));
            grid->setRowKey(1, key);
            window.calcolaTotali();
            answers.answer(zelmor::ui::vbNo);
            if (window.saveRecord())
                out << window.findChild<QLineEdit *>(QStringLiteral("txtNumero"))->text() << Qt::endl;
            else
                ++failed;
        }
    }
    mSec = nullptr;
    mAdo = nullptr;
    return failed == 0 ? 0 : 4;
}

} // namespace

class tst_frmDocumentoConcorrenza : public QObject {
    Q_OBJECT
private slots:
    void twoUsersAtOnce_data() { addEngineRows(); }
    void twoUsersAtOnce()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        session.exec(QStringLiteral("INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (3, 'Documenti')"));
        session.exec(QStringLiteral("UPDATE TipoDocumenti SET NCONTATORE = 3"));
        session.grant(kDocumento, QStringLiteral("1111"));
        QStringList numbers;
        for (const QStringList &lines :
             zelmor::test::runTwoWorkers(db.connectionString(), {QString::number(db.defaultServerType())})) {
            QCOMPARE(lines.size(), kSaves);
            numbers << lines;
        }
        std::sort(numbers.begin(), numbers.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QStringList expected;
        for (int n = 1; n <= 2 * kSaves; ++n)
            expected << QString::number(n);
        QCOMPARE(numbers, expected);
        // The documents are dated today.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(session.rowTexts(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Numero), MAX(Numero) FROM "
                                                 "TestataDocumenti WHERE FK_TipoDocumento = 2 AND Anno = '%1'")
                                      .arg(year)),
                 QStringList{QStringLiteral("40|40|40")});
        QCOMPARE(session.rowTexts(
                     QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 3 AND ANNO = '%1'").arg(year)),
                 QStringList{QStringLiteral("40")});
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM CorpoDocumenti")).toInt(), 1 + 2 * kSaves);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--worker") == 0)
        return saveWorker(app.arguments().mid(2));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_frmDocumentoConcorrenza tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_frmdocumento_concorrenza.moc"
