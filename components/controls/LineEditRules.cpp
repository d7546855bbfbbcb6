/*
 * Rewrites a line edit's text while it is validated: control characters go first, then the text is
 * cut to the cap, and the result passes to the validator the box had before.
 */
#include "LineEditRules.h"

#include "CharacterCap.h"
#include "ControlCharacters.h"

#include <QLineEdit>

namespace kt {

LineEditRules::LineEditRules(QLineEdit *box, const QValidator *previous) : QValidator(box), m_previous(previous) {}

LineEditRules *LineEditRules::of(QLineEdit *box)
{
    if (auto *rules = qobject_cast<LineEditRules *>(const_cast<QValidator *>(box->validator())))
        return rules;
    auto *rules = new LineEditRules(box, box->validator());
    box->setValidator(rules);
    return rules;
}

const LineEditRules *LineEditRules::find(const QLineEdit *box)
{
    return box ? qobject_cast<const LineEditRules *>(box->validator()) : nullptr;
}

QValidator::State LineEditRules::validate(QString &input, int &pos) const
{
    if (m_dropsControl) {
        const QString kept = withoutControlCharacters(input, false);
        if (kept != input) {
            // The cursor moves back by what was dropped in front of it: in "A\x01B" a cursor at 3
            // becomes 2.
            pos = int(withoutControlCharacters(input.left(pos), false).size());
            input = kept;
        }
    }
    // A cap of 0 means no limit.
    if (m_cap > 0 && characterCount(input) > m_cap) {
        const CappedText capped = capCharacters(input, pos, m_cap);
        input = capped.text;
        pos = int(capped.cursor);
    }
    return m_previous ? m_previous->validate(input, pos) : Acceptable;
}

void LineEditRules::fixup(QString &input) const
{
    if (m_previous)
        m_previous->fixup(input);
}

} // namespace kt
