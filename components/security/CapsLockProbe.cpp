/*
 * Answers from a replaceable probe when one is set, otherwise from the indicators of the X server.
 * Where these cannot be read the answer is Unknown, so that a failure is not taken for Off.
 */
#include "CapsLockProbe.h"

#include <QGuiApplication>

// After Qt: the X headers define macros (Status, Bool) that Qt's own names use.
#ifdef ZELMOR_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace zelmor::security {

namespace {

CapsLockProbe::Probe &installed()
{
    static CapsLockProbe::Probe probe;
    return probe;
}

} // namespace

CapsLockState CapsLockProbe::state()
{
    const Probe &probe = installed();
    return probe ? probe() : keyboardState();
}

void CapsLockProbe::setProbe(Probe probe)
{
    installed() = std::move(probe);
}

CapsLockState CapsLockProbe::keyboardState()
{
#ifdef ZELMOR_HAVE_X11
    // A build with X11 can still run on another Qt platform plugin, where the X indicators are not
    // consulted.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return CapsLockState::Unknown;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return CapsLockState::Unknown;
    unsigned int indicators = 0;
    const bool ok = XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) == Success;
    // Closed before the result is tested, so that the failure return below does not leak the
    // connection.
    XCloseDisplay(display);
    if (!ok)
        return CapsLockState::Unknown;
    // Only the lowest bit counts: indicators of 2 give Off, 3 gives On.
    return (indicators & 1u) ? CapsLockState::On : CapsLockState::Off;
#else
    return CapsLockState::Unknown;
#endif
}

} // namespace zelmor::security
