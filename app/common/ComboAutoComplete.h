#pragma once
// Type-ahead in an editable combo box: each typed character completes the text with
// the first entry that begins with what has been typed (ignoring case) and highlights
// the completed rest, which the next character replaces.

class QComboBox;

// Called from the key-press handler with the typed character's code (8 Backspace,
// 13 Enter); the handler hands the result on as the key pressed: 0 means the key has
// been dealt with here, 13 lets Enter reach the box. Never reports a failure: the
// key code comes back unchanged.
int autoCompleteCombo(QComboBox *cmb, int keyAscii);
