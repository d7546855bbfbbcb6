#pragma once
// Control characters never enter a text field by typing, pasting or dropping: a NUL
// pasted into a search field once ended the statement built from it. A multi-line
// field keeps tab and its line breaks; in a one-line field a tab becomes a space.

#include <QString>

class QWidget;

namespace kt {

QString withoutControlCharacters(const QString &text, bool multiLine);
// Applies the rule to a QLineEdit or a QPlainTextEdit, whatever brings the text in (the
// program's own setText included).
void dropControlCharacters(QWidget *field);

} // namespace kt
