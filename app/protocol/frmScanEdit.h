#pragma once
// The scanner and image editor window "Gestione Scanner": acquires pages through SANE,
// shows and edits multipage TIFF documents (".prw" and ".tif") in a working copy of its
// own, saves and prints them and, when it closes, hands the document's file back to its
// opener (evtRelase). Each window keeps its working copies in a private folder under
// the user's cache folder, removed when it closes. The scanner button pops up the main
// window's scanner menu (RecordFormHost::scanMenu) and acts on the entry chosen there.

#include "ScanWorkFolder.h"

#include <OpenRequest.h>
#include <PageDrag.h>
#include <PrinterChoice.h>
#include <WindowNotices.h>

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QSplitter;
class QToolBar;
class ScanPageView;
class ScanThumbStrip;

class frmScanEdit : public QWidget, public OpenableWindow, public ScanNotices {
    Q_OBJECT
public:
    explicit frmScanEdit(QWidget *parent = nullptr);
    ~frmScanEdit() override;

    // request.text: the file to open (startExternal's); empty: the window starts empty.
    bool startMe(const OpenRequest &request) override;
    // Shows the window and opens fileName; an empty name shows the open box.
    void startExternal(const QString &fileName);
    QMetaObject::Connection onRelease(QObject *context, std::function<void(const QString &file)> handler) override;

    // How the print dialog is shown (a test chooses the pages and a PDF file).
    void setPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }

    // The window's state, as its routines keep it.
    const QString &nomeFile() const { return mNomeFile; }
    const QString &fileLavoro() const { return mFileLavoro; }
    QString workFolder() const { return m_work.path(); }
    bool caricato() const { return mCaricato; }
    bool modificato() const { return mModificato; }
    int numPagine() const { return mNumPagine; }
    int currentPage() const;

    // The per-user settings of the window ("ScanEdit").
    static const QString SettingsSection;

signals:
    void evtRelase(const QString &sFileName);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void setToolBar();
    void setFormOptions();
    void tlbEdit_ButtonClick(const QString &key);

    // Documents.
    void openImage(const QString &fileName, bool isNew);
    void newImage();
    // False when the copy failed (after the message).
    bool salvaFile();
    bool salvaConNome();
    // False when a save was asked for and failed.
    bool chiediSalvataggio();
    void stampaImmagine();
    void setToolbarState();
    // The copy of empty.tif in the temporary folder that a new document starts from.
    QString newImageFile() const;
    // A fresh working-copy name in the window's folder.
    QString newWorkingCopy() const;
    // The controls let go of the working copy, then show it again (page p, from 1; decoded:
    // that page read already, or null).
    void releaseControls();
    void reloadControls(int page, const QImage &decoded = {});

    // frmScanEditPages.cpp: scanning and the pages.
    void popUpScanner();
    void scanPage(int mode);
    void selezionaScanner();
    void aggiungiPagina();
    void rimuoviPagina();
    void movePage(const QString &key);
    void selectThumb(int n);
    void visualizzaThumb(bool show);
    void cmbZoom_Click();
    void imgEdit_MouseDown(Qt::MouseButton button);
    void ImgThumb_DblClick(int thumb);
    void ImgThumb_ThumbDrop(int before, const QList<zelmor::tiff::DraggedPage> &pages);
    // The document made from empty.tif takes its first pages in place of the blank one.
    bool takesBlankPage() const { return m_blankPage && mCaricato; }
    void pagesAdded();

    bool guarded(const char *procedure, const std::function<bool()> &step) const;

    QString mNomeFile;
    QString mFileLavoro;
    QString mFileLavoroBase;
    bool mCaricato = false;
    bool mModificato = false;
    int mNumPagine = 0;
    bool mZoom = false;
    bool mRilascio = true;
    // Made from empty.tif: still holding its blank page; not saved since.
    bool m_blankPage = false;
    bool m_unsavedNew = false;

    ScanWorkFolder m_work;
    PrinterChooser m_chooser;

    QToolBar *tlbEdit = nullptr;
    QWidget *pctZoom = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbZoom = nullptr;
    QSplitter *pctSplit = nullptr;
    QWidget *pctLeft = nullptr;
    QWidget *pctRight = nullptr;
    ScanPageView *imgEdit = nullptr;
    ScanThumbStrip *ImgThumb = nullptr;
};
