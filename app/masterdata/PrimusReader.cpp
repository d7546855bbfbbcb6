#include "PrimusReader.h"

#include "PriceListText.h"

namespace masterdata {

namespace {

const QString repeatMarker = QStringLiteral("idem c.s. ...");

bool isDescriptionLine(QStringView line)
{
    return line.startsWith(u"|Nr");
}

// The reader's state across lines. A description "idem c.s. ..." stands for the start
// of the previous one: its base is found once from the three characters after the
// marker and kept for the repeats that follow; a plain description puts the base aside,
// and a later repeat whose anchor is not found falls back on it.
class PrimusState {
public:
    void read(QStringView line, int number)
    {
        if (isDescriptionLine(line))
            readDescription(line, number);
        else if (m_pendingLine != 0)
            readCode(line, number);
    }

    PriceListRows finish()
    {
        if (m_pendingLine != 0)
            m_result.skippedLines.append(m_pendingLine);
        return std::move(m_result);
    }

private:
    void readCode(QStringView line, int number)
    {
        const QStringView unit = line.size() >= 118 && line[117] == u'|' ? fieldAt(line, 119, 8)
                                                                          : fieldAt(line, 118, 8);
        m_result.rows.append({trimSpaces(fieldAt(line, 2, 11)).toString(), m_description,
                              trimSpaces(unit).toString(), number});
        m_previous = m_description;
        m_pendingLine = 0;
    }

    void readDescription(QStringView line, int number)
    {
        if (m_pendingLine != 0)
            m_result.skippedLines.append(m_pendingLine);
        m_description = trimSpaces(fieldAt(line, 14, 103)).toString();
        if (m_description.startsWith(repeatMarker)) {
            if (m_base.isEmpty())
                m_base = baseFromPrevious(QStringView(m_description).sliced(repeatMarker.size()).left(3));
            if (m_base.isEmpty())
                m_base = m_savedBase;
            m_description.replace(repeatMarker, m_base);
        } else {
            m_savedBase = m_base;
            m_base.clear();
        }
        m_pendingLine = number;
    }

    QString baseFromPrevious(QStringView anchor) const
    {
        const qsizetype at = m_previous.indexOf(anchor);
        return at > 0 ? m_previous.left(at) : QString();
    }

    PriceListRows m_result;
    QString m_description;
    QString m_previous;
    QString m_base;
    QString m_savedBase;
    int m_pendingLine = 0; // the waiting description's line, 0 when none waits
};

} // namespace

PriceListRows readPrimusLines(const QList<QStringView> &lines)
{
    PrimusState state;
    for (qsizetype i = 0; i < lines.size(); ++i)
        state.read(lines[i], int(i + 1));
    return state.finish();
}

} // namespace masterdata
