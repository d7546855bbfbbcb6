/*
 * Tells quoted from unquoted SQL with a small state machine. step() is called at each position in
 * turn, and the caller moves on by the count it returns, since a dollar tag is taken whole. The
 * mode and the open tag stay in the object between calls, so a string opened in one line is still
 * open in the next, and text must be fed in order.
 */
#include "QuoteTracker.h"

namespace zelmor::schema {

namespace {

bool isTagStart(QChar c)
{
    return c == u'_' || (c.unicode() < 128 && c.isLetter());
}

bool isTagChar(QChar c)
{
    return isTagStart(c) || (c.unicode() < 128 && c.isDigit());
}

// Length of a dollar tag ("$$", "$body$") at i, 0 when there is none.
qsizetype dollarTagAt(QStringView text, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < text.size() && isTagStart(text[j])) {
        while (j < text.size() && isTagChar(text[j]))
            ++j;
    }
    // "$body$" gives 6 and "$$" gives 2; "$1" gives 0, since a digit cannot start a tag.
    return j < text.size() && text[j] == u'$' ? j - i + 1 : 0;
}

} // namespace

qsizetype QuoteTracker::step(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    switch (m_mode) {
    case Mode::None:
        if (c == u'\'')
            m_mode = Mode::Single;
        else if (c == u'"')
            m_mode = Mode::Double;
        else if (c == u'$') {
            if (const qsizetype n = dollarTagAt(text, i)) {
                m_mode = Mode::Dollar;
                m_tag = text.mid(i, n).toString();
                return n;
            }
        }
        return 1;
    case Mode::Single:
        // A doubled quote needs no case of its own: in 'it''s' the second quote closes the string
        // and the third opens it again.
        if (c == u'\'')
            m_mode = Mode::None;
        return 1;
    case Mode::Double:
        if (c == u'"')
            m_mode = Mode::None;
        return 1;
    case Mode::Dollar:
        // Only the tag that opened the body closes it, so $b$ within $a$ is plain text.
        if (text.mid(i).startsWith(m_tag)) {
            m_mode = Mode::None;
            return m_tag.size();
        }
        return 1;
    }
    return 1;
}

bool QuoteTracker::commentAt(QStringView text, qsizetype i) const
{
    return m_mode == Mode::None && text.mid(i).startsWith(u"--");
}

QString QuoteTracker::stripComment(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        // Everything from the comment to the end of the text goes, line breaks included, so the
        // text should be a single line. The state is right for the next line, as a comment opens
        // no quote.
        if (commentAt(text, i))
            return text.left(i).toString();
        i += step(text, i);
    }
    return text.toString();
}

} // namespace zelmor::schema
