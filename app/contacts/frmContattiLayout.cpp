// The five pages of the contact window and the controls on them.

#include "frmContatti.h"

#include <CAdoSqlServer.h>
#include <ComboHelpers.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const char *const kTextsGenerale[][2] = {
    {"txtPosizione", "Posizione"},        {"txtTelefonoUff", "Telef. Ufficio"},
    {"txtTelefonoUff2", "Telef. Ufficio 2"}, {"txtFax", "FAX"},
    {"txtFax2", "FAX 2"},                 {"txtTelefonoAbit", "Telef. Abitazione"},
    {"txtCellulare", "Cellulare"},        {"txtCellulare2", "Cellulare 2"},
    {"txtCellulare3", "Cellulare 3"},
};

const char *const kTextsAltro[][2] = {
    {"txtLegaleRappresentante", "Legale Rappresentante"},
    {"txtSedeCCIAA", "Sede C.C.I.A.A."},
    {"txtNumCCIAA", "Numero C.C.I.A.A."},
    {"txtResponsabileLavori", "Responsabile Lavori"},
    {"txtResponsabileSicurezza", "Responsabile Sicurezza"},
    {"txtInps1", "Matricola INPS 1 (Metalmeccanici)"},
    {"txtInps2", "Matricola INPS 2 (Edili)"},
    {"txtPos1", "Posizione Cassa Edile 1 (Città)"},
    {"txtPos2", "Posizione Cassa Edile 2 (Città)"},
    {"txtPos3", "Posizione INAIL (Città)"},
    {"txtPos4", "Altro"},
};

} // namespace

QLineEdit *frmContatti::line(QFormLayout *layout, const char *name, const QString &caption)
{
    auto *edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(QString::fromUtf8(name));
    layout->addRow(caption, edit);
    return edit;
}

LookupField *frmContatti::lookupRow(QFormLayout *layout, const QString &name, const QString &caption, int button,
                                    std::function<void(QString &, QString &, qint32 &)> validator)
{
    return addLookupRow(layout,
                        {caption, QStringLiteral("txt") + name, QStringLiteral("lbl") + name,
                         QStringLiteral("cmdSfoglia_") + QString::number(button), 0, false, true},
                        std::move(validator), [this, button] { return lookupSearch(button); })
        .field;
}

void frmContatti::buildPages()
{
    static const char *const titles[] = {"Generale", "Indirizzi", "Annotazioni", "Allegati", "Altre informazioni"};
    for (int n = 0; n < 5; ++n)
        m_layouts[n] = new QFormLayout(frame(n, QString::fromUtf8(titles[n])));
    addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), QStringLiteral("Informazioni Generali"), 0);
    addPage(QStringLiteral("&Indirizzi"), QStringLiteral("dettagli"),
            QStringLiteral("Indirizzo postale - E-mail - Sito Web"), 1);
    addPage(QStringLiteral("A&nnotazioni"), QStringLiteral("annotazioni"), QStringLiteral("Annotazioni"), 2);
    addPage(QStringLiteral("&Allegati"), QStringLiteral("allegati"),
            QStringLiteral("Files allegati - documenti - curriculum"), 3);
    addPage(QStringLiteral("A&ltre informazioni"), QStringLiteral("altro"), QStringLiteral("Altre informazioni"), 4);

    QFormLayout *generale = m_layouts[0];
    txtNumero = line(generale, "txtNumero", QStringLiteral("Progressivo"));
    chkPersonaFisica = new QCheckBox(QStringLiteral("Persona fisica"), frame(0));
    chkPersonaFisica->setObjectName(QStringLiteral("chkPersonaFisica"));
    generale->addRow(QString(), chkPersonaFisica);
    cmbTitolo = new QComboBox(frame(0));
    cmbTitolo->setObjectName(QStringLiteral("cmbTitolo"));
    generale->addRow(QStringLiteral("Titolo"), cmbTitolo);
    txtDenominazione = line(generale, "txtDenominazione", QStringLiteral("Denominazione"));
    m_categoria = lookupRow(generale, QStringLiteral("Categoria"), QStringLiteral("Categoria"), 1,
                            validaCategoriaContatto);
    m_societa = lookupRow(generale, QStringLiteral("Società"), QStringLiteral("Società"), 2, validaContatto);
    for (const auto &text : kTextsGenerale)
        line(generale, text[0], QString::fromUtf8(text[1]));
    chkPrivato = new QCheckBox(QStringLiteral("Privato"), frame(0));
    chkPrivato->setObjectName(QStringLiteral("chkPrivato"));
    generale->addRow(QString(), chkPrivato);

    QFormLayout *indirizzi = m_layouts[1];
    for (const char *suffix : {"", "Casa"}) {
        const bool casa = *suffix != '\0';
        const QString s = QString::fromUtf8(suffix);
        indirizzi->addRow(new QLabel(casa ? QStringLiteral("Casa") : QStringLiteral("Ufficio"), frame(1)));
        line(indirizzi, casa ? "txtIndirizzoCasa" : "txtIndirizzo", QStringLiteral("Indirizzo"));
        line(indirizzi, casa ? "txtCAPCasa" : "TxtCAP", QStringLiteral("C.A.P."));
        line(indirizzi, casa ? "txtCittaCasa" : "txtCitta", QStringLiteral("Città"));
        line(indirizzi, casa ? "txtProvinciaCasa" : "txtProvincia", QStringLiteral("Provincia"));
        LookupField *nation = lookupRow(indirizzi, QStringLiteral("Nazione") + s, QStringLiteral("Nazione"),
                                        casa ? 4 : 3, validaNazione);
        (casa ? m_nazioneCasa : m_nazione) = nation;
    }
    line(indirizzi, "txtPartitaIVA", QStringLiteral("Partita IVA"));
    line(indirizzi, "txtCodiceFiscale", QStringLiteral("Codice Fiscale"));
    line(indirizzi, "txtEmail", QStringLiteral("E-mail"));
    line(indirizzi, "txtEmail2", QStringLiteral("E-mail"));
    line(indirizzi, "txtSitoWeb", QStringLiteral("Sito Web"));

    txtAnnotazioni = new QPlainTextEdit(frame(2));
    txtAnnotazioni->setObjectName(QStringLiteral("txtAnnotazioni"));
    m_layouts[2]->addRow(txtAnnotazioni);

    QFormLayout *altro = m_layouts[4];
    for (const auto &text : kTextsAltro)
        line(altro, text[0], QString::fromUtf8(text[1]));
    m_banca = lookupRow(altro, QStringLiteral("CCBancarie"), QStringLiteral("C.C. Bancarie"), 6, validaContatto);
    m_pagamento = lookupRow(altro, QStringLiteral("ModPagamento"), QStringLiteral("Mod. Pagamento"), 7,
                            validaPagamento);
}
