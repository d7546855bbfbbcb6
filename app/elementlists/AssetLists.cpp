/*
 * Describes three list queries as data: each public function assembles its column set and SELECT
 * text, and a shared helper packs them into an ElementListFill that is returned to the caller. No
 * query is run here, and the request argument is ignored, so the same description comes back on
 * every call. Columns and SQL are tied together by name: the field a column reads has to appear in
 * the SELECT, either as a plain column or as an alias.
 */
#include "AssetLists.h"

#include "ListSupport.h"

namespace elementlists
{

namespace
{

using Column = ElementListColumn;

// Sets no bound values, so the SQL passed in must be complete, without placeholders. The column
// list is taken by value and moved, which spares a copy when callers pass a temporary.
ElementListFill assetFill(const QString &name, QList<ElementListColumn> columns, const QString &sql,
                          const QString &prefix)
{
    ElementListFill f;
    f.name = name;
    f.columns = std::move(columns);
    f.sql = sql;
    f.rowPrefix = prefix;
    // One prefix serves as both row prefix and icon, so changing it for a list changes both.
    f.icon = prefix;
    return f;
}

} // namespace

ElementListFill fillVeicoli(const ElementListRequest &)
{
    return assetFill(
        QStringLiteral("fillVeicoli"),
        {Column::text(QStringLiteral("C"), QStringLiteral("Targa"), 1200, QStringLiteral("Targa")),
         Column::text(QStringLiteral("D"), QStringLiteral("Descrizione"), 2500, QStringLiteral("Descrizione")),
         Column::text(QStringLiteral("NT"), QStringLiteral("Nr. Telaio"), 2000, QStringLiteral("Telaio"))},
        QStringLiteral("SELECT RID, Targa, Descrizione, Telaio FROM Veicoli ORDER BY ") +
            orderTerm(QStringLiteral("Descrizione")),
        QStringLiteral("VEO_"));
}

// The LEFT JOIN keeps doors whose owner is unset or has no matching contact; DescProprietario is
// then null. RID exists in both tables, so it must stay qualified.
ElementListFill fillPorteTagliaFuoco(const ElementListRequest &)
{
    return assetFill(
        QStringLiteral("fillPorteTagliaFuoco"),
        {Column::number(QStringLiteral("NR"), QStringLiteral("Numero"), 800, QStringLiteral("Progressivo"),
                        QStringLiteral("0000")),
         Column::date(QStringLiteral("DT"), QStringLiteral("Data"), 1100, QStringLiteral("Data")),
         Column::text(QStringLiteral("A"), QStringLiteral("Anno"), 800, QStringLiteral("Anno")),
         Column::text(QStringLiteral("D"), QStringLiteral("Descrizione"), 3500, QStringLiteral("Descrizione")),
         Column::text(QStringLiteral("E"), QStringLiteral("Edificio"), 2000, QStringLiteral("Edificio")),
         Column::text(QStringLiteral("P"), QStringLiteral("Proprietario"), 2000, QStringLiteral("DescProprietario"))},
        QStringLiteral("SELECT c.RID, c.Progressivo, c.Data, c.Anno, c.Descrizione, c.Edificio,  "
                       "c.FK_Proprietario, p.Numero as CodProprietario, p.Denominazione as DescProprietario "
                       "FROM PorteTagliaFuoco c LEFT JOIN Contatti p ON c.FK_Proprietario = p.RID ORDER BY ") +
            orderTerm(QStringLiteral("c.Progressivo")),
        QStringLiteral("PTF_"));
}

// Numero is also a column of Contatti, so both the SELECT and the sort term need the "c."
// qualifier to avoid an ambiguous name. Only the client name comes from the join; Proprietario is
// read from the certificate row itself, unlike the owner in the fire-door list.
ElementListFill fillImpiantiElettrici(const ElementListRequest &)
{
    return assetFill(
        QStringLiteral("fillImpiantiElettrici"),
        {Column::number(QStringLiteral("NR"), QStringLiteral("Numero"), 1000, QStringLiteral("Numero"),
                        QStringLiteral("0000")),
         Column::date(QStringLiteral("DT"), QStringLiteral("Data"), 1100, QStringLiteral("Data")),
         Column::text(QStringLiteral("CT"), QStringLiteral("Committente"), 2000, QStringLiteral("DescAnagrafe")),
         Column::text(QStringLiteral("S"), QStringLiteral("Sito in"), 2000, QStringLiteral("Sito")),
         Column::text(QStringLiteral("P"), QStringLiteral("Proprietà di"), 2000, QStringLiteral("Proprietario")),
         Column::text(QStringLiteral("R"), QStringLiteral("Responsabile"), 2000, QStringLiteral("Responsabile"))},
        QStringLiteral("SELECT c.RID, c.Numero, c.Data, a.Denominazione as DescAnagrafe, c.Sito , c.Proprietario, "
                       "c.Responsabile FROM CertificatoConformita c LEFT JOIN cONTATTI a ON c.FK_Anagrafe = a.RID "
                       "ORDER BY ") +
            orderTerm(QStringLiteral("c.Numero")),
        QStringLiteral("ELE_"));
}

} // namespace elementlists
