#include "CharacterCap.h"

#include "LineEditRules.h"

#include <QLineEdit>

#include <algorithm>

namespace kt {

namespace {

// Where the character that ends at `end` begins.
qsizetype characterStart(const QString &text, qsizetype end)
{
    const qsizetype last = end - 1;
    return last > 0 && text.at(last).isLowSurrogate() && text.at(last - 1).isHighSurrogate() ? last - 1 : last;
}

} // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

CappedText capCharacters(const QString &text, qsizetype cursor, qsizetype cap)
{
    CappedText out{text, std::clamp<qsizetype>(cursor, 0, text.size())};
    if (cap <= 0)
        return out;
    for (qsizetype excess = characterCount(text) - cap; excess > 0; --excess) {
        if (out.cursor > 0) {
            const qsizetype from = characterStart(out.text, out.cursor);
            out.text.remove(from, out.cursor - from);
            out.cursor = from;
        } else {
            out.text.truncate(characterStart(out.text, out.text.size()));
        }
    }
    return out;
}

void setCharacterCap(QLineEdit *box, int cap)
{
    if (!box)
        return;
    const int limit = std::max(cap, 0);
    LineEditRules::of(box)->setCap(limit);
    // QLineEdit's own cut counts UTF-16 units: at two units a character it always keeps
    // the cap's worth, and the rules cut the rest (the half of a pair it may leave at the
    // end of an insert goes first).
    constexpr int kUnitsMax = 32767;
    box->setMaxLength(limit > 0 ? std::min(2 * limit, kUnitsMax) : kUnitsMax);
    // The box validates changed text only, so what it holds is cut here.
    const QString held = box->text();
    if (limit > 0 && characterCount(held) > limit)
        box->setText(capCharacters(held, held.size(), limit).text);
}

int characterCap(const QLineEdit *box)
{
    const LineEditRules *rules = LineEditRules::find(box);
    return rules ? rules->cap() : 0;
}

} // namespace kt
