#include "WindowRegistry.h"

#include "DesignSize.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString &typeName, Factory factory)
{
    m_factories.insert(typeName, std::move(factory));
    emit registrationChanged(typeName);
}

void WindowRegistry::unregisterWindow(const QString &typeName)
{
    m_factories.remove(typeName);
    m_shared.remove(typeName);
    emit registrationChanged(typeName);
}

bool WindowRegistry::isRegistered(const QString &typeName) const
{
    return m_factories.contains(typeName);
}

QStringList WindowRegistry::registeredTypes() const
{
    QStringList types = m_factories.keys();
    types.sort();
    return types;
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    m_area = area;
}

QWidget *WindowRegistry::sharedInstance(const QString &typeName) const
{
    return m_shared.value(typeName).data();
}

QWidget *WindowRegistry::create(const QString &typeName)
{
    const auto factory = m_factories.constFind(typeName);
    if (factory == m_factories.constEnd() || !*factory)
        return nullptr;
    QWidget *window = (*factory)();
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (window->objectName().isEmpty())
        window->setObjectName(typeName);
    if (m_area)
        addAtDesignSize(m_area, window);
    return window;
}

void WindowRegistry::present(QWidget *window)
{
    QWidget *frame = window;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame = sub;
    frame->show();
    window->show();
    frame->raise();
    if (m_area && frame != window)
        m_area->setActiveSubWindow(static_cast<QMdiSubWindow *>(frame));
    else
        window->activateWindow();
}

void WindowRegistry::discard(QWidget *window)
{
    if (!window)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->deleteLater();
    window->deleteLater();
}

bool WindowRegistry::open(const QString &typeName, Kind kind, const Start &start)
{
    if (kind == Shared) {
        if (QWidget *existing = sharedInstance(typeName)) {
            const bool opened = !start || start(existing);
            if (opened)
                present(existing);
            return opened;
        }
    }
    QPointer<QWidget> window = create(typeName);
    if (!window)
        return false;
    if (kind == Shared)
        m_shared.insert(typeName, window);
    const bool opened = !start || start(window);
    if (!window)
        return false; // the start operation closed it
    if (!opened) {
        discard(window);
        return false;
    }
    present(window);
    return true;
}

namespace {

// The return type of the invokable operation with that name and number of arguments.
int operationReturnType(const QObject *object, const char *operation, int arguments)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == operation && method.parameterCount() == arguments)
            return method.returnType();
    }
    return QMetaType::UnknownType;
}

} // namespace

bool WindowRegistry::invokeStart(QWidget *window, const char *operation, QGenericArgument a1, QGenericArgument a2,
                                 QGenericArgument a3)
{
    if (!window)
        return false;
    const int arguments = (a1.name() ? 1 : 0) + (a2.name() ? 1 : 0) + (a3.name() ? 1 : 0);
    const int returnType = operationReturnType(window, operation, arguments);
    if (returnType == QMetaType::Bool) {
        bool answer = false;
        return QMetaObject::invokeMethod(window, operation, Qt::DirectConnection, Q_RETURN_ARG(bool, answer), a1,
                                         a2, a3)
            && answer;
    }
    return returnType != QMetaType::UnknownType
        && QMetaObject::invokeMethod(window, operation, Qt::DirectConnection, a1, a2, a3);
}
