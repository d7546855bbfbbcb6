/*
 * Reads a supplier's price list into a grid and writes its rows as articles of one brand. Choosing
 * a file empties the grid, reading fills the model, and the import command opens up once there are
 * rows and a valid brand. checkAndImport then tests the user's right, offers a duplicate check and
 * runs the import, both through ArticleImport on the rows held by the model. Reading, checking and
 * importing run synchronously under a wait cursor, and the last two report their progress through
 * a throttled label.
 */
#include "frmImportaArticoli.h"

#include <CharacterCap.h>
#include "ArticleImport.h"
#include "PriceListModel.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <NewRecordEditor.h>
#include <ShellIcons.h>
#include <VbFormat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace masterdata;

namespace {

const QString kName = QStringLiteral("frmImportaArticoli");
// The design size is in twips: 9420 by 6195 becomes 628 by 413 pixels.
constexpr int kTwipsPerPixel = 15;

QPushButton *pictureButton(const QString &name, const QString &icon, QWidget *parent)
{
    auto *button = new QPushButton(shellIcon(icon), QString(), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QString grouped(qint64 number)
{
    return zelmor::vb::Format(number, QStringLiteral("###,##0"));
}

// The wait cursor for the length of a scope.
struct WaitCursor {
    // Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives
    // it on an early return too, and copying is forbidden because a copy would restore twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Milliseconds since the first call, which starts the clock and so returns about 0. Only
// differences between two readings mean anything; changes to the system time do not disturb them.
qint64 elapsedMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

frmImportaArticoli::frmImportaArticoli(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Importazione Articoli da Listini ACCA - METEL"));
    resize(9420 / kTwipsPerPixel, 6195 / kTwipsPerPixel);

    auto *label1 = new QLabel(QStringLiteral("Selezionare il file"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_lblFileName = new QLabel(this);
    m_lblFileName->setObjectName(QStringLiteral("lblFileName"));
    m_cmdSfoglia0 = pictureButton(QStringLiteral("cmdSfoglia_0"), QStringLiteral("sfoglia"), this);
    // The three radio buttons share one parent, which makes them mutually exclusive in Qt without
    // a button group.
    m_optPrimus = new QRadioButton(QStringLiteral("Acca"), this);
    m_optPrimus->setObjectName(QStringLiteral("optPrimus"));
    m_optPrimus->setChecked(true);
    m_optMetel = new QRadioButton(QStringLiteral("Metel"), this);
    m_optMetel->setObjectName(QStringLiteral("optMetel"));
    m_optTesto = new QRadioButton(QStringLiteral("Testo a colonne"), this);
    m_optTesto->setObjectName(QStringLiteral("optTesto"));
    m_cmdAction0 = pictureButton(QStringLiteral("cmdAction_0"), QStringLiteral("leggi"), this);
    m_cmdAction0->setToolTip(QStringLiteral("Leggi il file"));
    auto *lblInfo = new QLabel(QStringLiteral("Marca"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_txtMarca = new QLineEdit(this);
    m_txtMarca->setObjectName(QStringLiteral("txtMarca"));
    kt::setCharacterCap(m_txtMarca, 10);
    m_cmdSfoglia1 = pictureButton(QStringLiteral("cmdSfoglia_1"), QStringLiteral("cerca"), this);
    m_lblMarca = new QLabel(this);
    m_lblMarca->setObjectName(QStringLiteral("lblMarca"));
    m_model = new PriceListModel(this);
    m_lswArticoli = new QTreeView(this);
    m_lswArticoli->setObjectName(QStringLiteral("lswArticoli"));
    m_lswArticoli->setRootIsDecorated(false);
    m_lswArticoli->setUniformRowHeights(true);
    m_lswArticoli->setModel(m_model);
    m_lblTotRighe = new QLabel(this);
    m_lblTotRighe->setObjectName(QStringLiteral("lblTotRighe"));
    m_lblVerifica = new QLabel(this);
    m_lblVerifica->setObjectName(QStringLiteral("lblVerifica"));
    m_cmdAction1 = pictureButton(QStringLiteral("cmdAction_1"), QStringLiteral("importa"), this);
    m_cmdAction1->setToolTip(QStringLiteral("Importa"));

    auto *grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_lblFileName, 0, 1, 1, 3);
    grid->addWidget(m_cmdSfoglia0, 0, 4);
    auto *options = new QHBoxLayout;
    options->addWidget(m_optPrimus);
    options->addWidget(m_optMetel);
    options->addWidget(m_optTesto);
    options->addStretch();
    options->addWidget(m_cmdAction0);
    grid->addLayout(options, 1, 0, 1, 5);
    grid->addWidget(lblInfo, 2, 0);
    grid->addWidget(m_txtMarca, 2, 1);
    grid->addWidget(m_cmdSfoglia1, 2, 2);
    grid->addWidget(m_lblMarca, 2, 3, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_lblTotRighe);
    bottom->addWidget(m_lblVerifica, 1);
    bottom->addWidget(m_cmdAction1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_lswArticoli, 1);
    layout->addLayout(bottom);

    m_cmdAction0->setEnabled(false);
    m_cmdAction1->setEnabled(false);
    // Needs the model, the view and both bottom labels to exist. The model must also be attached
    // to the view already, since the header has no sections to size before that.
    FormattaLista();
    auto *marcaBox = new CTextBox(this);
    marcaBox->setTextBoxRef(m_txtMarca);

    m_marca = new LookupField(m_txtMarca, m_lblMarca, m_cmdSfoglia1, validaMarca, [] {
        BrowseRequest request;
        request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM Marche ORDER BY Descrizione");
        request.showNew = true;
        request.filterColumn = 2;
        return request;
    });
    // Created without a parent and then given to the window, which deletes it along with its other
    // children.
    m_newBrand = new NewRecordEditor(nullptr);
    m_newBrand->setParent(this);
    // The brand's ID can change by a check of the lookup or by the creation of a new brand, so
    // both signals lead to enableImport.
    connect(m_marca, &LookupField::checked, this, &frmImportaArticoli::enableImport);
    connect(m_marca, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = request.caption = request.table = QStringLiteral("Marche");
        request.keepCase = false;
        m_newBrand->open(QStringLiteral("frmSimpleForm"), request, m_marca);
    });
    connect(m_newBrand, &NewRecordEditor::recordCreated, this, &frmImportaArticoli::enableImport);
    // The brand's search button is not connected here because the LookupField above was given it.
    // cmdSfoglia_Click(1) opens the same search from code.
    connect(m_cmdSfoglia0, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(0); });
    connect(m_cmdAction0, &QPushButton::clicked, this, [this] { cmdAction_Click(0); });
    connect(m_cmdAction1, &QPushButton::clicked, this, [this] { cmdAction_Click(1); });
}

frmImportaArticoli::~frmImportaArticoli() = default;

bool frmImportaArticoli::startMe(const OpenRequest &request)
{
    // The request is ignored: the window holds no stored record to open, and it starts the same
    // way for each caller.
    Q_UNUSED(request)
    return true;
}

PriceListFormat frmImportaArticoli::selectedFormat() const
{
    if (m_optPrimus->isChecked())
        return PriceListFormat::Acca;
    if (m_optMetel->isChecked())
        return PriceListFormat::Metel;
    return PriceListFormat::TextColumns;
}

void frmImportaArticoli::cmdSfoglia_Click(int index)
{
    if (index == 0)
        selectFile();
    else if (index == 1)
        m_marca->openSearch();
}

void frmImportaArticoli::cmdAction_Click(int index)
{
    if (index == 0) {
        readFile();
        // Runs however readFile ended, so the import command follows what is in the model after an
        // error or a refusal as well.
        enableImport();
    } else if (index == 1 && m_cmdAction1->isEnabled()) {
        // cmdAction_Click is public and can be called without a click, so the state of the button
        // is tested before the import goes ahead.
        checkAndImport();
    }
}

void frmImportaArticoli::FormattaLista()
{
    // Back to the state before a read: no rows, a total of 0 and no message. The column widths are
    // set again on each call.
    m_model->clear();
    for (int column = 0; column < PriceListModel::ColumnCount; ++column)
        m_lswArticoli->header()->resizeSection(column, PriceListModel::columnWidth(column));
    m_lblTotRighe->setText(QStringLiteral("Totale Articoli: 0"));
    m_lblVerifica->clear();
}

void frmImportaArticoli::selectFile()
{
    const QString file =
        zelmor::ui::GetOpenFileName({}, m_lblFileName->text(), QStringLiteral("File di Testo (*.txt *.TXT)"));
    // Cancelling the dialog returns before anything is touched, so the earlier file and its rows
    // stay.
    if (file.isEmpty())
        return;
    m_lblFileName->setText(file);
    m_cmdAction0->setEnabled(true);
    // The rows of the previous file must go when the name changes, otherwise the grid would show
    // one file under the name of another. With no rows left, enableImport then disables the import
    // until the new file is read.
    FormattaLista();
    enableImport();
}

void frmImportaArticoli::readFile()
{
    const PriceListFormat format = selectedFormat();
    PriceListReadResult result;
    {
        // The inner block ends the wait cursor before a message box can appear below; the result
        // is declared outside it so that it outlives the block.
        WaitCursor wait;
        FormattaLista();
        // Painting is suspended while the rows are replaced, and must be switched on again before
        // the block ends or the grid would stay frozen.
        m_lswArticoli->setUpdatesEnabled(false);
        result = readPriceList(m_lblFileName->text(), format);
        m_model->setRows(result.rows);
        m_lswArticoli->setUpdatesEnabled(true);
    }
    // An error or a refusal returns before the total is written, so the label keeps the 0 set by
    // FormattaLista.
    if (result.readError) {
        logError(*result.readError, kName, priceListReaderName(format));
        return;
    }
    if (!result.refusal.isEmpty()) {
        zelmor::ui::MsgBox(result.refusal, zelmor::ui::vbExclamation, APP_TITLE);
        return;
    }
    m_lblTotRighe->setText(QStringLiteral("Totale Articoli: ") + grouped(result.rows.size()));
    m_lblVerifica->setText(result.encodingText());
    // The remarks are collected and joined by a blank line, so a read brings up one box at most,
    // and none if there is nothing to report.
    QStringList notes;
    if (const QString invalid = result.invalidLinesText(); !invalid.isEmpty())
        notes << invalid + u'\n' + result.encodingText();
    if (const QString skipped = result.skippedLinesText(); !skipped.isEmpty())
        notes << skipped;
    if (!notes.isEmpty())
        zelmor::ui::MsgBox(notes.join(QStringLiteral("\n\n")), zelmor::ui::vbInformation, APP_TITLE);
}

// Any failure here only leaves the command disabled.
void frmImportaArticoli::enableImport()
{
    // Both parts are needed: rows without a brand, or a brand without rows, leave the command
    // disabled.
    m_cmdAction1->setEnabled(m_model->rowCount() > 0 && m_marca->id() > 0);
}

void frmImportaArticoli::progress(const QString &text, qsizetype row, qsizetype count)
{
    const qint64 now = elapsedMs();
    // After a paint at 1000 ms, a report at 1030 is skipped (30 < 50) and one at 1050 is shown.
    // The last row, where row equals count, passes at any time, so the final figures do appear.
    if (row != count && now - m_lastPaint < 50)
        return;
    m_lastPaint = now;
    m_lblVerifica->setText(text);
    // The whole window, so that it does not look hung while a long list goes in.
    repaint();
}

// The check goes over the rows in the model and returns a text for the user to judge; without a
// connection that text is empty.
QString frmImportaArticoli::verificaImport()
{
    if (!mAdo)
        return {};
    WaitCursor wait;
    // Setting this to 0 lets the first report through at once, provided the shared clock has
    // already run for 50 ms.
    m_lastPaint = 0;
    ArticleImport import(*mAdo, kName);
    return import.verificaImport(m_model->rows(), [this](qsizetype row, qsizetype count) {
        progress(QStringLiteral("Verifica di %1 di %2 in corso...").arg(grouped(row), grouped(count)), row, count);
    });
}

// Writes the rows of the model under the brand's ID. Without a connection it returns a default
// ImportOutcome and touches nothing.
ImportOutcome frmImportaArticoli::executeImport()
{
    if (!mAdo)
        return {};
    WaitCursor wait;
    m_lastPaint = 0;
    ArticleImport import(*mAdo, kName);
    return import.executeImport(m_model->rows(), m_marca->id(), selectedFormat(), [this](qsizetype row, qsizetype count) {
            progress(QStringLiteral("Importazione di %1 di %2 in corso...").arg(grouped(row), grouped(count)), row,
                     count);
        });
}

void frmImportaArticoli::checkAndImport()
{
    using namespace zelmor::ui;
    // The import writes articles: it needs the articles' write right.
    const QString rights = mSec ? mSec->getPermissions(QStringLiteral("frmArticoli")) : QString();
    // A missing security object counts as no right, and testing it first keeps the second half
    // from using a null pointer.
    if (!mSec || !mSec->getScrivi(rights)) {
        CFunctions::instance().msgNoAble();
        return;
    }
    // Answering No here skips only the check and goes straight to the import. After a check, the
    // second question decides, and any answer but Yes ends without writing.
    if (MsgBox(QStringLiteral("Verificare la presenza di doppioni?"), vbYesNo | vbQuestion, APP_TITLE) == vbYes) {
        const QString check = verificaImport();
        if (MsgBox(QStringLiteral("Verifica Terminata:\n") + check + QStringLiteral("\n\nEseguire l'importazione?"),
                   vbYesNo | vbQuestion, APP_TITLE) != vbYes)
            return;
    }
    // The wait cursor ended inside executeImport, so the box opens with the normal one. The
    // outcome also stays in the label after the box is closed.
    const ImportOutcome outcome = executeImport();
    m_lblVerifica->setText(outcome.text);
    MsgBox(outcome.text, outcome.done ? vbInformation : vbExclamation, APP_TITLE);
}
