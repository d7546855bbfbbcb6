#pragma once
// The call of p_Cruscotto_Select: the five values of a poll and the command that sends
// them, as text on the file database (its named query) and by name on the server.

#include <CAdoSqlServer.h>

#include <QString>

namespace cruscotto {

// The values as sent: the four hour values already negated.
struct SelectValues {
    qint32 idUtente = 0;
    qint32 ore = -24;
    qint32 oreScad = -24;
    qint32 oreSopra = -24;
    qint32 oreInterv = -240;
};

// "p_Cruscotto_Select -24, 7, -24, -24, -240": the hours first, then the user.
QString accessCommandText(const SelectValues &values);

// A new command of the database object for the server type, ready to run; null when the
// object could give none (it has reported why).
AdoCommand newSelectCommand(CAdoSqlServer &ado, qint16 serverType, const SelectValues &values);

// Registers the file database's named queries of the schema files in dbFolder.
void registerSelectQuery(const QString &dbFolder);

} // namespace cruscotto
