/*
 * Shows and edits multi-page images through a working copy in a temporary folder, so the user's
 * file changes only on saving. Opening copies the file there, then the thumbnail strip loads the
 * copy and shares its document with the page view; saving copies it back. mNomeFile is the user's
 * file, mFileLavoro the copy, and mModificato decides whether replacing or closing the document
 * asks first. Toolbar actions pass their key to one dispatcher, and setToolbarState refreshes
 * buttons and caption after a change. Closing lets go of the copy, deletes the folder and may
 * report the file name to listeners.
 */
#include "frmScanEdit.h"

#include "ScanPageView.h"
#include "ScanThumbStrip.h"

#include <AttachmentsPaths.h>
#include <CFunctions.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <Settings.h>
#include <ShellIcons.h>
#include <VbNumbers.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

using zelmor::ui::MsgBox;
using namespace zelmor::ui;

const QString frmScanEdit::SettingsSection = QStringLiteral("ScanEdit");

namespace {

const QString kFilter = QStringLiteral("Immagini (*.prw *.PRW);;(*.tif *.TIF)");

// The cache folder is created first because the working folder is to be made inside it. The X
// characters are the part of the template to be replaced with something unique.
QString workTemplate()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    return cache + QStringLiteral("/ScanEdit-XXXXXX");
}

// The print dialog with the document's page range.
PrinterChooser pageRangeChooser(QWidget *parent, const std::function<int()> &pages)
{
    // The page count is asked for when the dialog opens, not when the chooser is built, so the
    // range fits the document loaded at that moment.
    return [parent, pages](QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("cmDialog"));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // With no pages the range becomes 1 to 1 instead of the invalid 1 to 0.
        dialog.setMinMax(1, std::max(1, pages()));
        return dialog.exec() == QDialog::Accepted;
    };
}

