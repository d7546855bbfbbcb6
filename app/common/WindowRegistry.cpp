/*
 * Keeps a table of factories by type name and turns an open call into a created, started and
 * displayed window. A new window passes through create, the caller's prepare step, startWindow and
 * then present, or discard when the start is refused. Shared windows are also remembered through a
 * QPointer, which clears itself once the window is deleted, so closing one needs no call back into
 * the registry.
 */
#include "WindowRegistry.h"

#include "DesignSize.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The cast goes sideways from QWidget to the interface, so it needs the run-time type; a window
// without the interface counts as a refused start.
bool startWindow(QWidget *window, const OpenRequest &request)
{
    auto *openable = dynamic_cast<OpenableWindow *>(window);
    return openable && openable->startMe(request);
}

} // namespace

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

// Registering a type again replaces its earlier factory and role.
void WindowRegistry::registerWindow(const QString &typeName, Factory factory, Role role)
{
    m_factories.insert(typeName, Entry{std::move(factory), role});
    emit registrationChanged(typeName);
}

void WindowRegistry::registerOnce(const QString &typeName, Factory factory, Role role)
{
    if (!isRegistered(typeName))
        registerWindow(typeName, std::move(factory), role);
}

// A shared window still open stays on screen, but the registry no longer finds it.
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

// An unregistered type yields a default Entry and so answers Role::Window.
WindowRegistry::Role WindowRegistry::role(const QString &typeName) const
{
    return m_factories.value(typeName).role;
}

QStringList WindowRegistry::registeredTypes() const
{
    QStringList types = m_factories.keys();
    types.sort();
    return types;
}

// An empty factory is treated like a missing one, because calling an empty std::function would
// throw.
QWidget *WindowRegistry::makeWindow(const QString &typeName) const
{
    const auto entry = m_factories.constFind(typeName);
    if (entry == m_factories.constEnd() || !entry->factory)
        return nullptr;
    return entry->factory();
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    m_area = area;
}

QWidget *WindowRegistry::sharedInstance(const QString &typeName) const
{
    return m_shared.value(typeName).data();
}

QWidget *WindowRegistry::create(const QString &typeName, bool inArea)
{
    QWidget *window = makeWindow(typeName);
    if (!window)
        return nullptr;
    if (window->objectName().isEmpty())
        window->setObjectName(typeName);
    if (!inArea)
        return window;
    // Deletion on close is what empties the QPointer in m_shared, so the next Shared request
    // builds a new window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (m_area)
        addAtDesignSize(m_area, window);
    return window;
}

void WindowRegistry::present(QWidget *window)
{
    // Inside an MDI area the frame must be shown, raised and activated; showing the inner widget
    // alone would not bring it forward.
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

bool WindowRegistry::openModal(const QString &typeName, const OpenRequest &request, const Prepare &prepare)
{
    // Guarded because the prepare step or startMe may delete the window; each later use checks it
    // again.
    QPointer<QWidget> window = create(typeName, false);
    if (!window)
        return false;
    if (prepare)
        prepare(window);
    const bool started = window && startWindow(window, request);
    if (started && window) {
        if (auto *dialog = qobject_cast<QDialog *>(window.data())) {
            dialog->exec();
        } else {
            // A modal window that is no QDialog has no exec: it is shown and the call returns true
            // while it is still open, leaving deletion to its close.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setWindowModality(Qt::ApplicationModal);
            window->show();
            return true;
        }
    }
    if (window)
        window->deleteLater();
    return started;
}

bool WindowRegistry::open(const QString &typeName, Kind kind, const OpenRequest &request, const Prepare &prepare)
{
    if (kind == Modal)
        return openModal(typeName, request, prepare);
    if (kind == Shared) {
        if (QWidget *existing = sharedInstance(typeName)) {
            // A refusal here leaves the open window where it is, unlike a new window, which is
            // discarded.
            const bool opened = startWindow(existing, request);
            if (opened)
                present(existing);
            return opened;
        }
    }
    QPointer<QWidget> window = create(typeName, true);
    if (!window)
        return false;
    // Stored before prepare and start, so a nested Shared request made during them finds this
    // window instead of creating a second one.
    if (kind == Shared)
        m_shared.insert(typeName, window);
    if (prepare)
        prepare(window);
    const bool opened = window && startWindow(window, request);
    if (!window)
        return false; // the start operation closed it
    if (!opened) {
        discard(window);
        return false;
    }
    present(window);
    return true;
}
