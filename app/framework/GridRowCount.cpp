/*
 * Keeps a grid's rows in step with a typed count by comparing the count's text with m_applied, the
 * text last applied. Form events feed it: leaving the box and saving call apply(), while showing
 * or clearing a record only resets m_applied and the lock.
 */
#include "GridRowCount.h"

#include "ChildGrid.h"
#include "GridCellEditor.h"
#include "RecordFormBase.h"

#include <VbNumbers.h>

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>

GridRowCount::GridRowCount(RecordFormBase &form, RecordField &count, ChildGrid *grid, QStringList newCells,
                           GridCellEditor *cells)
    : QObject(&form), m_form(form), m_field(count), m_count(qobject_cast<QLineEdit *>(count.widget())), m_grid(grid),
      m_cells(cells), m_newCells(std::move(newCells))
{
    if (m_count)
        form.addLeaveCheck(
            m_count,
            [this] {
                apply();
                return true;
            },
            true);
    form.addSaveStep(RecordFormBase::SaveStage::Check, [this](qint32) {
        apply();
        return true;
    });
    connect(&form, &RecordFormBase::fieldsCleared, this, [this] {
        if (m_count)
            m_count->clear();
        m_applied.clear();
        followFlag();
    });
    connect(&form, &RecordFormBase::rowShown, this, [this] {
        // The shown count is taken as already applied, so leaving the box unchanged does not
        // resize the stored rows.
        m_applied = m_count ? m_count->text() : QString();
        followFlag();
    });
    connect(&form, &RecordFormBase::editingChanged, this, &GridRowCount::followFlag);
}

void GridRowCount::fixedBy(QAbstractButton *flag, int count)
{
    m_flag = flag;
    m_fixed = count;
    // clicked comes from the user's click and not from setChecked(), so a flag set while a row is
    // shown leaves the rows alone; followFlag() then only sets the lock.
    connect(flag, &QAbstractButton::clicked, this, &GridRowCount::flagClicked);
}

void GridRowCount::apply()
{
    if (!m_count || !m_grid)
        return;
    const QString typed = m_count->text();
    if (typed == m_applied)
        return;
    m_applied = typed;
    const double n = zelmor::vb::Val(typed.trimmed());
    const int count = n >= 1 ? int(n) : 0;
    // Row 0 is the header, hence the 1. With 4 data rows, a count of 6 keeps 4 and adds numbers 5
    // and 6; a count of 2 keeps 2 and the loop adds nothing.
    const int kept = std::min(count, m_grid->rows() - 1);
    m_grid->setRows(kept + 1);
    const QString cells = m_newCells.isEmpty() ? QString() : u'\t' + m_newCells.join(u'\t');
    for (int number = kept + 1; number <= count; ++number)
        m_grid->addItem(QString::number(number) + cells);
}

QString GridRowCount::missing() const
{
    // Val reads an empty text as 0, so an empty count is not reported.
    if (!m_count || zelmor::vb::Val(m_count->text().trimmed()) >= 0)
        return {};
    return QStringLiteral(" - Campo [") + m_field.label() + QStringLiteral("] Obbligatorio.\n");
}

void GridRowCount::flagClicked(bool checked)
{
    if (!m_form.isEditing() || !m_count || !m_grid)
        return;
    // An open cell is written back before the rows change, while its row still exists.
    if (m_cells && m_cells->isOpen())
        m_cells->writeBack();
    if (checked) {
        m_count->setText(QString::number(m_fixed));
        apply();
    } else {
        m_count->clear();
        m_applied.clear();
        m_grid->setRows(1);
    }
    m_field.setLocked(checked);
}

void GridRowCount::followFlag()
{
    if (m_flag)
        m_field.setLocked(m_flag->isChecked());
}
