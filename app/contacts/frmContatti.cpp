#include "frmContatti.h"

#include <CAdoSqlServer.h>
#include <ComboHelpers.h>
#include <Dialogs.h>
#include <Globals.h>
#include <LookupField.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kRights = QStringLiteral("frmContatti");
const QString kName = QStringLiteral("Denominazione");

// The text fields by column, object name, label and whether the query by example takes them.
struct TextColumn {
    const char *column;
    const char *widget;
    bool findable;
    bool upper;
};

const TextColumn kTexts[] = {
    {"Posizione", "txtPosizione", true, false},
    {"Indirizzo", "txtIndirizzo", true, false},
    {"CAP", "TxtCAP", true, false},
    {"Citta", "txtCitta", true, false},
    {"Provincia", "txtProvincia", true, false},
    {"IndirizzoCasa", "txtIndirizzoCasa", true, false},
    {"CAPCasa", "txtCAPCasa", true, false},
    {"CittaCasa", "txtCittaCasa", true, false},
    {"ProvinciaCasa", "txtProvinciaCasa", true, false},
    {"PartitaIVA", "txtPartitaIVA", true, false},
    {"CodiceFiscale", "txtCodiceFiscale", true, true},
    {"Telefono", "txtTelefonoUff", true, false},
    {"Telefono2", "txtTelefonoUff2", true, false},
    {"Fax", "txtFax", true, false},
    {"Fax2", "txtFax2", true, false},
    {"TelAbitazione", "txtTelefonoAbit", true, false},
    {"Cellulare", "txtCellulare", true, false},
    {"Cellulare2", "txtCellulare2", true, false},
    {"Cellulare3", "txtCellulare3", true, false},
    {"Email", "txtEmail", true, false},
    {"Email2", "txtEmail2", true, false},
    {"SitoWeb", "txtSitoWeb", true, false},
    {"LegaleRappresentante", "txtLegaleRappresentante", false, false},
    {"SedeCCIAA", "txtSedeCCIAA", false, false},
    {"ResponsabileLavori", "txtResponsabileLavori", false, false},
    {"ResponsabileSicurezza", "txtResponsabileSicurezza", false, false},
    {"MatrInps1", "txtInps1", false, false},
    {"MatrInps2", "txtInps2", false, false},
    {"PosCE1", "txtPos1", false, false},
    {"PosCE2", "txtPos2", false, false},
    {"PosCE3", "txtPos3", false, false},
    {"PosCE4", "txtPos4", false, false},
    {"NumeroCCIAA", "txtNumCCIAA", false, false},
};

QString flagCondition(const char *column, const QCheckBox *box)
{
    return QStringLiteral("c.") + QLatin1String(column)
        + (box->isChecked() ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
}

} // namespace

frmContatti::frmContatti(QWidget *parent) : PagedRecordForm(QStringLiteral("tbsContatti"), parent)
{
    setObjectName(QStringLiteral("frmContatti"));
    resize(598, 464);
    buildPages();
    buildPageButtons();
    buildAttachments();
    declareFields();
    connectNewEditors();
    connectComuni();
    setTable(QStringLiteral("Contatti"));
    setKeySource(QStringLiteral("Contatti c"), QStringLiteral("c."),
                 [] { return visibleContacts(QStringLiteral("c")); });
    setKeyOrder(QStringLiteral("c.Denominazione"));
    setCaption({QStringLiteral("Contatti"), QStringLiteral("Contatti: "), kName});
    // Remote mode: an ID that shows no contact (missing, private) starts a new one, and
    // every exit falls back to a blank new contact.
    setRemoteStartsNew(true);
}

frmContatti::~frmContatti() = default;

