/*
 * Holds the state the whole dashboard shares, in one Module, and runs the start and end of the
 * program on it. Main empties the environment of its secrets, takes the instance lock, reads the
 * application name, and then builds the window and lets Form_Load do the rest. The log and
 * database objects exist only between createObjects and terminateApplication; outside that span
 * log() and ado() answer null, and callers must allow for it.
 */
#include "BCruscotto.h"

#include "frmMain.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CLog.h>
#include <ErrObject.h>
#include <PlatformError.h>
#include <VbNumbers.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTreeWidget>

namespace cruscotto::BCruscotto {

namespace {

// An empty folder stands for the default place. The instance lock is held for as long as its
// pointer lives.
struct Module {
    QString programFolder;
    QString lockFolder;
    QString appName = QStringLiteral("Norv");
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<CLog> log;
    std::unique_ptr<CAdoSqlServer> ado;
};

Module &module()
{
    // Built at first use, so setProgramFolder and setLockFolder may be called before Main.
    static Module m;
    return m;
}

QString iniPath()
{
    return programFolder() + QStringLiteral("/Zelmor.ini");
}

QString iniValue(const QString &key, const QString &defaultValue)
{
    QString file = iniPath();
    return CFunctions::instance().getValore(QStringLiteral("Zelmor"), key, defaultValue, file);
}

// One dashboard per user: a second start ends at once.
bool takeInstanceLock()
{
    QString folder = module().lockFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/KtCruscotto.lock"));
    // Zero switches off staleness by age, so a dashboard that runs for days keeps its lock; Qt
    // still takes over a lock whose process has died.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    // A local lock would be released on return, so it moves into the module.
    module().lock = std::move(lock);
    return true;
}

// Taken from the environment, and gone from it.
QString takeEnvironment(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    // Processes started from here later do not inherit the value.
    qunsetenv(name);
    return value;
}

} // namespace

QString programFolder()
{
    return module().programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : module().programFolder;
}

void setProgramFolder(const QString &folder)
{
    module().programFolder = folder;
}

void setLockFolder(const QString &folder)
{
    module().lockFolder = folder;
}

QString appName()
{
    return module().appName;
}

CLog *log()
{
    return module().log.get();
}

CAdoSqlServer *ado()
{
    return module().ado.get();
}

void createObjects()
{
    module().log = std::make_unique<CLog>();
    module().ado = std::make_unique<CAdoSqlServer>();
}

std::unique_ptr<frmMain> Main(const QStringList &arguments, const Surroundings &surroundings)
{
    // Both are taken before the lock is tried, so they leave the environment even when this start
    // ends at once.
    const QString password = takeEnvironment("ZELMOR_DB_PASSWORD");
    const QByteArray token = takeEnvironment("ZELMOR_DASHBOARD_TOKEN").toLatin1();
    if (!takeInstanceLock())
        return nullptr;
    module().appName = iniValue(QStringLiteral("AppName"), QStringLiteral("Norv"));
    // Done only with the lock held, so that a second start leaves the log of the running one
    // alone.
    CFunctions::instance().cancellaFile(programFolder() + QStringLiteral("/cruscotto_log.txt"));
    writeLog(QStringLiteral("Start Cruscotto"));
    writeLog(QStringLiteral("Before frmMain.Show"));
    auto window = std::make_unique<frmMain>(surroundings);
    // On false the window is dropped here; Form_Load has already called terminateApplication by
    // then.
    if (!window->Form_Load(arguments.join(u' '), password, token))
        return nullptr;
    return window;
}

void terminateApplication()
{
    // The lock goes last, so a new start can succeed only once the database and log objects are
    // gone.
    module().ado.reset();
    module().log.reset();
    module().lock.reset();
}

void writeLog(const QString &text)
{
    // Opened and closed for each line, so what was written stays in the file if the program ends
    // abruptly; a file that can't be opened is passed over.
    QFile file(programFolder() + QStringLiteral("/cruscotto_log.txt"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((text + QStringLiteral("\r\n")).toLocal8Bit());
}

void logError(const std::exception &error, const QString &module, const QString &procedure, const QString &extra)
{
    // Without a log object, before createObjects or after terminateApplication, the error is
    // dropped.
    CLog *target = log();
    if (!target)
        return;
    // A PlatformError keeps its own number; other exceptions are reported as -1 with their what()
    // text. The parameter named module hides the function module() in this body.
    ErrObject err = dynamic_cast<const zelmor::PlatformError *>(&error)
                        ? ErrObject(*dynamic_cast<const zelmor::PlatformError *>(&error))
                        : ErrObject(-1, QString::fromUtf8(error.what()), module);
    target->setNewError(err, module, procedure, extra, true);
}

QString getGlobalSetting(const QString &name)
{
    // No database object, no recordset, no row and an exception all give an empty string, so the
    // caller can't tell them from an empty option.
    try {
        CAdoSqlServer *db = ado();
        if (!db)
            return {};
        const AdoRecordset rs = db->getNewRecordset(QStringLiteral("SELECT Valore FROM OpzioniGlobali WHERE Nome = ?"),
                                                    {name}, kModule + QStringLiteral(".getGlobalSetting"));
        if (!rs || rs->eof())
            return {};
        return rs->value(0).toString();
    } catch (const std::exception &e) {
        logError(e, kModule, QStringLiteral("getGlobalSetting"));
        return {};
    }
}

bool existsInCollection(const QHash<QString, QTreeWidgetItem *> &items, const QString &key)
{
    return items.contains(key);
}

Qt::SortOrder orderListView(QTreeWidget *list, int column)
{
    // The list keeps its order as the property "SortOrder" (0 ascending, 1 descending).
    const Qt::SortOrder order = list->property("SortOrder").toInt() == 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Stores Qt's own values, 0 and 1. A list without the property reads as 0, so its first call
    // sorts descending and the second ascending.
    list->setProperty("SortOrder", int(order));
    list->sortItems(column, order);
    return order;
}

quint16 linkPort()
{
    const double port = zelmor::vb::Val(iniValue(QStringLiteral("PortaCruscotto"), QStringLiteral("18018")));
    // Compared as a double before it is narrowed: 70000 falls back to 18018 instead of being cut
    // to 16 bits.
    return (port > 0 && port < 65536) ? quint16(port) : quint16(18018);
}

QString withPassword(const QString &connection, int serverType, const QString &password)
{
    // Only server types 0 and 3 take a password here; for the others the connection string comes
    // back unchanged.
    if (password.isEmpty() || (serverType != 0 && serverType != 3))
        return connection;
    QString value = password;
    // The quotes keep a semicolon inside the value: for type 0, "Server=x" and the password a;b
    // give Server=x;Password="a;b". A password holding a double quote is put in single quotes
    // instead.
    if (serverType == 0)
        value = password.contains(u'"') ? u'\'' + password + u'\'' : u'"' + password + u'"';
    const QString key = serverType == 0 ? QStringLiteral("Password") : QStringLiteral("Pwd");
    QString out = connection;
    if (!out.isEmpty() && !out.endsWith(u';'))
        out += u';';
    return out + key + u'=' + value;
}

} // namespace cruscotto::BCruscotto
