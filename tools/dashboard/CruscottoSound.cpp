/*
 * Starts one QSoundEffect per call, which deletes itself when playing ends or loading fails; the
 * application object is its parent and frees one that is still playing at exit.
 */
#include "CruscottoSound.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace cruscotto {

void playSoundFile(const QString &file)
{
    auto *sound = new QSoundEffect(QCoreApplication::instance());
    sound->setSource(QUrl::fromLocalFile(file));
    QObject::connect(sound, &QSoundEffect::statusChanged, sound, [sound] {
        if (sound->status() == QSoundEffect::Error)
            sound->deleteLater();
    });
    QObject::connect(sound, &QSoundEffect::playingChanged, sound, [sound] {
        if (!sound->isPlaying())
            sound->deleteLater();
    });
    sound->play();
}

} // namespace cruscotto
