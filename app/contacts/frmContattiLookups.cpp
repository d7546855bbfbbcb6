// The searches behind F3 and the browse buttons of the contact's lookups, and the
// editors that "Nuovo" opens there.

#include "frmContatti.h"

#include <Globals.h>
#include <LookupField.h>
#include <NewRecordEditor.h>
#include <SqlConditions.h>

namespace {

QString codeSearch(const char *table)
{
    return QStringLiteral("SELECT RID, CODICE, Descrizione FROM ") + QLatin1String(table);
}

// Search 2: the companies the user may see, also those without a category.
BoundSql companySearch()
{
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    return {QStringLiteral("SELECT Contatti.RID, Contatti.Numero as Progressivo, Contatti.Denominazione, "
                           "CategorieContatti.Descrizione FROM Contatti LEFT JOIN CategorieContatti ON "
                           "Contatti.FK_Categoria = CategorieContatti.RID WHERE Contatti.PersonaFisica = 0 AND ") +
                visible.sql,
            visible.values};
}

// Search 6: the visible contacts of the bank category with a bank row that is not one
// of the firm's own accounts.
BoundSql bankSearch()
{
    const BoundSql visible = visibleContacts(QStringLiteral("C"));
    SqlValues values{GrpBanca};
    values << visible.values;
    return {QStringLiteral("SELECT C.RID, C.NUMERO as Codice, C.DENOMINAZIONE as Descrizione, C.Indirizzo, "
                           "B.Agenzia FROM Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID "
                           "WHERE C.FK_CATEGORIA = ? AND B.PERSONALE = 0 AND ") +
                visible.sql + QStringLiteral(" ORDER BY C.DENOMINAZIONE"),
            values};
}

} // namespace

// Built at each opening: the user and the bank category are read then.
BrowseRequest frmContatti::lookupSearch(int index) const
{
    BrowseRequest request;
    switch (index) {
    case 1:
        request.sql = codeSearch("CategorieContatti");
        request.showNew = true;
        break;
    case 2: {
        const BoundSql search = companySearch();
        request.sql = search.sql;
        request.values = search.values;
        break;
    }
    case 3:
    case 4:
        request.sql = codeSearch("Nazioni");
        request.showNew = true;
        break;
    case 6: {
        const BoundSql search = bankSearch();
        request.sql = search.sql;
        request.values = search.values;
        break;
    }
    case 7:
        request.sql = codeSearch("Pagamenti");
        request.showNew = true;
        break;
    default:
        break;
    }
    return request;
}

OpenRequest frmContatti::codeTableRequest(const QString &key, const QString &caption, const QString &table)
{
    return NewRecordEditor::codeTableRequest(key, caption, table);
}

// One code-table editor is awaited at a time (a second replaces the first); the
// payment terms have their own. Each fills its field only while this window still
// edits the entry it edited when the editor opened.
void frmContatti::connectNewEditors()
{
    m_frmSimpleForm = new NewRecordEditor(this);
    m_frmPagamenti = new NewRecordEditor(this);
    const auto codeTable = [this](LookupField *field, const OpenRequest &request) {
        connect(field, &LookupField::newRequested, this,
                [this, field, request] { m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, field); });
    };
    const QString categorie = QStringLiteral("CategorieContatti");
    const QString nazioni = QStringLiteral("Nazioni");
    codeTable(m_categoria, codeTableRequest(categorie, QStringLiteral("Categorie Contatti"), categorie));
    codeTable(m_nazione, codeTableRequest(nazioni, nazioni, nazioni));
    codeTable(m_nazioneCasa, codeTableRequest(QStringLiteral("NazioniCasa"), nazioni, nazioni));
    connect(m_pagamento, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = QStringLiteral("Pagamenti");
        m_frmPagamenti->open(QStringLiteral("frmPagamenti"), request, m_pagamento);
    });
}
