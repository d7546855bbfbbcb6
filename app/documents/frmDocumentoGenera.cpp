// A new document generated from the one shown: the type chosen in a pick list, a new
// document window of that type on a new document, filled with the header, the delivery
// details and the live lines of this one (each line new in the target, with its exact
// quantity and price and a key of the target's own). The target stays open, unsaved.

#include "frmDocumento.h"

#include <CFunctions.h>
#include <ChildGrid.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <LookupField.h>
#include <OpenRequest.h>
#include <SqlText.h>
#include <WindowRegistry.h>
#include <frmAddInfoDocumento.h>
#include <frmElenco.h>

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

// A lookup's code, its ID (the tag) and its description.
void copyLookup(const LookupField *from, LookupField *to)
{
    to->box()->setText(from->box()->text());
    to->box()->setProperty("tag", from->box()->property("tag"));
    if (from->label() && to->label())
        to->label()->setText(from->label()->text());
}

} // namespace

void frmDocumento::cmdWizard_Click()
{
    if (shownRID() <= 0) {
        zelmor::ui::MsgBox(QStringLiteral("Per attivare la generazione automatica di un nuovo documento è necessario "
                                          "salvare il documento corrente."),
                           zelmor::ui::vbInformation);
        return;
    }
    generaDocumento();
}

void frmDocumento::generaDocumento()
{
    guarded("generaDocumento", [&] {
        if (!canWrite()) {
            CFunctions::instance().msgNoAble();
            return true;
        }
        QString chosen;
        {
            frmElenco picker(this);
            QString sql =
                QStringLiteral("SELECT RID, DESCRIZIONE FROM TIPODOCUMENTI WHERE TIPOFORM = 0 ORDER BY DESCRIZIONE");
            QString caption = QStringLiteral("Seleziona il documento");
            QString key = QStringLiteral("RID");
            bool simple = true;
            picker.startMe(sql, caption, key, simple);
            chosen = picker.selectedValues;
        }
        const QString type = chosen.split(zelmor::sqlMarker()).value(0).trimmed();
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
        copyLookup(m_anagrafe, target.m_anagrafe);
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
        copyLookup(m_cantiere, target.m_cantiere);
        target.dtpDataScadenza->setValue(dtpDataScadenza->value());
        copyLookup(m_pagamento, target.m_pagamento);
        // An option switched on empties its pair and shows its kind; the references follow.
        const QRadioButton *const options[] = {optGara, optLavoro, optGara2, optLavoro2};
        QRadioButton *const targets[] = {target.optGara, target.optLavoro, target.optGara2, target.optLavoro2};
        for (int i = 0; i < 4; ++i) {
            if (!options[i]->isChecked())
                continue;
            targets[i]->setChecked(true);
            target.optionClicked(i < 2 ? 1 : 2, i % 2);
        }
        copyLookup(m_rifGara, target.m_rifGara);
        copyLookup(m_rifLavoriPrivati, target.m_rifLavoriPrivati);
        copyLookup(m_rifGara2, target.m_rifGara2);
        copyLookup(m_rifLavoriPrivati2, target.m_rifLavoriPrivati2);
        copyLookup(m_bancaAppoggio, target.m_bancaAppoggio);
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
