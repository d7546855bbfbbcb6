#pragma once
// The per-user settings store: text values by owner name, section and key, as the
// original kept them in the registry. Section and key names ignore letter case; a key
// keeps the spelling it was first saved with. Values read back exactly as written.

#include <QList>
#include <QPair>
#include <QString>

namespace zelmor::settings {

// The value of owner/section/key, or defaultValue when there is none.
QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = {});

// Stores a value; a new key goes after the section's existing keys. Throws
// PlatformError on an empty owner, section or key, or when the file cannot be written.
void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value);

// Removes a whole owner (empty section), a section (empty key) or one key. Removing
// something that does not exist does nothing.
void DeleteSetting(const QString &appName, const QString &section = {}, const QString &key = {});

// What says whether an owner's settings may have changed since it was taken: a write or
// removal through this program, or its file changed on disk (another program). Equal
// stamps: what was read then still holds.
struct SettingsStamp {
    QString path;
    quint64 writes = 0;
    qint64 modified = -1;
    qint64 size = -1;
    quint64 file = 0;
    bool operator==(const SettingsStamp &) const = default;
};
SettingsStamp settingsStamp(const QString &appName);

// The keys of a section with their values, in the order they were first saved.
QList<QPair<QString, QString>> GetAllSettings(const QString &appName, const QString &section);

} // namespace zelmor::settings
