// The date picker with its check box: values by format, Null while unticked with
// today on show, the change signal, the view lock, the wrapper on its edit, and a
// date-time and a Null through both engines.

#include <CController.h>
#include <CDTPicker.h>
#include <DatePicker.h>
#include <Recordset.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace zelmor;

namespace {

// Drives a date edit paired with a check box through values, clicks and keys, and reads back
// value, tick, shown text and signals. The tick decides between a value and Null; the format
// decides whether the value is a date or a date-time. Tests that send key presses use the Window
// fixture and wait until it is active, while the others build a bare picker. The last test takes a
// date-time and a Null through the database on each engine.
const QString kDateTime = QStringLiteral("dd/MM/yyyy HH:mm");
const QString kDate = QStringLiteral("dd/MM/yyyy");

// A small window: a text box, the picker, a text box, in that tab order.
struct Window {
    // Must stay the first member: the widgets below take its address as their parent while the
    // struct is being built, and the window deletes them when it goes.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    DatePicker *picker = new DatePicker(QStringLiteral("dtpDataScedenza"), kDateTime, &window);
    QLineEdit *after = new QLineEdit(&window);
    Window()
    {
        window.setObjectName(QStringLiteral("frmProva"));
        before->setObjectName(QStringLiteral("txtPrima"));
        after->setObjectName(QStringLiteral("txtDopo"));
        auto *layout = new QVBoxLayout(&window);
        // The list type is spelled out because the three pointers have different types and none
        // could be deduced. The tab order comes from the order in which the members are created,
        // not from this layout.
        for (QWidget *w : std::initializer_list<QWidget *>{before, picker, after})
            layout->addWidget(w);
    }
    // Returns false if the window does not become active in time; focus and key presses cannot be
    // relied on before that.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class tst_DatePicker : public QObject {
    Q_OBJECT
private slots:
    void valuesByFormat_data();
    void valuesByFormat();
    void untickedIsNullAndShowsToday();
    void changesAreSignalled();
    void viewLockHoldsBoth();
    void wrapperBindsTheEdit();
    // Only this test uses the database, so only this one is repeated per engine.
    void storedAndReadBack_data() { test::addEngineRows(); }
    void storedAndReadBack();
};

void tst_DatePicker::valuesByFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("shown");
    // The 45 seconds are there to be lost: the format stops at minutes, so 08:30:45 must come back
    // as 08:30:00.
    const QDateTime moment(QDate(2031, 1, 15), QTime(8, 30, 45));
    const QDateTime minute(QDate(2031, 1, 15), QTime(8, 30));
    const QString at830 = QStringLiteral("15/01/2031 08:30");
    QTest::newRow("date-time to the minute") << kDateTime << QVariant(moment) << QVariant(minute) << at830;
    // A plain date in a date-time picker becomes midnight of that day.
    QTest::newRow("date-time from a date") << kDateTime << QVariant(QDate(2031, 1, 15))
                                           << QVariant(QDateTime(QDate(2031, 1, 15), QTime(0, 0)))
                                           << QStringLiteral("15/01/2031 00:00");
    // Text is accepted both in the stored year-first form and, in the next row, in the form the
    // picker itself shows.
    QTest::newRow("date-time from the stored text") << kDateTime << QVariant(QStringLiteral("2031-01-15 08:30:00"))
                                                    << QVariant(minute) << at830;
    QTest::newRow("date-time from a typed text") << kDateTime << QVariant(at830) << QVariant(minute) << at830;
    QTest::newRow("date drops the time") << kDate << QVariant(moment) << QVariant(QDate(2031, 1, 15))
                                         << QStringLiteral("15/01/2031");
    QTest::newRow("date from a text") << kDate << QVariant(QStringLiteral("15/01/2031")) << QVariant(QDate(2031, 1, 15))
                                      << QStringLiteral("15/01/2031");
    // Text that cannot be read gives Null and unticks the box, but the edit still shows today, not
    // the bad text.
    QTest::newRow("not a date") << kDate << QVariant(QStringLiteral("abc")) << QVariant()
                                << QDate::currentDate().toString(kDate);
}

void tst_DatePicker::valuesByFormat()
{
    QFETCH(QString, format);
    QFETCH(QVariant, given);
    QFETCH(QVariant, expected);
    QFETCH(QString, shown);
    DatePicker picker(QStringLiteral("dtpProva"), format);
    picker.setValue(given);
    QCOMPARE(picker.value(), expected);
    QCOMPARE(picker.value().isNull(), expected.isNull());
    QCOMPARE(picker.isChecked(), !expected.isNull());
    QCOMPARE(picker.edit()->text(), shown);
}

// Follows the picker from its initial Null to a date, back to Null, and then to a value by
// ticking. While unticked the edit is disabled, and the date it shows does not count as the value.
void tst_DatePicker::untickedIsNullAndShowsToday()
{
    DatePicker picker(QStringLiteral("dtpDataFineFaseOp"), kDate);
    QCOMPARE(picker.objectName(), QStringLiteral("dtpDataFineFaseOp"));
    QVERIFY(picker.value().isNull());
    QCOMPARE(picker.edit()->date(), QDate::currentDate());
    QVERIFY(!picker.edit()->isEnabled());

    picker.setValue(QDate(2031, 1, 15));
    QVERIFY(picker.edit()->isEnabled());
    // Going back to Null must also replace 15/01/2031 in the edit with today, or a later tick
    // would bring the old date back.
    picker.setValue(QVariant());
    QVERIFY(picker.value().isNull());
    QVERIFY(!picker.isChecked());
    QCOMPARE(picker.edit()->date(), QDate::currentDate());

    picker.checkBox()->click(); // ticking offers today
    QCOMPARE(picker.value(), QVariant(QDate::currentDate()));
    QVERIFY(picker.edit()->isEnabled());
}

