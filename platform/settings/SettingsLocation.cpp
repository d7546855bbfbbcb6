#include "SettingsLocation.h"

#include "PlatformError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace zelmor::settings {

namespace {
// Keeps file names well under the usual 255-byte limit.
constexpr qsizetype MaxEncodedLength = 180;
} // namespace

QString configFolder()
{
    const QByteArray dir = qgetenv("ZELMOR_CONFIG_DIR");
    if (!dir.isEmpty())
        return QString::fromLocal8Bit(dir);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Zelmor");
}

QString ownerFileName(const QString &owner)
{
    if (owner.isEmpty())
        throw PlatformError(5, QStringLiteral("Chiamata di routine o argomento non validi."),
                            QStringLiteral("settings"));
    const QByteArray folded = owner.toCaseFolded().toUtf8();
    // Letters, digits, '-', '_' and spaces stay readable; '.', '~', '/', '%' and every
    // other byte are encoded, so neither ".." nor a separator can appear.
    QByteArray encoded = folded.toPercentEncoding(" ", ".~");
    if (encoded.size() > MaxEncodedLength) {
        const QByteArray hash = QCryptographicHash::hash(folded, QCryptographicHash::Sha256).toHex();
        encoded = encoded.left(MaxEncodedLength - 33) + '-' + hash.left(32);
    }
    return QString::fromLatin1(encoded) + QStringLiteral(".ini");
}

QString ownerFilePath(const QString &owner)
{
    return QDir(configFolder()).filePath(ownerFileName(owner));
}

} // namespace zelmor::settings
