#include "VersionCheck.h"

#include <VbNumbers.h>

#include <QFile>
#include <QStringList>

#include <cmath>

QString getInfSection(const QString &section, const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString wanted = section.trimmed();
    QStringList lines;
    bool inside = false;
    bool found = false;
    for (const QString &raw : QString::fromUtf8(in.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            if (found)
                break; // the first matching section wins
            inside = line.mid(1, line.size() - 2).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
            found = inside;
            continue;
        }
        if (inside && !line.isEmpty() && !line.startsWith(u';'))
            lines << line;
    }
    QString text = lines.join(u'\n').left(255);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool isNewerVersion(const QString &manifest, const QVersionNumber &program)
{
    const QStringList parts = manifest.section(u'\n', 0, 0).split(u'.');
    if (parts.size() < 3)
        return false;
    QList<qint64> offered;
    for (int i = 0; i < 3; ++i)
        offered << qint64(std::floor(zelmor::vb::Val(parts.at(i))));
    const QList<qint64> running{program.majorVersion(), program.minorVersion(), program.microVersion()};
    return running < offered;
}

bool checkNewVersion(const QString &folder, const QVersionNumber &program)
{
    return isNewerVersion(getInfSection(QStringLiteral("VER"), folder + QStringLiteral("/versione.inf")), program);
}
