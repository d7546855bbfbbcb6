/*
 * Joins a check box and a date-time edit into one nullable date field. The value is not stored but
 * worked out from the two controls, and a change in either, by the user or by setValue, ends in
 * reportChange. That method compares the value with the last one reported and emits only on a
 * difference, so the controls may signal several times for one change.
 */
#include "DatePicker.h"

#include <VbDates.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>

DatePicker::DatePicker(const QString &name, const QString &displayFormat, QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new QDateTimeEdit(this))
{
    setObjectName(name);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    m_edit->setDisplayFormat(displayFormat);
    m_edit->setCalendarPopup(true);
    setFocusPolicy(Qt::StrongFocus);
    m_check->installEventFilter(this);
    showToday();
    followCheck();
    // m_reported starts as Null like the unticked box, so the first tick counts as a change.
    connect(m_check, &QCheckBox::toggled, this, [this] {
        followCheck();
        reportChange();
    });
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::reportChange);
}

bool DatePicker::holdsTime() const
{
    return m_edit->displayedSections() & QDateTimeEdit::TimeSections_Mask;
}

// Drops seconds and milliseconds, so 10:42:37 becomes 10:42:00 and values within one minute
// compare equal.
QDateTime DatePicker::toMinute(const QDateTime &dateTime) const
{
    const QTime time = dateTime.time();
    return QDateTime(dateTime.date(), QTime(time.hour(), time.minute()));
}

QVariant DatePicker::value() const
{
    if (!m_check->isChecked())
        return {};
    if (holdsTime())
        return toMinute(m_edit->dateTime());
    return m_edit->date();
}

void DatePicker::setValue(const QVariant &value)
{
    if (value.isNull() || !zelmor::vb::IsDate(value)) {
        // Unticked first, so that Null is reported once and the move of the edit to today then
        // changes nothing.
        m_check->setChecked(false);
        showToday();
    } else {
        const QDateTime dateTime = zelmor::vb::CDate(value);
        // The date goes in before the tick. In the other order, ticking an empty field would first
        // report the date left in the edit.
        showInEdit(holdsTime() ? toMinute(dateTime) : QDateTime(dateTime.date(), QTime(0, 0)));
        m_check->setChecked(true);
    }
    reportChange();
}

bool DatePicker::isChecked() const
{
    return m_check->isChecked();
}

void DatePicker::setReadOnly(bool locked)
{
    m_readOnly = locked;
    m_edit->setReadOnly(locked);
    // The event filter stops clicks and keys; this also keeps Tab from resting on a locked box.
    m_check->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

// A locked box takes no click and no key.
bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_check || !m_readOnly)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    // Other events, such as painting, still reach the locked box.
    default:
        return false;
    }
}

void DatePicker::showToday()
{
    const QDateTime now = QDateTime::currentDateTime();
    showInEdit(holdsTime() ? toMinute(now) : QDateTime(now.date(), QTime(0, 0)));
}

// The edit lays its text out again at every set: a value it shows already is left.
void DatePicker::showInEdit(const QDateTime &dateTime)
{
    if (m_edit->dateTime() != dateTime)
        m_edit->setDateTime(dateTime);
}

// Unticked, the edit only shows today; the focus then rests on the box.
void DatePicker::followCheck()
{
    const bool checked = m_check->isChecked();
    m_edit->setEnabled(checked);
    // Focus given to the picker lands on the proxy, which must be an enabled widget to accept it.
    setFocusProxy(checked ? static_cast<QWidget *>(m_edit) : m_check);
}

void DatePicker::reportChange()
{
    const QVariant now = value();
    // Null is compared separately, so going between Null and a date counts whatever the QVariant
    // comparison makes of the two.
    if (now == m_reported && now.isNull() == m_reported.isNull())
        return;
    // Stored before the signal, so a slot that calls setValue is compared with the new value.
    m_reported = now;
    emit valueChanged(now);
}
