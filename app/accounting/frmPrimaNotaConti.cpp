// The journal window's four account slots (the reason's default accounts, the
// entry's lines), the balance check and the five lookups with their searches.

#include "frmPrimaNota.h"

#include "AccountingSearches.h"

#include <CAdoSqlServer.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <SqlConditions.h>
#include <VbNumbers.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <optional>

using zelmor::vb::Money;

namespace {

// A typed amount: empty or not a number counts as nothing.
std::optional<Money> amountOf(const QLineEdit *edit)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Blank text gives no amount, while text such as "abc" gives zero. controllaQuadratura depends
    // on the difference: a blank entry amount is always unbalanced, but a zero one balances with
    // empty slots.
    return zelmor::vb::IsNumeric(text) ? Money::fromText(text) : Money();
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

void frmPrimaNota::buildLookups(QFormLayout *form)
{
    auto line = [this](const char *name) {
        auto *edit = new QLineEdit(fraMain());
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    // The index is bound now, but lookupSearch runs only when the returned function is called. The
    // numbers here, the cases in lookupSearch and the cmdSfoglia_ names go together, so change
    // them in step.
    auto search = [this](int index) { return [this, index] { return lookupSearch(index); }; };
    m_causale = addLookupRow(
                    form,
                    {QStringLiteral("Causale"), QStringLiteral("txtCausale"), QStringLiteral("lblCausale"),
                     QStringLiteral("cmdSfoglia_1")},
                    [this](QString &code, QString &description, qint32 &id) {
                        validaCausaleScadenze(code, description, id, m_generaScadenze);
                    },
                    search(1))
                    .field;
    connect(m_causale, &LookupField::checked, this, &frmPrimaNota::causaleChecked);
    m_contropartita = addLookupRow(form,
                                   {QStringLiteral("Contropartita"), QStringLiteral("txtContropartita"),
                                    QStringLiteral("lblContropartita"), QStringLiteral("cmdSfoglia_2")},
                                   validaContatto, search(2))
                          .field;
    m_contropartita->setCodeFormat(LookupField::digits(QStringLiteral("0000")));
    m_cantiere = addLookupRow(form,
                              {QStringLiteral("Cantiere"), QStringLiteral("txtCantiere"), QStringLiteral("lblCantiere"),
                               QStringLiteral("cmdSfoglia_4")},
                              validaCantiere, search(4))
                     .field;
    txtDescrizione = line("txtDescrizione");
    txtRiferimenti = line("txtRiferimenti");
    form->addRow(QStringLiteral("Descrizione"), txtDescrizione);
    form->addRow(QStringLiteral("Riferimenti"), txtRiferimenti);
    txtImporto = line("txtImporto");
    txtImporto->setAlignment(Qt::AlignRight);
    lblErrore = new QLabel(QStringLiteral("Errore Quadratura"), fraMain());
    lblErrore->setObjectName(QStringLiteral("lblErrore"));
    lblErrore->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblErrore->hide();
    auto *amount = new QHBoxLayout;
    amount->addWidget(txtImporto);
    amount->addWidget(lblErrore);
    amount->addStretch();
    form->addRow(QStringLiteral("Importo"), amount);
    m_pagamento = addLookupRow(form,
                               {QStringLiteral("Pagamento"), QStringLiteral("txtPagamento"),
                                QStringLiteral("lblPagamento"), QStringLiteral("cmdSfoglia_3")},
                               validaPagamento, search(3))
                      .field;
    m_banca = addLookupRow(form,
                           {QStringLiteral("Banca"), QStringLiteral("txtBanca"), QStringLiteral("lblBanca"),
                            QStringLiteral("cmdSfoglia_5")},
                           validaContatto, search(5))
                  .field;
    for (LookupField *field : {m_causale, m_contropartita, m_pagamento, m_banca})
        field->setEmptyKeepsId(true);
}

BrowseRequest frmPrimaNota::lookupSearch(int index) const
{
    BrowseRequest request;
    switch (index) {
    case 1:
        return causaleSearch();
    case 2:
        return contattoSearch();
    case 3:
        request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM Pagamenti ");
        break;
    case 4:
        return cantiereSearch();
    case 5: {
        const BoundSql visible = visibleContacts(QStringLiteral("C"));
        // The test on B.PERSONALE also drops contacts without a Banche row: the join gives them
        // Null there, and Null <> 0 is not true.
        request.sql = QStringLiteral("SELECT C.RID, C.NUMERO as Codice, C.DENOMINAZIONE as Descrizione, C.Indirizzo, "
                                     "B.Agenzia FROM Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID "
                                     "WHERE C.FK_CATEGORIA = ? AND B.PERSONALE <> 0 AND ") +
                      visible.sql + QStringLiteral(" ORDER BY C.DENOMINAZIONE");
        // Values bind by position: the category's placeholder comes first in the text, then those
        // inside visible.sql. Swapping these two steps would bind the wrong values.
        request.values = {int(GrpBanca)};
        request.values << visible.values;
        break;
    }
    default:
        break;
    }
    return request;
}

// The reason's flag and, when another reason is chosen, its default accounts.
void frmPrimaNota::causaleChecked()
{
    // An empty box with id -1 empties the slots; otherwise an id other than m_marker loads that
    // reason's accounts. When the id equals m_marker nothing is reloaded, because getConti starts
    // by clearing and would wipe amounts already typed.
    const qint32 id = m_causale->id();
    if (id <= 0)
        m_generaScadenze = false;
    if (id == -1 && m_causale->box()->text().isEmpty()) {
        pulisciConti();
        return;
    }
    if (m_marker != id)
        getConti();
}

void frmPrimaNota::pulisciConti()
{
    // Account, label and amount are cleared together, so no amount outlives its account. The debit
    // flag stays, since it belongs to the slot's position in m_slots and not to the account shown.
    for (Slot &slot : m_slots) {
        slot.amount->clear();
        slot.label->clear();
        slot.account = -1;
    }
    lockSlots();
}

void frmPrimaNota::lockSlots()
{
    // An amount can be typed only outside Browse and only beside an account. saveDettagli skips
    // slots without an account, so an amount entered there would not be stored. Call this again
    // whenever accounts have changed.
    for (Slot &slot : m_slots)
        slot.amount->setReadOnly(mode() == Mode::Browse || slot.account <= 0);
}

void frmPrimaNota::setSlot(Slot &slot, const QVariant &account, const QVariant &code, const QVariant &description)
{
    // Null becomes -1, which the account tests elsewhere read as an empty slot. The amount and the
    // read-only state are left to the caller.
    slot.account = account.isNull() ? -1 : zelmor::vb::CLng(account);
    slot.label->setText(textOf(code) + QStringLiteral(" - ") + textOf(description));
}

void frmPrimaNota::getConti()
{
    guarded("getConti", [&] {
        pulisciConti();
        const qint32 reason = m_causale->id();
        m_marker = reason;
        if (!mAdo)
            return false;
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT c.FK_CONTODARE1, d1.CODICE AS Dare1, d1.DESCRIZIONE AS DescDare1, "
                           "c.FK_CONTODARE2, d2.CODICE AS Dare2, d2.DESCRIZIONE AS DescDare2, "
                           "c.FK_CONTOAVERE1, a1.CODICE AS Avere1, a1.DESCRIZIONE AS DescAvere1, "
                           "c.FK_CONTOAVERE2, a2.CODICE AS Avere2, a2.DESCRIZIONE AS DescAvere2 FROM Causali c "
                           "LEFT JOIN PianoConti d1 ON c.FK_CONTODARE1 = d1.RID "
                           "LEFT JOIN PianoConti d2 ON c.FK_CONTODARE2 = d2.RID "
                           "LEFT JOIN PianoConti a1 ON c.FK_CONTOAVERE1 = a1.RID "
                           "LEFT JOIN PianoConti a2 ON c.FK_CONTOAVERE2 = a2.RID WHERE c.RID = ?"),
            {reason}, label("getConti"));
        if (!rs || rs->eof())
            return true;
        for (int i = 0; i < 4; ++i) {
            // Each slot takes three columns in the order of m_slots: for i = 2 they are 6, 7 and
            // 8, the first credit account with its code and description. The SELECT list must keep
            // that order. A Null account leaves the slot as pulisciConti emptied it.
            const QVariant account = rs->value(i * 3);
            if (!account.isNull())
                setSlot(m_slots[size_t(i)], account, rs->value(i * 3 + 1), rs->value(i * 3 + 2));
        }
        lockSlots();
        return true;
    });
}

