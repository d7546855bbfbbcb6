#pragma once
// Opens the windows of Norv by their type name ("frmGare", "frmAppuntamento", ...).
// Each subsystem registers a factory for its windows; callers open a window either as
// the one shared instance or as a new instance each time, and pass a start function
// that calls the window's own start operation with its own arguments.
//
//   WindowRegistry::instance().open("frmGare", WindowRegistry::New,
//       [id](QWidget *w) { return WindowRegistry::invokeStart(w, "startMe", Q_ARG(int, id)); });
//
// A type with no factory opens nothing (its menu and toolbar entries stay disabled).

#include <QHash>
#include <QMetaObject>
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
    enum Kind { Shared, New };
    using Factory = std::function<QWidget *()>;
    // Answers whether the window opened (a refused permission, for instance, answers false).
    using Start = std::function<bool(QWidget *window)>;

    static WindowRegistry &instance();

    void registerWindow(const QString &typeName, Factory factory);
    void unregisterWindow(const QString &typeName);
    bool isRegistered(const QString &typeName) const;
    // The registered types, sorted.
    QStringList registeredTypes() const;

    // The area whose child windows they become; without one they show as top-level windows.
    void setMdiArea(QMdiArea *area);

    // Shared: a second request runs start again on the open window and brings it to the
    // front when it answers true. New: a fresh window each time. A window whose start
    // answers false is closed again. False for an unregistered type.
    bool open(const QString &typeName, Kind kind, const Start &start);

    // The shared instance of a type while it is open, or null.
    QWidget *sharedInstance(const QString &typeName) const;

    // Calls a start operation by name: true when it ran and did not answer false.
    static bool invokeStart(QWidget *window, const char *operation, QGenericArgument a1 = {},
                            QGenericArgument a2 = {}, QGenericArgument a3 = {});

signals:
    // A type was registered or unregistered: entries that open it enable or disable.
    void registrationChanged(const QString &typeName);

private:
    QWidget *create(const QString &typeName);
    void present(QWidget *window);
    void discard(QWidget *window);

    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_shared;
    QPointer<QMdiArea> m_area;
};
