#pragma once
// The dashboard's notification-area icon behind a small interface, so that tests can
// click it: the system's tray icon where the desktop has a tray, none otherwise.

#include <QIcon>
#include <QObject>
#include <QString>

#include <memory>

class QMenu;

namespace cruscotto {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum class Click { Left, Right, Middle, Double };

    using QObject::QObject;
    // image: "start", "stop" or "activity", the picture shown with it.
    virtual void setImage(const QString &image, const QIcon &icon) = 0;
    virtual void setToolTip(const QString &tip) = 0;
    virtual void setMenu(QMenu *menu) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

signals:
    void clicked(cruscotto::TrayIcon::Click click);
};

// The system tray's icon; null when the desktop has no tray.
std::unique_ptr<TrayIcon> systemTrayIcon();

} // namespace cruscotto
