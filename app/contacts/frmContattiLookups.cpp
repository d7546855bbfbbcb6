// What the contact window opens from its fields: the "Nuovo" editors of its lookups,
// the buttons over the first two pages (the search, the zooms and the new call, which
// work in view as in edit) and the municipality pickers of both addresses.

#include "frmContatti.h"

#include <LookupLinks.h>
#include <MunicipalityPicker.h>
#include <NewRecordEditor.h>
#include <WindowRegistry.h>

#include <QLineEdit>
#include <QPushButton>

void frmContatti::connectLinks()
{
    const QString simpleForm = QStringLiteral("frmSimpleForm");
    const QString categorie = QStringLiteral("CategorieContatti");
    const QString nazioni = QStringLiteral("Nazioni");
    const OpenRequest categories =
        NewRecordEditor::codeTableRequest(categorie, QStringLiteral("Categorie Contatti"), categorie);
    const OpenRequest nations = NewRecordEditor::codeTableRequest(nazioni, nazioni, nazioni);
    // One code-table editor is awaited at a time (a second replaces the first); the
    // payment terms have their own. Each fills its field only while this window still
    // edits the entry it edited when the editor opened.
    auto *codeTables = new NewRecordEditor(this);
    openNewIn(m_categoria, codeTables, simpleForm, categories);
    openNewIn(m_nazione, codeTables, simpleForm, nations);
    openNewIn(m_nazioneCasa, codeTables, simpleForm,
              NewRecordEditor::codeTableRequest(QStringLiteral("NazioniCasa"), nazioni, nazioni));
    OpenRequest payment;
    payment.key = QStringLiteral("Pagamenti");
    openNewIn(m_pagamento, new NewRecordEditor(this), QStringLiteral("frmPagamenti"), payment);

    // The zooms open the linked record in a window of its own (nothing comes back from it).
    QPushButton *call = zoomButton(*this, QStringLiteral("cmdSfoglia_5"), QStringLiteral("Nuova chiamata"));
    connect(call, &QPushButton::clicked, this, [this] { newCall(); });
    addButtonRow(0, QStringLiteral("picPulsanti_0"),
                 {cmdSfoglia(),
                  zoomToRecord(*this, QStringLiteral("cmdZoom_0"), QStringLiteral("Categoria"), m_categoria, simpleForm,
                               categories),
                  zoomToRecord(*this, QStringLiteral("cmdZoom_1"), QStringLiteral("Società"), m_societa,
                               QStringLiteral("frmContatti")),
                  call});
    const auto line = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name)); };
    addButtonRow(
        1, QStringLiteral("picPulsanti_1"),
        {zoomToRecord(*this, QStringLiteral("cmdZoom_2"), QStringLiteral("Nazione"), m_nazione, simpleForm, nations),
         zoomToRecord(*this, QStringLiteral("cmdZoom_5"), QStringLiteral("Nazione casa"), m_nazioneCasa, simpleForm,
                      nations),
         zoomToMail(*this, QStringLiteral("cmdZoom_3"), QStringLiteral("E-mail"), line("txtEmail")),
         zoomToWeb(*this, QStringLiteral("cmdZoom_4"), QStringLiteral("Sito Web"), line("txtSitoWeb"))});

    new MunicipalityPicker(*this, line("TxtCAP"), line("txtCitta"), line("txtProvincia"));
    new MunicipalityPicker(*this, line("txtCAPCasa"), line("txtCittaCasa"), line("txtProvinciaCasa"));
}

// Browse index 5: a new phone call whose caller is this contact, once it is saved.
void frmContatti::newCall()
{
    guarded("cmdSfoglia_Click", [this] {
        if (shownRID() <= 0)
            return true;
        OpenRequest request;
        request.rid = -1;
        request.contactRID = shownRID();
        WindowRegistry::instance().open(QStringLiteral("frmChiamata"), WindowRegistry::New, request);
        return true;
    });
}
