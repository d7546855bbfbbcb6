/*
 * Builds the contact list's query description, either for a chosen category or initial, or for a
 * search. Both entry points reduce their input to a BoundSql condition, join it by AND with the
 * user visibility condition, and pass the result to one helper that adds columns, SELECT and sort
 * order. Condition text and bound values travel together, because the placeholders are matched to
 * values by position.
 */
#include "ContactLists.h"

#include "ListSupport.h"

#include <Globals.h>
#include <LikeText.h>
#include <SqlConditions.h>

namespace elementlists
{

namespace
{

using Column = ElementListColumn;

// The trailing space matters, since "WHERE " is appended directly. The LEFT JOIN keeps contacts
// that have no category.
const QString kSelect = QStringLiteral(
    "SELECT c.RID, c.Numero, c.Denominazione, cc.Descrizione as Categoria, c.Posizione, c.Telefono, c.Fax, "
    "c.TelAbitazione, c.cellulare, c.Email, c.Indirizzo, c.CAP, c.Citta, c.Provincia, c.IndirizzoCasa, c.CAPCasa, "
    "c.CittaCasa, c.ProvinciaCasa FROM Contatti c LEFT JOIN CategorieContatti cc ON c.FK_Categoria = cc.RID ");

// The alias must match the one kSelect gives Contatti.
BoundSql visibleToUser()
{
    return visibleContacts(QStringLiteral("c"));
}

// Writes WHERE unconditionally, so the condition passed in must not be empty; otherwise ORDER BY
// would follow WHERE directly and the statement would be invalid.
ElementListFill contactFill(const QString &name, const BoundSql &where)
{
    struct Cell {
        const char *key, *header, *field;
        int width;
    };
    // Each field must match a name or alias in kSelect. The order here is the order of the columns
    // after the first two.
    static const Cell cells[] = {
        {"CT", "Categoria", "Categoria", 1200},
        {"PS", "Posizione", "Posizione", 1200},
        {"TU", "Tel. Ufficio", "Telefono", 1200},
        {"F", "Fax", "Fax", 1200},
        {"TA", "Tel. Abitazione", "TelAbitazione", 1200},
        {"C", "Cellulare", "cellulare", 1200},
        {"E", "E-mail", "Email", 1200},
        {"I", "Indirizzo Uff.", "Indirizzo", 1200},
        {"CAP", "C.A.P. Uff.", "CAP", 1200},
        {"CITTA", "Città Uff.", "Citta", 1200},
        {"PROV", "Provincia Uff.", "Provincia", 800},
        {"IC", "Indirizzo Casa", "IndirizzoCasa", 1200},
        {"CAPC", "C.A.P. Casa", "CAPCasa", 1200},
        {"CITTAC", "Città Casa", "CittaCasa", 1200},
        {"PROVC", "Provincia Casa", "ProvinciaCasa", 800},
    };
    ElementListFill f;
    f.name = name;
    f.columns = {
        Column::text(QStringLiteral("D"), QStringLiteral("Denominazione"), 2500, QStringLiteral("DENOMINAZIONE")),
        Column::number(QStringLiteral("P"), QStringLiteral("Prog."), 1200, QStringLiteral("Numero"),
                       QStringLiteral("0000"))};
    // Headers such as "Città" contain non-ASCII letters, hence the UTF-8 decoding.
    for (const Cell &cell : cells)
        f.columns << Column::text(QString::fromUtf8(cell.key), QString::fromUtf8(cell.header), cell.width,
                                  QString::fromUtf8(cell.field));
    f.sql = kSelect + QStringLiteral("WHERE ") + where.sql + QStringLiteral(" ORDER BY ") +
            orderTerm(QStringLiteral("c.Denominazione"));
    // kSelect has no placeholders of its own, so these values line up with those in the condition.
    f.values = where.values;
    f.rowPrefix = QStringLiteral("CNT_");
    f.icon = QStringLiteral("CNT_");
    return f;
}

// The search's condition without its leading WHERE; empty when it has none.
QString searchConditions(const QString &where)
{
    QString conditions = where.trimmed();
    // The word must end after five characters: "WHERE x = ?" becomes "x = ?", while "WHEREABOUTS =
    // ?" stays whole. The size test handles a bare "WHERE", which yields empty, and guards the
    // at(5) access.
    if (conditions.left(5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0 &&
        (conditions.size() == 5 || conditions.at(5).isSpace()))
        conditions = conditions.mid(5).trimmed();
    return conditions;
}

} // namespace

// Kind 1 filters by category, so key "CAT_12" binds 12; kind 3 filters by initial, so "CTA_B"
// matches names starting with B. Other kinds list every contact the visibility condition admits.
ElementListFill fillContatti(const ElementListRequest &request, qint16 kind)
{
    QList<BoundSql> conditions;
    if (kind == 1) {
        // Copied because remove() edits the string in place and the request is const.
        QString category = request.key;
        conditions << BoundSql{QStringLiteral("c.FK_CATEGORIA = ?"),
                               {keyNumber32(category.remove(QStringLiteral("CAT_")))}};
    } else if (kind == 3) {
        QString letter = request.key;
        conditions << likeTyped(QStringLiteral("c.Denominazione"), letter.remove(QStringLiteral("CTA_")),
                                LikeMatch::StartsWith);
    }
    conditions << visibleToUser();
    return contactFill(QStringLiteral("fillContatti"), joinConditions(conditions, QStringLiteral(" AND ")));
}

ElementListFill fillContattiByRicerca(const ElementListRequest &request)
{
    const QString conditions = searchConditions(request.where);
    // Without this exit an empty search would produce "()", which is not valid SQL.
    if (conditions.isEmpty())
        return contactFill(QStringLiteral("fillContattiByRicerca"), visibleToUser());
    // The parentheses keep an OR inside the search from escaping the visibility condition: "a OR b
    // AND v" would be read as "a OR (b AND v)", listing hidden contacts that match a.
    const BoundSql search{u'(' + conditions + u')', request.whereValues};
    return contactFill(QStringLiteral("fillContattiByRicerca"),
                       joinConditions({search, visibleToUser()}, QStringLiteral(" AND ")));
}

} // namespace elementlists
