/*
 * Builds form rows and declares their fields together: the widget is made first, because the
 * declaration in RecordFields takes its pointer. Text and lookup rows get their widgets from the
 * row helpers, while the check box is built here.
 */
#include "FieldRows.h"

#include "FormRows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

QList<QLineEdit *> addTextRows(QFormLayout *layout, RecordFields &fields, std::span<const TextRow> rows)
{
    QList<QLineEdit *> boxes;
    for (const TextRow &row : rows) {
        QLineEdit *box = addLineRow(layout, QString::fromUtf8(row.name), QString::fromUtf8(row.caption));
        const QString column = QString::fromUtf8(row.column);
        const QString label = row.label ? QString::fromUtf8(row.label) : column;
        RecordField &field =
            row.flags & TextRow::Upper ? fields.upperText(column, label, box) : fields.text(column, label, box);
        // Flags are bits, and flags given for a row replace the default Findable: Upper alone (2)
        // makes a field that is not findable, Upper | Findable (3) one that is.
        field.findable(row.flags & TextRow::Findable).mandatory(row.flags & TextRow::Mandatory);
        boxes << box;
    }
    return boxes;
}

QCheckBox *addFlagRow(QFormLayout *layout, RecordFields &fields, const QString &column, const QString &name,
                      const QString &caption, int trueValue)
{
    auto *box = new QCheckBox(caption, layout->parentWidget());
    box->setObjectName(name);
    layout->addRow(QString(), box);
    // The caption serves twice, as the box's text and as the field's label.
    fields.flag(column, caption, box, trueValue);
    return box;
}

LookupFieldRow addLookupFieldRow(QFormLayout *layout, RecordFields &fields, const LookupRowSpec &design,
                                 const QString &column, LookupField::Validator validator, LookupField::Search search)
{
    const LookupRow row = addLookupRow(layout, design, std::move(validator), std::move(search));
    return {row.field, &fields.lookup(column, design.caption, row.field)};
}
