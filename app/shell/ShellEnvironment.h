#pragma once
// What the start-up takes from its surroundings, so that tests can put Norv in a
// folder of their own: the program folder, the settings file, the schema folder, the
// program's version and the way companion programs are started.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

#include <functional>

struct ShellEnvironment {
    // Starts a program detached, with its arguments and environment; true when it started.
    using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments,
                                              const QProcessEnvironment &environment)>;

    QString programFolder;  // empty: the folder of the running program
    QString iniFile;        // empty: Zelmor.ini in the program folder
    QString schemaFolder;   // empty: db/ in the program folder
    QVersionNumber version; // null: the build's version
    ProcessStarter startProcess;

    QString resolvedIniFile() const;
    QString resolvedSchemaFolder() const;
    QVersionNumber resolvedVersion() const;
    // The version as Major "." Minor "." Revision, unpadded.
    QString versionText() const;
    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const;

    // The environment of this run (set by Main).
    static ShellEnvironment &current();
};