void tst_DatePicker::changesAreSignalled()
{
    Window w;
    QVERIFY(w.showActive());
    QSignalSpy changes(w.picker, &DatePicker::valueChanged);
    const QDateTime start(QDate(2031, 1, 15), QTime(8, 30));
    w.picker->setValue(start);
    // Setting the value it already has is no change, so the two calls give one signal.
    w.picker->setValue(start);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.last().first(), QVariant(start));

    w.picker->edit()->setFocus();
    // The Up key steps the selected section only, so with the day selected the 15th becomes the
    // 16th and 08:30 stays.
    w.picker->edit()->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(w.picker->edit(), Qt::Key_Up);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(w.picker->value(), QVariant(start.addDays(1)));

    // Unticking is a change to Null and is signalled with a null value.
    w.picker->checkBox()->click();
    QCOMPARE(changes.count(), 3);
    QVERIFY(changes.last().first().isNull());
    w.picker->setValue(QVariant()); // already Null
    QCOMPARE(changes.count(), 3);
}

void tst_DatePicker::viewLockHoldsBoth()
{
    Window w;
    QVERIFY(w.showActive());
    const QDate day(2031, 1, 15);
    w.picker->setValue(day);
    w.picker->setReadOnly(true);
    QVERIFY(w.picker->isReadOnly());
    QVERIFY(w.picker->edit()->isReadOnly());
    // A real mouse event is sent instead of calling click(), so the lock is tested against what a
    // user does.
    QTest::mouseClick(w.picker->checkBox(), Qt::LeftButton);
    QVERIFY(w.picker->isChecked());
    w.picker->edit()->setFocus();
    w.picker->edit()->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(w.picker->edit(), Qt::Key_Up);
    // The Up key would have made it the 16th. The picker has a date-time format, so only the date
    // part is compared.
    QCOMPARE(w.picker->value().toDateTime().date(), day);

    w.picker->setReadOnly(false);
    // The same click now unticks the box, which shows that the lock, not a missed click, held it
    // before.
    QTest::mouseClick(w.picker->checkBox(), Qt::LeftButton);
    QVERIFY(!w.picker->isChecked());
}

void tst_DatePicker::wrapperBindsTheEdit()
{
    Window w;
    // Declared after the window, so the wrapper is destroyed while the edit it is bound to still
    // exists.
    CDTPicker wrapper;
    auto relay = std::make_shared<CController>();
    wrapper.setCtrlRef(relay);
    wrapper.setDTPickerRef(w.picker->edit());
    QSignalSpy edits(relay.get(), &CController::evtEditState);
    QVERIFY(w.showActive());
    w.picker->setValue(QDateTime(QDate(2031, 1, 15), QTime(8, 30)));
    // One setValue on the picker reaches the controller through the wrapped edit as exactly one
    // signal.
    QCOMPARE(edits.count(), 1);
    // Focus given to the picker is passed on to its edit. This needs the value set above, because
    // an unticked picker's edit is disabled and cannot take the focus. Return then moves on to the
    // next text box.
    w.picker->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.picker->edit());
    QTest::keyClick(w.picker->edit(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.after);
}

void tst_DatePicker::storedAndReadBack()
{
    ZELMOR_TEST_DATABASE(db);
    // applySchema returns an error text, so an empty string means the tables are there.
    QCOMPARE(test::applySchema(db), QString());
    DatePicker deadline(QStringLiteral("dtpDataScedenza"), kDateTime);
    DatePicker inspection(QStringLiteral("dtpDataSopralluogo"), kDate);
    const QDateTime typed(QDate(2031, 1, 15), QTime(8, 30));
    // The deadline is given as typed text, while the inspection date is never set, so its value is
    // bound as Null in the insert.
    deadline.setValue(QStringLiteral("15/01/2031 08:30"));
    db.connection().execute(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, DataScadenza, DataSopralluogo) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {1, 1, QStringLiteral("Scuola"), deadline.value(), inspection.value()});

    // The IS NULL condition makes the database confirm the Null: had today's date or an empty text
    // been stored, no row would come back.
    const auto rs = ado::Recordset::open(
        QStringLiteral("SELECT DataScadenza, DataSopralluogo FROM Gare WHERE RID = ? AND DataSopralluogo IS NULL"),
        db.connection(), {1});
    QVERIFY(!rs->eof());
    DatePicker shownDeadline(QStringLiteral("dtpDataScedenza"), kDateTime);
    DatePicker shownInspection(QStringLiteral("dtpDataSopralluogo"), kDate);
    // A real date is set first, so the Null read from the record has something to clear.
    shownInspection.setValue(QDate(2020, 5, 5));
    shownDeadline.setValue(rs->value(QStringLiteral("DataScadenza")));
    shownInspection.setValue(rs->value(QStringLiteral("DataSopralluogo")));
    QCOMPARE(shownDeadline.value(), QVariant(typed));
    QCOMPARE(shownDeadline.edit()->text(), QStringLiteral("15/01/2031 08:30"));
    QVERIFY(shownInspection.value().isNull());
    QCOMPARE(shownInspection.edit()->date(), QDate::currentDate());
}

QTEST_MAIN(tst_DatePicker)
#include "tst_datepicker.moc"
