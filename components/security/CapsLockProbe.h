#pragma once
// Whether Caps Lock is on: the keyboard indicators of the X server where there is one,
// otherwise unknown. Tests put a probe of their own in its place.

#include <functional>

namespace zelmor::security {

enum class CapsLockState { Off, On, Unknown };

class CapsLockProbe {
public:
    using Probe = std::function<CapsLockState()>;

    static CapsLockState state();
    // An empty probe restores the keyboard's own.
    static void setProbe(Probe probe);

private:
    static CapsLockState keyboardState();
};

} // namespace zelmor::security
