/*
 * Ties the in-cell editor to a record form. The constructor copies the table's plain value columns
 * and hooks the editor to the form's edit state, Check save stage and signals. Typed text then
 * goes through cellText, which turns it into the column's value and that value back into cell
 * text.
 */
#include "ChildCellEditor.h"

#include "ChildTable.h"
#include "RecordFormBase.h"

ChildCellEditor::ChildCellEditor(RecordFormBase &form, const ChildTable &table, ChildGrid *grid)
    : GridCellEditor(grid, &form)
{
    for (const ChildColumn &column : table.columns())
        if (column.role() == ChildColumn::Role::Value && column.gridColumn() >= 0 && !column.isExact())
            m_columns.push_back(column);
    setCanEdit([&form] { return form.isEditing(); });
    setFormatter([this](int col, const QString &typed) { return cellText(col, typed); });
    form.addSaveStep(RecordFormBase::SaveStage::Check, [this](qint32) {
        writeBack();
        return true;
    });
    connect(&form, &RecordFormBase::fieldsCleared, this, &GridCellEditor::discard);
    connect(&form, &RecordFormBase::editingChanged, this, [this](bool editing) {
        if (!editing)
            discard();
    });
}

QString ChildCellEditor::cellText(int col, const QString &typed) const
{
    for (const ChildColumn &column : m_columns) {
        if (column.gridColumn() != col)
            continue;
        // The column picks its own cell out of a row, so a row just long enough is made.
        QStringList cells(col + 1);
        cells[col] = typed;
        return column.cellText(column.value(cells, 0));
    }
    return typed;
}