void frmContatti::declareFields()
{
    // An emptied number on a new contact is missing: the shared number field would
    // draw one for it (its check step comes after this one).
    addSaveStep(SaveStage::Check, [this](qint32) {
        if (mode() != Mode::New || !txtNumero->text().trimmed().isEmpty())
            return true;
        zelmor::ui::MsgBox(QStringLiteral("Attenzione:\n - Campo [Numero] Obbligatorio.\n") + missingFields(),
                           zelmor::ui::vbExclamation);
        return false;
    });
    RecordField &numero = fields().integer(QStringLiteral("Numero"), QStringLiteral("Numero"), txtNumero,
                                           QStringLiteral("0000")).mandatory().key();
    const BoundSql visible = visibleContacts();
    RecordNumberField::Settings numbering{QStringLiteral("Contatti"), 1, QString(), visible.sql, visible.values};
    numbering.hiddenInUseMessage = QStringLiteral("Il Progressivo scelto è già utilizzato.");
    m_numero = new RecordNumberField(*this, numero, numbering);
    fields().flag(QStringLiteral("PersonaFisica"), QStringLiteral("Persona fisica"), chkPersonaFisica, -1);
    fields().combo(QStringLiteral("FK_Titolo"), QStringLiteral("Titolo"), cmbTitolo).findable().items([](QComboBox *box) {
        QString sql = QStringLiteral("SELECT RID, DESCRIZIONE FROM TITOLI");
        if (mAdo)
            fillComboBox(sql, box);
    });
    fields().text(kName, QStringLiteral("Descrizione"), txtDenominazione)
        .mandatory().findable();
    // A linked contact that is another user's private one shows neither number nor name.
    const QString number = QStringLiteral("Numero");
    fields().lookup(QStringLiteral("FK_Categoria"), QStringLiteral("Categoria"), m_categoria)
        .joins(QStringLiteral("CategorieContatti ct")).mandatory().findable();
    fields().lookup(QStringLiteral("FK_Contatto"), QStringLiteral("Società"), m_societa)
        .joins(QStringLiteral("v_Societa s"), number, kName, visibleContacts).findable();
    // A Null nation keeps an empty tag (the other lookups show "0").
    m_nazione->setNullTag(QString());
    m_nazioneCasa->setNullTag(QString());
    fields().lookup(QStringLiteral("FK_Nazione"), QStringLiteral("Nazione"), m_nazione)
        .joins(QStringLiteral("Nazioni n")).findable();
    fields().lookup(QStringLiteral("FK_NazioneCasa"), QStringLiteral("Nazione"), m_nazioneCasa)
        .joins(QStringLiteral("Nazioni nc")).findable();
    for (const TextColumn &t : kTexts) {
        auto *edit = findChild<QLineEdit *>(QString::fromUtf8(t.widget));
        const QString column = QLatin1String(t.column);
        RecordField &f = t.upper ? fields().upperText(column, column, edit) : fields().text(column, column, edit);
        f.findable(t.findable);
    }
    // Only the owner of a contact may change whether it is private (a new one is the user's).
    fields().flag(QStringLiteral("Privato"), QStringLiteral("Privato"), chkPrivato, -1).editableWhen([this] {
        return !currentRow() || currentRow()->value(QStringLiteral("FK_Utente")).toInt() == IDUtenteCorrente;
    });
    fields().text(QStringLiteral("Annotazioni"), QStringLiteral("Annotazioni"), txtAnnotazioni).findable();
    fields().lookup(QStringLiteral("FK_Banca"), QStringLiteral("C.C. Bancarie"), m_banca)
        .joins(QStringLiteral("Contatti cba"), number, kName, visibleContacts);
    fields().lookup(QStringLiteral("FK_Pagamento"), QStringLiteral("Mod. Pagamento"), m_pagamento)
        .joins(QStringLiteral("Pagamenti p"));
    // The owner is written with a new contact only; it decides who may change Privato.
    fields().value(QStringLiteral("FK_Utente"), QStringLiteral("Utente"), [] { return QVariant(IDUtenteCorrente); })
        .insertOnly();
}

bool frmContatti::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

// The declared criteria, the number typed, both flags always, and no match at all for
// a lookup whose typed code was never validated.
BoundSql frmContatti::findCriteria() const
{
    QStringList conditions;
    SqlValues values;
    const BoundSql typed = PagedRecordForm::findCriteria();
    if (!typed.sql.isEmpty()) {
        conditions << typed.sql;
        values << typed.values;
    }
    if (const qint32 number = m_numero->typed(); number > 0) {
        conditions << QStringLiteral("c.Numero = ?");
        values << number;
    }
    conditions << flagCondition("PersonaFisica", chkPersonaFisica) << flagCondition("Privato", chkPrivato);
    for (const LookupField *lookup : {m_categoria, m_societa, m_nazione, m_nazioneCasa})
        if (!lookup->box()->text().trimmed().isEmpty() && lookup->id() <= 0) {
            conditions << QStringLiteral("1 = 0");
            break;
        }
    return {conditions.join(QStringLiteral(" AND ")), values};
}

// The attachment rows go with the contact; their files stay on disk.
bool frmContatti::deleteDetails(qint32 rid)
{
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM AllegatiContatti WHERE FK_Contatto = ?"), {rid},
                                    label("deleteRecord"));
}

QString frmContatti::deleteQuestion() const
{
    return QStringLiteral("Eliminare il contatto ") + txtDenominazione->text() + u'?';
}

QWidget *frmContatti::firstEditField() const
{
    return mode() == Mode::New ? static_cast<QWidget *>(chkPersonaFisica) : txtNumero;
}

// Search 0: every contact the user may see, also those without a category.
BrowseRequest frmContatti::browseRequest() const
{
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    return {QStringLiteral("SELECT Contatti.RID, CategorieContatti.Descrizione as Categoria, Contatti.Denominazione, "
                           "Contatti.Numero as Progressivo FROM Contatti LEFT JOIN CategorieContatti ON "
                           "Contatti.FK_Categoria = CategorieContatti.RID WHERE ") +
                visible.sql,
            0, false, false, 2, QString(), visible.values};
}

QWidget *frmContatti::browseKeyField() const
{
    return txtNumero;
}
