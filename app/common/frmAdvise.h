#pragma once
// An advice that the user can silence: setting Advise/key of the program, "1" shows it.

#include <QDialog>

class QCheckBox;
class QLabel;

class frmAdvise : public QDialog {
    Q_OBJECT
public:
    explicit frmAdvise(QWidget *parent = nullptr);

    void starMe(const QString &key, const QString &message);

private:
    void ok();

    QString m_key;
    QLabel *m_info;
    QCheckBox *m_dontShow;
};
