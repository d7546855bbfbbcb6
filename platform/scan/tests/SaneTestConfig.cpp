/*
 * Writes a SANE configuration into a temporary folder and points the process environment at it for
 * as long as the object lives. The constructor saves the old variable, redirects it and writes the
 * default settings. Later calls rewrite the files in that same folder between scans, and the
 * destructor puts the variable back before the folder is removed.
 */
#include "SaneTestConfig.h"

#include <QFile>

namespace sanetest {

SaneTestConfig::SaneTestConfig()
{
    // qgetenv() gives an empty array for an unset variable and for an empty one, so this flag
    // tells the destructor whether to restore or to unset.
    m_hadPrevious = qEnvironmentVariableIsSet("SANE_CONFIG_DIR");
    m_previous = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_dir.path()));
    set();
}

SaneTestConfig::~SaneTestConfig()
{
    if (m_hadPrevious)
        qputenv("SANE_CONFIG_DIR", m_previous);
    else
        qunsetenv("SANE_CONFIG_DIR");
}

void SaneTestConfig::noBackend()
{
    QFile dll(m_dir.filePath(QStringLiteral("dll.conf")));
    if (dll.open(QIODevice::WriteOnly | QIODevice::Truncate))
        dll.write("\n");
}

void SaneTestConfig::set(const QMap<QString, QString> &settings)
{
    QFile dll(m_dir.filePath(QStringLiteral("dll.conf")));
    if (dll.open(QIODevice::WriteOnly | QIODevice::Truncate))
        dll.write("test\n");
    // The defaults do not pass through the quoting below, so their text values already carry their
    // quotes.
    QMap<QString, QString> all{{QStringLiteral("number_of_devices"), QStringLiteral("2")},
                               {QStringLiteral("mode"), QStringLiteral("Gray")},
                               {QStringLiteral("depth"), QStringLiteral("8")},
                               {QStringLiteral("resolution"), QStringLiteral("50")},
                               {QStringLiteral("scan-source"), QStringLiteral("\"Flatbed\"")},
                               {QStringLiteral("read-status-code"), QStringLiteral("\"Default\"")},
                               {QStringLiteral("test-picture"), QStringLiteral("\"Grid\"")},
                               {QStringLiteral("br_x"), QStringLiteral("40.0")},
                               {QStringLiteral("br_y"), QStringLiteral("50.0")}};
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        // Text is what neither starts with a digit nor is true or false: SANE_STATUS_JAMMED gets
        // quotes, 100 does not. The mode key is exempt, so Color stays bare, and an empty value is
        // left as it is.
        const bool text = !it.value().isEmpty() && !it.value().at(0).isDigit() && it.value() != u"true" &&
                          it.value() != u"false" && it.key() != u"mode";
        all[it.key()] = text ? QLatin1Char('"') + it.value() + QLatin1Char('"') : it.value();
    }
    QFile conf(m_dir.filePath(QStringLiteral("test.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (auto it = all.begin(); it != all.end(); ++it)
        conf.write((it.key() + QLatin1Char(' ') + it.value() + QLatin1Char('\n')).toUtf8());
}

} // namespace sanetest
