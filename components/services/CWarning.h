#pragma once
// The error window component: shows one error block modally in frmWarning and lets
// the user continue (when the error allows it) or quit the application.

#include <QObject>
#include <QString>

class CWarning : public QObject {
    Q_OBJECT
public:
    explicit CWarning(QObject *parent = nullptr);
    ~CWarning() override;

    // Returns when the window has closed.
    void showWarning(const QString &sErrBlock);

signals:
    void evtUserCloseApplication();
};
