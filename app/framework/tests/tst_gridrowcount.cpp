// A count field that gives a child grid its rows: a changed count keeps the first rows
// and adds numbered new ones or drops the last, an unchanged or shown count keeps the
// rows, a save applies a count still being typed, a count below zero is missing, and a
// flag fixes the count and locks it.

#include "RecordWindowDriver.h"

#include <ChildGrid.h>
#include <ChildTable.h>
#include <GridRowCount.h>
#include <RecordFormBase.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QtTest>

using namespace zelmor::test;

namespace {

// The name goes to setObjectName(), start() and the driver alike; the three must stay equal for
// the driver to open this window.
const QString kRights = QStringLiteral("frmProvaRate");

// A payment term whose count sizes its instalments; "Fisso" fixes two of them.
class CountStandIn : public RecordFormBase {
public:
    CountStandIn()
    {
        setObjectName(kRights);
        auto *layout = new QFormLayout(fraMain());
        // The boxes are named because typeCount(), leave() and the tests find them by object name.
        auto line = [&](const char *name) {
            auto *box = new QLineEdit(fraMain());
            box->setObjectName(QLatin1String(name));
            layout->addRow(box);
            return box;
        };
        QLineEdit *txtDescrizione = line("txtDescrizione");
        QLineEdit *txtNrRate = line("txtNrRate");
        auto *chkFisso = new QCheckBox(QStringLiteral("Fisso"), fraMain());
        chkFisso->setObjectName(QStringLiteral("chkFisso"));
        layout->addRow(chkFisso);
        flxRate = new ChildGrid(QStringLiteral("flxRate"), fraMain());
        flxRate->setFormatString(QStringLiteral("Rata|Giorni|%"));
        layout->addRow(flxRate);
        setTable(QStringLiteral("Pagamenti"));
        fields().text(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), txtDescrizione);
        fields().flag(QStringLiteral("RIMESSADIRETTA"), QStringLiteral("Fisso"), chkFisso, 1);
        // The field itself is kept, not just its box, because GridRowCount below is built on it.
        RecordField &count = fields().integer(QStringLiteral("NRATE"), QStringLiteral("Nr. Rate"), txtNrRate);
        ChildTable &rate =
            addChild({QStringLiteral("DettagliPagamenti"), QStringLiteral("FK_PAGAMENTO")}).bind(flxRate);
        // Column 0 has no database column behind it: the lambda returns the row's place, so a
        // stored row is numbered by where it stands in the grid.
        rate.computed({}, 0, FieldKind::Integer, [](const QStringList &, int place) { return place; });
        // The null texts here and in the next column equal the defaults handed to GridRowCount, so
        // a row with Null values reads the same as one just added.
        rate.integer(QStringLiteral("NGIORNI"), 1).nullText(QStringLiteral("0"));
        rate.money(QStringLiteral("PERCENTUALE"), 2).format(QStringLiteral("0.00")).nullText(QStringLiteral("0,00"));
        // The two defaults fill columns 1 and 2 of an added row, after its number: a third row
        // starts as "3|0|0,00".
        rows = new GridRowCount(*this, count, flxRate, {QStringLiteral("0"), QStringLiteral("0,00")});
        rows->fixedBy(chkFisso, 2);
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }
    // Appending the count's own report to the base's puts a negative count into the same refusal
    // message as the other missing fields.
    QString missingFields() const override { return RecordFormBase::missingFields() + rows->missing(); }

    ChildGrid *flxRate = nullptr;
    GridRowCount *rows = nullptr;
};

using Driver = RecordWindowDriver<CountStandIn>;

// Sends the focus-out event straight to the box, so no active window is needed. sendEvent()
// returns after the handlers have run, which lets the caller check the grid at once. The tab
// reason matters: QLineEdit does not finish editing when the focus goes to a popup or another
// window.
void leave(const Driver &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

// Typing alone leaves the count pending; the focus-out is what sizes the grid. Tests that want a
// save to apply the count call w.type() instead.
void typeCount(const Driver &w, const QString &count)
{
    w.type("txtNrRate", count);
    leave(w, "txtNrRate");
}

// Row 0 holds the headings, so reading starts at 1 and a grid with headings alone gives an empty
// list. With rows() at 3 the result has two texts.
QStringList gridRows(const Driver &w)
{
    const ChildGrid *grid = w.window()->flxRate;
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r)
        rows << grid->textMatrix(r, 0) + u'|' + grid->textMatrix(r, 1) + u'|' + grid->textMatrix(r, 2);
    return rows;
}

} // namespace

