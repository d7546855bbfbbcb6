#include "frmPagamenti.h"

#include <ChildGrid.h>
#include <Formatting.h>
#include <GridCellEditor.h>
#include <Globals.h>
#include <Money.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QEvent>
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
    for (QLineEdit *edit : {txtNrRate, txtSpeseIncasso, txtScontoPag, txtAcconto})
        edit->installEventFilter(this);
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
}

bool frmPagamenti::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmPagamenti"), request);
}

// A save completes the focused field first: the open cell is written, a changed
// count applied and empty amounts become zero, as leaving them would do.
bool frmPagamenti::saveRecord()
{
    if (isEditing()) {
        if (m_cells->isOpen())
            m_cells->writeBack();
        applyCount();
        completeAmounts();
    }
    return CodeTableForm::saveRecord();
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
    formattaGriglia();
}

// A shown term sets only the lock of the count; its count and instalments are the
// stored ones.
void frmPagamenti::showRow(const AdoRecordset &row)
{
    CodeTableForm::showRow(row);
    lockCount(chkRimessaDiretta->isChecked());
    m_appliedCount = txtNrRate->text();
    showDettagliRate(shownRID());
}

QString frmPagamenti::missingFields() const
{
    QString missing = CodeTableForm::missingFields();
    if (zelmor::vb::Val(txtNrRate->text().trimmed()) < 0)
        missing += QStringLiteral(" - Campo [Nr. Rate] Obbligatorio.\n");
    return missing;
}

// The term's instalments rewritten whole, one row per grid row in grid order.
bool frmPagamenti::writeDetails(qint32 rid)
{
    if (!deleteDetails(rid))
        return false;
    const QString insert =
        QStringLiteral("INSERT INTO DettagliPagamenti (FK_PAGAMENTO, NGIORNI, PERCENTUALE) VALUES (?, ?, ?)");
    for (int row = 1; row < flxRate->rows(); ++row) {
        if (!mAdo->executeSQL(insert,
                              {rid, daysValue(flxRate->textMatrix(row, kDays)),
                               percentValue(flxRate->textMatrix(row, kPercent))},
                              label("saveDettagliPagamento")))
            return false;
    }
    return true;
}

bool frmPagamenti::deleteDetails(qint32 rid)
{
    return mAdo->executeSQL(QStringLiteral("DELETE FROM DettagliPagamenti WHERE FK_PAGAMENTO = ?"), {rid},
                            label("deleteRecord"));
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

bool frmPagamenti::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && isEditing() && !unloaded()) {
        if (watched == txtNrRate)
            applyCount();
        else if (watched == txtSpeseIncasso || watched == txtScontoPag || watched == txtAcconto)
            completeAmounts();
    }
    return CodeTableForm::eventFilter(watched, event);
}

void frmPagamenti::showDettagliRate(qint32 rid)
{
    guarded("showDettagliRate", [&] {
        formattaGriglia();
        if (rid <= 0 || !mAdo)
            return true;
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT RID, NGIORNI, PERCENTUALE FROM DettagliPagamenti WHERE FK_PAGAMENTO = ? ORDER BY RID"),
            SqlValues{rid}, label("showDettagliRate"));
        if (!rs)
            return false;
        for (int n = 1; !rs->eof(); ++n, rs->MoveNext()) {
            const QVariant percent = rs->value(2);
            flxRate->addItem(QString::number(n) + u'\t' + formattaIntero(rs->value(1)) + u'\t' +
                             formattaImporto(percent.isNull() ? QVariant(0) : Money::fromSql(percent).toVariant(), 3));
        }
        return true;
    });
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
