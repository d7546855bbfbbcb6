#include "frmPagamenti.h"

#include <ChildGrid.h>
#include <ChildTable.h>
#include <Formatting.h>
#include <GridCellEditor.h>
#include <Money.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using zelmor::vb::Money;

namespace {

const QString kFormat = QStringLiteral("Rata       |Giorni               |%                    ");
const QString kAmountFormat = QStringLiteral("#,##0.00");
const QString kZeroAmount = QStringLiteral("0,00");
constexpr int kDays = 1;
constexpr int kPercent = 2;

// A grid cell as the database object writes a number: Null when it is none.
QVariant daysValue(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty() || !zelmor::vb::IsNumeric(typed))
        return QVariant(QMetaType::fromType<qint32>());
    return zelmor::vb::CLng(typed);
}

QVariant percentValue(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty() || !zelmor::vb::IsNumeric(typed))
        return QVariant(QMetaType::fromType<Money>());
    return Money::fromText(typed).toVariant();
}

// The cell text of a typed value: days as a count, percentages with three decimals.
QString cellText(int col, const QString &typed)
{
    if (col == kPercent)
        return formattaImporto(percentValue(typed), 3);
    return formattaIntero(daysValue(typed));
}

int countOf(const QString &text)
{
    const double n = zelmor::vb::Val(text.trimmed());
    return n >= 1 ? int(n) : 0;
}

} // namespace

frmPagamenti::frmPagamenti(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmPagamenti"));
    setTable(QStringLiteral("Pagamenti"));
    setCaption(QStringLiteral("Pagamenti"));
    setDeleteReadsKeys(true);
    fraMain()->setTitle(QStringLiteral("Pagamento"));
    resize(8970 / 15, 6375 / 15);
    buildLayout();
    declareFields();

    m_cells = new GridCellEditor(flxRate, this);
    m_cells->addEditor(txtGrid, {kDays, kPercent});
    m_cells->setCanEdit([this] { return isEditing(); });
    m_cells->setFormatter(cellText);
    connect(m_cells, &GridCellEditor::opening, this,
            [this](QWidget *, int row, int) { flxRate->setTextMatrix(row, 0, QString::number(row)); });
    connect(chkRimessaDiretta, &QCheckBox::clicked, this, &frmPagamenti::rimessaDirettaClicked);
    // Leaving the count applies it, leaving an amount completes it; a save completes
    // the open cell, the count and the amounts, as leaving them would.
    addLeaveCheck(
        txtNrRate,
        [this] {
            applyCount();
            return true;
        },
        true);
    for (QLineEdit *edit : {txtSpeseIncasso, txtScontoPag, txtAcconto})
        addLeaveCheck(
            edit,
            [this] {
                completeAmounts();
                return true;
            },
            true);
    addSaveStep(SaveStage::Check, [this](qint32) {
        if (m_cells->isOpen())
            m_cells->writeBack();
        applyCount();
        completeAmounts();
        return true;
    });
    formattaGriglia();
}

frmPagamenti::~frmPagamenti() = default;

void frmPagamenti::buildLayout()
{
    auto line = [this](const char *name) {
        auto *edit = new QLineEdit(fraMain());
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    auto box = [this](const char *name, const QString &text) {
        auto *check = new QCheckBox(text, fraMain());
        check->setObjectName(QLatin1String(name));
        return check;
    };
    txtSpeseIncasso = line("txtSpeseIncasso");
    txtScontoPag = line("txtScontoPag");
    txtAcconto = line("txtAcconto");
    chkRimessaDiretta = box("chkRimessaDiretta", QStringLiteral("Rimessa Diretta"));
    chkBancaAppoggio = box("chkBancaAppoggio", QStringLiteral("Richiesta banca di appoggio"));
    chkFineMese = box("chkFineMese", QStringLiteral("Fine Mese"));
    txtNrRate = line("txtNrRate");
    txtNote = line("txtNote");
    QFormLayout *form = fieldsLayout();
    form->addRow(QStringLiteral("Spese Incasso"), txtSpeseIncasso);
    form->addRow(QStringLiteral("Sconto Pag."), txtScontoPag);
    form->addRow(QStringLiteral("Acconto"), txtAcconto);
    form->addRow(chkRimessaDiretta);
    form->addRow(chkBancaAppoggio);
    form->addRow(chkFineMese);
    form->addRow(QStringLiteral("Nr. Rate"), txtNrRate);
    form->addRow(QStringLiteral("Note"), txtNote);

    auto *details = new QGroupBox(QStringLiteral("Dettagli Pagamento"), fraMain());
    auto *layout = new QVBoxLayout(details);
    layout->addWidget(new QLabel(QStringLiteral("Rate"), details));
    flxRate = new ChildGrid(QStringLiteral("flxRate"), details);
    layout->addWidget(flxRate);
    layout->addWidget(new QLabel(QStringLiteral("Specificare:"), details));
    layout->addWidget(new QLabel(QStringLiteral("- Il numero di giorni che separano le rate."), details));
    layout->addWidget(new QLabel(QStringLiteral("- La % dell'importo attribuita alla rata."), details));
    form->addRow(details);
    txtGrid = new QLineEdit(flxRate);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
}

void frmPagamenti::declareFields()
{
    for (auto [column, label, edit] : {std::tuple{"SPESEINCASSO", "Spese Incasso", txtSpeseIncasso},
                                       std::tuple{"SCONTOPAG", "Sconto Pag.", txtScontoPag},
                                       std::tuple{"ACCONTO", "Acconto", txtAcconto}})
        fields().money(QLatin1String(column), QLatin1String(label), edit).format(kAmountFormat).nullText(kZeroAmount);
    fields().flag(QStringLiteral("RIMESSADIRETTA"), QStringLiteral("Rimessa Diretta"), chkRimessaDiretta, 1);
    fields().flag(QStringLiteral("BANCAAPPOGGIO"), QStringLiteral("Richiesta banca di appoggio"), chkBancaAppoggio, 1);
    fields().flag(QStringLiteral("FINEMESE"), QStringLiteral("Fine Mese"), chkFineMese, 1);
    fields().integer(QStringLiteral("NRATE"), QStringLiteral("Nr. Rate"), txtNrRate, QStringLiteral("#,##0"))
        .nullText(QStringLiteral("0"));
    fields().text(QStringLiteral("NOTE"), QStringLiteral("Note"), txtNote);

    ChildTable &rate = addChild({QStringLiteral("DettagliPagamenti"), QStringLiteral("FK_PAGAMENTO")}).bind(flxRate);
    rate.computed({}, 0, FieldKind::Integer, [](const QStringList &, int place) { return place; });
    rate.integer(QStringLiteral("NGIORNI"), kDays, QStringLiteral("###,##0")).nullText(QStringLiteral("0"));
    rate.money(QStringLiteral("PERCENTUALE"), kPercent)
        .format(QStringLiteral("###,##0.000"))
        .nullText(QStringLiteral("0,000"));
}

bool frmPagamenti::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmPagamenti"), request);
}

