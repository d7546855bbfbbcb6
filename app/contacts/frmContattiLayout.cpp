// The five pages of the contact window, their rows and the fields declared on them.

#include "frmContatti.h"

#include <AttachmentSettings.h>
#include <CAdoSqlServer.h>
#include <ComboHelpers.h>
#include <ContactSearches.h>
#include <Dialogs.h>
#include <FieldRows.h>
#include <FormRows.h>
#include <Globals.h>
#include <Lookups.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A row that gives its own flags has to repeat kFind to stay in the query by example, as
// CodiceFiscale does beside Upper.
constexpr int kFind = TextRow::Findable;
constexpr int kOther = TextRow::None;

// The text fields of each page in their order there: column, box, caption; the query by
// example takes them all but those of "Altre informazioni".
const TextRow kNameRow[] = {
    {"Denominazione", "txtDenominazione", "Denominazione", kFind | TextRow::Mandatory, "Descrizione"}};
// Rows without flags take the default of TextRow, which keeps them in the query by example.
const TextRow kGenerale[] = {
    {"Posizione", "txtPosizione", "Posizione"},
    {"Telefono", "txtTelefonoUff", "Telef. Ufficio"},
    {"Telefono2", "txtTelefonoUff2", "Telef. Ufficio 2"},
    {"Fax", "txtFax", "FAX"},
    {"Fax2", "txtFax2", "FAX 2"},
    {"TelAbitazione", "txtTelefonoAbit", "Telef. Abitazione"},
    {"Cellulare", "txtCellulare", "Cellulare"},
    {"Cellulare2", "txtCellulare2", "Cellulare 2"},
    {"Cellulare3", "txtCellulare3", "Cellulare 3"},
};
// connectLinks finds these boxes by object name for the municipality picker, so a renamed box must
// be renamed there too, including the capital T of TxtCAP.
const TextRow kUfficio[] = {{"Indirizzo", "txtIndirizzo", "Indirizzo"},
                            {"CAP", "TxtCAP", "C.A.P."},
                            {"Citta", "txtCitta", "Città"},
                            {"Provincia", "txtProvincia", "Provincia"}};
const TextRow kCasa[] = {{"IndirizzoCasa", "txtIndirizzoCasa", "Indirizzo"},
                         {"CAPCasa", "txtCAPCasa", "C.A.P."},
                         {"CittaCasa", "txtCittaCasa", "Città"},
                         {"ProvinciaCasa", "txtProvinciaCasa", "Provincia"}};
// The mail and web buttons read txtEmail and txtSitoWeb by name. Email2 carries the same caption
// but has no button.
const TextRow kRecapiti[] = {
    {"PartitaIVA", "txtPartitaIVA", "Partita IVA"},
    {"CodiceFiscale", "txtCodiceFiscale", "Codice Fiscale", kFind | TextRow::Upper},
    {"Email", "txtEmail", "E-mail"},
    {"Email2", "txtEmail2", "E-mail"},
    {"SitoWeb", "txtSitoWeb", "Sito Web"},
};
// Go by the captions here, not the columns: PosCE1 and PosCE2 hold Cassa Edile positions, while
// PosCE3 is the INAIL one and PosCE4 is "Altro".
const TextRow kAltro[] = {
    {"LegaleRappresentante", "txtLegaleRappresentante", "Legale Rappresentante", kOther},
    {"SedeCCIAA", "txtSedeCCIAA", "Sede C.C.I.A.A.", kOther},
    {"NumeroCCIAA", "txtNumCCIAA", "Numero C.C.I.A.A.", kOther},
    {"ResponsabileLavori", "txtResponsabileLavori", "Responsabile Lavori", kOther},
    {"ResponsabileSicurezza", "txtResponsabileSicurezza", "Responsabile Sicurezza", kOther},
    {"MatrInps1", "txtInps1", "Matricola INPS 1 (Metalmeccanici)", kOther},
    {"MatrInps2", "txtInps2", "Matricola INPS 2 (Edili)", kOther},
    {"PosCE1", "txtPos1", "Posizione Cassa Edile 1 (Città)", kOther},
    {"PosCE2", "txtPos2", "Posizione Cassa Edile 2 (Città)", kOther},
    {"PosCE3", "txtPos3", "Posizione INAIL (Città)", kOther},
    {"PosCE4", "txtPos4", "Altro", kOther},
};

// The searches of the code tables, with "Nuovo".
LookupField::Search codeSearch(const char *table)
{
    // The lambda keeps the pointer, not a copy of the text, and runs after codeSearch has
    // returned. The table name must therefore outlive the window, as the string literals passed
    // below do.
    return [table] {
        BrowseRequest request;
        // A table name cannot be a bound parameter, so it is joined into the statement; pass only
        // constant names.
        request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM ") + QLatin1String(table);
        request.showNew = true;
        return request;
    };
}

} // namespace

