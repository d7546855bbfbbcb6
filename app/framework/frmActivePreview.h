#pragma once
// "Anteprima Elenco": the rows of a list in report view as printed pages, one page at
// a time at the size of the printer's page, and all pages printed on the printer.
// The page picture and the printer go through one drawing path; only the surface
// differs. The window offers none of the record-form operations: while it is active
// the record toolbar is all off.

#include "WindowNotices.h"

#include <OpenRequest.h>
#include <PrinterChoice.h>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ListPrintSurface;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
#include <QTreeView>

class frmActivePreview : public QWidget, public OpenableWindow, public PreviewNotices {
    Q_OBJECT
public:
    explicit frmActivePreview(QWidget *parent = nullptr);
    ~frmActivePreview() override;

    // Shows the window and draws page iPage, or shows "Formato foglio non supportato!"
    // when the printer's paper is not Letter, A4 or A3.
    void startMe(QTreeView *lswElement, const QString &sCaption, qint16 iPage);
    // The same with request.list, request.caption and request.kind the page; false
    // without a list.
    bool startMe(const OpenRequest &request) override;
    // The toolbar's buttons: 0-3 first/previous/next/last page, 4 printer and paper,
    // 6 print all pages, 7 close.
    void cmdAction_Click(int index);

    // The printer the pages are laid out for and printed on.
    QPrinter *printer() const { return m_printer.get(); }
    // What buttons 4 and 6 run to let the user choose printer and paper; true when
    // chosen. By default the platform's print dialog.
    void setPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }

    qint16 currentPage() const { return m_page; }
    qint16 pageCount() const { return m_pageCount; }
    qint16 rowsPerPage() const { return m_rowsPerPage; }
    // What the page picture shows.
    const QImage &pageImage() const { return m_image; }

    QMetaObject::Connection onPrevClose(QObject *context, std::function<void()> handler) override
    {
        return connect(this, &frmActivePreview::prevClose, context, std::move(handler));
    }

signals:
    void prevClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolbar(QWidget *tools);
    bool checkPaperFormat();
    void clearPicture();
    void previewRecord(qint16 page);
    void printAllPages();
    void choosePrinterAndPrint();
    void drawPage(ListPrintSurface &surface, qint16 page);
    void computePageCount();
    void refusePaper();
    void sendZeroState();

    QString m_typeName;
    QPointer<QTreeView> m_list;
    QString m_title;
    qint16 m_page = 1;
    qint16 m_pageCount = 0;
    qint16 m_rowsPerPage = 0;
    qint32 m_footerY = 0;
    int m_pageWidthTwips = 0;
    int m_pageHeightTwips = 0;
    bool m_unloaded = false;
    bool m_subWindowHooked = false;
    std::unique_ptr<QPrinter> m_printer;
    PrinterChooser m_chooser;
    QImage m_image;

    QLabel *m_lblPages = nullptr;
    QLabel *m_lblInfo = nullptr;
    QPushButton *m_cmdPrinter = nullptr;
    QLabel *m_pctPreview = nullptr;
    QScrollArea *m_area = nullptr;
};
