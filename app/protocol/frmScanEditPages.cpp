// The scanner window's pages: scanning from the scanner menu, adding, removing and
// moving between pages, the thumbnail strip and zoom.

#include "frmScanEdit.h"

#include "BesideTask.h"
#include "ScanPageView.h"
#include "ScanThumbStrip.h"

#include <AttachmentsPaths.h>
#include <Dialogs.h>
#include <Globals.h>
#include <RecordFormHost.h>
#include <ScanProgress.h>
#include <Settings.h>
#include <TiffEdit.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace zelmor::ui;
using zelmor::tiff::PageSource;

namespace {

// Runs the page commands on the working copy mFileLavoro. The steps that change it share one
// pattern: the controls let go of the file, the copy is kept while a TIFF function rewrites it,
// and reloadControls shows a page again even when the write failed. mCaricato and m_blankPage
// decide between writing a whole new file and adding to the one there. The controls count pages
// from 1 and the TIFF functions from 0, hence the page - 1 in the calls. Moving between pages and
// zooming leave the file alone.
const QString kFilter = QStringLiteral("Immagini (*.prw *.PRW);;(*.tif *.TIF)");
const QString kScanError = QStringLiteral("Errore di scansione: ");

} // namespace

void frmScanEdit::popUpScanner()
{
    RecordFormHost *host = RecordFormHost::current();
    QMenu *menu = host ? host->scanMenu() : nullptr;
    if (!menu)
        return;
    // exec waits until the menu closes and returns null when it was dismissed without a choice.
    const QAction *chosen = menu->exec(QCursor::pos());
    if (!chosen)
        return;
    const QString entry = chosen->objectName();
    // Entries are told apart by object name, so their captions can change freely; an entry with
    // another name does nothing.
    if (entry == u"mnuScanAdd") {
        scanPage(2);
    } else if (entry == u"mnuScanInsert") {
        scanPage(1);
    } else if (entry == u"mnuScanNew") {
        // The new document still holds its blank page, so the scan that follows replaces that
        // page, and mode 1 has no effect on where the pages go.
        newImage();
        scanPage(1);
    } else if (entry == u"mnuSelectScanner") {
        selezionaScanner();
    }
}

void frmScanEdit::pagesAdded()
{
    // From here on new pages join the document; left true, the next addition would overwrite the
    // ones just written.
    m_blankPage = false;
    mRilascio = true;
}

// Mode 1 puts the scanned pages before the current one, another mode puts them at the end. With no
// document, or with just the blank page, the scan becomes the whole file and the mode is ignored.
void frmScanEdit::scanPage(int mode)
{
    guarded("scanPage", [&] {
        int page = 1;
        if (mCaricato && imgEdit->showsImage())
            page = mode == 1 ? imgEdit->page() : imgEdit->page() + 1;
        const QString device = zelmor::settings::GetSetting(APP_TITLE, SettingsSection, QStringLiteral("device"));
        const zelmor::scan::ScanResult scan = zelmor::scan::scanWithProgress(this, device);
        mModificato = true;
        if (!scan.ok()) {
            if (!scan.cancelled)
                MsgBox(kScanError + scan.error, vbExclamation, APP_TITLE);
            setToolbarState();
            // The failure has already been shown above, or the user cancelled; the working copy
            // and the controls have not been touched yet.
            return true;
        }
        QList<PageSource> pages;
        for (const QImage &image : scan.pages)
            pages.append(PageSource::fromImage(image));
        // Both are read before the write, because pagesAdded and the change of mCaricato below
        // alter what takesBlankPage answers.
        const bool whole = !mCaricato || takesBlankPage();
        const bool blank = takesBlankPage();
        releaseControls();
        if (!mCaricato)
            mFileLavoro = mFileLavoroBase;
        // Must live until the write is over, so it is declared in the same scope as the TIFF
        // calls.
        const ScanWorkFolder::Kept kept = ScanWorkFolder::keepUntilReplaced(mFileLavoro);
        if (whole) {
            zelmor::tiff::writePages(mFileLavoro, pages);
            page = 1;
            if (blank)
                pagesAdded();
        } else if (mode == 1) {
            // With page 3 shown the pages go in at index 2: the first new one becomes page 3, the
            // page shown afterwards, and the old page 3 moves down.
            zelmor::tiff::insertPages(mFileLavoro, page - 1, pages);
        } else {
            zelmor::tiff::appendPages(mFileLavoro, pages);
        }
        // Reached only when the write did not throw, so a failed first scan leaves the window
        // without a document.
        mCaricato = true;
        reloadControls(page);
        setToolbarState();
        return true;
    });
    if (!mCaricato || !imgEdit->showsImage()) {
        // A failed edit leaves the working copy as it was: show it again.
        if (mCaricato)
            reloadControls(1);
        setToolbarState();
    }
}

