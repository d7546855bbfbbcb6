/*
 * Turns the command line into one database setup, SQLite or PostgreSQL, and its result into
 * messages and an exit code. run() first rejects bad arguments through usage(), before any
 * database is touched. It then calls DatabaseSetup directly for a file, or hands the same object
 * to PostgresSetup along with the options it has gathered. Both ways end in a SetupResult, which
 * report() prints and run() reduces to 0 or 1.
 */
#include "DbSetupCommand.h"

#include <DatabasePassword.h>
#include <DatabaseSetup.h>
#include <PostgresSetup.h>

#include <QCommandLineParser>
#include <QTextStream>

namespace zelmor::dbsetup
{

namespace
{

void report(const SetupResult &result)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A failure goes to stderr with its details and ends here, so stdout never announces a
    // database as created or updated after an error.
    if (!result.ok) {
        err << result.message << Qt::endl;
        for (const QString &detail : result.details)
            err << "  " << detail << Qt::endl;
        return;
    }
    out << (result.created ? "Database creato." : "Database aggiornato.") << Qt::endl;
    if (result.applied.isEmpty())
        out << "Schema già aggiornato: nessuna modifica." << Qt::endl;
    for (const QString &file : result.applied)
        out << "  applicato " << file << Qt::endl;
    for (const QString &notice : result.notices)
        out << "  avviso: " << notice << Qt::endl;
}

// Returns the exit code for a wrong command line, so that run() can print and leave in one
// statement.
int usage(const QCommandLineParser &parser, const QString &problem)
{
    QTextStream(stderr) << problem << Qt::endl << parser.helpText();
    return 2;
}

} // namespace

int DbSetupCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Crea o aggiorna il database di Zelmor"));
    parser.addHelpOption();
    const QCommandLineOption postgres(QStringLiteral("postgres"), QStringLiteral("Database PostgreSQL"));
    const QCommandLineOption sqlite(QStringLiteral("sqlite"), QStringLiteral("File di database SQLite"),
                                    QStringLiteral("file"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Server o cartella del socket"),
                                  QStringLiteral("host"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Porta del server"), QStringLiteral("port"));
    const QCommandLineOption adminUser(QStringLiteral("admin-user"), QStringLiteral("Amministratore del server"),
                                       QStringLiteral("user"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Nome del database"),
                                      QStringLiteral("name"), QStringLiteral("Norv"));
    const QCommandLineOption app(QStringLiteral("app"), QStringLiteral("Nome dell'applicazione (AppName)"),
                                 QStringLiteral("name"), QStringLiteral("Norv"));
    const QCommandLineOption ini(QStringLiteral("ini"),
                                 QStringLiteral("File delle impostazioni (Zelmor.ini della cartella del programma)"),
                                 QStringLiteral("file"));
    parser.addOptions({postgres, sqlite, host, port, adminUser, database, app, ini});
    // parse() reports errors by its return value, where process() would end the program itself;
    // that keeps the exit code in run()'s hands, but also means --help has to be handled below.
    if (!parser.parse(arguments))
        return usage(parser, parser.errorText());
    // Comes before the other checks, so --help alone exits with 0 and is not refused for naming no
    // database.
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    // Equal flags mean neither or both were given; exactly one is required.
    if (parser.isSet(postgres) == parser.isSet(sqlite))
        return usage(parser, QStringLiteral("Indicare --postgres oppure --sqlite FILE"));
    if (!parser.positionalArguments().isEmpty())
        return usage(parser, QStringLiteral("Argomento non previsto: %1").arg(parser.positionalArguments().first()));

    DatabaseSetup setup;
    SetupResult result;
    if (parser.isSet(sqlite)) {
        result = setup.ensureFileDatabase(parser.value(sqlite));
    } else {
        PostgresOptions options;
        options.host = parser.value(host);
        // Without --port, options.port keeps the value PostgresOptions starts with.
        if (parser.isSet(port)) {
            bool ok = false;
            options.port = parser.value(port).toInt(&ok);
            // "abc" fails the conversion, while "0" and "-5" convert and are refused by the range
            // check.
            if (!ok || options.port <= 0)
                return usage(parser, QStringLiteral("Porta non valida: %1").arg(parser.value(port)));
        }
        options.adminUser = parser.value(adminUser);
        options.database = parser.value(database);
        options.appName = parser.value(app);
        const QString iniFile = parser.isSet(ini) ? parser.value(ini) : programIniFile();
        options.rolePassword = configuredDatabasePassword(iniFile);
        bool madePassword = false;
        // The lambda holds iniFile and madePassword by reference; both outlive the run() call
        // below that receives it. Its return value tells whether the password was stored.
        options.keepPassword = [&](const QString &password) {
            madePassword = storeDatabasePassword(iniFile, password);
            return madePassword;
        };
        result = PostgresSetup(options, setup).run();
        // Printed when the setup succeeded and a password was stored during it; the message names
        // the role and the file, not the password.
        if (result.ok && madePassword)
            QTextStream(stdout) << "Password dell'utente " << options.roleName() << " generata e salvata in "
                                << iniFile << " (DBPassword)." << Qt::endl;
    }
    report(result);
    return result.ok ? 0 : 1;
}

} // namespace zelmor::dbsetup
