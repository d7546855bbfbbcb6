/*
 * Fills a set of read-only labels in two ways, both driven by the form's signals. A row read by
 * the window supplies the values directly, while an entry on an owner runs a separate query on the
 * owner's own table. Both go through the same list of column and label pairs, so a label added
 * once is served by both. Clearing the fields empties the labels, and the query path also empties
 * them first, so a failed read leaves no values of an earlier owner.
 */
#include "RecordLabels.h"

#include "RecordFields.h"
#include "RecordFormBase.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <WindowRegistry.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

RecordLabels::RecordLabels(RecordFormBase &form, RecordFields &fields, Source source)
    : QObject(&form), m_form(form), m_fields(fields), m_source(std::move(source))
{
    connect(&form, &RecordFormBase::fieldsCleared, this, &RecordLabels::clear);
    // An owner of -1 also arrives here: showRecord then clears the labels and stops before the
    // query.
    connect(&form, &RecordFormBase::ownerEntered, this, [this](qint32 owner) {
        guarded(m_form.formName(), m_source.procedure,
                [&] { return showRecord(owner, callerLabel(m_form.formName(), m_source.procedure)); });
    });
    connect(&form, &RecordFormBase::rowShown, this, [this](const AdoRecordset &row) {
        for (const Shown &shown : m_labels)
            show(row->value(shown.column), shown.label);
    });
}

QLabel *RecordLabels::add(const QString &column, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // With alias C and column NUMERO this declares C.NUMERO, read back under the plain name NUMERO
    // when a row is shown.
    m_fields.value(m_source.alias + u'.' + column, column).readOnly();
    m_labels.push_back({column, label});
    return label;
}

QLabel *RecordLabels::addRow(QFormLayout *form, const QString &column, const QString &name, const QString &caption)
{
    QLabel *label = add(column, name, form->parentWidget());
    form->addRow(caption, label);
    return label;
}

QPushButton *RecordLabels::addZoom(const QString &name, QWidget *parent, const QString &windowType)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, windowType] {
        guarded(m_form.formName(), "cmdZoom_Click", [&] {
            // The shown ID is read at the click, not when the button is made, so the button
            // follows the window from record to record. With no record shown the click does
            // nothing.
            if (m_form.shownRID() <= 0)
                return true;
            OpenRequest request;
            request.rid = m_form.shownRID();
            return WindowRegistry::instance().open(windowType, WindowRegistry::New, request);
        });
    });
    return button;
}

void RecordLabels::show(const QVariant &value, QLabel *label) const
{
    if (label)
        label->setText(value.isNull() ? QString() : value.toString());
}

void RecordLabels::clear()
{
    // The label pointer turns null when its parent widget is destroyed, hence the test.
    for (const Shown &shown : m_labels)
        if (shown.label)
            shown.label->clear();
}

bool RecordLabels::showRecord(qint32 id, const QString &callerLabel)
{
    clear();
    if (id <= 0 || !mAdo || m_source.table.isEmpty())
        return false;
    QStringList columns;
    for (const Shown &shown : m_labels)
        columns << shown.column;
    const BoundSql kept = m_source.kept ? m_source.kept() : BoundSql{};
    // The ID goes first because its placeholder precedes those of the kept condition. That
    // condition is appended bare after AND, so one containing OR must bring its own parentheses.
    SqlValues values{id};
    values << kept.values;
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_source.table +
            QStringLiteral(" WHERE RID = ?") + (kept.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + kept.sql),
        values, callerLabel);
    if (!rs || rs->eof())
        return false;
    for (const Shown &shown : m_labels)
        show(rs->value(shown.column), shown.label);
    return true;
}
