/*
 * Shows the pages of the file held in m_file and changes that file on command. Showing an entry
 * picks either its stored file or a temporary blank copy, and m_shown remembers which of the two
 * it is, which decides how a drop is handled. The strip only reports drops, Delete and double
 * clicks through callbacks; the commands that change something first check the write right and,
 * where a file is added, that the entry is saved. Attaching, scanning and the first drop meet in
 * addAllegato, which copies the file, updates the row and shows the entry again.
 */
#include "ProtocolloContabileImmagine.h"

#include "frmProtocolloContabile.h"

#include <AttachmentNames.h>
#include <Attachments.h>
#include <AttachmentsPaths.h>
#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <Dialogs.h>
#include <Globals.h>
#include <SafePath.h>
#include <ScanHandOff.h>
#include <Thumbnail.h>
#include <TiffEdit.h>
#include <TiffFile.h>
#include <WaitCursor.h>

#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

const QSize kOnePage(125, 176);
const QSize kPages(70, 99);
const QString kSaveFirst = QStringLiteral("Prima di inserire l'allegato è necessario salvare la scheda!");

// The strip: an icon list that takes the pages dragged from another page strip, and
// runs Delete and double click.
class PageStrip : public QListWidget {
public:
    explicit PageStrip(QWidget *parent) : QListWidget(parent)
    {
        setObjectName(QStringLiteral("ImgThumb"));
        setViewMode(QListView::IconMode);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Icons that cannot be moved keep the strip in page order. deleteSelectedThumbs relies on
        // it, as it uses the row of a thumbnail as the index of its page.
        setMovement(QListView::Static);
        setResizeMode(QListView::Adjust);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DropOnly);
        // A static icon list takes no drops of its own accord.
        viewport()->setAcceptDrops(true);
        setStyleSheet(QStringLiteral("QListWidget#ImgThumb { background-color: #D0D0D0; }"));
        QFont small = font();
        small.setPointSize(8);
        setFont(small);
        setMinimumWidth(kOnePage.width() + 40);
    }

    // Plain callbacks instead of signals, so the class needs no Q_OBJECT. They may be unset and
    // are tested before the call. The position counts from 1, as dropPages expects it.
    std::function<void(int before, const QList<zelmor::tiff::DraggedPage> &pages)> dropped;
    std::function<void()> deletePressed;
    std::function<void()> doubleClicked;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { acceptPages(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { acceptPages(event); }
    void dropEvent(QDropEvent *event) override
    {
        const QList<zelmor::tiff::DraggedPage> pages = zelmor::tiff::draggedPages(event->mimeData());
        if (pages.isEmpty()) {
            event->ignore();
            return;
        }
        // A drop on a thumbnail goes in front of it, a drop on free space goes to the end. With
        // three pages, the second thumbnail is row 1 and gives 2, while free space gives 4.
        const QListWidgetItem *target = itemAt(event->position().toPoint());
        const int before = target ? row(target) + 1 : count() + 1;
        event->acceptProposedAction();
        if (dropped)
            dropped(before, pages);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Delete && deletePressed) {
            deletePressed();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QListWidget::mouseDoubleClickEvent(event);
        if (doubleClicked)
            doubleClicked();
    }

private:
    template <typename Event>
    void acceptPages(Event *event)
    {
        if (event->mimeData()->hasFormat(zelmor::tiff::pageMimeType()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
};

QPushButton *imageButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

} // namespace

ProtocolloContabileImmagine::ProtocolloContabileImmagine(frmProtocolloContabile &form, QWidget *parent)
    : QObject(parent), m_form(form)
{
    m_panel = new QWidget(parent);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    m_buttons[0] = imageButton(m_panel, "cmdSfoglia_3", QStringLiteral("Allega"), QStringLiteral("Allega un file"));
    m_buttons[1] = imageButton(m_panel, "cmdSfoglia_4", QStringLiteral("Scansiona"),
                               QStringLiteral("Acquisisci un documento dallo scanner"));
    m_buttons[2] =
        imageButton(m_panel, "cmdSfoglia_5", QStringLiteral("Rimuovi"), QStringLiteral("Rimuovi l'allegato"));
    m_buttons[3] = imageButton(m_panel, "cmdSfoglia_6", QStringLiteral("Elimina pagine"),
                               QStringLiteral("Elimina le pagine selezionate. Selezionare una o più pagine"));
    for (QPushButton *button : m_buttons)
        buttons->addWidget(button);
    layout->addLayout(buttons);
    auto *strip = new PageStrip(m_panel);
    // Set before setDisplaySize, which works through m_strip. The local keeps the PageStrip type,
    // as the callbacks set below are not members of QListWidget.
    m_strip = strip;
    setDisplaySize(kOnePage);
    layout->addWidget(m_strip, 1);

    strip->dropped = [this](int before, const QList<zelmor::tiff::DraggedPage> &pages) { dropPages(before, pages); };
    strip->deletePressed = [this] { deleteSelectedThumbs(); };
    strip->doubleClicked = [this] { openImage(); };
    connect(m_buttons[0], &QPushButton::clicked, this, &ProtocolloContabileImmagine::aggiungiAllegato);
    connect(m_buttons[1], &QPushButton::clicked, this, &ProtocolloContabileImmagine::getFileFromScanner);
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { deleteAllegato(false); });
    connect(m_buttons[3], &QPushButton::clicked, this, &ProtocolloContabileImmagine::deleteSelectedThumbs);

    m_scan = new ScanHandOff(
        [this](const QString &file) {
            // Checked again here, since the click that started the scan could only check the entry
            // shown at that moment; addAllegato uses the RID shown when the file arrives.
            if (saved() && writable())
                addAllegato(file);
        },
        m_panel);
}

ProtocolloContabileImmagine::~ProtocolloContabileImmagine()
{
    removeTempFile();
}

// --- state ---

bool ProtocolloContabileImmagine::saved() const
{
    // The RID is part of the stored file's name and the key of the update, so nothing can be
    // attached before the entry has one.
    if (m_form.shownRID() > 0)
        return true;
    zelmor::ui::MsgBox(kSaveFirst, zelmor::ui::vbInformation, APP_TITLE);
    return false;
}

bool ProtocolloContabileImmagine::writable() const
{
    if (m_form.canWrite())
        return true;
    CFunctions::instance().msgNoAble();
    return false;
}

// The label is where this class reads the attachment's name from, so it has to be current before
// storedPath or showPctAllegato runs.
QString ProtocolloContabileImmagine::allegato() const
{
    return m_form.lblDocumento->text();
}

QString ProtocolloContabileImmagine::storedPath() const
{
    // Without an attachment or a RID the result is empty and no message appears; a name that
    // isSafeName or safeJoin turns down gives a message as well. RID 12 with scan.tif gives the
    // file name 12_scan.tif.
    const QString name = allegato();
    if (name.isEmpty() || m_form.shownRID() <= 0)
        return {};
    const QString folder = attachments::accessPath(PathProtocollo + QStringLiteral("/Contabile"),
                                                   m_form.isRemote() && mSec ? mSec->ServerName() : QString());
    const QString path = zelmor::office::isSafeName(name)
                             ? zelmor::office::safeJoin(folder, QString::number(m_form.shownRID()) + u'_' + name)
                             : QString();
    if (path.isEmpty())
        zelmor::ui::MsgBox(QStringLiteral("Percorso dell'allegato non valido: ") + name, zelmor::ui::vbExclamation,
                           APP_TITLE);
    return path;
}

QSize ProtocolloContabileImmagine::thumbSize() const
{
    return m_strip->iconSize();
}

void ProtocolloContabileImmagine::modeChanged()
{
    for (QPushButton *button : m_buttons)
        button->setEnabled(m_form.canWrite());
}

// --- showing ---

void ProtocolloContabileImmagine::clear()
{
    setFileThumb(QString());
    m_shown = false;
    modeChanged();
}

void ProtocolloContabileImmagine::showPctAllegato()
{
    m_form.guarded("showPctAllegato", [&] {
        if (allegato().isEmpty()) {
            generateTempFile();
            return true;
        }
        // A refused name gives an empty path, which empties the strip and sets m_shown to false.
        // The flag says that there is a path, not that the file was found.
        const QString path = storedPath();
        setFileThumb(path);
        m_shown = !path.isEmpty();
        setThumbSize();
        return true;
    });
    modeChanged();
}

// The extra 16 by 24 pixels leave room around the icon and for the text under it: 125x176 gives
// cells of 141x200, and 70x99 gives cells of 86x123.
void ProtocolloContabileImmagine::setDisplaySize(QSize size)
{
    m_strip->setIconSize(size);
    m_strip->setGridSize(size + QSize(16, 24));
}

// Picks the size by the number of thumbnails: one page is shown at 125x176, two or more at 70x99.
// The images are rendered for one size, so a change means reading the file again; if the size
// already fits, that second read is saved.
void ProtocolloContabileImmagine::setThumbSize()
{
    const int count = m_strip->count();
    if (count == 0)
        return;
    const QSize size = count == 1 ? kOnePage : kPages;
    if (size != thumbSize()) {
        setDisplaySize(size);
        setFileThumb(m_file);
    }
}

// Named as the scanner window names a new image: "em", the time to the second, ".tif",
// "_2", "_3" ... when that name is taken.
QString ProtocolloContabileImmagine::newImageFile() const
{
    // The time is exact only to the second, so two calls within one second share this stem and the
    // loop has to look for a free name. No file is created here.
    const QString stem =
        getWinTempDir() + QStringLiteral("em") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss"));
    QString name = stem + QStringLiteral(".tif");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("_%1.tif").arg(n);
    return name;
}

void ProtocolloContabileImmagine::generateTempFile()
{
    // The former copy goes first, while m_tempFile still names it. The large size is set before
    // the rendering, so the blank page is drawn at that size straight away.
    removeTempFile();
    m_tempFile = newImageFile();
    CFunctions::instance().copiaFile(programFolder() + QStringLiteral("/empty.tif"), m_tempFile);
    setDisplaySize(kOnePage);
    setFileThumb(m_tempFile);
    m_shown = false;
}

void ProtocolloContabileImmagine::removeTempFile()
{
    if (!m_tempFile.isEmpty() && QFileInfo::exists(m_tempFile))
        QFile::remove(m_tempFile);
}

// One thumbnail per page; a file that is not a TIFF shows one thumbnail with the icon
// of its type; an empty path empties the strip.
void ProtocolloContabileImmagine::setFileThumb(const QString &path)
{
    m_file = path;
    m_strip->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QSize size = thumbSize();
    try {
        zelmor::tiff::TiffFile file(path);
        for (int page = 0; page < file.pageCount(); ++page) {
            const QImage thumb = zelmor::tiff::thumbnail(file.page(page), size);
            m_strip->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(page + 1)));
        }
    } catch (const zelmor::tiff::TiffError &e) {
        // Only a wrong format falls back to the icon; other TIFF errors go on to the caller.
        // Thumbnails added before the error are taken out, so the strip ends up with exactly one
        // item.
        if (e.number() != zelmor::tiff::errnum::InvalidFormat)
            throw;
        m_strip->clear();
        m_strip->addItem(new QListWidgetItem(GetIcon(path), QFileInfo(path).fileName()));
    }
}

