#pragma once
// Opens the windows of Norv by their type name ("frmGare", "frmAppuntamento", ...).
// Each module registers a factory for its windows; callers open a window as the one
// shared instance, as a new instance each time, or as a modal dialog, with the
// request the window's startMe takes:
//
//   OpenRequest request;
//   request.rid = id;
//   WindowRegistry::instance().open(QStringLiteral("frmGare"), WindowRegistry::New, request);
//
// A type with no factory opens nothing (its menu and toolbar entries stay disabled).
// Every window the registry opens implements OpenableWindow.

#include "OpenRequest.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMdiArea;

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    // Shared: the one instance of the type. New: a fresh window each time. Modal: a
    // dialog run with exec, never put in the main window's area.
    enum Kind { Shared, New, Modal };
    // What a type is registered as: a record window (RecordForm) or another window.
    enum class Role { Window, RecordWindow };
    using Factory = std::function<QWidget *()>;
    // A step run on a created window before its start (an opener connects the window's
    // signals there); not run again on a shared window already open.
    using Prepare = std::function<void(QWidget *window)>;

    static WindowRegistry &instance();

    void registerWindow(const QString &typeName, Factory factory, Role role = Role::Window);
    // The same, unless the type is registered already (a module's registration run again,
    // or a stand-in a test put there first).
    void registerOnce(const QString &typeName, Factory factory, Role role = Role::Window);
    void unregisterWindow(const QString &typeName);
    bool isRegistered(const QString &typeName) const;
    Role role(const QString &typeName) const;
    // The registered types, sorted.
    QStringList registeredTypes() const;
    // A window of the type straight from its factory (the caller owns it), or null.
    QWidget *makeWindow(const QString &typeName) const;

    // The area whose child windows they become; without one they show as top-level windows.
    void setMdiArea(QMdiArea *area);

    // Shared: a second request starts the open window again and brings it to the
    // front when its startMe answers true. A window whose startMe answers false is
    // closed again. False for an unregistered type or a window that is no
    // OpenableWindow; for Modal, the answer of startMe once the dialog has closed.
    bool open(const QString &typeName, Kind kind, const OpenRequest &request = {}, const Prepare &prepare = {});

    // The shared instance of a type while it is open, or null.
    QWidget *sharedInstance(const QString &typeName) const;

signals:
    // A type was registered or unregistered: entries that open it enable or disable.
    void registrationChanged(const QString &typeName);

private:
    struct Entry {
        Factory factory;
        Role role = Role::Window;
    };

    QWidget *create(const QString &typeName, bool inArea);
    bool openModal(const QString &typeName, const OpenRequest &request, const Prepare &prepare);
    void present(QWidget *window);
    void discard(QWidget *window);

    QHash<QString, Entry> m_factories;
    QHash<QString, QPointer<QWidget>> m_shared;
    QPointer<QMdiArea> m_area;
};
