#pragma once
// The combo-box wrapper: the focus colour, Enter moving on like Tab unless NoTabSend,
// edits and choices reported, and on request auto-completion from the list.

#include "CKtWrapper.h"

class QComboBox;
class QKeyEvent;

class CComboBox : public CKtWrapper {
    Q_OBJECT
public:
    explicit CComboBox(QObject *parent = nullptr);

    QComboBox *ComboBoxRef() const;
    // A QComboBox; anything else throws the runtime's error 13.
    void setComboBoxRef(QObject *mComboBox);
    bool NoTabSend() const { return m_noTabSend; }
    void setNoTabSend(bool bNoTabSend) { m_noTabSend = bNoTabSend; }
    bool autoMatchBox() const { return m_autoMatch; }
    void setautoMatchBox(bool bAutoMatchBox) { m_autoMatch = bAutoMatchBox; }

protected:
    bool controlEvent(QObject *watched, QEvent *event) override;

private:
    bool comboEvent(QEvent *event);
    bool listEvent(QEvent *event);
    bool keyPress(QKeyEvent *event);
    void keyUp(QKeyEvent *event);

    bool m_noTabSend = false;
    bool m_autoMatch = false;
};
