#pragma once
// The keyboard wrapper of a record window: on key-up, F4 to F8 call the editing
// commands the host's record toolbar allows, Escape closes the window and Ctrl+1 to
// Ctrl+4 (main keyboard) move through the records. The key still reaches the window.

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
    void keyUp(int key, Qt::KeyboardModifiers shift);

    RecordFormHost &m_host;
    RecordForm *m_form = nullptr;
    QPointer<QWidget> m_widget;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};
