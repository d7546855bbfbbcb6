#pragma once
// Plays the notification sound; tests put a recording player in its place.

#include <QString>

#include <functional>

namespace cruscotto {

// Plays the file asynchronously (Qt Multimedia).
void playSoundFile(const QString &file);

// What plays a sound; the default plays the file.
using SoundPlayer = std::function<void(const QString &file)>;

} // namespace cruscotto
