// The private-work window's searches: the search of each lookup by its element, the
// "Nuovo" editors (the window takes nothing back from them), the project types picked
// from the master lists and the finder of private works.

#include "frmLavoriPrivati.h"

#include <LookupField.h>
#include <NewRecordEditor.h>
#include <SqlConditions.h>
#include <WindowRegistry.h>
#include <frmListaDocumentazione.h>

#include <QLineEdit>

namespace {

// The values travel with the SQL text they are bound to, so a caller that adds a bound condition
// must pass both. The empty default suits statements without bound values, such as those of
// codeSearch.
BrowseRequest searchOf(const QString &sql, bool showNew, const SqlValues &values = {})
{
    BrowseRequest request;
    request.sql = sql;
    request.values = values;
    request.showNew = showNew;
    // Counted from zero, column 2 is Descrizione, Denominazione or Oggetto in the SELECT lists
    // built here. A new list must keep its descriptive text in third place.
    request.filterColumn = 2;
    return request;
}

// The table name is joined into the text because SQL cannot bind an identifier, so callers pass
// fixed literals. The table needs the columns RID, CODICE and Descrizione.
BrowseRequest codeSearch(const QString &table)
{
    return searchOf(QStringLiteral("SELECT RID, CODICE, Descrizione FROM ") + table, true);
}

// The contacts the user may see: the own ones and those not private.
BrowseRequest contactSearch(bool showNew)
{
    const BoundSql visible = visibleContacts();
    return searchOf(QStringLiteral("SELECT RID, Numero, Denominazione FROM Contatti WHERE ") + visible.sql +
                        QStringLiteral(" ORDER BY Denominazione"),
                    showNew, visible.values);
}

// The awarded firm shows each contact's category; a contact without one is offered too.
BrowseRequest firmSearch()
{
    // Both joined tables have a RID and a Descrizione or similar columns, so the visibility
    // condition is asked for with the table name as its qualifier.
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    return searchOf(QStringLiteral("SELECT Contatti.RID, CategorieContatti.Descrizione as Categoria, "
                                   "Contatti.Denominazione, Contatti.Numero as Progressivo FROM Contatti "
                                   "LEFT JOIN CategorieContatti ON Contatti.FK_Categoria = CategorieContatti.RID "
                                   "WHERE ") +
                        visible.sql + QStringLiteral(" ORDER BY Contatti.Denominazione"),
                    true, visible.values);
}

// The number in browse is both the case in lookupSearch and the position in byBrowse, so one row
// ties a lookup to its editor.
struct CodeTable {
    int browse;
    const char *key;
    const char *caption;
    const char *table;
};

// The table names are repeated in lookupSearch and must agree with it: 10 searches UnitaMisura
// there and creates records in UnitaMisura here.
const CodeTable kCodeTables[] = {{3, "Pagamento", "Modalità Pagamento", "Pagamenti"},
                                 {4, "Pagamento", "Modalità Pagamento", "Pagamenti"},
                                 {7, "Regioni", "Regioni", "Regioni"},
                                 {8, "Tariffa", "Tariffa", "Tariffe"},
                                 {10, "Unita", "Unità misura", "UnitaMisura"}};

// Number 0 is absent on purpose of the pairing with lookupSearch, which asks for no "Nuovo" there.
const std::pair<int, const char *> kContactKeys[] = {
    {1, "Referente"}, {2, "Progettista"}, {5, "Ditta Appaltatrice"}, {6, "Impresa"}, {9, "Progettista"}};

QString typeFieldOf(int pickCode)
{
    return pickCode == 3 ? QStringLiteral("txtTipoProgettoPre") : QStringLiteral("txtTipoProgetto");
}

} // namespace

// Numbers outside 0 to 10 get a default request. The project types, such as 11, go through
// cmdSfogliaTipoProgetto instead.
BrowseRequest frmLavoriPrivati::lookupSearch(int browse) const
{
    switch (browse) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 9:
        // Browse 0 gives showNew false, while 1, 2, 5 and 9 give true.
        return contactSearch(browse != 0);
    case 3:
    case 4:
        return codeSearch(QStringLiteral("Pagamenti"));
    case 6:
        return firmSearch();
    case 7:
        return codeSearch(QStringLiteral("Regioni"));
    case 8:
        return codeSearch(QStringLiteral("Tariffe"));
    case 10:
        return codeSearch(QStringLiteral("UnitaMisura"));
    default:
        return {};
    }
}

BrowseRequest frmLavoriPrivati::browseRequest() const
{
    // The visibility condition sits in the ON clause, not in a WHERE: a work whose client the user
    // may not see stays in the list, with DescCliente null.
    const BoundSql visible = visibleContacts(QStringLiteral("CC"));
    BrowseRequest request =
        searchOf(QStringLiteral("SELECT LP.RID, LP.Numero, LP.Oggetto, CC.Denominazione as DescCliente "
                                "FROM LavoriPrivati LP LEFT JOIN Contatti CC ON LP.FK_CLIENTE = CC.RID AND ") +
                     visible.sql + QStringLiteral(" ORDER BY LP.Oggetto"),
                 false, visible.values);
    return request;
}

// Call this once, after the lookups exist: a second call would connect each signal again and one
// request would open the editor twice.
void frmLavoriPrivati::connectNewEditors()
{
    m_frmSimpleForm = new NewRecordEditor(this);
    m_frmContatti = new NewRecordEditor(this);
    // The position is the browse number, so the order matters: 2 is the designer of m_progetti[1]
    // and 9 that of m_progetti[0].
    LookupField *const byBrowse[] = {
        m_cliente, m_referente, m_progetti[1].progettista, m_pagamentoP, m_pagamentoC, m_ditta, m_impresa,
        m_regione, m_tariffa,   m_progetti[0].progettista, m_um};
    for (const CodeTable &t : kCodeTables)
        connect(byBrowse[t.browse], &LookupField::newRequested, this, [this, t] {
            m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"),
                                  NewRecordEditor::codeTableRequest(QString::fromUtf8(t.key),
                                                                    QString::fromUtf8(t.caption),
                                                                    QString::fromUtf8(t.table)));
        });
    for (const auto &[browse, key] : kContactKeys) {
        // The lambda captures this copy because a structured binding cannot be captured before
        // C++20.
        const QString name = QString::fromUtf8(key);
        connect(byBrowse[browse], &LookupField::newRequested, this, [this, name] {
            OpenRequest request;
            request.key = name;
            m_frmContatti->open(QStringLiteral("frmContatti"), request);
        });
    }
}

void frmLavoriPrivati::cmdSfogliaTipoProgetto(int browse)
{
    if (!isEditing())
        return;
    // Browse 11 becomes kind 3 and fills txtTipoProgettoPre; any other number becomes kind 4 and
    // fills txtTipoProgetto.
    const int kind = browse == 11 ? 3 : 4;
    guarded("cmdSfoglia_Click", [&] {
        // The field is found by object name at run time, so renaming it also means changing
        // typeFieldOf.
        frmListaDocumentazione::pickInto(kind, findChild<QLineEdit *>(typeFieldOf(kind)));
        return true;
    });
}
