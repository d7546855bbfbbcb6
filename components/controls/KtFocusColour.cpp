#include "KtFocusColour.h"

#include "KtErrorBox.h"
#include "KtKeys.h"

#include <Settings.h>
#include <Vbrt.h>

#include <exception>
#include <optional>

namespace kt {

namespace {
constexpr qint32 defaultColour = 0xC0FFFF;
qint32 g_focusColour = defaultColour;
// The settings as they were when the colour was last read.
std::optional<zelmor::settings::SettingsStamp> g_readAt;

qint32 storedColour()
{
    const QString section = QStringLiteral("Settings");
    const QString key = QStringLiteral("bgColor");
    const QString text = zelmor::settings::GetSetting(libraryTitle(), section, key, QStringLiteral("-1"));
    qint32 value = -1;
    try {
        value = zelmor::vb::CLng(zelmor::vb::Val(text));
    } catch (const std::exception &) {
        // beyond a 32-bit value: as unusable as a negative one
    }
    if (value >= 0)
        return value;
    zelmor::settings::SaveSetting(libraryTitle(), section, key, QStringLiteral("&HC0FFFF"));
    return defaultColour;
}
} // namespace

// Each window reloads it as it opens: the settings file is read again only when it changed.
void reloadFocusColour()
{
    if (g_readAt && *g_readAt == zelmor::settings::settingsStamp(libraryTitle()))
        return;
    try {
        g_focusColour = storedColour();
        g_readAt = zelmor::settings::settingsStamp(libraryTitle());
    } catch (const std::exception &) {
        g_focusColour = defaultColour; // the settings could not be written: the default holds
        g_readAt.reset();
    }
}

QColor focusColour()
{
    return vbColor(g_focusColour);
}

} // namespace kt
