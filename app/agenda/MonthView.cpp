/*
 * Shows a row of month calendars that act as one control. Clicks go through setValue, which
 * selects the day in each month and lets showPages line up the pages; turning the first month's
 * page goes straight to showPages. When the first visible day has changed, boldDaysRequested is
 * emitted and the owner is expected to answer with clearBold and setBold. The list holds at least
 * one month after construction, and several methods rely on that when they take the first.
 */
#include "MonthView.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTextCharFormat>

MonthView::MonthView(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Together with the ignored width policy this lets the view become narrower than its months.
    // Otherwise their width would hold the pane open and fewer columns could not be chosen.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addMonth();
}

QCalendarWidget *MonthView::addMonth()
{
    auto *month = new QCalendarWidget(this);
    month->setObjectName(objectName() + QLatin1Char('_') + QString::number(m_months.size()));
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month->setFirstDayOfWeek(Qt::Monday);
    month->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Read before the month joins the list. The first month alone gets the navigation bar and
    // drives the paging; the others follow it.
    const bool first = m_months.isEmpty();
    month->setNavigationBarVisible(first);
    connect(month, &QCalendarWidget::clicked, this, [this](const QDate &date) {
        // The value is set before the signal goes out, so a receiver that asks value() gets the
        // clicked day.
        setValue(date);
        emit dateClicked(date);
    });
    if (first)
        connect(month, &QCalendarWidget::currentPageChanged, this, [this](int year, int monthNumber) {
            // The first month has already turned: the range shown before is unknown.
            if (!m_paging)
                showPages(year, monthNumber, QDate());
        });
    m_months << month;
    m_layout->addWidget(month);
    return month;
}

void MonthView::setValue(const QDate &date)
{
    // Must be read before the dates change, or showPages could not tell that the range moved.
    const QDate shownBefore = firstVisibleDay();
    m_value = date;
    for (QCalendarWidget *month : std::as_const(m_months)) {
        // Keeps whatever selecting the date emits from reaching the handlers; the pages are set
        // once, below.
        const QSignalBlocker quiet(month);
        month->setSelectedDate(date);
    }
    showPages(date.year(), date.month(), shownBefore);
}

void MonthView::showPages(int year, int monthNumber, const QDate &shownBefore)
{
    // Turning the first month makes it emit currentPageChanged. Without this flag its handler
    // would call showPages again and ask for bold days a second time.
    m_paging = true;
    QDate page(year, monthNumber, 1);
    for (QCalendarWidget *month : std::as_const(m_months)) {
        month->setCurrentPage(page.year(), page.month());
        page = page.addMonths(1);
    }
    m_paging = false;
    if (firstVisibleDay() != shownBefore)
        emit boldDaysRequested();
}

void MonthView::setMonthColumns(int columns)
{
    columns = qMax(columns, 1);
    if (columns == monthColumns())
        return;
    // Deleting a month also takes it out of the layout. The minimum of 1 set above keeps the first
    // month alive.
    while (monthColumns() > columns)
        delete m_months.takeLast();
    while (monthColumns() < columns) {
        QCalendarWidget *month = addMonth();
        const QCalendarWidget *before = m_months.at(m_months.size() - 2);
        // Counting from the 1st avoids short months: a day such as the 31st would be shifted when
        // a month is added.
        const QDate page = QDate(before->yearShown(), before->monthShown(), 1).addMonths(1);
        month->setCurrentPage(page.year(), page.month());
        month->setSelectedDate(m_value);
    }
    emit boldDaysRequested();
}

int MonthView::monthWidth() const
{
    return m_months.first()->sizeHint().width();
}

// The first row holds the week of the first of the month, or the week before when the
// month begins on the first day of the week.
QDate MonthView::firstVisibleDay() const
{
    const QCalendarWidget *first = m_months.first();
    const QDate firstOfMonth(first->yearShown(), first->monthShown(), 1);
    // With Monday first, a month that begins on a Wednesday gives (3 - 1 + 7) % 7 = 2 days back.
    // One that begins on a Monday gives 0, which becomes 7.
    int back = (firstOfMonth.dayOfWeek() - int(first->firstDayOfWeek()) + 7) % 7;
    if (back == 0)
        back = 7;
    return firstOfMonth.addDays(-back);
}

void MonthView::clearBold()
{
    // A null date makes QCalendarWidget drop the formats of all dates.
    for (QCalendarWidget *month : std::as_const(m_months))
        month->setDateTextFormat(QDate(), QTextCharFormat());
}

void MonthView::setBold(const QDate &date)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Neighbouring months can show the same day, so it is made bold in each of them.
    for (QCalendarWidget *month : std::as_const(m_months))
        month->setDateTextFormat(date, bold);
}

bool MonthView::isBold(const QDate &date) const
{
    // The first month can answer for the rest, as setBold and clearBold treat them alike.
    return m_months.first()->dateTextFormat(date).fontWeight() == QFont::Bold;
}
