/*
 * Builds a small dialog that prints one account's journal lines for a period through a chosen
 * report. The constructor lays out and wires the controls, and startMe then sets the dates and has
 * the report list filled. Three things feed a print: the report name in the combo, the two dates
 * and the account RID kept as the "tag" property of txtConto. cmdSfoglia_Click writes that tag,
 * cmdOK_Click refuses to go on without it, and startReport packs file, selection and filter text
 * into an OpenRequest for the preview window.
 */
#include "frmPartitario.h"

#include "AccountingSearches.h"

#include <BrowseDialog.h>
#include <CDTPicker.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <Lookups.h>
#include <PrintFilters.h>
#include <ReportLists.h>
#include <WindowRegistry.h>
#include <WindowRights.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmPartitario");
// The statement's rights cover the ledger.
const QString kRights = QStringLiteral("frmEstrattoConto");
constexpr int kLedgerReports = 9;
// Window sizes are written in twips, 15 to a pixel at 96 DPI: 8520 by 2085 becomes 568 by 139
// pixels.
constexpr int kTwipsPerPixel = 15;

// Writes a date as a literal of the report's formula language. Year, month and day go in as plain
// numbers, so the regional date format plays no part: 5 March 2024 gives Date(2024, 3, 5).
QString formulaDate(const QDate &day)
{
    return QStringLiteral("Date(%1, %2, %3)").arg(day.year()).arg(day.month()).arg(day.day());
}

} // namespace