// --- attaching ---

void ProtocolloContabileImmagine::aggiungiAllegato()
{
    m_form.guarded("aggiungiAllegato", [&] {
        if (!saved() || !writable())
            return false;
        const QString file = showFileDialog(false, QStringLiteral("Tutti i file (*.*)|*.*"), false);
        // Cancelling the dialog gives an empty name and counts as done, not as a failure.
        return file.isEmpty() || addAllegato(file);
    });
}

bool ProtocolloContabileImmagine::addAllegato(const QString &source)
{
    return m_form.guarded("addAllegato", [&] {
        const WaitCursor busy;
        const QString name = QFileInfo(source).fileName();
        const QString folder = attachments::accessPath(PathProtocollo + QStringLiteral("/Contabile"),
                                                       m_form.isRemote() && mSec ? mSec->ServerName() : QString());
        QDir().mkpath(folder);
        const QString target = zelmor::office::safeJoin(folder, QString::number(m_form.shownRID()) + u'_' + name);
        if (target.isEmpty()) {
            zelmor::ui::MsgBox(QStringLiteral("Percorso dell'allegato non valido: ") + name, zelmor::ui::vbExclamation,
                               APP_TITLE);
            return false;
        }
        // The file is copied before the row is changed, so a failed copy leaves the entry as it
        // was.
        if (!CFunctions::instance().copiaFile(source, target))
            return false;
        if (!mAdo || !mAdo->executeSQL(QStringLiteral("UPDATE ProtocolloContabile SET ALLEGATO = ? WHERE RID = ?"),
                                       {name, m_form.shownRID()}, m_form.label("addAllegato")))
            return false;
        // The label comes first, because showPctAllegato finds the new file through it.
        m_form.lblDocumento->setText(name);
        showPctAllegato();
        return true;
    });
}

