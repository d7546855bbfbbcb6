/*
 * Builds the editor of the payment terms: the term's own fields, and a grid with the days and
 * percentage of each instalment. The constructor declares everything to the base form, which loads
 * and saves through those declarations. GridRowCount ties the instalment count to the grid's rows,
 * and its findings are added to the missing fields. Blank amounts are filled with zero both on
 * leaving a field and at a save.
 */
#include "frmPagamenti.h"

#include <ChildCellEditor.h>
#include <ChildGrid.h>
#include <ChildTable.h>
#include <FieldRows.h>
#include <FormRows.h>
#include <GridRowCount.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kZeroAmount = QStringLiteral("0,00");
// Columns of flxRate, counted from 0 in the order of its format string: Rata, Giorni, %. A change
// to that string must be matched here.
constexpr int kDays = 1;
constexpr int kPercent = 2;

} // namespace

frmPagamenti::frmPagamenti(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmPagamenti"));
    setTable(QStringLiteral("Pagamenti"));
    setCaption(QStringLiteral("Pagamenti"));
    // deleteRecord relies on this declaration: the record set is read again after a delete, before
    // the new term is offered.
    setDeleteReadsKeys(true);
    fraMain()->setTitle(QStringLiteral("Pagamento"));
    resize(8970 / 15, 6375 / 15);

    QFormLayout *form = fieldsLayout();
    for (auto [column, name, caption] :
         {std::tuple{"SPESEINCASSO", "txtSpeseIncasso", "Spese Incasso"},
          std::tuple{"SCONTOPAG", "txtScontoPag", "Sconto Pag."}, std::tuple{"ACCONTO", "txtAcconto", "Acconto"}}) {
        // Kept in m_amounts so that completeAmounts reaches the same edits that are bound to the
        // columns here.
        m_amounts << addLineRow(form, QLatin1String(name), QLatin1String(caption));
        fields()
            .money(QLatin1String(column), QLatin1String(caption), m_amounts.back())
            .format(QStringLiteral("#,##0.00"))
            .nullText(kZeroAmount);
    }
    QCheckBox *rimessaDiretta = addFlagRow(form, fields(), QStringLiteral("RIMESSADIRETTA"),
                                           QStringLiteral("chkRimessaDiretta"), QStringLiteral("Rimessa Diretta"), 1);
    addFlagRow(form, fields(), QStringLiteral("BANCAAPPOGGIO"), QStringLiteral("chkBancaAppoggio"),
               QStringLiteral("Richiesta banca di appoggio"), 1);
    addFlagRow(form, fields(), QStringLiteral("FINEMESE"), QStringLiteral("chkFineMese"), QStringLiteral("Fine Mese"),
               1);
    // The reference is handed to GridRowCount further down, after another field has been added, so
    // fields() must keep its entries in place as it grows.
    RecordField &count =
        fields()
            .integer(QStringLiteral("NRATE"), QStringLiteral("Nr. Rate"),
                     addLineRow(form, QStringLiteral("txtNrRate"), QStringLiteral("Nr. Rate")), QStringLiteral("#,##0"))
            .nullText(QStringLiteral("0"));
    fields().text(QStringLiteral("NOTE"), QStringLiteral("Note"),
                  addLineRow(form, QStringLiteral("txtNote"), QStringLiteral("Note")));

    auto *details = new QGroupBox(QStringLiteral("Dettagli Pagamento"), fraMain());
    auto *layout = new QVBoxLayout(details);
    layout->addWidget(new QLabel(QStringLiteral("Rate"), details));
    auto *flxRate = new ChildGrid(QStringLiteral("flxRate"), details);
    layout->addWidget(flxRate);
    for (const char *line :
         {"Specificare:", "- Il numero di giorni che separano le rate.", "- La % dell'importo attribuita alla rata."})
        layout->addWidget(new QLabel(QString::fromUtf8(line), details));
    form->addRow(details);
    flxRate->setRows(1);
    flxRate->setFormatString(QStringLiteral("Rata       |Giorni               |%                    "));

    // Each grid row is a DettagliPagamenti row, tied to its term by FK_PAGAMENTO.
    ChildTable &rate = addChild({QStringLiteral("DettagliPagamenti"), QStringLiteral("FK_PAGAMENTO")}).bind(flxRate);
    rate.place({}, 0);
    rate.integer(QStringLiteral("NGIORNI"), kDays, QStringLiteral("###,##0")).nullText(QStringLiteral("0"));
    rate.money(QStringLiteral("PERCENTUALE"), kPercent)
        .format(QStringLiteral("###,##0.000"))
        .nullText(QStringLiteral("0,000"));
    auto *cells = new ChildCellEditor(*this, rate, flxRate);
    auto *txtGrid = new QLineEdit(flxRate);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    // Only days and percentage get the overlay; the Rata column has no editor.
    cells->addEditor(txtGrid, {kDays, kPercent});
    m_rows = new GridRowCount(*this, count, flxRate, {QStringLiteral("0"), kZeroAmount}, cells);
    m_rows->fixedBy(rimessaDiretta, 1);

    // Leaving an amount, and a save, show a blank amount as zero.
    for (QLineEdit *edit : std::as_const(m_amounts))
        addLeaveCheck(
            edit,
            [this] {
                // Completes all three amounts, not just the one being left. The answer is always
                // true: this check fills in and never refuses.
                completeAmounts();
                return true;
            },
            true);
    // A save can come while the cursor is still in an amount, so the completion is repeated here
    // and does not depend on the leave check having run.
    addSaveStep(SaveStage::Check, [this](qint32) {
        completeAmounts();
        return true;
    });
}

bool frmPagamenti::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmPagamenti"), request);
}

// The record set is read again (declared) before a new term is offered: the deleted
// term is gone from the list and cannot come back through cancel.
bool frmPagamenti::deleteRecord()
{
    // With no stored term shown there is nothing to delete: the base delete is passed over, but
    // the right to delete is still asked for before the form is emptied.
    if (shownRID() <= 0)
        return canDelete() && newRecord();
    // A delete that returns false stops here, so the term stays shown and no new one is begun.
    return CodeTableForm::deleteRecord() && newRecord();
}

QString frmPagamenti::missingFields() const
{
    // The two texts are joined without a separator, so the result is empty only when both the
    // fields and the instalments are complete.
    return CodeTableForm::missingFields() + m_rows->missing();
}

QString frmPagamenti::deleteQuestion() const
{
    // Takes the code from the edit field as it stands on screen, not from the record read.
    return QStringLiteral("Eliminare il pagamento con codice ") + txtCodice()->text() + u'?';
}

BrowseRequest frmPagamenti::browseRequest() const
{
    BrowseRequest request;
    // Lists all terms, with neither condition nor order; having no placeholders, it leaves
    // request.values empty.
    request.sql = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Pagamenti");
    request.currentRID = 0;
    request.filterColumn = 2;
    return request;
}

void frmPagamenti::completeAmounts()
{
    // Spaces alone count as blank; any other text, even one that is no number, is left as typed.
    for (QLineEdit *edit : std::as_const(m_amounts))
        if (edit->text().trimmed().isEmpty())
            edit->setText(kZeroAmount);
}
