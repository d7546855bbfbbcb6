#pragma once
// A count field of a record window that gives a child grid its number of rows (the
// instalments of a payment term). Leaving the count, and every save before its checks,
// applies a count changed since it was last applied: the first rows stay, new rows
// follow with their number in the first column and the new row's cells, or the last
// rows go; a count below one leaves no rows. The count of a row shown is applied as it
// stands (the rows are the stored ones); a blank record shows an empty count. A count
// below zero is missing.
//
// A flag may fix the count: ticked while the window edits, it sets the count and applies
// it; cleared, it empties the count and the grid; while it is on (a row shown with it
// too) the count is locked. An open cell of the grid's editor is written back first.
//
//   RecordField &count = fields().integer("NRATE", "Nr. Rate", txtNrRate, "#,##0").nullText("0");
//   m_rows = new GridRowCount(*this, count, flxRate, {"0", "0,00"}, cells);
//   m_rows->fixedBy(chkRimessaDiretta, 1);
//   QString missingFields() const override { return CodeTableForm::missingFields() + m_rows->missing(); }

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ChildGrid;
class GridCellEditor;
class QAbstractButton;
class QLineEdit;
class RecordField;
class RecordFormBase;

class GridRowCount : public QObject {
    Q_OBJECT
public:
    // The count is a declared field over a line box; newCells are a new row's cells after
    // its number.
    GridRowCount(RecordFormBase &form, RecordField &count, ChildGrid *grid, QStringList newCells,
                 GridCellEditor *cells = nullptr);

    void fixedBy(QAbstractButton *flag, int count);
    // Applies the count when it changed since it was last applied.
    void apply();
    // " - Campo [<label>] Obbligatorio.\n" while the count is below zero.
    QString missing() const;

private:
    void flagClicked(bool checked);
    void followFlag();

    RecordFormBase &m_form;
    RecordField &m_field;
    QPointer<QLineEdit> m_count;
    QPointer<ChildGrid> m_grid;
    QPointer<GridCellEditor> m_cells;
    QPointer<QAbstractButton> m_flag;
    QStringList m_newCells;
    int m_fixed = 0;
    // The count the grid was last sized by.
    QString m_applied;
};