// The save target is refused when it is marked read-only, as the original's file
// attribute was, whoever runs the program.
bool readOnly(const QString &path)
{
    const QFileInfo info(path);
    // A path that does not exist yet is not read-only, so saving under a new name gets past this
    // test.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

// The order matters: buildWindow creates the widgets, setToolBar creates the actions, and
// setFormOptions then looks up the thumb action among them. setToolbarState comes after the
// document fields are reset because it reads them.
frmScanEdit::frmScanEdit(QWidget *parent) : QWidget(parent), m_work(workTemplate())
{
    setObjectName(QStringLiteral("frmScanEdit"));
    m_chooser = pageRangeChooser(this, [this] { return imgEdit ? imgEdit->pageCount() : 0; });
    buildWindow();
    guarded("setToolBar", [this] {
        setToolBar();
        return true;
    });
    guarded("setFormOptions", [this] {
        setFormOptions();
        return true;
    });
    // Both names being equal, with mCaricato false, means that no working copy has been made yet;
    // newImage relies on this before deleting.
    mFileLavoroBase = mFileLavoro = m_work.filePath(QStringLiteral("~img.tmp"));
    QFile::remove(mFileLavoroBase);
    mCaricato = false;
    mNumPagine = 0;
    mNomeFile.clear();
    setToolbarState();
    // Closing emits evtRelase while this is true. Creating a new document in openImage turns it
    // off.
    mRilascio = true;
}

frmScanEdit::~frmScanEdit() = default;

// The leading :: reaches the free function of the same name, which this member would otherwise
// hide.
bool frmScanEdit::guarded(const char *procedure, const std::function<bool()> &step) const
{
    return ::guarded(QStringLiteral("frmScanEdit"), procedure, step);
}

void frmScanEdit::buildWindow()
{
    // Sizes are written in fifteenths of a pixel, so the window starts at 499 by 516.
    resize(7485 / 15, 7740 / 15);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tlbEdit = new QToolBar(this);
    tlbEdit->setObjectName(QStringLiteral("tlbEdit"));
    tlbEdit->setFixedHeight(360 / 15 + 4);
    layout->addWidget(tlbEdit);

    // The zoom box is built here on its own and gets its place only when setToolBar puts it into
    // the toolbar.
    pctZoom = new QWidget(this);
    pctZoom->setObjectName(QStringLiteral("pctZoom"));
    auto *zoomRow = new QHBoxLayout(pctZoom);
    zoomRow->setContentsMargins(4, 0, 4, 0);
    Label1 = new QLabel(QStringLiteral("Zoom %"), pctZoom);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbZoom = new QComboBox(pctZoom);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setEditable(true);
    // A zoom typed by hand is accepted without being added to the list of choices.
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    zoomRow->addWidget(Label1);
    zoomRow->addWidget(cmbZoom, 1);
    pctZoom->setFixedWidth(1640 / 15);

    pctSplit = new QSplitter(Qt::Horizontal, this);
    pctSplit->setObjectName(QStringLiteral("pctSplit"));
    pctSplit->setHandleWidth(75 / 15);
    pctSplit->setChildrenCollapsible(false);
    pctLeft = new QWidget(pctSplit);
    pctLeft->setObjectName(QStringLiteral("pctLeft"));
    auto *left = new QVBoxLayout(pctLeft);
    left->setContentsMargins(2, 2, 2, 2);
    ImgThumb = new ScanThumbStrip(pctLeft);
    ImgThumb->setObjectName(QStringLiteral("ImgThumb"));
    left->addWidget(ImgThumb);
    pctRight = new QWidget(pctSplit);
    pctRight->setObjectName(QStringLiteral("pctRight"));
    auto *right = new QVBoxLayout(pctRight);
    right->setContentsMargins(2, 2, 2, 2);
    imgEdit = new ScanPageView(pctRight);
    imgEdit->setObjectName(QStringLiteral("imgEdit"));
    right->addWidget(imgEdit);
    pctSplit->addWidget(pctLeft);
    pctSplit->addWidget(pctRight);
    // The page view takes all the extra width when the window grows, while the strip keeps its
    // own.
    pctSplit->setStretchFactor(0, 0);
    pctSplit->setStretchFactor(1, 1);
    // The strip gets 83 pixels and the page 411; with the handle of 5 they add up to the window's
    // 499.
    pctSplit->setSizes({1245 / 15, (7485 - 1245 - 75) / 15});
    layout->addWidget(pctSplit, 1);

    // This signal comes from the user's choice only, not from changes made in code.
    connect(cmbZoom, &QComboBox::activated, this, [this] {
        guarded("cmbZoom_Click", [this] {
            cmbZoom_Click();
            return true;
        });
    });
    connect(imgEdit, &ScanPageView::pressed, this, [this](Qt::MouseButton button) {
        guarded("imgEdit_MouseDown", [&] {
            imgEdit_MouseDown(button);
            return true;
        });
    });
    connect(ImgThumb, &ScanThumbStrip::thumbDoubleClicked, this, [this](int thumb) {
        guarded("ImgThumb_DblClick", [&] {
            ImgThumb_DblClick(thumb);
            return true;
        });
    });
    // The position and the pages are captured by value, since the inner call runs after this
    // handler has returned.
    connect(ImgThumb, &ScanThumbStrip::pagesDropped, this,
            [this](int before, const QList<zelmor::tiff::DraggedPage> &pages) {
                // Queued: the drop's source may be this strip, busy with its drag.
                QMetaObject::invokeMethod(this, [this, before, pages] {
                    guarded("ImgThumb_ThumbDrop", [&] {
                        ImgThumb_ThumbDrop(before, pages);
                        return true;
                    });
                }, Qt::QueuedConnection);
            });
}

// One table describes the whole bar. The key serves as icon name, object name and the value sent
// to tlbEdit_ButtonClick, so a changed key must be changed in the dispatcher and in each findChild
// lookup too. An entry without a key is a separator.
void frmScanEdit::setToolBar()
{
    struct Button {
        const char *key;
        const char *tip;
        bool check;
    };
    const QList<Button> buttons{{"open", "Apri un file esistente...", false},
                                {"new", "Crea un nuovo un file", false},
                                {"save", "Salva il file corrente", false},
                                {"saveas", "Salva il file corrente con nome...", false},
                                {nullptr, nullptr, false},
                                {"addto", "Aggiungi a...", false},
                                {"proto", "Protocolla...", false},
                                {nullptr, nullptr, false},
                                {"scanner", "Scansiona documento...", false},
                                {"addPage", "Aggiungi Pagina...", false},
                                {"delPage", "Elimina pagina", false},
                                {"thumb", "Visualizza/Nascondi Finestra Laterale", true},
                                {nullptr, nullptr, false},
                                {"zoom", "Zoom...", true},
                                {"cmbZoom", nullptr, false},
                                {nullptr, nullptr, false},
                                {"first", "Prima pagina", false},
                                {"prev", "Pagina precedente", false},
                                {"next", "Pagina successiva", false},
                                {"last", "Ultima pagina", false},
                                {nullptr, nullptr, false},
                                {"print", "Stampa...", false}};
    for (const Button &button : buttons) {
        if (!button.key) {
            tlbEdit->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        // This entry places the ready-made zoom box instead of an action, so it has no tooltip and
        // never reaches the dispatcher.
        if (key == u"cmbZoom") {
            tlbEdit->addWidget(pctZoom)->setObjectName(key);
            continue;
        }
        QAction *action = tlbEdit->addAction(shellIcon(key), QString());
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setCheckable(button.check);
        connect(action, &QAction::triggered, this, [this, key] { tlbEdit_ButtonClick(key); });
    }
    cmbZoom->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                       QStringLiteral("200"), QStringLiteral("400")});
    // Filling the list does not emit activated, so the handler is called once by hand.
    cmbZoom_Click();
}

