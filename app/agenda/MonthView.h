#pragma once
// The agenda's month view: a row of month calendars (QCalendarWidget, six weeks of
// seven days each), the first showing the chosen day's month and each next one the
// month after. Its days can be bold. It asks for bold days whenever it shows another
// range of days.

#include <QDate>
#include <QList>
#include <QWidget>

class QCalendarWidget;
class QHBoxLayout;

class MonthView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDaysPerColumn = 42;

    explicit MonthView(const QString &name, QWidget *parent = nullptr);

    QDate value() const { return m_value; }
    void setValue(const QDate &date);
    int monthColumns() const { return int(m_months.size()); }
    // At least one column.
    void setMonthColumns(int columns);
    // The width of one month column as designed, in pixels.
    int monthWidth() const;
    // The first day the first column shows.
    QDate firstVisibleDay() const;
    void clearBold();
    void setBold(const QDate &date);
    bool isBold(const QDate &date) const;
    QCalendarWidget *month(int column) const { return m_months.value(column); }

signals:
    void dateClicked(const QDate &date);
    void boldDaysRequested();

private:
    QCalendarWidget *addMonth();
    // Turns the months to consecutive pages from that one; asks for bold days when the
    // first visible day is no longer shownBefore.
    void showPages(int year, int month, const QDate &shownBefore);

    QList<QCalendarWidget *> m_months;
    QHBoxLayout *m_layout = nullptr;
    QDate m_value;
    bool m_paging = false;
};
