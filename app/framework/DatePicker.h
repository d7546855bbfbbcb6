#pragma once
// A date picker with a check box: the widget carries the control's name
// ("dtpDataScedenza"), the box says whether the field holds a date at all, the edit
// shows the date in the control's format ("dd/MM/yyyy" or "dd/MM/yyyy HH:mm").
//
// Unticked, the field holds Null and the edit shows today greyed, so that ticking it
// offers today. A format without a time holds a QDate, one with a time a QDateTime to
// the minute. The date-picker wrapper (CDTPicker) binds edit().

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

class DatePicker : public QWidget {
    Q_OBJECT
public:
    DatePicker(const QString &name, const QString &displayFormat, QWidget *parent = nullptr);

    // Null while unticked.
    QVariant value() const;
    // Null, or a value that is not a date, unticks and shows today; a date, a
    // date-time or a date text (any form the runtime reads) ticks and shows it.
    void setValue(const QVariant &value);
    bool isChecked() const;

    // Locks the box and the edit together (the record window's view mode).
    void setReadOnly(bool locked);
    bool isReadOnly() const { return m_readOnly; }

    QCheckBox *checkBox() const { return m_check; }
    QDateTimeEdit *edit() const { return m_edit; }

signals:
    // Every change of value(), the user's and the code's.
    void valueChanged(const QVariant &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool holdsTime() const;
    QDateTime toMinute(const QDateTime &dateTime) const;
    void showInEdit(const QDateTime &dateTime);
    void showToday();
    void followCheck();
    void reportChange();

    QCheckBox *m_check = nullptr;
    QDateTimeEdit *m_edit = nullptr;
    QVariant m_reported;
    bool m_readOnly = false;
};
