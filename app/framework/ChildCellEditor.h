#pragma once
// The in-cell editor of a child table's grid in a record window's life: cells open
// only while the window edits; a cell still open is written back before a save checks
// the record, so its value is saved; it is dropped unwritten when the fields clear
// (another row, a new record, a cancel) and when the window leaves edit. A cell gets the
// typed text in the form the child table shows the value it would write: under
// integer("NGIORNI", 1, "###,##0").nullText("0") "1234" becomes "1.234" and "abc" "0".
// Cells of no declared value column (computed, ID, lookup and exact ones too) take the
// text as typed. Declare the table's columns before the editor.
//
//   ChildTable &rate = addChild({"DettagliPagamenti", "FK_PAGAMENTO"}).bind(flxRate);
//   ...
//   auto *cells = new ChildCellEditor(*this, rate, flxRate);
//   cells->addEditor(txtGrid, {kDays, kPercent});

#include "ChildColumn.h"
#include "GridCellEditor.h"

#include <vector>

class ChildTable;
class RecordFormBase;

class ChildCellEditor : public GridCellEditor {
    Q_OBJECT
public:
    ChildCellEditor(RecordFormBase &form, const ChildTable &table, ChildGrid *grid);

    // The cell's text of the typed text in the grid column.
    QString cellText(int col, const QString &typed) const;

private:
    // The declared value columns, kept whole: the window's table goes before its widgets.
    std::vector<ChildColumn> m_columns;
};
