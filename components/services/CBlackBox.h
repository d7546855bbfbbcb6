#pragma once
// The black box: turns error and command blocks into INSERTs for the diagnostic
// tables Errori and SqlCommands, when the user's settings ask for it, and raises each
// statement for its owner to execute. It never touches the database itself.

#include <QObject>
#include <QString>

class CBlackBox : public QObject {
    Q_OBJECT
public:
    explicit CBlackBox(QObject *parent = nullptr);

    void setSeparator(const QString &m_sSeparator);
    void setUserID(qint32 m_lUserID);
    void addError(const QString &sErrBlock);
    void addSqlCommand(const QString &sCommandBlock);
    void setCAppName(const QString &m_sAppName);

signals:
    void evtSaveInformationRequest(const QString &sQuery);

private:
    bool switchedOn(const QString &key) const;

    QString m_separator;
    qint32 m_userId = 0;
    QString m_appName;
};
