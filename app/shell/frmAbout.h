#pragma once
// The about box: the firm's logo and the properties of the login (InfoUtente).

#include <QDialog>

class QLabel;
class QTableWidget;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // Fills the box and shows it modally (show false only fills it).
    void setInfo(const QPixmap &picture, bool show = true);

    QTableWidget *flxInfo() const { return m_grid; }

private:
    QLabel *m_picture;
    QTableWidget *m_grid;
};
