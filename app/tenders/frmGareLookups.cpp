// The tender window's searches: the tender finder, the search of each lookup by its
// browse index and the "Nuovo" editors that fill a lookup with the record saved there.

#include "frmGare.h"
#include "frmListaDocumentazione.h"

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <Globals.h>
#include <LookupField.h>
#include <NewRecordEditor.h>
#include <SqlConditions.h>
#include <TenderPick.h>
#include <WindowRegistry.h>

#include <QLineEdit>
#include <QPushButton>

namespace {

// The base of every lookup search in this file. Counting from 0, column 2 of each SELECT passed
// here is the description or the name, the text one searches by; a column put in front of it would
// move the filter to another one.
BrowseRequest searchOf(const QString &sql, const SqlValues &values = {})
{
    BrowseRequest request;
    request.sql = sql;
    request.values = values;
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

// The table name is joined into the SQL text and not bound as a value, so callers pass fixed names
// only. The flag picks both the spelling of the code column and the sort: "Regioni" with false
// gives SELECT RID, CODICE, Descrizione FROM Regioni.
BrowseRequest codeSearch(const QString &table, bool ordered)
{
    return searchOf(QStringLiteral("SELECT RID, ") + (ordered ? QStringLiteral("Codice") : QStringLiteral("CODICE")) +
                    QStringLiteral(", Descrizione FROM ") + table +
                    (ordered ? QStringLiteral(" ORDER BY Descrizione") : QString()));
}

// The firm and the awarding body show each contact's category; a contact without one
// is offered too.
BrowseRequest contactWithCategorySearch()
{
    // The visibility condition brings its own values, and both must go into the request together.
    // Columns are qualified because both joined tables have a RID.
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    return searchOf(QStringLiteral("SELECT Contatti.RID, CategorieContatti.Descrizione AS Categoria, "
                                   "Contatti.Denominazione, Contatti.Numero AS Progressivo FROM Contatti "
                                   "LEFT JOIN CategorieContatti ON Contatti.FK_Categoria = CategorieContatti.RID "
                                   "WHERE ") +
                        visible.sql + QStringLiteral(" ORDER BY Contatti.Denominazione"),
                    visible.values);
}

BrowseRequest contactSearch()
{
    const BoundSql visible = visibleContacts();
    return searchOf(QStringLiteral("SELECT RID, Numero, Denominazione FROM Contatti WHERE ") + visible.sql +
                        QStringLiteral(" ORDER BY Denominazione"),
                    visible.values);
}

// One lookup whose new record is made in frmSimpleForm; browse is both its index in m_lookups and
// its case in lookupSearch.
struct CodeTable {
    int browse;
    const char *key;
    const char *caption;
    const char *table;
};

// A number changed here must change in lookupSearch too, or a field would search one table and add
// to another. Key and table may differ, as in row 11: "Unita" and UnitaMisura.
const CodeTable kCodeTables[] = {{1, "TipoGare", "Tipo Gare", "TipoGare"},
                                 {3, "CriteriAggiudicazione", "Criteri di Aggiudicazione", "CriteriAggiudicazione"},
                                 {7, "Regioni", "Regioni", "Regioni"},
                                 {11, "Unita", "Unità misura", "UnitaMisura"}};

// The same five numbers that lookupSearch answers with a contact search.
const std::pair<int, const char *> kContactKeys[] = {
    {2, "Impresa"}, {5, "Progettista"}, {6, "Ente"}, {9, "ProgettistaEsec"}, {10, "Ditta Appaltatrice"}};

} // namespace

// Numbers 4 and 8 have no case, because their buttons open the document list instead; they and
// unknown numbers get a default request without SQL.
BrowseRequest frmGare::lookupSearch(int browse) const
{
    switch (browse) {
    case 1:
        return codeSearch(QStringLiteral("TipoGare"), true);
    case 2:
    case 6:
        return contactWithCategorySearch();
    case 3:
        return codeSearch(QStringLiteral("CriteriAggiudicazione"), true);
    case 5:
    case 9:
    case 10:
        return contactSearch();
    case 7:
        return codeSearch(QStringLiteral("Regioni"), false);
    case 11:
        return codeSearch(QStringLiteral("UnitaMisura"), false);
    case 12: {
        QString sql = QStringLiteral("SELECT p.RID, p.CODICE, p.Descrizione, r.Descrizione AS Regione "
                                     "FROM Province p INNER JOIN Regioni r ON p.FK_Regione = r.RID");
        SqlValues values;
        // With region 5 chosen, only provinces whose FK_Regione is 5 are offered; with none
        // chosen, the provinces of all regions are. The inner join leaves out a province without a
        // region.
        if (m_regione->id() > 0) {
            sql += QStringLiteral(" WHERE p.FK_Regione = ?");
            values = {m_regione->id()};
        }
        return searchOf(sql, values);
    }
    default:
        return {};
    }
}

// Needs m_lookups and m_provincia filled beforehand, since the field pointers are taken here. Call
// it once: a second call would connect each signal again and open an editor twice per request.
void frmGare::connectNewEditors()
{
    m_frmSimpleForm = new NewRecordEditor(this);
    m_frmContatti = new NewRecordEditor(this);
    m_frmProvince = new NewRecordEditor(this);
    for (const CodeTable &t : kCodeTables) {
        LookupField *field = m_lookups[t.browse];
        // The table row is captured by copy because the loop variable is gone when the signal
        // comes; its char pointers stay valid, as they point to literals. The field goes along
        // with each open, since one editor serves several lookups.
        connect(field, &LookupField::newRequested, this, [this, field, t] {
            OpenRequest request;
            request.key = QString::fromUtf8(t.key);
            request.caption = QString::fromUtf8(t.caption);
            request.table = QString::fromUtf8(t.table);
            request.keepCase = false;
            m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, field);
        });
    }
    for (const auto &[browse, key] : kContactKeys) {
        LookupField *field = m_lookups[browse];
        // Copied into a named variable because lambdas cannot capture structured bindings before
        // C++20.
        const QString name = QString::fromUtf8(key);
        connect(field, &LookupField::newRequested, this, [this, field, name] {
            OpenRequest request;
            request.key = name;
            m_frmContatti->open(QStringLiteral("frmContatti"), request, field);
        });
    }
    connect(m_provincia, &LookupField::newRequested, this,
            [this] { m_frmProvince->open(QStringLiteral("frmProvince"), OpenRequest{}, m_provincia); });
    // Pairs a button with a document kind: cmdSfoglia_4 opens kind 3 and cmdSfoglia_8 kind 4. A
    // button absent from the form is passed over.
    for (const auto &[browse, kind] : {std::pair{4, 3}, std::pair{8, 4}})
        if (auto *button = findChild<QPushButton *>(QStringLiteral("cmdSfoglia_%1").arg(browse)))
            connect(button, &QPushButton::clicked, this, [this, kind] { cmdSfogliaTipoProgetto(kind); });
}

namespace {

QString typeFieldOf(int kind)
{
    return kind == 3 ? QStringLiteral("txtTipoProgettoPre") : QStringLiteral("txtTipoProgettoEsec");
}

} // namespace

void frmGare::cmdSfogliaTipoProgetto(int kind)
{
    if (isEditing())
        frmListaDocumentazione::pickInto(kind, findChild<QLineEdit *>(typeFieldOf(kind)));
}

BrowseRequest frmGare::browseRequest() const
{
    // Without a connection, server type 1 stands in, so a statement is still built.
    BrowseRequest request;
    request.sql = tenderPickStatement(zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 1));
    request.filterColumn = 2;
    return request;
}

qint32 frmGare::chooseRecord()
{
    // Records are chosen from the first page only; elsewhere 0 is returned without asking the base
    // class.
    return currentPage() == 0 ? PagedRecordForm::chooseRecord() : 0;
}
