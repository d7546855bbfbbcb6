#pragma once
// The report preview: runs a report file through the report engine on the program's
// open connection and shows it, pages it, zooms it, prints it and exports it to CSV and
// PDF. Every print creates a new window; several can be open at once.

#include <LaidOutReport.h>
#include <PrinterChoice.h>

#include <QPrinter>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QToolButton;

namespace zelmor {
class PlatformError;
namespace ado {
class Connection;
}
}

class frmPreview : public QWidget {
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);
    ~frmPreview() override;

    // reportFile may be rewritten (remote mode); formulas are assignments joined by
    // SEP_SQL; an empty connect uses the program's connection. Failures are reported,
    // never raised; a report that fails shows nothing.
    void startReport(QString &reportFile, QString &selectionFormula, QString &caption, QString &formulas,
                     bool &applyToSubreports, QString &windowTitle, QString &connect);

    void cmdAction_Click(int index);

    // What the printer button and "Stampa" run to choose printer and paper; by default
    // the print dialog.
    void setPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }
    QPrinter &printer() { return m_printer; }

    // What the window shows, for its callers and tests.
    int pageCount() const;
    int currentPage() const;
    const zelmor::report::LaidOutReport *laidOut() const { return m_report.get(); }
    // The description and extra text of the last error report, empty when none.
    const QString &lastError() const { return m_lastError; }

    QToolButton *cmdAction(int index) const { return m_cmdAction.value(index); }
    QLabel *lblPages = nullptr;
    QLabel *lblPrinter = nullptr;
    QLabel *lblInfo = nullptr;
    QCheckBox *chkZoom = nullptr;
    QComboBox *cmbZoom = nullptr;
    QPrintPreviewWidget *pctPreview = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTools();
    void fitToPage();
    void prepareWindow();
    QString reportPath(const QString &reportFile) const;
    zelmor::ado::Connection *reportConnection(const QString &connect);
    QString connectionText(const QString &connect) const;
    void changePage(int command);
    void zoomReport(int percent);
    void cmbZoom_Click();
    void chkZoom_Click();
    void stampaReport(int kind);
    void esportaPDF();
    void print();
    void showPrinter();
    void report(const zelmor::PlatformError &error, const QString &procedure, const QString &extra = {});

    QList<QToolButton *> m_cmdAction;
    QPrinter m_printer;        // the printer the user chose
    QPrinter m_previewPrinter; // the pages the preview draws
    PrinterChooser m_chooser;
    std::unique_ptr<zelmor::report::LaidOutReport> m_report;
    std::unique_ptr<zelmor::ado::Connection> m_ownConnection;
    QString m_title;
    QString m_lastError;
    bool m_zoomByMouse = false;
};