void ProtocolloContabileImmagine::getFileFromScanner()
{
    m_form.guarded("getFileFromScanner", [&] {
        if (!saved() || !writable())
            return false;
        return m_scan->start();
    });
}

// Clears the ALLEGATO column and has the form refresh; no file is removed here. The silent form
// leaves out the question for a caller that has already asked, as deleteSelectedThumbs does.
void ProtocolloContabileImmagine::deleteAllegato(bool silent)
{
    m_form.guarded("deleteAllegato", [&] {
        if (allegato().isEmpty() || !writable())
            return false;
        if (!silent && zelmor::ui::MsgBox(QStringLiteral("Eliminare l'allegato?"),
                                          zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, APP_TITLE) == zelmor::ui::vbNo)
            return false;
        const WaitCursor busy;
        if (!mAdo || !mAdo->executeSQL(QStringLiteral("UPDATE ProtocolloContabile SET ALLEGATO = ? WHERE RID = ?"),
                                       {QString(), m_form.shownRID()}, m_form.label("deleteAllegato")))
            return false;
        m_form.refreshRecord();
        return true;
    });
}

// --- pages ---

void ProtocolloContabileImmagine::deleteSelectedThumbs()
{
    m_form.guarded("deleteSelectedThumbs", [&] {
        const int n = m_strip->count();
        const int s = int(m_strip->selectedItems().size());
        if (s == 0 || !writable())
            return false;
        QString question;
        if (s < n)
            question = s > 1 ? QStringLiteral("Eliminare le pagine selezionate?")
                             : QStringLiteral("Eliminare la pagina selezionata?");
        else
            question = QStringLiteral("Eliminando tutte le pagine dal file si eliminerà l'intero allegato.\n"
                                      "Si desidera continuare?");
        if (zelmor::ui::MsgBox(question, zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, APP_TITLE) == zelmor::ui::vbNo)
            return false;
        // With everything selected the attachment is removed instead of its pages. A file that is
        // not a TIFF always ends here, since its single icon is one of one.
        if (s >= n) {
            deleteAllegato(true);
            return true;
        }
        // Goes from the last page back, so that a removed page does not shift those still to go.
        // With pages 1 and 3 of four selected, index 2 goes first and index 0 still means page 1.
        for (int i = n - 1; i >= 0; --i)
            if (m_strip->item(i)->isSelected())
                zelmor::tiff::deletePages(m_file, i, 1);
        setFileThumb(m_file);
        setThumbSize();
        return true;
    });
}

