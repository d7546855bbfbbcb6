#pragma once
// The progress window of the main window's load: its caption, a step label and a bar.

#include <QWidget>

class QLabel;
class QProgressBar;

class frmProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit frmProgressBar(QWidget *parent = nullptr);

    QLabel *lblInfo() const { return m_info; }
    QProgressBar *pgBar() const { return m_bar; }

private:
    QLabel *m_info;
    QProgressBar *m_bar;
};
