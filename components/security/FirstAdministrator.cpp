/*
 * Makes sure that a database has its first administrator account, and can be run again on one that
 * already has it. It finds an administrator group, completes the rights of such groups, then adds
 * the user only if the name is not there yet. The configured password is cleared from the settings
 * file only once the account is known to exist, so a failed attempt can be repeated with it.
 * Database failures come back as text in the result.
 */
#include "FirstAdministrator.h"

#include "PasswordHash.h"

#include <Connection.h>
#include <ProfileFile.h>
#include <RandomPassword.h>

#include <QCoreApplication>
#include <QSqlQuery>

namespace zelmor::security {

namespace {

// Gives an invalid QVariant when the query has no row, so isNull() covers both a missing row and a
// database Null. The value is copied out inside the callback, while the query is at hand.
QVariant firstValue(ado::Connection &connection, const QString &sql, const QVariantList &params = {})
{
    QVariant value;
    connection.run(sql, params, [&value](QSqlQuery &query) {
        if (query.next())
            value = query.value(0);
    });
    return value;
}

QString settingsFile(const QString &iniFile)
{
    return iniFile.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Zelmor.ini") : iniFile;
}

} // namespace

QString FirstAdministrator::configuredPassword(const QString &iniFile)
{
    // The environment wins over the settings file, and a variable set to the empty text counts as
    // not set.
    const QString fromEnvironment = qEnvironmentVariable("ZELMOR_ADMIN_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return ProfileFile(settingsFile(iniFile)).value(QStringLiteral("Zelmor"), QStringLiteral("AdminPassword"));
}

// Once the account exists the password in the settings file is only a secret lying about.
QString FirstAdministrator::forgetConfiguredPassword(const QString &iniFile)
{
    ProfileFile file(settingsFile(iniFile));
    // With nothing to clear the file is not written, so a read-only file without the password
    // gives no warning.
    if (file.value(QStringLiteral("Zelmor"), QStringLiteral("AdminPassword")).isEmpty())
        return {};
    if (file.setValue(QStringLiteral("Zelmor"), QStringLiteral("AdminPassword"), QString()))
        return {};
    return QStringLiteral("Impossibile togliere la password dell'amministratore da %1.").arg(file.path());
}

QString FirstAdministrator::randomPassword()
{
    // The namespace must be spelled out: the bare name would find this method and call itself
    // without end.
    return zelmor::randomPassword();
}

FirstAdministratorResult FirstAdministrator::create(ado::Connection &connection, const QString &iniFile)
{
    FirstAdministratorResult result;
    try {
        // MIN yields one row even when no group matches, holding Null, which the test below
        // catches. With several administrator groups the lowest RID is taken.
        const QVariant group = firstValue(
            connection, QStringLiteral("SELECT MIN(RID) FROM GruppoUtenti WHERE Amministratore <> 0"));
        if (group.isNull() || group.toInt() <= 0) {
            result.error = QStringLiteral("Nessun gruppo Amministratore nel database.");
            return result;
        }
        // Pairs every administrator group with every window and adds only the missing rows: 2
        // groups and 5 windows with 3 rows present give 7 new ones. It runs before the user check,
        // so windows added later are covered even when the account exists.
        connection.execute(QStringLiteral("INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, "
                                          "Scrivi, Elimina, Stampa) SELECT g.RID, e.RID, -1, -1, -1, -1 "
                                          "FROM GruppoUtenti g, ElencoTabelle e WHERE g.Amministratore <> 0 AND "
                                          "NOT EXISTS (SELECT 1 FROM GruppoPermessi p WHERE "
                                          "p.FK_GruppoUtenti = g.RID AND p.FK_Tabelle = e.RID)"));
        if (firstValue(connection, QStringLiteral("SELECT COUNT(RID) FROM Utente WHERE UserName = ?"), {userName()})
                .toInt()
            > 0) {
            result.warning = forgetConfiguredPassword(iniFile);
            return result;
        }
        QString password = configuredPassword(iniFile);
        if (password.isEmpty()) {
            password = randomPassword();
            // Recorded before the account exists, so each failure path below has to clear it
            // again; otherwise the caller would show a password that opens nothing.
            result.generatedPassword = password;
        }
        const QString hash = PasswordHash::hash(password);
        if (hash.isEmpty()) {
            result.error = QStringLiteral("Impossibile calcolare la password dell'amministratore.");
            result.generatedPassword.clear();
            return result;
        }
        connection.execute(QStringLiteral("INSERT INTO Utente (UserName, Pswd, Descrizione, FK_GruppoUtenti) "
                                          "VALUES (?, ?, ?, ?)"),
                           {userName(), hash, QStringLiteral("Amministratore del sistema"), group.toInt()});
        result.created = true;
        result.warning = forgetConfiguredPassword(iniFile);
    } catch (const PlatformError &e) {
        result.error = QStringLiteral("Impossibile creare l'utente Administrator: ") + e.description();
        result.generatedPassword.clear();
    }
    return result;
}

} // namespace zelmor::security
