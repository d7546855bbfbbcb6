/*
 * Shows a laid-out report in a preview window with paging and zoom, and sends it to a printer, a
 * CSV file or a PDF. startReport runs the report over a connection of its own or the program's
 * shared one and keeps the result in m_report, from which the preview, the print and the exports
 * are all drawn without running it again. Methods that need the report return early, or give zero
 * pages, while there is none. One printer object serves the preview and another the real print;
 * both take the report's page layout. A PlatformError ends in the method report, which logs it.
 */
#include "frmPreview.h"

#include <CAdoSqlServer.h>
#include <ConnectionString.h>
#include <CsvExport.h>
#include <Dialogs.h>
#include <DesignSize.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Globals.h>
#include <PageRenderer.h>
#include <PlatformError.h>
#include <PrinterChoice.h>
#include <ReportJob.h>
#include <WindowFrame.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QPrintPreviewWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zelmor;

namespace {

const QString windowName = QStringLiteral("frmPreview");

// The tips of the buttons, by index.
const char *const tips[] = {"Prima pagina", "Pagina precedente", "Pagina successiva", "Ultima pagina",
                            "Imposta Stampante", "Esporta in CSV", "Stampa", "Chiudi Anteprima", "Esporta in PDF"};
// The index ties a button to its tip, its label and its case in cmdAction_Click: 5 is CSV and 8 is
// PDF in each. A new button needs an entry in both arrays and a higher limit in the loop of
// buildTools.
const char *const labels[] = {"|<", "<", ">", ">|", "Stampante", "CSV", "Stampa", "Chiudi", "PDF"};

} // namespace

// The window deletes itself when closed, so a pointer to it must not be used after that.
// m_chooser, which picks the printer, starts out as the print dialog.
frmPreview::frmPreview(QWidget *parent)
    : QWidget(parent), m_previewPrinter(QPrinter::ScreenResolution), m_chooser(printDialogChooser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Anteprima"));
    buildTools();
}

frmPreview::~frmPreview() = default;

