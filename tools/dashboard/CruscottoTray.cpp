/*
 * Puts Qt's system tray icon behind the TrayIcon interface. Activation reasons become clicked
 * signals, and picture, tooltip and visibility are passed straight on. The program can run without
 * a tray, so systemTrayIcon may answer null.
 */
#include "CruscottoTray.h"

#include <QSystemTrayIcon>

namespace cruscotto {

namespace {

class SystemTray : public TrayIcon {
public:
    SystemTray()
    {
        connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            switch (reason) {
            case QSystemTrayIcon::Trigger:
                emit clicked(Click::Left);
                break;
            case QSystemTrayIcon::Context:
                emit clicked(Click::Right);
                break;
            case QSystemTrayIcon::MiddleClick:
                emit clicked(Click::Middle);
                break;
            case QSystemTrayIcon::DoubleClick:
                emit clicked(Click::Double);
                break;
            // Any other reason is no click and sends nothing.
            default:
                break;
            }
        });
    }

    // The image name is not needed here, since the icon carries the picture.
    void setImage(const QString &, const QIcon &icon) override { m_icon.setIcon(icon); }
    void setToolTip(const QString &tip) override { m_icon.setToolTip(tip); }
    // The menu pops up on our own right and middle clicks, not through Qt's context menu.
    void setMenu(QMenu *) override {}
    void show() override { m_icon.show(); }
    void hide() override { m_icon.hide(); }

private:
    QSystemTrayIcon m_icon;
};

} // namespace

std::unique_ptr<TrayIcon> systemTrayIcon()
{
    // Asked before the icon is built, so a caller never holds one that can't appear.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    return std::make_unique<SystemTray>();
}

} // namespace cruscotto
