#pragma once
// A balloon tip with a title and a text, shown beside a control of a window (the
// login window's Caps Lock warning). It lives inside the window, under the control.

#include <QFrame>

class QLabel;

class CBalloonToolTip : public QFrame {
    Q_OBJECT
public:
    explicit CBalloonToolTip(QWidget *window);

    QString Title() const;
    void setTitle(const QString &title);
    QString TipText() const;
    void setTipText(const QString &text);

    // Shows the tip at (x, y) in the coordinates of control.
    void Show(QWidget *control, int x, int y);

private:
    QLabel *m_title;
    QLabel *m_text;
};