// Restores whether the thumbnail strip is shown. With nothing stored the default of 1 shows it,
// and a stored 0 hides it.
void frmScanEdit::setFormOptions()
{
    const QString shown = zelmor::settings::GetSetting(APP_TITLE, SettingsSection, QStringLiteral("thumb"),
                                                       QStringLiteral("1"));
    QAction *thumb = tlbEdit->findChild<QAction *>(QStringLiteral("thumb"));
    thumb->setChecked(zelmor::vb::Val(shown) != 0);
    // setChecked does not emit triggered, so the dispatcher is called directly. The check mark
    // must be set first because the dispatcher reads it from the action.
    tlbEdit_ButtonClick(QStringLiteral("thumb"));
}

// Carries out one toolbar command by key. Saving a document that has no name yet goes to the
// save-as path. For thumb and zoom the action has already switched its check mark when this runs,
// so the mark is the wanted new state.
void frmScanEdit::tlbEdit_ButtonClick(const QString &key)
{
    guarded("tlbEdit_ButtonClick", [&] {
        if (key == u"open")
            openImage(QString(), false);
        else if (key == u"new")
            newImage();
        else if (key == u"save")
            mNomeFile.isEmpty() ? salvaConNome() : salvaFile();
        else if (key == u"saveas")
            salvaConNome();
        else if (key == u"scanner")
            popUpScanner();
        else if (key == u"addPage")
            aggiungiPagina();
        else if (key == u"delPage")
            rimuoviPagina();
        else if (key == u"thumb")
            visualizzaThumb(tlbEdit->findChild<QAction *>(key)->isChecked());
        else if (key == u"zoom") {
            mZoom = tlbEdit->findChild<QAction *>(key)->isChecked();
            imgEdit->setMagnifier(mZoom);
        } else if (key == u"first" || key == u"prev" || key == u"next" || key == u"last")
            movePage(key);
        else if (key == u"print")
            stampaImmagine();
        // "addto" and "proto" do nothing.
        return true;
    });
}

// A request without text leaves the window without a document and still counts as a success.
bool frmScanEdit::startMe(const OpenRequest &request)
{
    if (!request.text.isEmpty())
        openImage(request.text, false);
    return true;
}

void frmScanEdit::startExternal(const QString &fileName)
{
    show();
    openImage(fileName, false);
}

// The connection ends by itself when context is destroyed. The handler may receive an empty
// string, so it must not take it for a file name.
QMetaObject::Connection frmScanEdit::onRelease(QObject *context, std::function<void(const QString &)> handler)
{
    return connect(this, &frmScanEdit::evtRelase, context, std::move(handler));
}

// Page 0 stands for no image shown, and the caption prints it that way.
int frmScanEdit::currentPage() const
{
    return imgEdit->showsImage() ? imgEdit->page() : 0;
}

// The name is em plus twelve digits of date and time. A second file within the same second ends in
// _2.tif, a third in _3.tif.
QString frmScanEdit::newImageFile() const
{
    const QString stem = getWinTempDir() + QStringLiteral("em") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss"));
    QString name = stem + QStringLiteral(".tif");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("_%1.tif").arg(n);
    return name;
}

// Only the second of the minute goes into the name, so repeats are expected: at second 7 it is
// ~img7.tmp, or ~img7_2.tmp if that exists. The current copy is thus not overwritten while another
// file is being opened.
QString frmScanEdit::newWorkingCopy() const
{
    const QString stem = m_work.filePath(QStringLiteral("~img%1").arg(QTime::currentTime().second()));
    QString name = stem + QStringLiteral(".tmp");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("_%1.tmp").arg(n);
    return name;
}

// Must run before the working copy is deleted or replaced, so that neither control still refers to
// it.
void frmScanEdit::releaseControls()
{
    imgEdit->setImageFile(QString());
    imgEdit->clearDisplay();
    ImgThumb->setImageFile(QString());
}

