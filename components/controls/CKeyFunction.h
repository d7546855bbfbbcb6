#pragma once
// The function-key relay: wrappers pass on every key going down; only F3 to F7 are
// raised to the listening window.

#include <QObject>
#include <QString>

class CKeyFunction : public QObject {
    Q_OBJECT
public:
    explicit CKeyFunction(QObject *parent = nullptr) : QObject(parent) {}

    void setFunctionKey(const QString &sFormName, qint16 iKeyCode, qint16 iShift);

signals:
    void evtFunctionKeyPressed(const QString &sFormName, qint16 iKeyCode, qint16 iShift);
};
