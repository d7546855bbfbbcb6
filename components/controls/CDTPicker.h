#pragma once
// The date-picker wrapper: Enter always moves on to the next field; every change of
// the date is an edit.

#include "CKtWrapper.h"

class QDateTimeEdit;

class CDTPicker : public CKtWrapper {
    Q_OBJECT
public:
    explicit CDTPicker(QObject *parent = nullptr);

    QDateTimeEdit *DTPickerRef() const;
    // A QDateEdit (any QDateTimeEdit); anything else throws the runtime's error 13.
    void setDTPickerRef(QObject *mDTPicker);

protected:
    bool controlEvent(QObject *watched, QEvent *event) override;
};
