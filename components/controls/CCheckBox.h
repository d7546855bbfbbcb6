#pragma once
// The check-box wrapper: Up and Down move the focus without toggling, Enter moves on
// unless NoTabSend; every change of the box is an edit.

#include "CKtWrapper.h"

class QCheckBox;

class CCheckBox : public CKtWrapper {
    Q_OBJECT
public:
    explicit CCheckBox(QObject *parent = nullptr);

    bool NoTabSend() const { return m_noTabSend; }
    void setNoTabSend(bool bNoTabSend) { m_noTabSend = bNoTabSend; }
    QCheckBox *CheckBoxRef() const;
    // Anything but a QCheckBox shows the error box and keeps the previous control.
    void setCheckBoxRef(QObject *mCheckBox);

protected:
    bool controlEvent(QObject *watched, QEvent *event) override;

private:
    bool m_noTabSend = false;
};
