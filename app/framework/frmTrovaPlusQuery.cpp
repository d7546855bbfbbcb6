#include "frmTrovaPlusQuery.h"

#include <CAdoSqlServer.h>
#include <Globals.h>
#include <VbNumbers.h>

#include <QStringList>

QString trovaPlusWhere(const TrovaPlusCriteria &criteria)
{
    QStringList parts;
    if (!criteria.tipoDocumento.isEmpty())
        parts << QStringLiteral("td.FK_TipoDocumento = ") + QString::number(criteria.tipoDocumento.toLongLong());
    if (!criteria.contropartita.isEmpty())
        parts << QStringLiteral("td.FK_Contatto = ") + QString::number(criteria.contropartitaRID);
    if (!criteria.cantiere.isEmpty()) {
        switch (criteria.tipoCantiere) {
        case TrovaPlusCriteria::Tutti: {
            const QString n = QString::number(zelmor::vb::Val(criteria.cantiere), 'g', 15);
            parts << QStringLiteral("(ga.Numero = %1 OR la.Numero = %1)").arg(n);
            break;
        }
        case TrovaPlusCriteria::Pubblico:
            parts << QStringLiteral("td.FK_RifGara = ") + QString::number(criteria.cantiereRID);
            break;
        case TrovaPlusCriteria::Privato:
            parts << QStringLiteral("td.FK_RifLavoriPrivati = ") + QString::number(criteria.cantiereRID);
            break;
        case TrovaPlusCriteria::Nessuno:
            break;
        }
    }
    parts << QStringLiteral("td.Data BETWEEN ") + mAdo->getSQLDate(criteria.dal) + QStringLiteral(" AND ") +
                 mAdo->getSQLDate(criteria.al);
    return parts.join(QStringLiteral(" AND "));
}

QString trovaPlusStatement(const QString &where)
{
    return QStringLiteral("SELECT td.RID, td.Numero, td.Oggetto, td.FK_Contatto, c.Denominazione as DescContatto, "
                          "td.Data, td.FK_Cantiere, la.Oggetto as DescCantierePrivato, ga.Oggetto as "
                          "DescCantierePubblico ") +
           QStringLiteral("FROM (((TestataDocumenti td LEFT JOIN Contatti c ON td.FK_Contatto = c.RID) ") +
           QStringLiteral("LEFT JOIN Gare ga ON td.FK_RifGara = ga.RID) ") +
           QStringLiteral("LEFT JOIN LavoriPrivati la ON td.FK_RifLavoriPrivati = la.RID) ") +
           QStringLiteral("WHERE ") + where + QStringLiteral(" ORDER BY td.RID");
}