// Loads the working copy again and goes to the given page. The strip comes first because the page
// view takes its file and document from it, and the page count comes from its thumbnails.
void frmScanEdit::reloadControls(int page, const QImage &decoded)
{
    ImgThumb->setImageFile(mFileLavoro);
    imgEdit->setImageFile(ImgThumb->imageFile(), ImgThumb->document());
    mNumPagine = ImgThumb->thumbCount();
    imgEdit->setPage(page);
    // The decoded picture belongs to the requested page. If the view ended up on another page, an
    // empty image is passed instead of the wrong picture.
    imgEdit->showDecoded(imgEdit->page() == page ? decoded : QImage());
    selectThumb(imgEdit->page());
}

// Opens a new document, a file picked in the dialog or the named file; isNew wins over fileName.
// The current document stays in place until the new working copy is complete, so a failed copy
// leaves it on screen.
void frmScanEdit::openImage(const QString &fileName, bool isNew)
{
    guarded("openImage", [&] {
        QString file;
        if (isNew) {
            file = newImageFile();
            // A new document starts as a copy of the blank image in the program folder and from
            // then on follows the same path as an existing file.
            CFunctions().copiaFile(programFolder() + QStringLiteral("/empty.tif"), file);
        } else if (fileName.isEmpty()) {
            file = showFileDialog(false, kFilter, false);
        } else {
            file = fileName;
        }
        if (file.isEmpty()) {
            setToolbarState();
            return true;
        }
        // The question comes after the file is chosen, so cancelling the dialog changes nothing. A
        // new document skips it because newImage has already asked.
        if (!isNew && mModificato && !chiediSalvataggio())
            return true;
        const QString previousName = mNomeFile;
        const QString previousCopy = mFileLavoro;
        const QString copy = newWorkingCopy();
        // A scratch copy: none of the save's care for the disk (its copy syncs) is needed. The
        // kernel makes it on a worker thread while the first page is read from the same file.
        QImage firstPage;
        bool copied = m_work.startCopy(file, copy);
        if (copied) {
            firstPage = ScanPageView::readPage(m_work.copySource(), 1);
            // The first page is read between startCopy and finishCopy, but it is shown only if
            // finishCopy reports success.
            copied = m_work.finishCopy();
        }
        if (!copied) {
            MsgBox(QStringLiteral("Errore durante la creazione del file temporaneo!"), vbCritical, APP_TITLE);
            mNomeFile = previousName;
            mFileLavoro = previousCopy;
            return true;
        }
        mNomeFile = file;
        mFileLavoro = copy;
        // The controls let go of the old copy before they are given the new one.
        releaseControls();
        ImgThumb->setImageFile(mFileLavoro);
        imgEdit->setImageFile(ImgThumb->imageFile(), ImgThumb->document());
        // A file that copies well but yields no pages counts as not loaded: the name is cleared
        // and the caption falls back to page 0 of 0.
        if (imgEdit->pageCount() >= 1) {
            mNumPagine = ImgThumb->thumbCount();
            imgEdit->setPage(1);
            imgEdit->showDecoded(firstPage);
            selectThumb(1);
            mCaricato = true;
            // m_unsavedNew stays set until a save succeeds; while it is set, closing reports no
            // file name.
            m_blankPage = m_unsavedNew = isNew;
            if (isNew)
                mRilascio = false;
        } else {
            mNomeFile.clear();
            mCaricato = false;
            mNumPagine = 0;
        }
        setToolbarState();
        return true;
    });
}

// Offers to save, drops the current document and its working copy, then opens a blank one.
void frmScanEdit::newImage()
{
    chiediSalvataggio();
    mNomeFile.clear();
    releaseControls();
    // With the starting name and nothing loaded there is no copy to delete. The controls were
    // released just before, so the file is no longer in use here.
    if (mFileLavoro != mFileLavoroBase || mCaricato)
        QFile::remove(mFileLavoro);
    mCaricato = false;
    mNumPagine = 0;
    openImage(QString(), true);
    setToolbarState();
}

// Copies the working copy over the user's file, so mNomeFile must not be empty; both callers test
// that first. On failure mModificato stays as it was, and unsaved changes are still asked about
// later.
bool frmScanEdit::salvaFile()
{
    const bool saved = !readOnly(mNomeFile) && CFunctions().copiaFile(mFileLavoro, mNomeFile);
    if (saved) {
        mModificato = false;
        m_unsavedNew = false;
    } else {
        MsgBox(QStringLiteral("Errore durante il salvataggio del file ") + mNomeFile + QStringLiteral("."),
               vbExclamation, APP_TITLE);
    }
    setToolbarState();
    return saved;
}