// Derives the object names from one base name and the button number: "Categoria" with 1 gives
// txtCategoria, lblCategoria and cmdSfoglia_1. The numbers used are 1 to 4, 6 and 7, because
// cmdSfoglia_5 is the new call button. The returned widget is what connectLinks needs for the
// zooms and the "Nuovo" editors.
LookupField *frmContatti::lookupRow(QFormLayout *layout, const char *name, const char *caption, int button,
                                    const char *column, const char *join, int flags, LookupField::Validator validator,
                                    LookupField::Search search)
{
    // Name and caption can hold accents ("Società"), so they are read as UTF-8; column and join
    // are plain ASCII.
    const QString n = QString::fromUtf8(name);
    const QString label = QString::fromUtf8(caption);
    const LookupRowSpec design{label,
                               QStringLiteral("txt") + n,
                               QStringLiteral("lbl") + n,
                               QStringLiteral("cmdSfoglia_") + QString::number(button),
                               0,
                               false,
                               true};
    // The row comes back in two halves: declared is the database side, which takes the join and
    // the flags, and field is the widget handed to the caller.
    const LookupFieldRow row =
        addLookupFieldRow(layout, fields(), design, QLatin1String(column), std::move(validator), std::move(search));
    // A linked contact that is another user's private one shows neither number nor name.
    if (flags & kContact)
        row.declared->joins(QLatin1String(join), QStringLiteral("Numero"), kName, visibleContacts);
    else
        row.declared->joins(QLatin1String(join));
    // kContact (8) travels in the same int as the TextRow flags, so its bit must stay distinct
    // from theirs. Categoria passes both flags tested here, Società only Findable, and C.C.
    // Bancarie neither.
    row.declared->findable(flags & TextRow::Findable).mandatory(flags & TextRow::Mandatory);
    return row.field;
}

// The number: "(Auto)" on a new contact, drawn at its save. An emptied number on a new
// contact is missing: the shared number field would draw one for it (its check step
// comes after this one).
void frmContatti::declareNumber(QFormLayout *layout)
{
    txtNumero = addLineRow(layout, QStringLiteral("txtNumero"), QStringLiteral("Progressivo"));
    addSaveStep(SaveStage::Check, [this](qint32) {
        // Only a new contact with an empty or blank box fails. The "(Auto)" text counts as filled,
        // so an untouched number passes and is drawn later.
        if (mode() != Mode::New || !txtNumero->text().trimmed().isEmpty())
            return true;
        // The other missing fields are appended, so the user gets them together with the number in
        // one message.
        zelmor::ui::MsgBox(QStringLiteral("Attenzione:\n - Campo [Numero] Obbligatorio.\n") + missingFields(),
                           zelmor::ui::vbExclamation);
        return false;
    });
    RecordField &numero =
        fields()
            .integer(QStringLiteral("Numero"), QStringLiteral("Numero"), txtNumero, QStringLiteral("0000"))
            .mandatory()
            .key();
    // No alias here, unlike the "c" of the key source, because the numbering works on the plain
    // table name Contatti.
    const BoundSql visible = visibleContacts();
    RecordNumberField::Settings numbering{QStringLiteral("Contatti"), 1, QString(), visible.sql, visible.values};
    // Shown when the number belongs to a contact the visibility condition leaves out; it says the
    // number is taken without naming whose it is.
    numbering.hiddenInUseMessage = QStringLiteral("Il Progressivo scelto è già utilizzato.");
    m_numero = new RecordNumberField(*this, numero, numbering);
}

