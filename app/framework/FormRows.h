#pragma once
// Rows of a record window's form laid in one call: a line box or a date picker with its
// caption, and a panel without margins holding a form of its own (shown or hidden as
// one, as the state panels of a page).

#include <QString>

class DatePicker;
class QFormLayout;
class QLineEdit;
class QWidget;

struct FormPanel {
    QWidget *widget = nullptr;
    QFormLayout *form = nullptr;
};

FormPanel addFormPanel(QWidget *parent, const QString &name);
QLineEdit *addLineRow(QFormLayout *layout, const QString &name, const QString &caption);
// format: the picker's display format ("dd/MM/yyyy", "dd/MM/yyyy HH:mm").
DatePicker *addDateRow(QFormLayout *layout, const QString &name, const QString &caption, const QString &format);
