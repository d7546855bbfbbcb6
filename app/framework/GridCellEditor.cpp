#include "GridCellEditor.h"

#include "ChildGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

GridCellEditor::GridCellEditor(ChildGrid *grid, QObject *parent) : QObject(parent), m_grid(grid)
{
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    connect(grid, &ChildGrid::cellClicked, this, [this] {
        if (!m_canEdit || m_canEdit())
            open();
    });
    for (QScrollBar *bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_open)
                writeBack();
        });
}

// A widget being destroyed is no longer of its own class (qobject_cast answers from
// what is left of it): a grid or an editor on its way out is never asked anything.
ChildGrid *GridCellEditor::grid() const
{
    return qobject_cast<ChildGrid *>(m_grid.data());
}

QWidget *GridCellEditor::wholeEditor() const
{
    QWidget *editor = m_editor;
    return qobject_cast<QLineEdit *>(editor) || qobject_cast<QComboBox *>(editor) ? editor : nullptr;
}

void GridCellEditor::addEditor(QWidget *editor, const QList<int> &columns)
{
    ChildGrid *grid = this->grid();
    if (!grid)
        return;
    editor->setParent(grid->viewport());
    editor->hide();
    editor->installEventFilter(this);
    m_editors.append({editor, columns});
}

void GridCellEditor::setCanEdit(std::function<bool()> canEdit)
{
    m_canEdit = std::move(canEdit);
}

void GridCellEditor::setCellCheck(std::function<bool(int, int)> check)
{
    m_cellCheck = std::move(check);
}

void GridCellEditor::setFormatter(std::function<QString(int, const QString &)> format)
{
    m_format = std::move(format);
}

QWidget *GridCellEditor::editorOf(int col) const
{
    for (const auto &[editor, columns] : m_editors)
        if (editor && columns.contains(col))
            return editor;
    return nullptr;
}

bool GridCellEditor::open()
{
    if (m_open)
        writeBack();
    ChildGrid *grid = this->grid();
    if (!grid)
        return false;
    const int row = grid->row();
    const int col = grid->col();
    QWidget *editor = row >= 1 ? editorOf(col) : nullptr;
    if (!editor || (m_cellCheck && !m_cellCheck(row, col)))
        return false;
    // Brought into view first: the scrolling would write back an open editor.
    grid->scrollTo(grid->model()->index(row - 1, col));
    m_editor = editor;
    ++m_opened;
    m_row = row;
    m_col = col;
    takeCellText(grid, row, col);
    emit opening(editor, row, col);
    place(grid, row, col);
    m_open = true;
    editor->raise();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void GridCellEditor::takeCellText(ChildGrid *grid, int row, int col)
{
    const QString text = grid->textMatrix(row, col);
    if (auto *line = qobject_cast<QLineEdit *>(m_editor)) {
        line->setText(text);
        line->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(m_editor)) {
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
}

void GridCellEditor::place(ChildGrid *grid, int row, int col)
{
    QRect cell = grid->cellRect(row, col);
    if (qobject_cast<QComboBox *>(m_editor))
        cell.setHeight(std::max(cell.height(), m_editor->sizeHint().height()));
    m_editor->setGeometry(cell);
}

QString GridCellEditor::editorText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(m_editor))
        return combo->currentText();
    return {};
}

// With the grid or the editor being destroyed there is nothing left to write to.
void GridCellEditor::writeBack()
{
    if (!m_open)
        return;
    ChildGrid *grid = this->grid();
    QWidget *editor = wholeEditor();
    if (!grid || !editor) {
        m_open = false;
        return;
    }
    const QString text = editorText();
    hideEditor(grid, editor);
    if (m_row < grid->rows()) {
        grid->setTextMatrix(m_row, m_col, m_format ? m_format(m_col, text) : text);
        emit written(editor, m_row, m_col);
    }
}

void GridCellEditor::discard()
{
    if (!m_open)
        return;
    ChildGrid *grid = this->grid();
    QWidget *editor = wholeEditor();
    if (!grid || !editor) {
        m_open = false;
        return;
    }
    hideEditor(grid, editor);
    grid->setFocus(Qt::OtherFocusReason);
}

// Hidden while it holds the focus, the editor hands it to the grid rather than to
// whatever follows it in the window.
void GridCellEditor::hideEditor(ChildGrid *grid, QWidget *editor)
{
    m_open = false;
    const bool focused = editor->hasFocus();
    editor->hide();
    if (focused && grid->isEnabled())
        grid->setFocus(Qt::OtherFocusReason);
}

bool GridCellEditor::typedOnGrid(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (m_ignored.contains(text.at(0)))
        return false;
    if (!m_open && ((m_canEdit && !m_canEdit()) || !open()))
        return false;
    QKeyEvent passed(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(m_editor, &passed);
    return true;
}

// A pop-up of the editor's own (a combo's list) or another window taking the
// keyboard is no leaving. A click on the grid takes the focus before the grid sees
// the button: the value goes back once the press is handled, unless it was a right
// click, which drops it.
bool GridCellEditor::editorLeft(ChildGrid *grid, QEvent *event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    if (reason == Qt::MouseFocusReason && QApplication::focusWidget() == grid)
        QTimer::singleShot(0, this, [this, opened = m_opened] {
            if (opened == m_opened)
                writeBack();
        });
    else
        writeBack();
    return false;
}

// A grid being destroyed still sends events (its editor loses the focus, its parts go):
// the watching ends there.
bool GridCellEditor::eventFilter(QObject *watched, QEvent *event)
{
    ChildGrid *grid = this->grid();
    if (!grid) {
        watched->removeEventFilter(this);
        m_open = false;
        return false;
    }
    if (watched == grid && event->type() == QEvent::KeyPress)
        return typedOnGrid(event);
    if (watched == grid->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && m_open) {
        discard();
        return true;
    }
    if (m_open && watched == m_editor && event->type() == QEvent::FocusOut)
        return editorLeft(grid, event);
    return QObject::eventFilter(watched, event);
}
