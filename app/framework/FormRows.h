#pragma once
// Rows of a record window's form laid in one call: a line box (with its length cap), a
// label that shows a value or a date picker with its caption, and a panel without
// margins holding a form of its own (shown or hidden as one, as the state panels of a
// page).

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class DatePicker;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

struct FormPanel {
    QWidget *widget = nullptr;
    QFormLayout *form = nullptr;
};

FormPanel addFormPanel(QWidget *parent, const QString &name);
QLineEdit *addLineRow(QFormLayout *layout, const QString &name, const QString &caption);
// cap: the most characters the box takes (kt::setCharacterCap).
QLineEdit *addLineRow(QFormLayout *layout, const QString &name, const QString &caption, int cap);
QLabel *addLabelRow(QFormLayout *layout, const QString &name, const QString &caption);
// format: the picker's display format ("dd/MM/yyyy", "dd/MM/yyyy HH:mm").
DatePicker *addDateRow(QFormLayout *layout, const QString &name, const QString &caption, const QString &format);

// A framed option group: one button per (objectName, caption), laid by rows of
// `columns` buttons in the order given.
struct OptionGroup {
    QGroupBox *box = nullptr;
    QList<QRadioButton *> buttons;
};
OptionGroup addOptionGroup(QWidget *parent, const QString &name, const QString &title,
                           std::initializer_list<std::pair<const char *, const char *>> options, int columns);
