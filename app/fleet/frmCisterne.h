#pragma once
// The fuel tanks: code, description and capacity in litres of each tank, one at a
// time in code order. A tank that loads or trip lines still name is not deleted.

#include <CodeTableForm.h>

class QLineEdit;

class frmCisterne : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmCisterne(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;

protected:
    int deleteQuestionIcon() const override;
    bool followsRemoteMode() const override { return false; }

private:
    QLineEdit *txtValore = nullptr;
};
