/*
 * Handles one key press by rewriting the line edit's text, cursor and selection itself. Control
 * keys are sorted out first; any other character is merged into the text, the result is looked up
 * among the entries, and a match replaces the text with its untyped tail selected.
 */
#include "ComboAutoComplete.h"

#include "ComboHelpers.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

void backspace(QLineEdit *edit, int start, int selected)
{
    QString text = edit->text();
    if (selected == 0 && !text.isEmpty())
        text.chop(1);
    else if (selected > 0)
        text = text.left(start);
    edit->setText(text);
    edit->setCursorPosition(int(text.size()));
}

QString candidate(const QString &text, int start, int selected, QChar typed)
{
    if (selected > 0)
        return text.left(start) + typed + text.mid(start + selected);
    return text.left(start) + typed + text.mid(start);
}

int firstStartingWith(const QComboBox *cmb, const QString &typed)
{
    for (int i = 0; i < cmb->count(); ++i) {
        if (cmb->itemText(i).startsWith(typed, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace

int autoCompleteCombo(QComboBox *cmb, int keyAscii)
{
    QLineEdit *edit = cmb ? cmb->lineEdit() : nullptr;
    if (!edit)
        return keyAscii;
    const int selected = int(edit->selectedText().size());
    const int start = selected > 0 ? edit->selectionStart() : edit->cursorPosition();
    if (keyAscii == kBackspace) {
        backspace(edit, start, selected);
        return 0;
    }
    if (keyAscii == kEnter) {
        edit->deselect();
        edit->setCursorPosition(int(edit->text().size()));
        return kEnter;
    }
    if (keyAscii < 32) {
        edit->deselect();
        return 0;
    }
    // With "Roma" showing, "ma" selected and "v" typed, start is 2 and typed is "Rov". If that
    // finds "Rovigo", the selection set below starts at 3 and covers 3 characters, "igo".
    const QString typed = candidate(edit->text(), start, selected, QChar(keyAscii));
    const int found = firstStartingWith(cmb, typed);
    if (found < 0) {
        // With no match the typed text stays, so the box also accepts values outside its list.
        edit->setText(typed);
        edit->setCursorPosition(start + 1);
        return 0;
    }
    cmb->setCurrentIndex(found);
    edit->setText(cmb->itemText(found));
    showComboDropDown(cmb);
    edit->setSelection(start + 1, int(edit->text().size()) - (start + 1));
    return 0;
}