// The record set is read again (declared) before a new term is offered: the deleted
// term is gone from the list and cannot come back through cancel.
bool frmPagamenti::deleteRecord()
{
    if (shownRID() <= 0)
        return canDelete() && newRecord();
    return CodeTableForm::deleteRecord() && newRecord();
}

void frmPagamenti::clearFields()
{
    if (m_cells && m_cells->isOpen())
        m_cells->discard();
    CodeTableForm::clearFields();
    txtNrRate->clear();
    lockCount(false);
    m_appliedCount.clear();
}

// A shown term sets only the lock of the count; its count and instalments are the
// stored ones.
void frmPagamenti::showRow(const AdoRecordset &row)
{
    CodeTableForm::showRow(row);
    lockCount(chkRimessaDiretta->isChecked());
    m_appliedCount = txtNrRate->text();
}

QString frmPagamenti::missingFields() const
{
    QString missing = CodeTableForm::missingFields();
    if (zelmor::vb::Val(txtNrRate->text().trimmed()) < 0)
        missing += QStringLiteral(" - Campo [Nr. Rate] Obbligatorio.\n");
    return missing;
}

QString frmPagamenti::deleteQuestion() const
{
    return QStringLiteral("Eliminare il pagamento con codice ") + txtCodice()->text() + u'?';
}

BrowseRequest frmPagamenti::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Pagamenti");
    request.currentRID = 0;
    request.filterColumn = 2;
    return request;
}

void frmPagamenti::modeChanged(Mode mode)
{
    if (mode == Mode::Browse && m_cells->isOpen())
        m_cells->discard();
    lockCount(chkRimessaDiretta->isChecked());
}

void frmPagamenti::formattaGriglia()
{
    flxRate->setRows(1);
    flxRate->setFormatString(kFormat);
}

// A changed count keeps the first rows and adds blank ones or drops the last; a
// count below one leaves no rows.
void frmPagamenti::applyCount()
{
    const QString typed = txtNrRate->text();
    if (typed == m_appliedCount)
        return;
    m_appliedCount = typed;
    const int count = countOf(typed);
    const int kept = std::min(count, flxRate->rows() - 1);
    flxRate->setRows(kept + 1);
    for (int n = kept + 1; n <= count; ++n)
        flxRate->addItem(QString::number(n) + QStringLiteral("\t0\t") + kZeroAmount);
}

void frmPagamenti::rimessaDirettaClicked(bool checked)
{
    if (!isEditing())
        return;
    if (m_cells->isOpen())
        m_cells->writeBack();
    if (checked) {
        txtNrRate->setText(QStringLiteral("1"));
        applyCount();
    } else {
        txtNrRate->clear();
        m_appliedCount.clear();
        formattaGriglia();
    }
    lockCount(checked);
}

void frmPagamenti::lockCount(bool locked)
{
    fields().field(QStringLiteral("NRATE"))->setLocked(locked);
}

void frmPagamenti::completeAmounts()
{
    for (QLineEdit *edit : {txtSpeseIncasso, txtScontoPag, txtAcconto})
        if (edit->text().trimmed().isEmpty())
            edit->setText(kZeroAmount);
}
