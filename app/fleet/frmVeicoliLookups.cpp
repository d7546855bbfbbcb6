// The job-site lookup of the general page, the searches of the three lookups and the
// code editor that "Nuovo" opens there.

#include "frmVeicoli.h"

#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <NewRecordEditor.h>

#include <QFormLayout>

BrowseRequest frmVeicoli::codeSearch(const char *table)
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM ") + QLatin1String(table);
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

void frmVeicoli::buildLookups(QFormLayout *generale)
{
    m_cantiere = addLookupRow(generale,
                              {QStringLiteral("Rif. Cantiere"), QStringLiteral("txtRifCantiere"),
                               QStringLiteral("lblRifCantiere"), QStringLiteral("cmdSfoglia_3")},
                              validaCantiere, [] { return codeSearch("Cantieri"); })
                     .field;
}

// m_frmSimpleForm_evtUnloadWithRecord: the code saved there fills its field while the
// card still edits the entry it edited when the editor opened.
void frmVeicoli::connectNewEditors()
{
    m_frmSimpleForm = new NewRecordEditor(this);
    const auto editor = [this](LookupField *field, const OpenRequest &request) {
        connect(field, &LookupField::newRequested, this,
                [this, field, request] { m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, field); });
    };
    editor(m_intervento, NewRecordEditor::codeTableRequest(QStringLiteral("InterventiOrdinari"),
                                                           QStringLiteral("Interventi Ordinari"),
                                                           QStringLiteral("InterventiOrdinari")));
    editor(m_interventoTemp, NewRecordEditor::codeTableRequest(QStringLiteral("InterventiTemporali"),
                                                               QStringLiteral("Interventi Temporali"),
                                                               QStringLiteral("InterventiTemporali")));
    editor(m_cantiere, NewRecordEditor::codeTableRequest(QStringLiteral("Cantiere"), QStringLiteral("Cantiere"),
                                                         QStringLiteral("Cantieri")));
}
