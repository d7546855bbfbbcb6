#include "frmBanche.h"

#include <Dialogs.h>
#include <FormRows.h>
#include <Globals.h>
#include <RecordLabels.h>
#include <SqlConditions.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kListFrom = QStringLiteral("Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID");
const QString kSearchColumns =
    QStringLiteral("SELECT C.RID, C.NUMERO AS Codice, C.DENOMINAZIONE AS Descrizione, C.Indirizzo, B.Agenzia FROM ");

// The contacts of the bank category that the user may see.
BoundSql visibleBanks()
{
    const BoundSql visible = visibleContacts(QStringLiteral("C"));
    SqlValues values{GrpBanca};
    values << visible.values;
    return {QStringLiteral("C.FK_CATEGORIA = ? AND ") + visible.sql, values};
}

// A search over the source with the visible banks and the condition added.
BrowseRequest bankSearch(const QString &from, const QString &condition)
{
    const BoundSql visible = visibleBanks();
    BrowseRequest request;
    request.sql = kSearchColumns + from + QStringLiteral(" WHERE ") + visible.sql + condition +
                  QStringLiteral(" ORDER BY C.DENOMINAZIONE");
    request.values = visible.values;
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

} // namespace

frmBanche::frmBanche(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(QStringLiteral("frmBanche"));
    resize(8970 / 15, 5580 / 15);
    lblRID()->setObjectName(QStringLiteral("lblRIDContatto"));

    // The contact, read only, above the bank row.
    auto *contatto = new QWidget(picCont());
    auto *head = new QFormLayout(contatto);
    auto *contact = new RecordLabels(
        *this, fields(),
        {QStringLiteral("Contatti"), QStringLiteral("C"), [] { return visibleContacts(); }, "setInfoContatto"});
    contact->addRow(head, QStringLiteral("NUMERO"), QStringLiteral("lblCodice"), QStringLiteral("Codice"));
    QLabel *lblDescrizione = contact->add(QStringLiteral("DENOMINAZIONE"), QStringLiteral("lblDescrizione"), contatto);
    auto *name = new QHBoxLayout;
    name->addWidget(lblDescrizione, 1);
    name->addWidget(contact->addZoom(QStringLiteral("cmdZoom"), contatto, QStringLiteral("frmContatti")));
    head->addRow(QStringLiteral("Descrizione"), name);
    auto *info = new QGroupBox(QStringLiteral("  Altre Informazioni  "), contatto);
    info->setObjectName(QStringLiteral("fraInfo"));
    auto *address = new QFormLayout(info);
    for (const auto &[column, label, caption] : {std::tuple{"INDIRIZZO", "lblIndirizzo", "Indirizzo"},
                                                 {"CAP", "lblCAP", "C.A.P."},
                                                 {"CITTA", "lblCitta", "Città"},
                                                 {"PROVINCIA", "lblProvincia", "Prov."},
                                                 {"TELEFONO", "lblTelefono", "Teleono"},
                                                 {"FAX", "lblFAX", "Fax"}})
        contact->addRow(address, QLatin1String(column), QLatin1String(label), QString::fromUtf8(caption));
    head->addRow(info);
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(1, contatto);

    // The bank row: the contact's ID written with a new one. The agency and the IBAN are
    // mandatory and found by their beginning, the codes and the account number found as
    // typed (CIN and C/C in capitals).
    fraMain()->setTitle(QStringLiteral("Banca"));
    auto *form = new QFormLayout(fraMain());
    fields()
        .value(QStringLiteral("B.FK_CONTATTO"), QStringLiteral("Banca/Contatto"),
               [this] { return idOrNull(shownRID()); })
        .insertOnly()
        .mandatory();
    for (const auto &[column, name, caption, cap, mandatory, upper] :
         {std::tuple{"B.AGENZIA", "txtAgenzia", "Agenzia", 255, true, false},
          {"B.IBAN", "txtIBAN", "IBAN", 255, true, false},
          {"B.ABI", "txtABI", "ABI", 5, false, false},
          {"B.CAB", "txtCAB", "CAB", 5, false, false},
          {"B.CIN", "txtCIN", "CIN", 5, false, true},
          {"B.CC", "txtCC", "C/C", 20, false, true}})
        fields()
            .text(QLatin1String(column), QLatin1String(caption),
                  addLineRow(form, QLatin1String(name), QLatin1String(caption), cap))
            .mandatory(mandatory)
            .upperCase(upper)
            .findable()
            .exactMatch(!mandatory);
    auto *chkPersonale = new QCheckBox(QStringLiteral("Personale"), fraMain());
    chkPersonale->setObjectName(QStringLiteral("chkPersonale"));
    form->addRow(chkPersonale);
    fields().flag(QStringLiteral("B.PERSONALE"), QStringLiteral("Personale"), chkPersonale, 1);
    fields().value(QStringLiteral("B.RID AS RIDBANCA"), QStringLiteral("Banca")).readOnly();
    auto *cmdSfoglia_1 = new QPushButton(QStringLiteral("..."), fraMain());
    cmdSfoglia_1->setObjectName(QStringLiteral("cmdSfoglia_1"));
    cmdSfoglia_1->setToolTip(QStringLiteral("Nuova Ricerca"));
    form->insertRow(0, QString(), cmdSfoglia_1);

    setTable(QStringLiteral("Banche"));
    setKeySource(kListFrom, QStringLiteral("C."), visibleBanks);
    setKeyOrder(QStringLiteral("C.NUMERO"));
    // Of two bank rows the first entered.
    setRowOrder(QStringLiteral("B.RID"));
    setJoinedRow(QStringLiteral("RIDBANCA"), QStringLiteral("lblRIDBanca"));
    setCaption({QStringLiteral("Banca"), QStringLiteral("Banca: "), QStringLiteral("DENOMINAZIONE")});
    setDeleteReadsKeys(true);
    // The contact goes back to the opener after the base's own event, unless the window
    // shows a contact that has no bank row.
    setUnloadReport([this](const QString &key, qint32 rid) {
        if (joinedRID() != 0)
            emit evtUnloadWithRecordContatto(key, rid);
    });

    // A new bank row's contact is one of the bank category without a bank row yet;
    // "Nuovo", here and in the search of the bank rows, opens the address book on a new
    // contact, whose bank row is then entered.
    setOwnerPicker(cmdSfoglia_1,
                   [] {
                       return bankSearch(
                           kListFrom,
                           QStringLiteral(" AND NOT EXISTS (SELECT RID FROM Banche WHERE Banche.FK_CONTATTO = C.RID)"));
                   },
                   {QStringLiteral("frmContatti"), QStringLiteral("ContattoBanca")});
}

// Without the bank category a saved bank would vanish from the list: the window says
// so and stays read-only until the option is set.
bool frmBanche::startMe(const OpenRequest &request)
{
    setWritingLocked(GrpBanca <= 0);
    if (GrpBanca <= 0)
        zelmor::ui::MsgBox(QStringLiteral("Impostare la categoria delle banche in Opzioni > Global."),
                           zelmor::ui::vbInformation);
    return start(QStringLiteral("frmBanche"), request);
}

QString frmBanche::deleteQuestion() const
{
    const QVariant name = currentRow()->value(QStringLiteral("DENOMINAZIONE"));
    return QStringLiteral("Eliminare i dettagli per la banca selezionata [") + name.toString() + QStringLiteral("]?");
}

// With no contact listed there is nothing to go back to: the entry stays open.
bool frmBanche::annullaRecord()
{
    if (!isRemote() && recordKeys().empty())
        return false;
    return RecordFormBase::annullaRecord();
}

// The search over the stored bank rows (browse button 0 and F3 in view).
BrowseRequest frmBanche::browseRequest() const
{
    return bankSearch(QStringLiteral("Banche B INNER JOIN Contatti C ON B.FK_CONTATTO = C.RID"), {});
}
