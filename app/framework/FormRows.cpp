#include "FormRows.h"

#include "DatePicker.h"

#include <QFormLayout>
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
    layout->addRow(caption, edit);
    return edit;
}

DatePicker *addDateRow(QFormLayout *layout, const QString &name, const QString &caption, const QString &format)
{
    auto *date = new DatePicker(name, format, layout->parentWidget());
    layout->addRow(caption, date);
    return date;
}
