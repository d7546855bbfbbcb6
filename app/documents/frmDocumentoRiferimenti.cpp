// The document's header references: the searches behind the browse buttons and F3,
// the "Nuovo" editors of contacts, payment terms and sites, and the two job
// references, each a tender or a private work chosen by its option buttons.

#include "frmDocumento.h"

#include <CAdoSqlServer.h>
#include <ContactSearches.h>
#include <Dialect.h>
#include <Globals.h>
#include <LookupField.h>
#include <NewRecordEditor.h>
#include <PrimaNotaLookups.h>
#include <SqlConditions.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// These names are passed in the editor request and also compared with the key that comes back,
// which is how one editor serves two tables.
const QString kPagamenti = QStringLiteral("Pagamenti");
const QString kCantieri = QStringLiteral("Cantieri");

// Bundles a query with its bound values, which must be in the order of the question marks in the
// SQL. A current id of 0 means the caller names no current record.
BrowseRequest searchOf(const QString &sql, bool showNew, const SqlValues &values = {}, qint32 current = 0)
{
    BrowseRequest request;
    request.sql = sql;
    request.showNew = showNew;
    request.values = values;
    request.currentRID = current;
    return request;
}

// The visible contacts of the bank category whose bank row is, or is not, one of the
// firm's own accounts, with "Nuovo".
BrowseRequest bankSearch(bool own)
{
    BrowseRequest request = bankContactSearch(own);
    request.showNew = true;
    return request;
}

} // namespace

// Built at each opening: the user, the bank category and the article shown are read then.
BrowseRequest frmDocumento::lookupSearch(int index) const
{
    // The index is the browse button's number given in buildLayout. Numbers without a case, such
    // as 6 and 9 of the job references, get an empty request.
    switch (index) {
    case 1: {
        // The visibility condition is appended to the WHERE as text, so its values have to be
        // passed along with it; the SQL alone would leave its parameters unbound.
        const BoundSql visible = visibleContacts();
        return searchOf(QStringLiteral("SELECT RID, Numero as Codice, Denominazione, PartitaIVA AS \"Partita IVA\" "
                                       "FROM Contatti WHERE ") +
                            visible.sql,
                        true, visible.values, m_anagrafe->id());
    }
    case 2:
        return searchOf(QStringLiteral("SELECT RID, CODICE, Descrizione FROM Pagamenti"), true);
    case 3:
        // The left join keeps articles without a brand in the list, with an empty Marca.
        return searchOf(QStringLiteral("SELECT Articoli.RID, Articoli.Codice, Articoli.Descrizione, Marche.Descrizione "
                                       "as Marca FROM Articoli LEFT JOIN Marche ON Articoli.FK_Marca = Marche.RID"),
                        true, {}, m_articolo->id());
    case 4:
        return searchOf(QStringLiteral("SELECT RID, CODICE, Descrizione FROM IVA"), true);
    case 5:
        return searchOf(QStringLiteral("SELECT RID, CODICE, Descrizione FROM Cantieri"), true);
    case 7:
        return bankSearch(false);
    case 8:
        return bankSearch(true);
    default:
        return {};
    }
}

// The tenders (kind 0) or private works (1) of the award states the type lists (none
// listed: every one), their subjects on one line.
BrowseRequest frmDocumento::jobSearch(int kind) const
{
    // Without a connection the dialect falls back to server type 1, so the request can still be
    // put together.
    const auto dialect = zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 1);
    const QString table = kind == 0 ? QStringLiteral("GARE") : QStringLiteral("LAVORIPRIVATI");
    QString sql = QStringLiteral("SELECT RID, NUMERO, REPLACE(REPLACE(OGGETTO¥ %1¥ %2)¥ %3¥ %2) AS OGGETTO FROM ")
                      .arg(dialect.charFn(13), dialect.charFn(32), dialect.charFn(10)) +
                  table;
    SqlValues values;
    // Without a document type there are no states to ask for, and the list stays unfiltered.
    const QList<qint32> states = m_docTypeID > 0 ? statiDaAprire(getTipoDaAprire(m_docTypeID)) : QList<qint32>{};
    // The filter is added only when there are states, because an empty IN () is not valid SQL.
    // Three states give "IN (?,?,?)", followed by three values in the same order.
    if (!states.isEmpty()) {
        sql += QStringLiteral(" WHERE AGGIUDICATA IN (") + QStringList(states.size(), QStringLiteral("?")).join(u',') +
               u')';
        for (qint32 state : states)
            values << state;
    }
    return searchOf(sql, true, values);
}

