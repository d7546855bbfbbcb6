#pragma once
// The colour of the field that has the focus, one for the whole library, read from the
// per-user setting "bgColor" (section "Settings", owner "KtControls") in the stored
// form of the original: a number such as "&HC0FFFF" (0xBBGGRR).

#include <QColor>

namespace kt {

// Reads the setting again; a negative value (or none) is written back as "&HC0FFFF".
void reloadFocusColour();
QColor focusColour();

} // namespace kt
