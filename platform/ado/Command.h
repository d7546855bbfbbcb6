#pragma once
// A command as in ADO: a text with "?" parameters, or a stored procedure whose
// parameters are read from the server (the return value first). On SQLite a stored
// procedure is a query registered with registerStoredQuery, called by its name (the
// parameters give the values) or as text with whole numbers, "p_Name -24, 7", one for
// each of its inputs in order.

#include "Parameters.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>

namespace zelmor::ado {

class Connection;
class Recordset;
struct StoredQuery;

class Command {
public:
    enum CommandTypeEnum { adCmdText = 1, adCmdStoredProc = 4 };

    Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    void setActiveConnection(Connection *connection) { m_connection = connection; }
    Connection *ActiveConnection() const { return m_connection; }
    const QString &CommandText() const { return m_text; }
    void setCommandText(const QString &text) { m_text = text; }
    int CommandType() const { return m_type; }
    void setCommandType(int type) { m_type = type; }

    class Parameters &parameters() { return m_parameters; }
    static Parameter CreateParameter(const QString &name, int type, int direction, int size = 0,
                                     const QVariant &value = {});
    void refreshParameters();

    // Runs the command; fills the output parameters and the return value. The record
    // set may be empty.
    std::shared_ptr<Recordset> Execute();

    [[noreturn]] void fail(long number, const QString &description);

private:
    Connection &connection();
    QString procedureName();
    std::shared_ptr<Recordset> executeText();
    std::shared_ptr<Recordset> executeFunction();
    std::shared_ptr<Recordset> executeStoredQuery();
    std::optional<QHash<QString, QVariant>> textArguments(const StoredQuery &query);
    void readOutputs(const Recordset &result);

    QPointer<Connection> m_connection;
    QString m_text;
    int m_type = adCmdText;
    class Parameters m_parameters{*this};
};

} // namespace zelmor::ado