// Saves the chosen device's name in the "device" setting, which scanPage reads at each scan.
// Cancelling leaves the setting as it was.
void frmScanEdit::selezionaScanner()
{
    const zelmor::scan::DeviceList list = zelmor::scan::devices();
    if (!list.error.isEmpty() || list.devices.isEmpty()) {
        MsgBox(kScanError + (list.error.isEmpty() ? zelmor::scan::noDeviceText() : list.error), vbExclamation,
               APP_TITLE);
        return;
    }
    const QString current = zelmor::settings::GetSetting(APP_TITLE, SettingsSection, QStringLiteral("device"));
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmSelezionaScanner"));
    dialog.setWindowTitle(QStringLiteral("Seleziona periferica di scansione"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *choices = new QListWidget(&dialog);
    choices->setObjectName(QStringLiteral("lstScanner"));
    for (const zelmor::scan::Device &device : list.devices) {
        auto *item = new QListWidgetItem(device.label(), choices);
        // The label is for the eye; the name is what is saved and compared with the setting.
        item->setData(Qt::UserRole, device.name);
        if (device.name == current)
            choices->setCurrentItem(item);
    }
    // No device saved, or the saved one is not connected now: the first is preselected, so that OK
    // has something to take.
    if (!choices->currentItem())
        choices->setCurrentRow(0);
    layout->addWidget(choices);
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("cmdOK"));
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdAnnulla"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(choices, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || !choices->currentItem())
        return;
    zelmor::settings::SaveSetting(APP_TITLE, SettingsSection, QStringLiteral("device"),
                                  choices->currentItem()->data(Qt::UserRole).toString());
}

// Takes the first page of the chosen file, whatever number of pages it has. The variable page
// changes only after a successful write, so a cancelled or failed addition comes back to the page
// that was shown.
void frmScanEdit::aggiungiPagina()
{
    if (imgEdit->showsImage()) {
        int page = imgEdit->page();
        releaseControls();
        const QString chosen = showFileDialog(false, kFilter, false);
        guarded("aggiungiPagina", [&] {
            if (chosen.isEmpty())
                return true;
            const ScanWorkFolder::Kept kept = ScanWorkFolder::keepUntilReplaced(mFileLavoro);
            if (takesBlankPage()) {
                zelmor::tiff::writePages(mFileLavoro, {PageSource::of(chosen, 0)});
                pagesAdded();
                page = 1;
            } else {
                zelmor::tiff::appendPages(mFileLavoro, {PageSource::of(chosen, 0)});
                ++page;
            }
            mModificato = true;
            return true;
        });
        reloadControls(page);
    }
    setToolbarState();
}

void frmScanEdit::rimuoviPagina()
{
    if (!imgEdit->showsImage())
        return;
    if (mNumPagine <= 1) {
        MsgBox(QStringLiteral("Impossibile rimuovere l'unica pagina!"), vbInformation, APP_TITLE);
        setToolbarState();
        return;
    }
    const int page = imgEdit->page();
    if (MsgBox(QStringLiteral("Rimuovere la pagina %1?").arg(page), vbYesNo + vbQuestion, APP_TITLE) == vbNo)
        return;
    // The page before the removed one is shown: removing 3 shows 2. Removing 1 shows the new page
    // 1, which was page 2.
    const int shown = page == 1 ? 1 : page - 1;
    releaseControls();
    QImage next;
    const bool removed = guarded("rimuoviPagina", [&] {
        const ScanWorkFolder::Kept kept = ScanWorkFolder::keepUntilReplaced(mFileLavoro);
        // The page shown next (the second when the first goes) is read from the working copy
        // as it stands, on a worker thread while the copy is written again without the page.
        BesideTask<QImage> reading([from = kept.path(), before = page == 1 ? 2 : shown] {
            // Numbered as in the old file: when page 1 goes, the page wanted is still number 2
            // there. The captures are copies, so the worker does not touch the window.
            return ScanPageView::readPage(from, before);
        });
        zelmor::tiff::deletePages(mFileLavoro, page - 1);
        // Collected while kept is still in scope, since the worker reads from its path.
        next = reading.take();
        return true;
    });
    // After a failure the old page is shown again and a null image makes reloadControls read it
    // from the file.
    reloadControls(removed ? shown : page, removed ? next : QImage());
    if (removed)
        mModificato = true;
    setToolbarState();
}

void frmScanEdit::movePage(const QString &key)
{
    if (imgEdit->showsImage()) {
        const int current = imgEdit->page();
        const int count = ImgThumb->thumbCount();
        int next = current;
        if (key == u"first")
            next = 1;
        else if (key == u"prev" && current > 1)
            next = current - 1;
        else if (key == u"next" && current < count)
            next = current + 1;
        else if (key == u"last")
            next = count;
        // "prev" on page 1, "next" on the last page or an unknown key leaves next equal to
        // current, and nothing is redrawn.
        if (next != current) {
            imgEdit->setPage(next);
            selectThumb(next);
            imgEdit->display();
        }
    }
    setToolbarState();
}

void frmScanEdit::selectThumb(int n)
{
    ImgThumb->selectThumb(n);
}

void frmScanEdit::visualizzaThumb(bool show)
{
    pctLeft->setVisible(show);
    // The toolbar must be built before this is called: the "thumb" action's check state is what
    // gets stored.
    const QAction *thumb = tlbEdit->findChild<QAction *>(QStringLiteral("thumb"));
    const QString value = thumb->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Written only when it changes: the store's write syncs to disk, which can take longer
    // than the whole opening of a document (each window reads the setting and puts it back).
    if (zelmor::settings::GetSetting(APP_TITLE, SettingsSection, QStringLiteral("thumb")) != value)
        zelmor::settings::SaveSetting(APP_TITLE, SettingsSection, QStringLiteral("thumb"), value);
}

void frmScanEdit::cmbZoom_Click()
{
    if (imgEdit->showsImage())
        imgEdit->setZoom(zelmor::vb::Val(cmbZoom->currentText()));
    else
        cmbZoom->setEditText(QStringLiteral("100"));
}

void frmScanEdit::imgEdit_MouseDown(Qt::MouseButton button)
{
    if (!imgEdit->showsImage() || !mZoom)
        return;
    const double zoom = imgEdit->zoom();
    // The limits are tested before the step: 200 doubles to 400 and stops there, 50 halves to 25
    // and stops there.
    if (button == Qt::LeftButton && zoom < 400)
        imgEdit->setZoom(zoom * 2);
    else if (button == Qt::RightButton && zoom > 25)
        imgEdit->setZoom(zoom / 2);
    // Read back from the view, so the box shows the zoom it really took.
    cmbZoom->setEditText(zelmor::vb::CStr(imgEdit->zoom()));
}

void frmScanEdit::ImgThumb_DblClick(int thumb)
{
    if (thumb <= 0)
        return;
    // Emptied first, so the view stays blank when the strip has no file or its file has no pages.
    imgEdit->setImageFile(QString());
    imgEdit->clearDisplay();
    if (!ImgThumb->imageFile().isEmpty()) {
        imgEdit->setImageFile(ImgThumb->imageFile());
        if (imgEdit->pageCount() >= 1) {
            mNumPagine = ImgThumb->thumbCount();
            selectThumb(thumb);
            imgEdit->setPage(thumb);
            imgEdit->display();
        }
    }
    setToolbarState();
}

void frmScanEdit::ImgThumb_ThumbDrop(int before, const QList<zelmor::tiff::DraggedPage> &pages)
{
    if (pages.isEmpty())
        return;
    // Each page goes before the same position: pages dropped together come reversed.
    QList<PageSource> reversed;
    for (const zelmor::tiff::DraggedPage &page : pages)
        reversed.prepend(PageSource::of(page.file, page.page));
    const int shown = mCaricato && imgEdit->showsImage() ? imgEdit->page() : 1;
    const bool whole = !mCaricato || takesBlankPage();
    const bool blank = takesBlankPage();
    releaseControls();
    const bool dropped = guarded("ImgThumb_ThumbDrop", [&] {
        if (!mCaricato)
            mFileLavoro = mFileLavoroBase;
        const ScanWorkFolder::Kept kept = ScanWorkFolder::keepUntilReplaced(mFileLavoro);
        if (whole) {
            zelmor::tiff::writePages(mFileLavoro, reversed);
            if (blank)
                pagesAdded();
        } else {
            // With three pages, a position of 0 becomes 1 (index 0) and 9 becomes 4 (index 3,
            // after the last page).
            zelmor::tiff::insertPages(mFileLavoro, std::clamp(before, 1, mNumPagine + 1) - 1, reversed);
        }
        return true;
    });
    // Set only after a successful write; a failed drop on an empty window leaves nothing to
    // reload.
    if (dropped) {
        mCaricato = true;
        mModificato = true;
    }
    if (mCaricato)
        reloadControls(whole ? 1 : shown);
    setToolbarState();
}