// Wires the header fields once buildLayout has created them; it uses their pointers unchecked.
void frmDocumento::connectReferences()
{
    for (LookupField *field : {m_anagrafe, m_pagamento, m_cantiere})
        field->setKeepsFocusOnUnknown(true);
    m_anagrafe->setCodeFormat(LookupField::digits(QStringLiteral("0000")));
    m_pagamento->setCodeFormat(LookupField::digits(QStringLiteral("0000")));
    // Contacts have an editor of their own, while payment terms and sites share the second one and
    // are told apart by key when a record comes back.
    m_frmContatti = new NewRecordEditor(this);
    m_frmSimpleForm = new NewRecordEditor(this);
    connect(m_anagrafe, &LookupField::newRequested, this,
            [this] { m_frmContatti->open(QStringLiteral("frmContatti"), OpenRequest{}); });
    connect(m_pagamento, &LookupField::newRequested, this, [this] {
        m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"),
                              NewRecordEditor::codeTableRequest(kPagamenti, kPagamenti, kPagamenti));
    });
    connect(m_cantiere, &LookupField::newRequested, this, [this] {
        m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"),
                              NewRecordEditor::codeTableRequest(kCantieri, kCantieri, kCantieri));
    });
    // A record reported with sameEntry false is ignored, so the field keeps what it shows. The
    // same holds for the shared editor below.
    connect(m_frmContatti, &NewRecordEditor::recordCreated, this,
            [this](const QString &key, qint32 id, qint32, bool sameEntry) {
                if (sameEntry)
                    m_frmContatti_evtUnloadWithRecord(key, id);
            });
    connect(m_frmSimpleForm, &NewRecordEditor::recordCreated, this,
            [this](const QString &key, qint32 id, qint32, bool sameEntry) {
                if (sameEntry)
                    m_frmSimpleForm_evtUnloadWithRecord(key, id);
            });
    // The clicked signal comes from the user's click and not from setChecked. Code that sets an
    // option, as fillGenerated does, must therefore call optionClicked itself, and copy the
    // references only afterwards, since that call clears them.
    connect(optGara, &QRadioButton::clicked, this, [this] { optionClicked(1, 0); });
    connect(optLavoro, &QRadioButton::clicked, this, [this] { optionClicked(1, 1); });
    connect(optGara2, &QRadioButton::clicked, this, [this] { optionClicked(2, 0); });
    connect(optLavoro2, &QRadioButton::clicked, this, [this] { optionClicked(2, 1); });
}

// Choosing a kind empties both references of the pair.
void frmDocumento::optionClicked(int pair, int kind)
{
    (pair == 1 ? m_rifGara : m_rifGara2)->clear();
    (pair == 1 ? m_rifLavoriPrivati : m_rifLavoriPrivati2)->clear();
    // Both fields are already empty here, so the box about to be hidden cannot keep a reference to
    // the other kind.
    showJobKind(pair, kind);
}

// Changes only what is visible and enabled and leaves the references' values alone. Kind 0 shows
// the tender and 1 the private work; any other number hides both. The shared browse button is not
// touched.
void frmDocumento::showJobKind(int pair, int kind)
{
    LookupField *tender = pair == 1 ? m_rifGara : m_rifGara2;
    LookupField *work = pair == 1 ? m_rifLavoriPrivati : m_rifLavoriPrivati2;
    tender->box()->setVisible(kind == 0);
    tender->box()->setEnabled(kind == 0);
    tender->label()->setVisible(kind == 0);
    work->box()->setVisible(kind == 1);
    work->box()->setEnabled(kind == 1);
    work->label()->setVisible(kind == 1);
}

// Puts the newly created contact into the header by its id; an id of 0 or less leaves the field as
// it was.
void frmDocumento::m_frmContatti_evtUnloadWithRecord(const QString &key, qint32 rid)
{
    // The key is not needed, because this editor is opened for contacts only.
    Q_UNUSED(key)
    if (rid > 0)
        m_anagrafe->fillById(rid);
}

// Receives the records of both code tables, and the key decides which field is filled.
void frmDocumento::m_frmSimpleForm_evtUnloadWithRecord(const QString &key, qint32 rid)
{
    if (rid <= 0)
        return;
    // A key that matches neither table changes nothing.
    if (key == kPagamenti)
        m_pagamento->fillById(rid);
    else if (key == kCantieri)
        m_cantiere->fillById(rid);
}
