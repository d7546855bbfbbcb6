#pragma once
// Auto-completion of a combo box's text from its list while typing.

class QComboBox;

namespace kt {

// Handles one typed character: the text as it would read is looked up in the list
// (the first item that begins with it, ignoring case); a match is shown with the list
// open and the part not yet typed selected, so the next key overwrites it; no match
// keeps the typed text. Returns the character the combo box is still to receive: 0
// when the key has been handled here, the character itself for control characters
// (Enter first moves the caret to the end) and when the box has no text field.
int autoMatchComboBox(QComboBox *combo, int keyAscii);

} // namespace kt
