/*
 * Creates the widgets of a form row, names them and adds them to the layout, then hands them back
 * for the caller to wire. The widgets are children of the layout's widget or of the given parent,
 * which destroys them.
 */
#include "FormRows.h"

#include "DatePicker.h"

#include <CharacterCap.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>

FormPanel addFormPanel(QWidget *parent, const QString &name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    auto *form = new QFormLayout(w);
    form->setContentsMargins(0, 0, 0, 0);
    return {w, form};
}

QLineEdit *addLineRow(QFormLayout *layout, const QString &name, const QString &caption)
{
    auto *edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(name);
    // With a string caption QFormLayout makes the label itself and sets the box as its buddy, so
    // an & in the caption gives a shortcut.
    layout->addRow(caption, edit);
    return edit;
}

QLineEdit *addLineRow(QFormLayout *layout, const QString &name, const QString &caption, int cap)
{
    QLineEdit *edit = addLineRow(layout, name, caption);
    kt::setCharacterCap(edit, cap);
    return edit;
}

QLabel *addLabelRow(QFormLayout *layout, const QString &name, const QString &caption)
{
    auto *label = new QLabel(layout->parentWidget());
    label->setObjectName(name);
    layout->addRow(caption, label);
    return label;
}

DatePicker *addDateRow(QFormLayout *layout, const QString &name, const QString &caption, const QString &format)
{
    auto *date = new DatePicker(name, format, layout->parentWidget());
    layout->addRow(caption, date);
    return date;
}

OptionGroup addOptionGroup(QWidget *parent, const QString &name, const QString &title,
                           std::initializer_list<std::pair<const char *, const char *>> options, int columns)
{
    OptionGroup group{new QGroupBox(title, parent), {}};
    group.box->setObjectName(name);
    auto *grid = new QGridLayout(group.box);
    for (const auto &[objectName, caption] : options) {
        const int n = int(group.buttons.size());
        // Radio buttons with the same parent exclude each other, so the group box as parent is
        // what makes these one choice.
        auto *b = new QRadioButton(QString::fromUtf8(caption), group.box);
        b->setObjectName(QLatin1String(objectName));
        // Filled row by row: with 3 columns the fifth button (n = 4) lands in row 1, column 1.
        // columns must be at least 1, since it divides.
        grid->addWidget(b, n / columns, n % columns);
        group.buttons << b;
    }
    return group;
}
