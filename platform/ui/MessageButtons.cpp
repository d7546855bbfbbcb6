/*
 * Decodes a style number once, in the constructor, into a list of buttons, a default position and
 * an icon, from which the answers for Enter and Escape are worked out on request. The real box and
 * the test responder both ask here, so they agree on those answers.
 */
#include "MessageButtons.h"

namespace zelmor::ui {

namespace {

QList<VbMsgBoxResult> answersOf(int buttons)
{
    switch (buttons) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

} // namespace

// vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32 + 256 = 292: the low three bits give 4, the
// bits from 256 up give index 1 (No), and the mask 0x70 gives 32.
MessageButtons::MessageButtons(int style)
    : m_answers(answersOf(style & 0x7)), m_defaultIndex((style >> 8) & 0x3), m_icon(style & 0x70)
{
    // The mask also lets 80, 96 and 112 through, which match no icon constant.
    if (m_icon > vbInformation)
        m_icon = 0;
}

VbMsgBoxResult MessageButtons::defaultAnswer() const
{
    // The index can reach 3, past the end of every set. The list is never empty, so first() always
    // has a button to give.
    return m_defaultIndex < m_answers.size() ? m_answers[m_defaultIndex] : m_answers.first();
}

VbMsgBoxResult MessageButtons::escapeAnswer() const
{
    // Cancel is looked for before No because vbYesNoCancel holds both.
    if (m_answers.contains(vbCancel))
        return vbCancel;
    if (m_answers.contains(vbNo))
        return vbNo;
    return m_answers.first();
}

QString MessageButtons::text(VbMsgBoxResult answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Annulla");
    case vbAbort: return QStringLiteral("Interrompi");
    case vbRetry: return QStringLiteral("Riprova");
    case vbIgnore: return QStringLiteral("Ignora");
    case vbYes: return QStringLiteral("Sì");
    case vbNo: return QStringLiteral("No");
    }
    return {};
}

QString MessageButtons::objectName(VbMsgBoxResult answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("vbOK");
    case vbCancel: return QStringLiteral("vbCancel");
    case vbAbort: return QStringLiteral("vbAbort");
    case vbRetry: return QStringLiteral("vbRetry");
    case vbIgnore: return QStringLiteral("vbIgnore");
    case vbYes: return QStringLiteral("vbYes");
    case vbNo: return QStringLiteral("vbNo");
    }
    return {};
}

} // namespace zelmor::ui
