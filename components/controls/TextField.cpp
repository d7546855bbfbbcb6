/*
 * Reads and changes a text box through a run-time cast to QLineEdit or QPlainTextEdit; another
 * kind of widget, or null, gives an empty result and is left alone.
 */
#include "TextField.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kt::field {

bool isTextField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

bool isMultiLine(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) != nullptr;
}

QString text(const QWidget *w)
{
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->toPlainText();
    return {};
}

void setText(QWidget *w, const QString &value)
{
    if (text(w) == value)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(value);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->setPlainText(value);
}

int selectedLength(const QWidget *w)
{
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return int(line->selectedText().size());
    // QTextCursor stands one paragraph separator for a line break, so the length equals that of
    // the plain text selected.
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return int(plain->textCursor().selectedText().size());
    return 0;
}

void selectAll(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->selectAll();
}

} // namespace kt::field
