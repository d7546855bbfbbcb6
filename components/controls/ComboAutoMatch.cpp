/*
 * Completes the text of an editable combo box from its list after each typed character.
 */
#include "ComboAutoMatch.h"

#include "KtKeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace kt {

int autoMatchComboBox(QComboBox *combo, int keyAscii)
{
    QLineEdit *edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return keyAscii; // a list without a text field searches by itself
    const int length = int(edit->selectedText().size());
    // The typed character replaces the selection or goes in at the caret: with "Roma" shown and
    // "ma" selected, "m" gives start 2, length 2 and built "Rom".
    const int start = length > 0 ? edit->selectionStart() : edit->cursorPosition();
    if (keyAscii < 32) {
        if (keyAscii == vbKeyReturn)
            edit->end(false);
        return keyAscii;
    }
    QString built = edit->text();
    built.replace(start, length, QChar(char16_t(keyAscii)));

    const int found = combo->findText(built, Qt::MatchStartsWith);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        combo->setEditText(combo->itemText(found));
        if (!combo->view()->isVisible())
            combo->showPopup();
        // The caret stays after the typed character; the rest is selected.
        const int end = int(edit->text().size());
        // The negative length selects backwards from the end: for "Roma" and start 2 it is 3 - 4,
        // so "a" is selected and the caret sits at 3.
        edit->setSelection(end, (start + 1) - end);
    } else {
        combo->setEditText(built);
        edit->setCursorPosition(start + 1);
    }
    return 0;
}

} // namespace kt
