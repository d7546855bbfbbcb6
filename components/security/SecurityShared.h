#pragma once
// What every object of the security component shares in one process: the
// application name, the database object, the values of the current login attempt
// and the component log. The main program creates one security object; its windows
// read and write this state.

#include <QPixmap>
#include <QPointer>
#include <QString>

class CAdoSqlServer;
class CLog;
class CSecurity;

struct SecurityShared {
    QString appName;
    QPointer<CAdoSqlServer> ado;
    QString dbUserName;
    QString dbPassword;
    QString dataBaseName;
    qint16 serverType = 0;
    QString serverName;
    QString typedUserName;
    QString typedPassword;
    bool cancelled = false;
    QPixmap loginPicture;
    QString marker;
    QPointer<CSecurity> security;
    QPointer<CLog> log;

    static SecurityShared &instance();
};
