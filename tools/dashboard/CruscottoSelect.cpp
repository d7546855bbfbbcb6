/*
 * Builds the select command in one of two forms, chosen by the server type. Types 1 and 2 get the
 * values written into the command text by position, under the name that registerSelectQuery makes
 * known beforehand; the others get a stored procedure with named parameters.
 */
#include "CruscottoSelect.h"

#include <SchemaParser.h>
#include <StoredQueries.h>

namespace cruscotto {

QString accessCommandText(const SelectValues &values)
{
    return QStringLiteral("p_Cruscotto_Select %1, %2, %3, %4, %5")
        .arg(values.ore)
        .arg(values.idUtente)
        .arg(values.oreScad)
        .arg(values.oreSopra)
        .arg(values.oreInterv);
}

AdoCommand newSelectCommand(CAdoSqlServer &ado, qint16 serverType, const SelectValues &values)
{
    AdoCommand cmd = ado.getNewCmd();
    if (!cmd)
        return nullptr;
    // The order in the text matters here, as no names go with the values.
    if (serverType == 1 || serverType == 2) {
        cmd->setCommandText(accessCommandText(values));
        return cmd;
    }
    cmd->setCommandText(QStringLiteral("dbo.p_Cruscotto_Select"));
    zelmor::ado::Parameters &p = cmd->parameters();
    // Refresh comes before the values, which are set on parameters looked up by name.
    p.Refresh();
    p[QStringLiteral("@FK_UTENTE")].value = values.idUtente;
    p[QStringLiteral("@ORE")].value = values.ore;
    p[QStringLiteral("@ORE_SCAD")].value = values.oreScad;
    p[QStringLiteral("@ORE_SOPRA")].value = values.oreSopra;
    p[QStringLiteral("@ORE_INTERV")].value = values.oreInterv;
    return cmd;
}

void registerSelectQuery(const QString &dbFolder)
{
    for (const zelmor::schema::NamedQuery &query : zelmor::schema::namedQueries(dbFolder))
        zelmor::ado::registerStoredQuery(query.name, query.sql);
}

} // namespace cruscotto
