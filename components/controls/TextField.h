#pragma once
// The few things the text-box wrapper does to its field, for a single-line QLineEdit
// and a multi-line QPlainTextEdit alike.

#include <QString>

class QWidget;

namespace kt::field {

bool isTextField(const QWidget *w);
bool isMultiLine(const QWidget *w);
QString text(const QWidget *w);
// Replaces the text only when it differs, so that no change is reported for nothing.
void setText(QWidget *w, const QString &text);
int selectedLength(const QWidget *w);
void selectAll(QWidget *w);

} // namespace kt::field
