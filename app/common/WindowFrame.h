#pragma once
// A child window lies in an MDI frame of the main window; closing only the window
// would leave the empty frame behind.

class QWidget;

// Closes the window with the frame it lies in, or the window alone when it has none.
void closeWithFrame(QWidget *window);
