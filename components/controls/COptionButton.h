#pragma once
// The option-button wrapper: Up and Down move the focus without changing the choice,
// Enter always moves on; choosing is an edit.

#include "CKtWrapper.h"

class QRadioButton;

class COptionButton : public CKtWrapper {
    Q_OBJECT
public:
    explicit COptionButton(QObject *parent = nullptr);

    QRadioButton *OptionButtonRef() const;
    // Anything but a QRadioButton shows the error box and keeps the previous control.
    void setOptionButtonRef(QObject *mOptionButton);

protected:
    bool controlEvent(QObject *watched, QEvent *event) override;
};
