#pragma once
// The record toolbar tlbForm: twelve commands (two separators between them) whose
// enabled states follow the active record window's button-state string, each click
// routed to the record-form protocol of the window the toolbar is given.

#include <QToolBar>

#include <functional>

class QAction;
class RecordForm;

class RecordToolBar : public QToolBar {
    Q_OBJECT
public:
    using Target = std::function<RecordForm *()>;

    explicit RecordToolBar(QWidget *parent = nullptr);

    // The window the clicks go to (the main window's active child).
    void setTarget(Target target) { m_target = std::move(target); }

    // Digits "1" to "9" enable their position, anything else disables it; a string
    // whose numeric value is 0 disables all twelve. An eleventh character "0"
    // releases "trova".
    void setToolBarState(const QString &sState);
    bool isCommandEnabled(const QString &key) const;
    QAction *command(const QString &key) const;

    // Calls the button's operation on the target window.
    void tlbForm_ButtonClick(const QString &key);

private:
    void route(RecordForm &form, const QString &key);

    QList<QAction *> m_commands; // the twelve, in string order
    Target m_target;
};
