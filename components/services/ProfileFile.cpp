#include "ProfileFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

struct Lines {
    QStringList lines;
    QString end = QStringLiteral("\n");
};

Lines readLines(const QString &path)
{
    Lines out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty())
        return out;
    if (text.contains(QLatin1String("\r\n")))
        out.end = QStringLiteral("\r\n");
    out.lines = text.split(QLatin1Char('\n'));
    for (QString &line : out.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (out.lines.last().isEmpty())
        out.lines.removeLast();
    return out;
}

// The section name of a "[name]" line, or a null text for any other line.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    const QString name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return name.isNull() ? QStringLiteral("") : name;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool keyMatches(const QString &line, const QString &key)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq >= 0 && sameName(line.left(eq).trimmed(), key.trimmed());
}

qsizetype findSection(const QStringList &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull() && sameName(name, section.trimmed()))
            return i;
    }
    return -1;
}

// The first line of the section's key, or -1; *last gets the section's last non-blank line.
qsizetype findKey(const QStringList &lines, qsizetype header, const QString &key, qsizetype *last = nullptr)
{
    if (last)
        *last = header;
    for (qsizetype i = header + 1; i < lines.size() && sectionOf(lines[i]).isNull(); ++i) {
        if (keyMatches(lines[i], key))
            return i;
        if (last && !lines[i].trimmed().isEmpty())
            *last = i;
    }
    return -1;
}

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool writable(const QString &section, const QString &key, const QString &value)
{
    return !section.trimmed().isEmpty() && !key.trimmed().isEmpty() && !hasLineBreak(section)
           && !hasLineBreak(key) && !hasLineBreak(value) && !section.contains(QLatin1Char(']'))
           && !key.contains(QLatin1Char('=')) && !key.trimmed().startsWith(QLatin1Char('['));
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QStringList lines = readLines(m_path).lines;
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return defaultValue;
    const qsizetype at = findKey(lines, header, key);
    if (at < 0)
        return defaultValue;
    return unquoted(lines[at].mid(lines[at].indexOf(QLatin1Char('=')) + 1));
}

bool ProfileFile::setValue(const QString &section, const QString &key, const QString &value)
{
    if (!writable(section, key, value))
        return false;
    Lines file = readLines(m_path);
    QStringList &lines = file.lines;
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << key.trimmed() + QLatin1Char('=') + value;
    } else {
        qsizetype last = header;
        const qsizetype at = findKey(lines, header, key, &last);
        if (at >= 0) {
            const QString stored = lines[at].left(lines[at].indexOf(QLatin1Char('='))).trimmed();
            lines[at] = stored + QLatin1Char('=') + value;
        } else {
            lines.insert(last + 1, key.trimmed() + QLatin1Char('=') + value);
        }
    }
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write((lines.join(file.end) + file.end).toUtf8());
    return out.commit();
}