void ProtocolloContabileImmagine::dropPages(int before, const QList<zelmor::tiff::DraggedPage> &pages)
{
    m_form.guarded("ImgThumb_ThumbDrop", [&] {
        // m_file is empty after clear() or for a refused name, and then there is no file to insert
        // into.
        if (!saved() || !writable() || m_file.isEmpty())
            return false;
        try {
            for (const zelmor::tiff::DraggedPage &page : pages) {
                // The position counts from 1 and the insertion index from 0. In a file of three
                // pages, 2 gives index 1 and 4 gives index 3, the end. The page count is read
                // again for each page, as the file grows.
                const int at = qBound(0, before - 1, zelmor::tiff::pageCount(m_file));
                zelmor::tiff::insertPages(m_file, at, {zelmor::tiff::PageSource::of(page.file, page.page)});
                // The first drop goes into the blank copy of one page. Position 1 puts the new
                // page at index 0 and pushes the blank one to 1; position 2 puts it at index 1 and
                // leaves the blank one at 0. The index to delete follows from that.
                if (!m_shown) {
                    // The blank page of the working copy goes; the copy becomes the image.
                    zelmor::tiff::deletePages(m_file, before == 1 ? 1 : 0, 1);
                    setFileThumb(m_file);
                    // On success addAllegato has already shown the entry again, so m_file is now
                    // the stored file and further pages go into that one.
                    if (performAction()) {
                        m_shown = true;
                        setThumbSize();
                    }
                } else {
                    setFileThumb(m_file);
                    setThumbSize();
                }
            }
        } catch (const zelmor::tiff::TiffError &e) {
            if (e.number() != zelmor::tiff::errnum::InvalidFormat)
                throw;
            zelmor::ui::MsgBox(QStringLiteral("L'immagine non supporta la proprietà multipagina.\n"
                                              "Utilizzare un'immagine di base del tipo TIFF (*.tif)"),
                               zelmor::ui::vbCritical, APP_TITLE);
            return false;
        }
        return true;
    });
}

// The working copy stored as the entry's image.
bool ProtocolloContabileImmagine::performAction()
{
    const QString copy = m_tempFile;
    // Once this succeeds the entry has its own file and the working copy can go. On failure the
    // copy stays, with the dropped page in it.
    if (!addAllegato(copy))
        return false;
    removeTempFile();
    return true;
}

void ProtocolloContabileImmagine::openImage()
{
    m_form.guarded("ImgThumb_DblClick", [&] {
        QString path = storedPath();
        if (path.isEmpty())
            return false;
        apriAllegato(path);
        return true;
    });
}
