/*
 * Ties a wrapper to one control at a time and routes that control's events to the derived class's
 * controlEvent. Edits and keys go out through the two relays, each tagged with the control's form
 * name; without a relay they are dropped.
 */
#include "CKtWrapper.h"

#include "KtErrorBox.h"
#include "KtKeys.h"

CKtWrapper::CKtWrapper(QString className, QObject *parent)
    : QObject(parent), m_className(std::move(className))
{
}

CKtWrapper::~CKtWrapper()
{
    detachControl();
}

void CKtWrapper::setCtrlRef(std::shared_ptr<CController> m_Ctrl)
{
    m_ctrl = std::move(m_Ctrl);
}

void CKtWrapper::setCKeyRef(std::shared_ptr<CKeyFunction> m_CKey)
{
    m_ckey = std::move(m_CKey);
}

void CKtWrapper::attachControl(QWidget *w)
{
    // Runs even when the same widget is attached again, so its signals are never connected twice.
    detachControl();
    m_control = w;
    if (w)
        w->installEventFilter(this);
}

void CKtWrapper::watchAlso(QObject *helper)
{
    if (!helper)
        return;
    helper->installEventFilter(this);
    m_helpers.append(helper);
}

void CKtWrapper::detachControl()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    for (const QPointer<QObject> &helper : std::as_const(m_helpers)) {
        // The guarded pointer is null if the helper was destroyed meanwhile.
        if (helper)
            helper->removeEventFilter(this);
    }
    m_helpers.clear();
    if (m_control)
        m_control->removeEventFilter(this);
    m_control = nullptr;
}

void CKtWrapper::reportEdit()
{
    if (m_ctrl)
        m_ctrl->setState(kt::formName(m_control), true);
}

void CKtWrapper::reportKey(int keyCode, int shift)
{
    if (m_ckey)
        m_ckey->setFunctionKey(kt::formName(m_control), qint16(keyCode), qint16(shift));
}

void CKtWrapper::showError(const QString &routine, const QString &addInfo) const
{
    kt::showErrorBox(m_className, routine, addInfo);
}

bool CKtWrapper::eventFilter(QObject *watched, QEvent *event)
{
    // Once the control is destroyed m_control is null, so events of a surviving helper no longer
    // reach controlEvent.
    if (m_control && (watched == m_control || m_helpers.contains(watched)))
        return controlEvent(watched, event);
    return QObject::eventFilter(watched, event);
}
