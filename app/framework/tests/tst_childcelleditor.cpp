// The in-cell editor of a child table's grid in a record window: typed text takes the
// form of the declared column's value (its default too), other cells keep it as typed;
// a cell still open at the save is saved; a cancel drops it unwritten, and nothing opens
// in view.

#include "RecordWindowDriver.h"

#include <ChildCellEditor.h>
#include <ChildGrid.h>
#include <ChildTable.h>
#include <RecordFormBase.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kRights = QStringLiteral("frmProvaCelle");

// A tender with its subcontracted works: the work (text), its type (integer), amount
// (money), quantity (a number written 1 when empty) and unit (an ID), all edited in txtGrid.
class CellStandIn : public RecordFormBase {
public:
    CellStandIn()
    {
        setObjectName(kRights);
        auto *layout = new QFormLayout(fraMain());
        txtOggetto = new QLineEdit(fraMain());
        txtOggetto->setObjectName(QStringLiteral("txtOggetto"));
        layout->addRow(txtOggetto);
        flxSub = new ChildGrid(QStringLiteral("flxSub"), fraMain());
        flxSub->setFormatString(QStringLiteral("Opera|Tipo|Importo|Quantità|IDUM"));
        layout->addRow(flxSub);
        setTable(QStringLiteral("Gare"));
        fields().text(QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), txtOggetto);
        ChildTable &sub = addChild({QStringLiteral("GareSubAppalto"), QStringLiteral("FK_Gara")}).bind(flxSub);
        sub.text(QStringLiteral("Opera"), 0);
        sub.integer(QStringLiteral("Tipo"), 1, QStringLiteral("#,##0")).nullText(QStringLiteral("0"));
        sub.money(QStringLiteral("Importo"), 2).format(QStringLiteral("###,##0.00")).nullText(QStringLiteral("0,00"));
        sub.number(QStringLiteral("Quantita"), 3, QStringLiteral("#,##0.0")).defaultValue(1);
        sub.id(QStringLiteral("FK_UM"), 4);
        cells = new ChildCellEditor(*this, sub, flxSub);
        txtGrid = new QLineEdit(flxSub);
        txtGrid->setObjectName(QStringLiteral("txtGrid"));
        cells->addEditor(txtGrid, {0, 1, 2, 3, 4});
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }

    QLineEdit *txtOggetto = nullptr;
    QLineEdit *txtGrid = nullptr;
    ChildGrid *flxSub = nullptr;
    ChildCellEditor *cells = nullptr;
};

using Driver = RecordWindowDriver<CellStandIn>;

// Opens the cell as a click does and types into its editor, leaving it open.
void typeCell(const Driver &w, int row, int col, const QString &text)
{
    w.window()->flxSub->setRow(row);
    w.window()->flxSub->setCol(col);
    QVERIFY(w.window()->cells->open());
    w.window()->txtGrid->setText(text);
}

QString seedTender(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Gare (Oggetto) VALUES ('STRADA')"));
    const QString gara = session.scalar(QStringLiteral("SELECT RID FROM Gare")).toString();
    session.exec(
        QStringLiteral("INSERT INTO GareSubAppalto (FK_Gara, Opera, Importo) VALUES (%1, 'SCAVI', 100)").arg(gara));
    return gara;
}

} // namespace

class tst_ChildCellEditor : public QObject {
    Q_OBJECT
private slots:
    void typedTextTakesTheColumnsForm_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text as typed") << 0 << QStringLiteral(" scavi ") << QStringLiteral(" scavi ");
        QTest::newRow("integer") << 1 << QStringLiteral("1234") << QStringLiteral("1.234");
        QTest::newRow("integer not a number") << 1 << QStringLiteral("abc") << QStringLiteral("0");
        QTest::newRow("integer empty") << 1 << QStringLiteral("") << QStringLiteral("0");
        QTest::newRow("money") << 2 << QStringLiteral("1234,5") << QStringLiteral("1.234,50");
        QTest::newRow("money not a number") << 2 << QStringLiteral("x") << QStringLiteral("0,00");
        QTest::newRow("number") << 3 << QStringLiteral("2,5") << QStringLiteral("2,5");
        QTest::newRow("number empty: its default") << 3 << QStringLiteral("") << QStringLiteral("1,0");
        QTest::newRow("id as typed") << 4 << QStringLiteral("abc") << QStringLiteral("abc");
    }
    void typedTextTakesTheColumnsForm()
    {
        TestDatabase db(Engine::SQLite);
        QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(int, col);
        QFETCH(QString, typed);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        w.window()->flxSub->addItem(QStringLiteral("A\t0\t0,00\t1\t"));
        typeCell(w, 1, col, typed);
        w.window()->cells->writeBack();
        QFETCH(QString, shown);
        QCOMPARE(w.window()->flxSub->textMatrix(1, col), shown);
        QVERIFY(!w.window()->txtGrid->isVisible());
    }

    // The save writes the open cell's value into the grid first and stores it.
    void openCellIsSaved_data() { addEngineRows(); }
    void openCellIsSaved()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seedTender(session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Modifica));
        typeCell(w, 1, 2, QStringLiteral("12,5"));
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(!w.window()->cells->isOpen());
        QCOMPARE(w.scalar(QStringLiteral("SELECT Importo FROM GareSubAppalto")).toDouble(), 12.5);
        QCOMPARE(w.window()->flxSub->textMatrix(1, 2), QStringLiteral("12,50"));
    }

    // A cancel drops the open cell unwritten; in view a typed key opens no cell.
    void cancelDropsTheOpenCell_data() { addEngineRows(); }
    void cancelDropsTheOpenCell()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seedTender(session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Modifica));
        typeCell(w, 1, 2, QStringLiteral("999"));
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(!w.window()->cells->isOpen());
        QVERIFY(!w.window()->txtGrid->isVisible());
        QCOMPARE(w.window()->flxSub->textMatrix(1, 2), QStringLiteral("100,00"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Importo FROM GareSubAppalto")).toDouble(), 100.0);

        w.window()->flxSub->setCurrentCell(0, 2);
        QTest::keyClicks(w.window()->flxSub, QStringLiteral("5"));
        QVERIFY(!w.window()->cells->isOpen());
        QCOMPARE(w.window()->flxSub->textMatrix(1, 2), QStringLiteral("100,00"));
    }
};

QTEST_MAIN(tst_ChildCellEditor)
#include "tst_childcelleditor.moc"