// The first two tests stay on SQLite; the two that read saved rows back run on the engines
// addEngineRows() lists.
class tst_GridRowCount : public QObject {
    Q_OBJECT
private slots:
    // From two rows, the second's days typed: the count typed next and left.
    void countSizesTheGrid_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("rows");
        // Growing from 2 to 3 keeps the 30 typed in row 2 and gives row 3 the defaults.
        QTest::newRow("more") << "3" << QStringList{"1|0|0,00", "2|30|0,00", "3|0|0,00"};
        QTest::newRow("fewer") << "1" << QStringList{"1|0|0,00"};
        QTest::newRow("unchanged") << "2" << QStringList{"1|0|0,00", "2|30|0,00"};
        QTest::newRow("zero") << "0" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // Text that is no number empties the grid just as 0 does.
        QTest::newRow("no number") << "abc" << QStringList{};
        // Here a negative count just empties the grid; countBelowZeroIsMissing() covers its
        // refusal on a save.
        QTest::newRow("below zero") << "-1" << QStringList{};
    }
    void countSizesTheGrid()
    {
        TestDatabase db(Engine::SQLite);
        QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, count);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        typeCount(w, QStringLiteral("2"));
        // The 30 marks row 2: had the row been rebuilt instead of kept, its days would read 0
        // again.
        w.window()->flxRate->setTextMatrix(2, 1, QStringLiteral("30"));
        typeCount(w, count);
        QFETCH(QStringList, rows);
        QCOMPARE(gridRows(w), rows);
    }

    void countBelowZeroIsMissing()
    {
        TestDatabase db(Engine::SQLite);
        QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        // The box is not left, so the save has to find the negative count by itself.
        w.type("txtNrRate", QStringLiteral("-2"));
        // The answer is queued first because the message appears while the button press is still
        // running.
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n - Campo [Nr. Rate] Obbligatorio.\n"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Pagamenti")).toInt(), 0);
    }

    // A save applies the count still in its box; a shown count keeps the stored rows,
    // however many they are, until it changes.
    void saveAppliesTheCount_data() { addEngineRows(); }
    void saveAppliesTheCount()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtDescrizione", QStringLiteral("TRE RATE"));
        w.type("txtNrRate", QStringLiteral("3"));
        // No focus-out came before this, so three stored details show that the save sized the grid
        // before writing it.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM DettagliPagamenti")).toInt(), 3);
        QCOMPARE(w.scalar(QStringLiteral("SELECT NRATE FROM Pagamenti")).toInt(), 3);

        // Keeps the detail with the lowest RID, so the stored count of 3 now disagrees with the
        // single row left.
        session.exec(
            QStringLiteral("DELETE FROM DettagliPagamenti WHERE RID > (SELECT MIN(RID) FROM DettagliPagamenti)"));
        // The delete went past the window, so the record is read again before it is edited.
        QVERIFY(w.press(ButtonState::Aggiorna));
        QVERIFY(w.press(ButtonState::Modifica));
        // Leaves the box without typing: the count is still the 3 that was shown, so the grid is
        // not filled up to three rows.
        leave(w, "txtNrRate");
        QCOMPARE(gridRows(w), QStringList{"1|0|0,00"});
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM DettagliPagamenti")).toInt(), 1);
    }

    // Ticked in edit the flag sets the fixed count, keeps the first rows and locks the
    // count, also when the row shows again; cleared it empties count and grid; a new
    // record starts unlocked.
    void flagFixesTheCount_data() { addEngineRows(); }
    void flagFixesTheCount()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtDescrizione", QStringLiteral("FISSO"));
        typeCount(w, QStringLiteral("3"));
        // Marks row 1, which must outlive the cut from three rows to two.
        w.window()->flxRate->setTextMatrix(1, 1, QStringLiteral("30"));
        auto *flag = w.child<QCheckBox>("chkFisso");
        auto *count = w.child<QLineEdit>("txtNrRate");
        flag->click();
        QCOMPARE(count->text(), QStringLiteral("2"));
        QVERIFY(count->isReadOnly());
        QCOMPARE(gridRows(w), (QStringList{"1|30|0,00", "2|0|0,00"}));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT NRATE FROM Pagamenti")).toInt(), 2);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM DettagliPagamenti")).toInt(), 2);

        QVERIFY(w.press(ButtonState::Modifica));
        // The lock has to come back from the stored flag, since the save ended the edit in which
        // it was ticked.
        QVERIFY(count->isReadOnly());
        flag->click();
        QCOMPARE(count->text(), QString());
        QVERIFY(!count->isReadOnly());
        QCOMPARE(gridRows(w), QStringList{});
        // Cancelling brings back what the save stored: flag, count and both rows, including the 30
        // days.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(count->text(), QStringLiteral("2"));
        QCOMPARE(gridRows(w), (QStringList{"1|30|0,00", "2|0|0,00"}));
        // The cleared flag was given up with that edit, so editing again finds the count locked.
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(count->isReadOnly());
        QVERIFY(w.press(ButtonState::Annulla));
        // The record just left was locked; the new one must not inherit that.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(count->text(), QString());
        QVERIFY(!count->isReadOnly());
        QCOMPARE(gridRows(w), QStringList{});
    }
};

QTEST_MAIN(tst_GridRowCount)
#include "tst_gridrowcount.moc"