bool frmScanEdit::salvaConNome()
{
    // The outcome travels in this variable because the lambda's own return value goes to guarded.
    bool saved = true;
    guarded("salvaConNome", [&] {
        const QString name = showFileDialog(false, kFilter, true);
        if (!name.isEmpty()) {
            if (QFileInfo::exists(name) &&
                MsgBox(QStringLiteral("Sovrascrivere il file ") + name + QStringLiteral("?"), vbYesNo + vbQuestion,
                       APP_TITLE) == vbNo)
                return true;
            if (!readOnly(name) && CFunctions().copiaFile(mFileLavoro, name)) {
                // The new name is taken over only after the copy has succeeded, so a failed write
                // leaves the document tied to its earlier file.
                mNomeFile = name;
                mModificato = false;
                m_unsavedNew = false;
            } else {
                MsgBox(QStringLiteral("Errore durante il salvataggio del file ") + name + QStringLiteral("."),
                       vbExclamation, APP_TITLE);
                saved = false;
            }
        }
        setToolbarState();
        return true;
    });
    return saved;
}

// A false result means that saving failed and the caller should not discard the document.
// Unchanged documents pass without a question.
bool frmScanEdit::chiediSalvataggio()
{
    if (!mModificato)
        return true;
    const bool named = mCaricato && !mNomeFile.isEmpty();
    const QString question = named ? QStringLiteral("Salvare il file ") + mNomeFile + QStringLiteral("?")
                                   : QStringLiteral("Salvare il nuovo file?");
    if (MsgBox(question, vbYesNo + vbQuestion, APP_TITLE) == vbNo) {
        // Declining clears the flag, so the same changes are not asked about again.
        mModificato = false;
        return true;
    }
    return named ? salvaFile() : salvaConNome();
}

// Prints the chosen pages, one per sheet. It stops quietly if no image is shown, no chooser is set
// or the dialog is cancelled.
void frmScanEdit::stampaImmagine()
{
    if (!imgEdit->showsImage())
        return;
    QPrinter printer;
    if (!m_chooser || !m_chooser(printer))
        return;
    const int count = imgEdit->pageCount();
    // A page number of 0 means that no range was chosen, which prints the whole document. With 5
    // pages, a range of 3 to 9 prints 3 to 5.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
    QPainter painter;
    // The range is tested before the painter begins, so an empty range starts no print job.
    if (first > last || !painter.begin(&printer))
        return;
    for (int page = first; page <= last; ++page) {
        // The sheet is advanced before the page is read, so a page that cannot be read leaves a
        // blank sheet instead of shifting the others.
        if (page > first)
            printer.newPage();
        const QImage image = imgEdit->pageImage(page);
        if (image.isNull())
            continue;
        const QRect area = painter.viewport();
        QSize size = image.size();
        // Fits the page to the sheet without distorting it: an image of 1000 by 2000 in an area of
        // 800 by 1000 is drawn at 500 by 1000 from the top left corner.
        size.scale(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(area.topLeft(), size), image);
    }
    painter.end();
}

// Call it after changing the name, the page or the loaded state, because it only reads them. The
// keys must exist in setToolBar's table, since the actions found are used without a test.
void frmScanEdit::setToolbarState()
{
    guarded("setToolbarState", [this] {
        for (const char *key : {"save", "saveas", "print", "addto", "proto"})
            tlbEdit->findChild<QAction *>(QLatin1String(key))->setEnabled(mCaricato);
        QString caption = QStringLiteral("Nuovo documento [pagina 0 di 0]");
        const QString pages = QStringLiteral(" [pagina %1 di %2]").arg(currentPage()).arg(mNumPagine);
        if (mCaricato)
            caption = QStringLiteral("Nuovo documento") + pages;
        // A file name takes precedence over the text for a new document, giving for example
        // scan.tif [pagina 2 di 5].
        if (!mNomeFile.isEmpty())
            caption = mNomeFile + pages;
        setWindowTitle(QStringLiteral("Gestione Scanner: ") + caption);
        return true;
    });
}

void frmScanEdit::closeEvent(QCloseEvent *event)
{
    // The question is asked even while the program is closing, but then a failed save no longer
    // keeps the window open.
    if (!chiediSalvataggio() && !ProgramClosing) {
        event->ignore();
        return;
    }
    // The controls drop the working copy before its folder is removed.
    releaseControls();
    m_work.remove();
    // A new document that was never saved is reported as an empty name, not as the temporary file
    // made for it.
    const QString released = m_unsavedNew ? QString() : mNomeFile;
    if (mRilascio)
        emit evtRelase(released);
    event->accept();
}