// The entry's lines in the order they come: debits into the debit slots, the others
// into the credit slots; lines beyond two a side are left out.
void frmPrimaNota::showDettagli(qint32 rid)
{
    pulisciConti();
    if (!mAdo)
        return;
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT d.FK_Conto, p.CODICE, p.DESCRIZIONE, d.Dare, d.Avere FROM PrimaNotaDettagli d "
                       "LEFT JOIN PianoConti p ON d.FK_Conto = p.RID WHERE d.FK_PrimaNota = ?"),
        {rid}, label("showDettagli"));
    if (!rs)
        return;
    // Each side has its own cursor, debits over slots 0 and 1, credits over 2 and 3. Lines that
    // arrive as debit, credit, debit land in slots 0, 2 and 1.
    size_t debits = 0;
    size_t credits = 2;
    for (; !rs->eof(); rs->MoveNext()) {
        // The side depends on Dare being Null, not on its size, so a debit line of 0 stays a
        // debit. This fits saveDettagli, which names only one of the two columns in each insert.
        const bool debit = !rs->value(3).isNull();
        size_t &next = debit ? debits : credits;
        if (next >= (debit ? 2u : 4u))
            continue;
        Slot &slot = m_slots[next++];
        setSlot(slot, rs->value(0), rs->value(1), rs->value(2));
        slot.amount->setText(formattaImporto(rs->value(debit ? 3 : 4), 2));
    }
    lockSlots();
}

