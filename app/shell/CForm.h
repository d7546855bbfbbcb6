#pragma once
// The keyboard wrapper of a record window: F4 to F8 call the editing commands the
// host's record toolbar allows, Escape closes the window and Ctrl+1 to Ctrl+4 (main
// keyboard) move through the records. A key acts when it is released, and only when
// its press was received by the served window (a field of it or the window itself)
// with exactly those modifiers: a press taken by a dialog or a message box over the
// window, or a shortcut such as Ctrl+F4, does nothing here when its key goes up.
// The key still reaches the window.

#include <QObject>
#include <QPointer>

class QKeyEvent;
class RecordForm;
class RecordFormHost;

class CForm : public QObject {
    Q_OBJECT
public:
    explicit CForm(RecordFormHost &host, QObject *parent = nullptr);
    ~CForm() override;

    // The window served (null: none).
    void setFormRef(RecordForm *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The press that a key-up of the same key answers.
    struct Press {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        const QEvent *event = nullptr;
        QPointer<QWidget> receiver; // its first stop
        bool served = false;        // received by the served window
    };
    void pressed(QWidget *widget, const QKeyEvent *key);
    void released(QWidget *widget, const QKeyEvent *key);
    bool serves(const QWidget *widget) const;
    void keyUp(int key, Qt::KeyboardModifiers shift);

    RecordFormHost &m_host;
    RecordForm *m_form = nullptr;
    QPointer<QWidget> m_widget;
    Press m_press;
};
