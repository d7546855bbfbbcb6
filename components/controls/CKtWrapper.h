#pragma once
// What every wrapper of the library shares: the attached control, whose events it
// receives through an event filter, the two relays, and its class name for the error
// box. The wrapper does not own the control (its window does); it keeps the relays
// alive while they are attached.

#include "CController.h"
#include "CKeyFunction.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class QKeyEvent;

class CKtWrapper : public QObject {
    Q_OBJECT
public:
    ~CKtWrapper() override;

    void setCtrlRef(std::shared_ptr<CController> m_Ctrl);
    void setCKeyRef(std::shared_ptr<CKeyFunction> m_CKey);

protected:
    CKtWrapper(QString className, QObject *parent);

    // Stops the events of the previous control and receives those of w.
    void attachControl(QWidget *w);
    QWidget *control() const { return m_control; }
    const QString &className() const { return m_className; }
    // Connections to the control's signals, dropped when another control is attached.
    void keepConnection(const QMetaObject::Connection &c) { m_connections.append(c); }
    // Also receive the events of a helper widget of the control (a pop-up list).
    void watchAlso(QObject *helper);

    void reportEdit();
    void reportKey(int keyCode, int shift);
    void showError(const QString &routine, const QString &addInfo) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // An event of the control (or of a watched helper); true when it is consumed.
    virtual bool controlEvent(QObject *watched, QEvent *event) = 0;

private:
    void detachControl();

    QString m_className;
    QPointer<QWidget> m_control;
    QList<QPointer<QObject>> m_helpers;
    QList<QMetaObject::Connection> m_connections;
    std::shared_ptr<CController> m_ctrl;
    std::shared_ptr<CKeyFunction> m_ckey;
};