// A slot with an account and a blank amount is written with 0.
bool frmPrimaNota::saveDettagli(qint32 rid)
{
    // Lines are replaced as a whole: the old ones go, then each slot with an account is inserted.
    // The first failed statement returns false and nothing here restores the deleted lines, so the
    // caller must hold the transaction and roll it back.
    if (!mAdo || !mAdo->executeSQL(QStringLiteral("DELETE FROM PrimaNotaDettagli WHERE FK_PrimaNota = ?"), {rid},
                                   label("saveDettagli")))
        return false;
    for (const Slot &slot : m_slots) {
        if (slot.account <= 0)
            continue;
        const QString sql =
            QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, %1) VALUES (?, ?, ?)")
                .arg(slot.debit ? QStringLiteral("Dare") : QStringLiteral("Avere"));
        const Money amount = amountOf(slot.amount).value_or(Money());
        if (!mAdo->executeSQL(sql, {rid, slot.account, amount.toVariant()}, label("saveDettagli")))
            return false;
    }
    return true;
}

// A side with a single account takes the entry amount.
void frmPrimaNota::riportaImporto()
{
    // A side with two accounts is left for the user to split. With 100 entered, one debit account
    // and two credit accounts, slot 0 gets 100 and slots 2 and 3 keep their text. A blank entry
    // amount is carried over as zero.
    const QString amount = formattaImporto(amountOf(txtImporto).value_or(Money()).toVariant(), 2);
    for (size_t first : {size_t(0), size_t(2)})
        if (m_slots[first].account > 0 && m_slots[first + 1].account <= 0)
            m_slots[first].amount->setText(amount);
}

void frmPrimaNota::controllaQuadratura()
{
    guarded("controllaQuadratura", [&] {
        Money debit;
        Money credit;
        for (const Slot &slot : m_slots)
            if (const auto amount = amountOf(slot.amount))
                (slot.debit ? debit : credit) += *amount;
        // Both sides must equal the entry amount, not just each other. For 122, a debit of 122
        // with credits of 100 and 22 passes; 50 against 50 does not. The outcome is only recorded
        // in m_unbalanced and lblErrore; nothing is refused here.
        const auto amount = amountOf(txtImporto);
        m_unbalanced = !amount || *amount != debit || *amount != credit;
        lblErrore->setVisible(m_unbalanced);
        return true;
    });
}
