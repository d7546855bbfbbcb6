/*
 * Stores settings as name/value pairs in an INI file, at the path ownerFilePath gives for the
 * application. Each call opens its own QSettings; a change reads the section's whole array, edits
 * it in memory, writes it back and commits, throwing PlatformError on failure. Changes are also
 * counted in g_writes, which settingsStamp joins with the file's own data so that two stamps can
 * be compared to notice a change.
 */
#include "Settings.h"

#include "PlatformError.h"
#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <atomic>

#include <sys/stat.h>

namespace zelmor::settings {

namespace {

using Entries = QList<QPair<QString, QString>>;

// Each section is a QSettings array of name/value pairs under the section's folded
// name: QSettings would sort keys, treat '/' and '\' in names as separators and
// compare names with their letter case; the array keeps the stored order and leaves
// key names as plain text.
const QString NameKey = QStringLiteral("name");
const QString ValueKey = QStringLiteral("value");

[[noreturn]] void fail(long number, const QString &description, const char *source)
{
    throw PlatformError(number, description, QString::fromLatin1(source));
}

void requireName(const QString &name, const char *source)
{
    if (name.isEmpty())
        fail(5, QStringLiteral("Chiamata di routine o argomento non validi."), source);
}

// QSettings writes a group "general" (in any case) as the INI section "[%General]"
// and reads that section back as "General", so that one folded name takes the
// spelling that survives a fresh read of the file.
QString groupOf(const QString &section)
{
    // Folding makes "Stampa" and "STAMPA" the same section.
    QString group = section.toCaseFolded();
    if (group == u"general")
        return QStringLiteral("General");
    // The percent sign goes first, or the "%" of a fresh "%2F" would be escaped again. "a/b"
    // becomes "a%2Fb" and a literal "a%2Fb" becomes "a%252Fb", so the two stay apart.
    group.replace(QLatin1Char('%'), QStringLiteral("%25"));
    group.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    group.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return group;
}

Entries readEntries(QSettings &store, const QString &group)
{
    Entries entries;
    // A missing group has size 0 and gives an empty list.
    const int size = store.beginReadArray(group);
    for (int i = 0; i < size; ++i) {
        store.setArrayIndex(i);
        entries.append({store.value(NameKey).toString(), store.value(ValueKey).toString()});
    }
    store.endArray();
    return entries;
}

void writeEntries(QSettings &store, const QString &group, const Entries &entries)
{
    // Without this, going from three entries to two would leave the third one's keys in the file.
    store.remove(group);
    // A section without entries leaves no group behind, not even an array of size 0.
    if (entries.isEmpty())
        return;
    store.beginWriteArray(group, int(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        store.setArrayIndex(i);
        store.setValue(NameKey, entries[i].first);
        store.setValue(ValueKey, entries[i].second);
    }
    store.endArray();
}

// Letter case is ignored and the first match wins; -1 when there is none.
qsizetype indexOf(const Entries &entries, const QString &key)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void commit(QSettings &store, const char *source)
{
    // Writes now, while a failure can still be reported; left to the QSettings destructor, it
    // would go unnoticed.
    store.sync();
    if (store.status() != QSettings::NoError)
        fail(75, QStringLiteral("Errore di accesso al percorso/file"), source);
}

// The writes and removals this program made, counted once each has ended.
std::atomic<quint64> g_writes{0};

// Counts in its destructor, so a normal end, an early return and an exception all count. Copying
// is barred so that one call counts once.
struct Written {
    Written() = default;
    Written(const Written &) = delete;
    Written &operator=(const Written &) = delete;
    ~Written() { ++g_writes; }
};

} // namespace

SettingsStamp settingsStamp(const QString &appName)
{
    SettingsStamp stamp;
    stamp.path = ownerFilePath(appName);
    // Read before the file is looked at. If a write ends in between, the stamp pairs the old count
    // with new file data and the next stamp differs; in the other order, old data could carry the
    // new count and hide the change.
    stamp.writes = g_writes.load();
    struct stat info {};
    // When the file does not exist, the fields below keep their initial values.
    if (::stat(QFile::encodeName(stamp.path).constData(), &info) == 0) {
        // Whole nanoseconds: 2 s and 5 ns give 2000000005.
        stamp.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        stamp.size = qint64(info.st_size);
        // The inode tells a replaced file from the old one even when size and time agree.
        stamp.file = quint64(info.st_ino);
    }
    return stamp;
}

QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    // Reading with an empty name yields the default, while SaveSetting throws for it.
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        return defaultValue;
    QSettings store(ownerFilePath(appName), QSettings::IniFormat);
    const Entries entries = readEntries(store, groupOf(section));
    const qsizetype i = indexOf(entries, key);
    // A value stored as empty text is returned as such; the default stands in only for a missing
    // key.
    return i < 0 ? defaultValue : entries[i].second;
}

void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value)
{
    // Declared before the store and so destroyed after it: the count rises only once the store has
    // finished with the file.
    const Written written;
    requireName(appName, "SaveSetting");
    requireName(section, "SaveSetting");
    requireName(key, "SaveSetting");
    QDir().mkpath(configFolder());
    QSettings store(ownerFilePath(appName), QSettings::IniFormat);
    const QString group = groupOf(section);
    Entries entries = readEntries(store, group);
    const qsizetype i = indexOf(entries, key);
    // An existing key keeps its place and its first spelling, and only the value changes. A new
    // key goes to the end.
    if (i < 0)
        entries.append({key, value});
    else
        entries[i].second = value;
    writeEntries(store, group, entries);
    commit(store, "SaveSetting");
}

void DeleteSetting(const QString &appName, const QString &section, const QString &key)
{
    const Written written;
    requireName(appName, "DeleteSetting");
    const QString path = ownerFilePath(appName);
    // Nothing to delete is no error, and no file is created. The call is still counted as a write.
    if (!QFile::exists(path))
        return;
    QSettings store(path, QSettings::IniFormat);
    // An empty section means the whole file, whatever the key says.
    if (section.isEmpty()) {
        store.clear();
        // Synced before the file is removed, so that the store has no pending change with which to
        // write it again on destruction.
        commit(store, "DeleteSetting");
        QFile::remove(path);
        return;
    }
    const QString group = groupOf(section);
    Entries entries = readEntries(store, group);
    // An empty key means the whole section: the emptied list makes writeEntries drop the group.
    if (key.isEmpty()) {
        entries.clear();
    } else {
        const qsizetype i = indexOf(entries, key);
        // An unknown key leaves the file untouched and raises no error.
        if (i < 0)
            return;
        entries.removeAt(i);
    }
    writeEntries(store, group, entries);
    commit(store, "DeleteSetting");
}

QList<QPair<QString, QString>> GetAllSettings(const QString &appName, const QString &section)
{
    if (appName.isEmpty() || section.isEmpty())
        return {};
    QSettings store(ownerFilePath(appName), QSettings::IniFormat);
    // Pairs come in stored order; an unknown section gives an empty list.
    return readEntries(store, groupOf(section));
}

} // namespace zelmor::settings