void frmPreview::buildTools()
{
    auto *tools = new QHBoxLayout;
    for (int i = 0; i < 9; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromLatin1(labels[i]));
        b->setToolTip(QString::fromLatin1(tips[i]));
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        connect(b, &QToolButton::clicked, this, [this, i] { cmdAction_Click(i); });
        m_cmdAction.append(b);
    }
    lblPages = new QLabel(this);
    chkZoom = new QCheckBox(QStringLiteral("Zoom"), this);
    lblInfo = new QLabel(QStringLiteral("Zoom %"), this);
    cmbZoom = new QComboBox(this);
    cmbZoom->setToolTip(QStringLiteral("Zoom"));
    lblPrinter = new QLabel(this);
    // Left to right: pages, zoom by mouse, zoom list, close; below them printer,
    // export, print and the printer's name: two rows, so that a window of the work
    // area's width shows every button whole.
    for (int i : {0, 1, 2, 3})
        tools->addWidget(m_cmdAction[i]);
    tools->addWidget(lblPages);
    tools->addWidget(chkZoom);
    tools->addWidget(lblInfo);
    tools->addWidget(cmbZoom);
    tools->addStretch(1);
    tools->addWidget(m_cmdAction[7]);
    auto *output = new QHBoxLayout;
    for (int i : {4, 5, 8, 6})
        output->addWidget(m_cmdAction[i]);
    output->addWidget(lblPrinter, 1);
    pctPreview = new QPrintPreviewWidget(&m_previewPrinter, this);
    pctPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // Mouse presses reach the viewport of a graphics view and not the preview widget around it, so
    // the filter has to sit there.
    for (QGraphicsView *view : pctPreview->findChildren<QGraphicsView *>())
        view->viewport()->installEventFilter(this);
    connect(pctPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        if (m_report)
            report::paintReport(*m_report, *printer);
    });
    // -1 matches no command, so the page stays and just the label is refreshed, for instance after
    // scrolling to another page.
    connect(pctPreview, &QPrintPreviewWidget::previewChanged, this, [this] { changePage(-1); });
    // activated is sent for a choice by the user and not for a change made in code, so startReport
    // and eventFilter set the zoom themselves.
    connect(cmbZoom, &QComboBox::activated, this, [this] { cmbZoom_Click(); });
    connect(chkZoom, &QCheckBox::clicked, this, [this] { chkZoom_Click(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(output);
    layout->addWidget(pctPreview, 1);
    fitToPage();
}

// The window opens showing a whole page at 100%, or filling the work area when the
// page is larger; the buttons keep their room.
void frmPreview::fitToPage()
{
    // Brings the layout up to date before its size hints are read.
    layout()->activate();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QMargins margins = layout()->contentsMargins();
    // The preview's own border around the page.
    constexpr int pageBorder = 2 * 20;
    // Items 0 and 1 are the two button rows, in the order buildTools adds them. Two spacings are
    // counted because the preview below makes a third item.
    const QSize extra(margins.left() + margins.right() + scrollBar + pageBorder,
                      margins.top() + margins.bottom() + 2 * layout()->spacing() + layout()->itemAt(0)->sizeHint().height()
                          + layout()->itemAt(1)->sizeHint().height() + scrollBar + pageBorder);
    setDesignSize(this, pageWholeSize(this, m_previewPrinter.pageLayout(), extra));
}

void frmPreview::prepareWindow()
{
    setWindowTitle(QStringLiteral("Creazione anteprima in corso..."));
    m_cmdAction[8]->setEnabled(bPDFMachine);
    // Cleared first, so that a second report in the same window does not double the list. It runs
    // from 25 to 400 in 16 steps, with the percentage as data of the entry.
    cmbZoom->clear();
    for (int percent = 25; percent <= 400; percent += 25)
        cmbZoom->addItem(QString::number(percent), percent);
}

// reportFile is changed for the caller too: it comes back as the resolved path.
void frmPreview::startReport(QString &reportFile, QString &selectionFormula, QString &caption, QString &formulas,
                             bool &applyToSubreports, QString &windowTitle, QString &connect)
{
    prepareWindow();
    reportFile = reportPath(reportFile);
    // Built before the try so that the catch can log it. The connection text passes through masked
    // first.
    const QString extra = QStringLiteral("ReportFileName=") + reportFile + QStringLiteral("\r\nSelFormula=") +
                          selectionFormula + QStringLiteral("\r\nFormule=") + formulas +
                          QStringLiteral("\r\nConnect=") + ado::ConnectionString::masked(connectionText(connect));
    try {
        report::ReportJob job;
        job.load(reportFile);
        job.setFormulas(formulas, SEP_SQL.isEmpty() ? QStringLiteral("\u00A4") : SEP_SQL);
        job.setSelectionFormula(selectionFormula);
        job.setApplyToSubreports(applyToSubreports);
        job.setParameter(QStringLiteral("user"), IDUtenteCorrente);
        ado::Connection *connection = reportConnection(connect);
        m_report = std::make_unique<report::LaidOutReport>(job.run(*connection));
        m_title = windowTitle.isEmpty() ? m_report->name : windowTitle;
    } catch (const PlatformError &e) {
        m_report.reset();
        report(e, QStringLiteral("startReport"), extra);
        return;
    }
    // The layouts come first: fitToPage measures the page of m_previewPrinter, and updatePreview
    // asks for the pages to be painted on it.
    m_previewPrinter.setFullPage(true);
    m_previewPrinter.setPageLayout(report::pageLayout(*m_report));
    m_printer.setPageLayout(report::pageLayout(*m_report));
    fitToPage();
    pctPreview->updatePreview();
    changePage(0);
    cmbZoom->setCurrentText(QStringLiteral("100"));
    zoomReport(100);
    setWindowTitle(caption);
    showPrinter();
}

// A report file lies under the program folder unless it names its own root; in
// remote mode the reports come from the local reports folder.
QString frmPreview::reportPath(const QString &reportFile) const
{
    if (!ModalitaRemota || LocalPathReports.isEmpty())
        return reportFile.isEmpty() ? reportFile : folderPath(reportFile);
    // Keeps what follows the last separator of either kind: in "reports\Listino.rpt" it is at 7
    // and mid(8) gives "Listino.rpt". Without a separator both searches give -1 and the whole name
    // stays.
    const qsizetype cut = std::max(reportFile.lastIndexOf(u'/'), reportFile.lastIndexOf(u'\\'));
    return folderPath(LocalPathReports) + u'/' + reportFile.mid(cut + 1);
}

QString frmPreview::connectionText(const QString &connect) const
{
    if (!connect.isEmpty())
        return connect;
    return mAdo ? mAdo->getStrConnection() : QString();
}

// The returned pointer passes no ownership. A connection opened from connect is held by
// m_ownConnection; without connect, the program's own must already be open, or the error goes to
// the catch in startReport.
ado::Connection *frmPreview::reportConnection(const QString &connect)
{
    if (!connect.isEmpty()) {
        m_ownConnection = std::make_unique<ado::Connection>();
        m_ownConnection->open(connect);
        return m_ownConnection.get();
    }
    const AdoConnection shared = mAdo ? mAdo->getActiveConnection() : AdoConnection();
    if (!shared || shared->state() != ado::Connection::StateOpen)
        throw PlatformError(3704, QStringLiteral("The program's database connection is not open"), windowName);
    return shared.get();
}

int frmPreview::pageCount() const
{
    return m_report ? m_report->pageCount() : 0;
}

int frmPreview::currentPage() const
{
    return m_report ? pctPreview->currentPage() : 0;
}

void frmPreview::changePage(int command)
{
    if (!m_report)
        return;
    // Commands 0 to 3 are the indexes of the page buttons. The next page is limited to the last:
    // on page 3 of 3, min(3, 4) stays at 3.
    switch (command) {
    case 0: pctPreview->setCurrentPage(1); break;
    case 1: pctPreview->setCurrentPage(std::max(1, currentPage() - 1)); break;
    case 2: pctPreview->setCurrentPage(std::min(pageCount(), currentPage() + 1)); break;
    case 3: pctPreview->setCurrentPage(pageCount()); break;
    default: break;
    }
    lblPages->setText(QStringLiteral("Pag.%1 di %2").arg(currentPage()).arg(pageCount()));
}

void frmPreview::zoomReport(int percent)
{
    pctPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    pctPreview->setZoomFactor(percent / 100.0);
}

void frmPreview::cmbZoom_Click()
{
    // The index is -1 while the list is empty, as it is before prepareWindow fills it.
    if (cmbZoom->currentIndex() >= 0)
        zoomReport(cmbZoom->currentData().toInt());
}

void frmPreview::chkZoom_Click()
{
    m_zoomByMouse = chkZoom->isChecked();
    pctPreview->setCursor(m_zoomByMouse ? Qt::CrossCursor : Qt::ArrowCursor);
}

// With zoom by mouse on, a left click zooms in one step and a right click out.
bool frmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (m_zoomByMouse && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int index = cmbZoom->currentIndex();
        int next = index;
        // At 100, index 3, a left click moves to index 4 and 125 percent. At either end of the
        // list the index stays as it is.
        if (mouse->button() == Qt::LeftButton && index < cmbZoom->count() - 1)
            next = index + 1;
        else if (mouse->button() == Qt::RightButton && index > 0)
            next = index - 1;
        if (next != index) {
            cmbZoom->setCurrentIndex(next);
            cmbZoom_Click();
        }
        // The press is consumed even when the zoom did not change, so the view does not act on it
        // as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmPreview::cmdAction_Click(int index)
{
    try {
        switch (index) {
        case 0: case 1: case 2: case 3: changePage(index); break;
        case 4:
            m_chooser(m_printer);
            showPrinter();
            break;
        case 5: stampaReport(2); break;
        case 6: stampaReport(1); break;
        case 7: closeWithFrame(this); break;
        case 8: esportaPDF(); break;
        default: break;
        }
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("cmdAction_Click"));
    }
}

// kind 1 prints through the print dialog, kind 2 exports the rows to a CSV file.
void frmPreview::stampaReport(int kind)
{
    if (!m_report)
        return;
    try {
        if (kind == 1) {
            // Printing goes ahead if the chooser returns true. The label is refreshed in either
            // case, since the dialog works on m_printer itself.
            if (m_chooser(m_printer))
                print();
            showPrinter();
            return;
        }
        const QString file = ui::GetSaveFileName(QStringLiteral("Esporta in CSV"), {},
                                                 QStringLiteral("CSV File (*.csv)|*.csv"));
        // An empty name means that no file was chosen, and nothing is written.
        if (!file.isEmpty())
            report::writeCsv(*m_report, file);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("stampaReport"));
    }
}

void frmPreview::esportaPDF()
{
    if (!m_report)
        return;
    try {
        const QString file = ui::GetSaveFileName({}, {}, QStringLiteral("File PDF (*.pdf)|*.pdf"));
        if (!file.isEmpty())
            report::writePdf(*m_report, file, m_title);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("esportaPDF"));
    }
}

// A print that cannot start names the printer; the engine's own text says no more.
void frmPreview::print()
{
    try {
        // m_report is dereferenced unchecked; stampaReport has tested it before calling.
        report::printReport(*m_report, m_printer);
    } catch (const PlatformError &) {
        throw printerError(m_printer, windowName);
    }
}

void frmPreview::showPrinter()
{
    lblPrinter->setText(QStringLiteral("STAMPANTE: ") + printerLabel(m_printer));
}

// Inside this class report(...) calls this method, while report:: still names the namespace, as a
// name before :: is not looked up among functions. m_lastError joins the description and the extra
// text; the log gets them apart.
void frmPreview::report(const PlatformError &error, const QString &procedure, const QString &extra)
{
    m_lastError = extra.isEmpty() ? error.description() : error.description() + QStringLiteral("\r\n") + extra;
    logError(error, windowName, procedure, extra, true);
}
