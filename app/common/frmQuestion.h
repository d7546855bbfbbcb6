#pragma once
// A yes/no question that the user can silence for good. Setting Question/key of the
// program: "6" or "7" answers that without asking, "1" asks, anything else answers 0.

#include <QDialog>

class QCheckBox;
class QLabel;

class frmQuestion : public QDialog {
    Q_OBJECT
public:
    explicit frmQuestion(QWidget *parent = nullptr);

    // Asks (or answers from the setting); the caller then reads iAnswer.
    void starMe(const QString &key, const QString &question);

    qint16 iAnswer = 0; // 0 no answer, 6 yes, 7 no
    bool bCanUnload = false;

private:
    void answer(qint16 value);

    QString m_key;
    QLabel *m_info;
    QCheckBox *m_dontShow;
};
