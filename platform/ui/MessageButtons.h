#pragma once
// What a style value means for a message box: its buttons in order, their texts, the
// button Enter presses and the one Escape or the close box gives.

#include "MsgBoxStyle.h"

#include <QList>
#include <QString>

namespace zelmor::ui {

class MessageButtons {
public:
    explicit MessageButtons(int style);

    // The buttons in the original's order; an unknown set is OK alone.
    const QList<VbMsgBoxResult> &answers() const { return m_answers; }
    bool contains(VbMsgBoxResult answer) const { return m_answers.contains(answer); }
    // The default button chosen by the style; one beyond the set means the first.
    VbMsgBoxResult defaultAnswer() const;
    // Cancel where there is one, OK for OK alone, No for Yes/No, Abort for
    // Abort/Retry/Ignore.
    VbMsgBoxResult escapeAnswer() const;
    // The icon part of the style: 0, vbCritical, vbQuestion, vbExclamation or vbInformation.
    int icon() const { return m_icon; }

    static QString text(VbMsgBoxResult answer);
    // objectName of the real box's button ("vbOK", "vbCancel", ...).
    static QString objectName(VbMsgBoxResult answer);

private:
    QList<VbMsgBoxResult> m_answers;
    int m_defaultIndex = 0;
    int m_icon = 0;
};

} // namespace zelmor::ui
