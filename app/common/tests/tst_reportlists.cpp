// Report lists of the printing functions and the per-user bar-code row.

#include <BarCode.h>
#include <Globals.h>
#include <ReportLists.h>

#include <CAdoSqlServer.h>
#include <Connection.h>
#include <ConnectionString.h>
#include <Recordset.h>
#include <SchemaApplier.h>
#include <SqliteSetup.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtTest>

using namespace zelmor;

namespace {

// The result is the error text, and open() takes an empty one as success.
QString applyWholeSchema(const test::TestDatabase &db)
{
    return test::applySchema(db);
}

// The combo box's item texts, or with data set the values stored behind them, in list order.
QStringList entries(const QComboBox &cmb, bool data = false)
{
    QStringList out;
    for (int i = 0; i < cmb.count(); ++i)
        out << (data ? cmb.itemData(i).toString() : cmb.itemText(i));
    return out;
}

} // namespace

// The tests on an engine call open() first, which builds a new database and points the global mAdo
// to a connection on it; cleanup() takes both down after each test. The tested functions are given
// no connection, so they depend on that global.
class TstReportLists : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void lists_data() { test::addEngineRows(); }
    void lists();
    void reportOfDocumentType_data() { test::addEngineRows(); }
    void reportOfDocumentType();
    void barCodeRowPerUser_data() { test::addEngineRows(); }
    void barCodeRowPerUser();
    void barCodeFailureIsReported();

private:
    bool open();
    // Declared before m_ado, so that on destruction too the connection goes before the database it
    // uses.
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<CAdoSqlServer> m_ado;
};

void TstReportLists::cleanup()
{
    // mAdo is only a plain pointer to the object in m_ado, so it is cleared before that object
    // goes. The database goes last, when nothing is connected to it any more.
    mAdo = nullptr;
    m_ado.reset();
    m_db.reset();
}

bool TstReportLists::open()
{
    // QFETCH reads the current test's data row, so open() may be called only from a test whose
    // data has the engine column.
    QFETCH(int, engine);
    m_db = std::make_unique<test::TestDatabase>(static_cast<test::Engine>(engine));
    if (!m_db->failure().isEmpty() || !applyWholeSchema(*m_db).isEmpty())
        return false;
    m_ado = std::make_unique<CAdoSqlServer>();
    if (!m_ado->Connect(m_db->connectionString()))
        return false;
    mAdo = m_ado.get();
    return true;
}

void TstReportLists::lists()
{
    QVERIFY(open());
    ado::Connection &c = m_db->connection();
    // Report 20 is written before 11, yet A.rpt is expected before B.rpt, so the list does not
    // follow the order of writing. It is not alphabetical either, as the schema's own Gara.rpt
    // comes first.
    c.execute("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (20, 2, 'B.rpt')");
    c.execute("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (11, 2, 'A.rpt')");
    QComboBox cmb;
    fillCmbReport(2, &cmb);
    QCOMPARE(entries(cmb), (QStringList{"Gara.rpt", "A.rpt", "B.rpt"}));
    // Filling adds to what the box already holds: three entries become six. A function without
    // reports, such as 99, then adds nothing and also leaves the six in place.
    fillCmbPrgLavReport(2, &cmb); // not cleared first
    QCOMPARE(entries(cmb), (QStringList{"Gara.rpt", "A.rpt", "B.rpt", "Gara.rpt", "A.rpt", "B.rpt"}));
    fillCmbReport(99, &cmb);
    QCOMPARE(cmb.count(), 6);

    QComboBox types;
    fillCmbReportItemData(3, &types);
    QCOMPARE(entries(types), (QStringList{"Documento.rpt", "Fattura.rpt"}));
    // The data behind each entry is the report's RID. Fattura.rpt has 3, the value that the next
    // test uses as FK_REPORT.
    QCOMPARE(entries(types, true), (QStringList{"2", "3"}));
}

void TstReportLists::reportOfDocumentType()
{
    QVERIFY(open());
    ado::Connection &c = m_db->connection();
    c.execute("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, FK_REPORT) VALUES (5, 'FT', 'Fattura', 3)");
    c.execute("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, FK_REPORT) VALUES (6, 'DDT', 'Senza', NULL)");
    // The folder is given without a closing slash; the function puts it in.
    PathReports = "/opt/zelmor/reports";
    QCOMPARE(getNomeReportByTipoDocumento(5, true), QStringLiteral("Fattura.rpt"));
    QCOMPARE(getNomeReportByTipoDocumento(5, false), QStringLiteral("/opt/zelmor/reports/Fattura.rpt"));
    // With no report the result is empty even when the path is wanted, so a caller never gets the
    // bare folder. An unknown type gives the same.
    QCOMPARE(getNomeReportByTipoDocumento(6, false), QString());
    QCOMPARE(getNomeReportByTipoDocumento(77, true), QString());
}

void TstReportLists::barCodeRowPerUser()
{
    QVERIFY(open());
    ado::Connection &c = m_db->connection();
    // One text per user. The picture is decoded again, and a width over 50 counts as an image; an
    // unreadable one has width 0 and shows as "no image".
    auto rows = [&] {
        QStringList out;
        auto rs = ado::Recordset::open("SELECT UtenteID, RID, Codice, Info, sRID, BarCode FROM ReportAddInformation "
                                       "ORDER BY UtenteID", c);
        for (; !rs->eof(); rs->MoveNext()) {
            const QImage image = QImage::fromData(rs->value("BarCode").toByteArray());
            out << QStringList{rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(),
                               rs->value(3).toString(), rs->value(4).toString(),
                               image.width() > 50 ? "image" : "no image"}.join('|');
        }
        return out;
    };
    IDUtenteCorrente = 7;
    QLabel picture;
    // The label is optional: when given, it shows the bar code too.
    QVERIFY(setBarCodeToPrint("PRG-57", 57, "Gara 57", "", &picture));
    QVERIFY(!picture.pixmap().isNull());
    QCOMPARE(rows(), QStringList{"7|57|PRG-57|Gara 57||image"});
    // The same user prints again, and the row is replaced, not added to.
    QVERIFY(setBarCodeToPrint("PRG-58", 58, "Gara 58", "x"));
    QCOMPARE(rows(), QStringList{"7|58|PRG-58|Gara 58|x|image"});
    // Another user gets a row of his own, and that of user 7 stays untouched. A RID of -1 and
    // empty texts are accepted.
    IDUtenteCorrente = 8;
    QVERIFY(setBarCodeToPrint("REC-1", -1, "", ""));
    QCOMPARE(rows(), (QStringList{"7|58|PRG-58|Gara 58|x|image", "8|-1|REC-1|||image"}));
}

void TstReportLists::barCodeFailureIsReported()
{
    // Without a connection the row cannot be written, and the call must return false. This test
    // therefore needs neither open() nor engine rows.
    mAdo = nullptr;
    QVERIFY(!setBarCodeToPrint("PRG-1", 1, "", ""));
    QVERIFY(checkPDFMachineExists());
}

QTEST_MAIN(TstReportLists)
#include "tst_reportlists.moc"
