// A new document generated from the one shown: the type chosen in a pick list, a new
// document window of that type on a new document, filled with the header, the delivery
// details and the live lines of this one (each line new in the target, with its exact
// quantity and price and a key of the target's own). The target stays open, unsaved.

#include "frmDocumento.h"

#include <CFunctions.h>
#include <ChildGrid.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <DocumentTypePick.h>
#include <LookupField.h>
#include <OpenRequest.h>
#include <SqlText.h>
#include <WindowRegistry.h>
#include <frmAddInfoDocumento.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

// The grid's cells a line carries (see frmDocumentoRighe.cpp).
constexpr int kCells = 14;
constexpr int kIDCorpo = 1;
constexpr int kQta = 9;
constexpr int kPrezzo = 10;

} // namespace

void frmDocumento::cmdWizard_Click()
{
    if (documentSavedForGeneration(shownRID()))
        generaDocumento();
}

void frmDocumento::generaDocumento()
{
    guarded("generaDocumento", [&] {
        if (!canWrite()) {
            CFunctions::instance().msgNoAble();
            return true;
        }
        const QString type = pickDocumentType(this, 0);
        if (type.isEmpty())
            return true;
        OpenRequest request;
        request.documentType = type;
        request.rid = -1;
        QPointer<frmDocumento> target;
        if (!WindowRegistry::instance().open(
                QStringLiteral("frmDocumento"), WindowRegistry::New, request,
                [&target](QWidget *window) { target = qobject_cast<frmDocumento *>(window); }) ||
            !target || target->mode() != Mode::New)
            return true;
        fillGenerated(*target);
        return true;
    });
}

// Header (the table's order), delivery details, then the lines and the totals.
void frmDocumento::fillGenerated(frmDocumento &target) const
{
    {
        const LoadingGuard guard(target);
        target.m_anagrafe->copyShown(*m_anagrafe);
        target.chkFornitura->setChecked(chkFornitura->isChecked());
        target.chkPosa->setChecked(chkPosa->isChecked());
        const auto text = [&](const char *from, const char *to) {
            target.findChild<QLineEdit *>(QLatin1String(to))
                ->setText(findChild<QLineEdit *>(QLatin1String(from))->text());
        };
        text("txtNumero", "txtRifNumInterno");
        text("txtRifNumEsterno", "txtRifNumEsterno");
        target.dtpRifDataInterno->setValue(dtpDataDocumento->value());
        target.dtpRifDataEsterno->setValue(dtpRifDataEsterno->value());
        text("txtOggetto", "txtOggetto");
        text("txtReferente", "txtReferente");
        text("txtReferenteEst", "txtReferenteEst");
        target.m_cantiere->copyShown(*m_cantiere);
        target.dtpDataScadenza->setValue(dtpDataScadenza->value());
        target.m_pagamento->copyShown(*m_pagamento);
        // An option switched on empties its pair and shows its kind; the references follow.
        const QRadioButton *const options[] = {optGara, optLavoro, optGara2, optLavoro2};
        QRadioButton *const targets[] = {target.optGara, target.optLavoro, target.optGara2, target.optLavoro2};
        for (int i = 0; i < 4; ++i) {
            if (!options[i]->isChecked())
                continue;
            targets[i]->setChecked(true);
            target.optionClicked(i < 2 ? 1 : 2, i % 2);
        }
        target.m_rifGara->copyShown(*m_rifGara);
        target.m_rifLavoriPrivati->copyShown(*m_rifLavoriPrivati);
        target.m_rifGara2->copyShown(*m_rifGara2);
        target.m_rifLavoriPrivati2->copyShown(*m_rifLavoriPrivati2);
        target.m_bancaAppoggio->copyShown(*m_bancaAppoggio);
        target.setDeliveryInfo(deliveryInfo());

        // The live lines in list order, each a new line of the target.
        for (int row = 1; row < lswElenco->rows(); ++row) {
            if (lswElenco->isRowDeleted(row))
                continue;
            QStringList cells;
            for (int col = 0; col < kCells; ++col)
                cells << (col == kIDCorpo ? QString() : lswElenco->textMatrix(row, col));
            const QString key = target.getNewKey();
            target.lswElenco->addItem(cells.join(u'\t'));
            const int added = target.lswElenco->rows() - 1;
            target.lswElenco->setRowKey(added, key);
            target.lswElenco->setExactText(added, kQta, lswElenco->exactText(row, kQta));
            target.lswElenco->setExactText(added, kPrezzo, lswElenco->exactText(row, kPrezzo));
        }
        target.lswElenco->applyHighlight();
        target.calcolaTotali();
    }
    target.setModified();
}
