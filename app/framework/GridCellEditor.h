#pragma once
// The in-cell editing of a ChildGrid: a text box or a combo box of the window, laid
// over the current cell of the columns it serves while the record is edited.
//
// A click on a cell or a character typed on the grid opens the cell's editor with
// the cell's text (a typed character then reaches the editor, so typing starts the
// edit). The editor's value goes back to the cell it was opened on, even after the
// grid's current cell moved, when the editor loses the focus, when the grid scrolls
// or when another cell opens; a right click on the grid drops it unwritten.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ChildGrid;
class QWidget;

class GridCellEditor : public QObject {
    Q_OBJECT
public:
    explicit GridCellEditor(ChildGrid *grid, QObject *parent = nullptr);

    // The editor (a QLineEdit or a QComboBox) of these columns; it moves onto the grid
    // and stays hidden until a cell opens it.
    void addEditor(QWidget *editor, const QList<int> &columns);
    // Whether cells may be edited now (the record is edited); by default always.
    void setCanEdit(std::function<bool()> canEdit);
    // Whether this cell opens its editor (a row not yet filled may refuse).
    void setCellCheck(std::function<bool(int row, int col)> check);
    // The text the cell gets from the editor's text; by default the text itself.
    void setFormatter(std::function<QString(int col, const QString &text)> format);
    // Characters typed on the grid that open nothing and are not passed on.
    void setIgnoredKeys(const QString &characters) { m_ignored = characters; }

    // Opens the editor of the grid's current cell; false when there is none.
    bool open();
    bool isOpen() const { return m_open; }
    QWidget *editor() const { return m_open ? m_editor.data() : nullptr; }
    int editRow() const { return m_row; }
    int editCol() const { return m_col; }
    // The editor's value into the cell it was opened on; the editor is hidden.
    void writeBack();
    // The editor hidden, nothing written; the grid takes the focus.
    void discard();

signals:
    // The editor is about to show on the cell, already holding the cell's text: the
    // window sets what is its own (input type, the row's number).
    void opening(QWidget *editor, int row, int col);
    // The cell got the editor's value: the window writes the cells that go with it.
    void written(QWidget *editor, int row, int col);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid, null once it is gone or being destroyed; the open editor while it is
    // still a line edit or a combo box.
    ChildGrid *grid() const;
    QWidget *wholeEditor() const;
    QWidget *editorOf(int col) const;
    void takeCellText(ChildGrid *grid, int row, int col);
    void place(ChildGrid *grid, int row, int col);
    QString editorText() const;
    bool typedOnGrid(QEvent *event);
    bool editorLeft(ChildGrid *grid, QEvent *event);
    void hideEditor(ChildGrid *grid, QWidget *editor);

    QPointer<QObject> m_grid;
    QList<QPair<QPointer<QWidget>, QList<int>>> m_editors;
    QPointer<QWidget> m_editor;
    std::function<bool()> m_canEdit;
    std::function<bool(int, int)> m_cellCheck;
    std::function<QString(int, const QString &)> m_format;
    QString m_ignored;
    bool m_open = false;
    int m_opened = 0; // counts the openings, so that a late write-back finds its own
    int m_row = 0;
    int m_col = 0;
};