// Must run before connectLinks, which uses the lookup members set here and finds the address, mail
// and web boxes by name. Rows are appended to their layouts, so the order of the calls is the
// order on screen.
void frmContatti::buildPages()
{
    // The position of a title is its frame number, its index in layouts and the last argument of
    // its addPage call; moving a page means changing all three.
    static const char *const titles[] = {"Generale", "Indirizzi", "Annotazioni", "Allegati", "Altre informazioni"};
    QFormLayout *layouts[5] = {};
    for (int n = 0; n < 5; ++n)
        layouts[n] = new QFormLayout(frame(n, QString::fromUtf8(titles[n])));
    // The letter after each ampersand is the page's shortcut: G, I, N, A and L, kept different
    // although three captions start with A.
    addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), QStringLiteral("Informazioni Generali"), 0);
    addPage(QStringLiteral("&Indirizzi"), QStringLiteral("dettagli"),
            QStringLiteral("Indirizzo postale - E-mail - Sito Web"), 1);
    addPage(QStringLiteral("A&nnotazioni"), QStringLiteral("annotazioni"), QStringLiteral("Annotazioni"), 2);
    addPage(QStringLiteral("&Allegati"), QStringLiteral("allegati"),
            QStringLiteral("Files allegati - documenti - curriculum"), 3);
    addPage(QStringLiteral("A&ltre informazioni"), QStringLiteral("altro"), QStringLiteral("Altre informazioni"), 4);

    QFormLayout *generale = layouts[0];
    declareNumber(generale);
    chkPersonaFisica = addFlagRow(generale, fields(), QStringLiteral("PersonaFisica"),
                                  QStringLiteral("chkPersonaFisica"), QStringLiteral("Persona fisica"));
    // The frame owns the combo box, and the field declared below works on it, so no member is
    // kept.
    auto *cmbTitolo = new QComboBox(frame(0));
    cmbTitolo->setObjectName(QStringLiteral("cmbTitolo"));
    generale->addRow(QStringLiteral("Titolo"), cmbTitolo);
    fields()
        .combo(QStringLiteral("FK_Titolo"), QStringLiteral("Titolo"), cmbTitolo)
        .findable()
        .items([](QComboBox *box) {
            // Without a connection the list is left as it is.
            QString sql = QStringLiteral("SELECT RID, DESCRIZIONE FROM TITOLI");
            if (mAdo)
                fillComboBox(sql, box);
        });
    addTextRows(generale, fields(), kNameRow);
    // Each lookup joins its table under an alias of its own, apart from the "c" of the contact
    // itself.
    m_categoria = lookupRow(generale, "Categoria", "Categoria", 1, "FK_Categoria", "CategorieContatti ct",
                            kFind | TextRow::Mandatory, validaCategoriaContatto, codeSearch("CategorieContatti"));
    // The company is itself a contact, reached through v_Societa, so kContact applies the privacy
    // rule to its number and name. The search offers companies only.
    m_societa = lookupRow(generale, "Società", "Società", 2, "FK_Contatto", "v_Societa s", kFind | kContact,
                          validaContatto, [] { return contactSearch({.companiesOnly = true}); });
    addTextRows(generale, fields(), kGenerale);
    // Only the owner of a contact may change whether it is private (a new one is the user's).
    chkPrivato = addFlagRow(generale, fields(), QStringLiteral("Privato"), QStringLiteral("chkPrivato"),
                            QStringLiteral("Privato"));
    fields().field(QStringLiteral("Privato"))->editableWhen([this] {
        // Without a current row the contact is new and the box is open. A saved contact with owner
        // 5 is locked for user 7; a null owner reads as 0 and so matches no user with another id.
        return !currentRow() || currentRow()->value(QStringLiteral("FK_Utente")).toInt() == IDUtenteCorrente;
    });

    QFormLayout *indirizzi = layouts[1];
    // The office pass comes first, then the home. Nazioni is joined once in each, so the aliases n
    // and nc must differ, as must the buttons 3 and 4.
    for (const bool casa : {false, true}) {
        indirizzi->addRow(new QLabel(casa ? QStringLiteral("Casa") : QStringLiteral("Ufficio"), frame(1)));
        addTextRows(indirizzi, fields(), casa ? std::span<const TextRow>(kCasa) : std::span<const TextRow>(kUfficio));
        LookupField *nation = lookupRow(indirizzi, casa ? "NazioneCasa" : "Nazione", "Nazione", casa ? 4 : 3,
                                        casa ? "FK_NazioneCasa" : "FK_Nazione", casa ? "Nazioni nc" : "Nazioni n",
                                        kFind, validaNazione, codeSearch("Nazioni"));
        // A Null nation keeps an empty tag (the other lookups show "0").
        nation->setNullTag(QString());
        (casa ? m_nazioneCasa : m_nazione) = nation;
    }
    // Added after the loop so that these rows stand below both addresses.
    addTextRows(indirizzi, fields(), kRecapiti);

    // Added without a label, so the box spans the full width of the form.
    auto *txtAnnotazioni = new QPlainTextEdit(frame(2));
    txtAnnotazioni->setObjectName(QStringLiteral("txtAnnotazioni"));
    layouts[2]->addRow(txtAnnotazioni);
    fields().text(QStringLiteral("Annotazioni"), QStringLiteral("Annotazioni"), txtAnnotazioni).findable();
    // Frame 3 is "Allegati"; its form layout gets no rows, and the attachment page supplies the
    // content.
    addAttachmentPage(3, AttachmentSettings::contacts());

    QFormLayout *altro = layouts[4];
    addTextRows(altro, fields(), kAltro);
    // The bank is a contact too, hence the join to Contatti and the privacy rule. The widget is
    // not kept, since no zoom or "Nuovo" editor is tied to it.
    lookupRow(altro, "CCBancarie", "C.C. Bancarie", 6, "FK_Banca", "Contatti cba", kContact, validaContatto,
              [] { return bankContactSearch(false); });
    // Flags 0 leave the payment term optional and out of the query by example. The member is kept
    // for the "Nuovo" editor that connectLinks attaches.
    m_pagamento = lookupRow(altro, "ModPagamento", "Mod. Pagamento", 7, "FK_Pagamento", "Pagamenti p", 0,
                            validaPagamento, codeSearch("Pagamenti"));
    // The owner is written with a new contact only; it decides who may change Privato.
    fields()
        .value(QStringLiteral("FK_Utente"), QStringLiteral("Utente"), [] { return QVariant(IDUtenteCorrente); })
        .insertOnly();
}