frmPartitario::frmPartitario(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Partitario"));
    resize(8520 / kTwipsPerPixel, 2085 / kTwipsPerPixel);

    cmbReport = new QComboBox(this);
    cmbReport->setObjectName(QStringLiteral("cmbReport"));
    txtConto = new QLineEdit(this);
    txtConto->setObjectName(QStringLiteral("txtConto"));
    (new CTextBox(txtConto))->setTextBoxRef(txtConto);
    txtConto->setMinimumWidth(txtConto->fontMetrics().averageCharWidth() * 20 + 12);
    auto *cmdSfoglia = new QPushButton(QStringLiteral("..."), this);
    cmdSfoglia->setObjectName(QStringLiteral("cmdSfoglia_0"));
    cmdSfoglia->setAutoDefault(false);
    lblConto = new QLabel(this);
    lblConto->setObjectName(QStringLiteral("lblConto"));
    lblConto->setFrameShape(QFrame::Panel);
    lblConto->setFrameShadow(QFrame::Sunken);
    dtpDataInizio = accountingDate("dtpDataInizio", this);
    dtpDataFine = accountingDate("dtpDataFine", this);
    for (QDateEdit *edit : {dtpDataInizio, dtpDataFine})
        (new CDTPicker(edit))->setDTPickerRef(edit);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Stays disabled until initReport has selected a report or the user picks one.
    cmdOK->setEnabled(false);
    auto *cmdCancel = new QPushButton(QStringLiteral("Annulla"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Report:"), this), 0, 0);
    grid->addWidget(cmbReport, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Conto"), this), 1, 0);
    grid->addWidget(txtConto, 1, 1);
    grid->addWidget(cmdSfoglia, 1, 2);
    grid->addWidget(lblConto, 1, 3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data Inizio:"), this), 2, 0);
    grid->addWidget(dtpDataInizio, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data Fine:"), this), 2, 3);
    auto *end = new QHBoxLayout;
    end->addWidget(dtpDataFine);
    end->addWidget(new QLabel(QStringLiteral("(riferimento Data Valuta)"), this));
    end->addStretch();
    grid->addLayout(end, 2, 4);
    grid->setColumnStretch(4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The activated signal comes only from the user's choice, not from setCurrentIndex, which is
    // why initReport enables OK itself.
    connect(cmbReport, &QComboBox::activated, this, [this] { cmdOK->setEnabled(true); });
    connect(cmdSfoglia, &QPushButton::clicked, this, &frmPartitario::cmdSfoglia_Click);
    // With WidgetShortcut, F3 opens the search only while the account box has the focus.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), txtConto, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, &frmPartitario::cmdSfoglia_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPartitario::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmPartitario::~frmPartitario() = default;

// The view right is tested before anything is changed. The account is left alone here, so the same
// dialog started again keeps the one chosen before, while dates and report list start afresh.
bool frmPartitario::startMe(const OpenRequest &request)
{
    Q_UNUSED(request)
    if (!viewGranted(kRights))
        return false;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    dtpDataInizio->setDate(first);
    // Going to the first of the next month and back one day copes with any month length: 1
    // February 2024 leads to 1 March, then to 29 February.
    dtpDataFine->setDate(first.addMonths(1).addDays(-1));
    initReport();
    return true;
}

// A reopening fills the list anew, so each report is listed once.
void frmPartitario::initReport()
{
    guarded(kName, "initReport", [&] {
        cmbReport->clear();
        cmdOK->setEnabled(false);
        fillCmbReport(kLedgerReports, cmbReport);
        // With an empty list OK stays disabled, since startReport would have no file name to build
        // the path from.
        if (cmbReport->count() > 0) {
            cmbReport->setCurrentIndex(0);
            cmdOK->setEnabled(true);
        }
        return true;
    });
}

// Only the search sets the account: a code typed in the box is not read.
void frmPartitario::cmdSfoglia_Click()
{
    guarded(kName, "cmdSfoglia_Click", [&] {
        BrowseRequest search;
        search.sql = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM PianoConti ORDER BY CODICE");
        const qint32 chosen = runBrowseDialog(search);
        // When nothing is chosen, the previous account with its code, description and tag stays in
        // force.
        if (chosen > 0) {
            QString code;
            QString description;
            qint32 id = chosen;
            // Looks the account up by its RID to get the code and description shown in the dialog.
            validaConto(code, description, id);
            txtConto->setText(code);
            lblConto->setText(description);
            // The tag is the value the print relies on; cmdOK_Click and selectionFormula read it,
            // not the visible code. It must change together with the description, which filterText
            // prints.
            txtConto->setProperty("tag", QString::number(chosen));
            txtConto->setFocus();
        }
        return true;
    });
}

void frmPartitario::cmdOK_Click()
{
    // Before the first choice the property does not exist; it reads as an empty text, converts to
    // 0 and is refused here.
    if (txtConto->property("tag").toString().toInt() <= 0) {
        zelmor::ui::MsgBox(QStringLiteral("Specificare un conto!"), zelmor::ui::vbExclamation);
        return;
    }
    startReport();
}

QString frmPartitario::filterText() const
{
    QStringList lines{QStringLiteral("Data inizio: ") + formattaData(dtpDataInizio->date().startOfDay()) +
                      QStringLiteral("  -  Data Fine: ") + formattaData(dtpDataFine->date().startOfDay())};
    if (!lblConto->text().isEmpty())
        lines << QStringLiteral("Conto: ") + lblConto->text();
    return filterFormula(QStringLiteral("FILTRI"), lines);
}

// Selects by value date, both ends included, and by account. For March 2024 and account 42 it
// gives {PrimaNota.DataValuta} in Date(2024, 3, 1) to Date(2024, 3, 31) AND
// {PrimaNotaDettagli.FK_Conto} = 42. The report must therefore contain both tables under these
// names.
QString frmPartitario::selectionFormula() const
{
    return QStringLiteral("{PrimaNota.DataValuta} in ") + formulaDate(dtpDataInizio->date()) + QStringLiteral(" to ") +
           formulaDate(dtpDataFine->date()) + QStringLiteral(" AND {PrimaNotaDettagli.FK_Conto} = ") +
           QString::number(txtConto->property("tag").toString().toInt());
}

void frmPartitario::startReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded(kName, "startReport", [&] {
        // Printing has its own right, so a user may open the dialog and still be stopped here.
        if (!printGranted(kRights))
            return false;
        OpenRequest request;
        // The entry shown in the list is itself the file name below the reports folder.
        request.text = folderPath(PathReports) + u'/' + cmbReport->currentText();
        request.caption = QStringLiteral("Partitario");
        request.selection = selectionFormula();
        request.formulas = filterText();
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
    // Placed after the guarded block so that a refused print also gives the normal cursor back;
    // each override needs exactly one restore.
    QApplication::restoreOverrideCursor();
}
