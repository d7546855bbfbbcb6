#pragma once
// The splash window shown while Norv starts: the firm's logo, the version and
// "Attendere...".

#include <QWidget>

class QLabel;

class frmStart : public QWidget {
    Q_OBJECT
public:
    explicit frmStart(QWidget *parent = nullptr);

    // Loads the logo of LogoAzienda (a missing picture leaves it empty), centres the
    // window and shows it at once.
    void startMe(const QString &version);

private:
    QLabel *m_logo;
    QLabel *m_version;
};
