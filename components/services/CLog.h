#pragma once
// The log object: turns an error, an executed SQL command or a debug note into one
// text block, raises it as an event and writes errors (when switched on) and debug
// notes to err.log and debug.log in the program folder.

#include "ErrObject.h"

#include <QObject>
#include <QString>

class CLog : public QObject {
    Q_OBJECT
public:
    explicit CLog(QObject *parent = nullptr);

    void setLastSQLCommand(const QString &sSql);
    // Afterwards mErrObj is cleared.
    void setNewError(ErrObject &mErrObj, const QString &m_sModule, const QString &m_sRoutine,
                     const QString &sAdvanced = QString(), bool bCanContinue = true);
    void setNewSqlCommand(const QString &sSqlCommand, const QString &m_sSource);
    void setNewDebug(const QString &m_sModule, const QString &m_sRoutine, const QString &m_sDebugInfo);
    QString getErrSeparator() const;
    void setErrorText(bool mbErrorText);

    // The folder of err.log and debug.log: the program folder.
    static QString logFolder();

signals:
    void evtNewError(const QString &sErrorBlock);
    void evtViolozioneVincolo(const QString &sModulo, const QString &sDescription);
    void evtNewDebug(const QString &sDebugBlock);
    void evtNewSqlCommand(const QString &sCommandBlock);

private:
    QString m_lastCommandBlock;
    QString m_lastErrorBlock;
    QString m_lastDebugBlock;
    QString m_lastSql;
    bool m_errorText = false;
};
