#pragma once
// What keeps a window readable at its size: its title drawn whole in the title bar,
// beside the title bar's buttons, and its text fields wide enough to read.

class QWidget;

namespace zelmor::ui {

// The width the window's title needs, with room for the title bar's buttons.
int titleWidth(const QWidget *window);

// Makes the window at least as wide as its title needs.
void keepTitleWhole(QWidget *window);

// The characters a text field shows at least: twenty, or fewer when it takes fewer.
constexpr int kUsableCharacters = 20;

// Gives every text field of the window at least the width of kUsableCharacters of its
// font (its maximum length when that is less).
void keepFieldsUsable(QWidget *window);

} // namespace zelmor::ui
