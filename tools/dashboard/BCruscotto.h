#pragma once
// The dashboard's module: start and end of the program, its log objects, the start-up
// log, global options and the error reporter.

#include "CruscottoSound.h"
#include "CruscottoTray.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class CAdoSqlServer;
class CLog;
class QTreeWidget;
class QTreeWidgetItem;

namespace cruscotto {

class frmMain;

// What the program gets from its surroundings; tests give their own.
struct Surroundings {
    std::function<std::unique_ptr<TrayIcon>()> tray = systemTrayIcon;
    SoundPlayer sound = playSoundFile;
};

namespace BCruscotto {

inline const QString kModule = QStringLiteral("BCruscotto");

// Runs the start sequence with the program's arguments (joined by a blank). The window
// when the dashboard runs; null when it ended at once (another instance, a wrong
// command line). The window ends the program through terminateApplication.
std::unique_ptr<frmMain> Main(const QStringList &arguments, const Surroundings &surroundings = {});

// The program folder (the running program's folder; tests set their own).
QString programFolder();
void setProgramFolder(const QString &folder);
// The single-instance lock's folder (the user's runtime folder; tests set their own).
void setLockFolder(const QString &folder);

QString appName();        // AppName of Zelmor.ini
CLog *log();              // mLog
CAdoSqlServer *ado();     // mAdo
void createObjects();     // mLog and mAdo
// Releases mLog and mAdo and the instance lock.
void terminateApplication();

void writeLog(const QString &text);
void logError(const std::exception &error, const QString &module, const QString &procedure,
              const QString &extra = QString());
QString getGlobalSetting(const QString &name);
bool existsInCollection(const QHash<QString, QTreeWidgetItem *> &items, const QString &key);
// Sorts by the column (zero-based), turning the order round; answers the new order.
Qt::SortOrder orderListView(QTreeWidget *list, int column);

// The link's port: PortaCruscotto of Zelmor.ini, default 18018, as the main program reads it.
quint16 linkPort();
// The connection string with the password put back under its server type's key.
QString withPassword(const QString &connection, int serverType, const QString &password);

} // namespace BCruscotto

} // namespace cruscotto
