// The vehicle card's "Allegati" page (the vehicle's files and folders under
// AllegatiVeicoli on the attachment pane) and the vehicle's photo: a picture copied into
// the reports folder's "FotoVeicoli" as "<RID>_<name>", its name in FotoVeicolo. The
// photo's buttons write at once, outside the card's edit, and need the write right.

#include "frmVeicoli.h"

#include <AttachmentList.h>
#include <AttachmentNames.h>
#include <AttachmentPane.h>
#include <CAdoSqlServer.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Globals.h>
#include <PlatformError.h>
#include <SafePath.h>
#include <WindowRegistry.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The frame of the "&Allegati" page.
constexpr int kAllegatiFrame = 1;
// Carried by the PlatformError that aggiornaFoto throws when the held picture cannot be read.
constexpr long kPictureError = 481;
// The label's minimum size, and also the floor of the box that aggiornaFoto scales into.
const QSize kPictureBox(160, 120);

// The label's "tag" property is the one place where the card holds the photo's file name, without
// its folder. An empty string means no photo, and both the delete and the refresh stop on it.
QString heldName(const QLabel *image)
{
    return image->property("tag").toString();
}

} // namespace

void frmVeicoli::buildAttachments()
{
    AttachmentSettings settings = AttachmentSettings::vehicles();
    // The lambdas are evaluated when called, so they give the RID and the right of that moment,
    // not those of the time the page was built.
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    auto *pane = new AttachmentPane(std::move(settings), this);
    addOverlay(kAllegatiFrame, pane);
    setAttachmentPane(pane);
}

void frmVeicoli::showOfficeButtons(bool visible)
{
    // Without an attachment pane the call does nothing.
    if (AttachmentPane *pane = attachmentPane())
        pane->showOfficeButtons(visible);
}

// The widgets named imgVeicolo, cmdZoom and pctCmdFoto must already exist under the card: they are
// found by object name and used at once.
void frmVeicoli::buildFoto()
{
    imgVeicolo = findChild<QLabel *>(QStringLiteral("imgVeicolo"));
    imgVeicolo->setMinimumSize(kPictureBox);
    imgVeicolo->setAlignment(Qt::AlignCenter);
    imgVeicolo->setProperty("tag", QString());
    cmdZoom = findChild<QPushButton *>(QStringLiteral("cmdZoom"));
    auto *strip = findChild<QWidget *>(QStringLiteral("pctCmdFoto"));
    auto *buttons = new QVBoxLayout(strip);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char *name, const QString &tip, void (frmVeicoli::*handler)()) {
        auto *b = new QPushButton(strip);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    };
    button("cmdAddFoto", QStringLiteral("Aggiungi foto"), &frmVeicoli::cmdAddFoto_Click);
    button("cmdDeleteFoto", QStringLiteral("Elimina foto"), &frmVeicoli::cmdDeleteFoto_Click);
    button("cmdRefreshFoto", QStringLiteral("Aggiorna foto"), &frmVeicoli::cmdRefreshFoto_Click);
    buttons->addStretch();
    connect(cmdZoom, &QPushButton::clicked, this, &frmVeicoli::cmdZoom_Click);
    // The column's value is written by the UPDATE statements of addFoto and cmdDeleteFoto_Click.
    fields().value(QStringLiteral("FOTOVEICOLO"), QStringLiteral("Foto")).readOnly();
}

QString frmVeicoli::fotoFolder() const
{
    return folderPath(PathReports) + QStringLiteral("/FotoVeicoli");
}

// In remote mode the photo loads only on request.
void frmVeicoli::showFoto(const AdoRecordset &row)
{
    // A NULL column becomes an empty tag, the same as a stored empty string.
    const QVariant stored = row->value(QStringLiteral("FOTOVEICOLO"));
    imgVeicolo->setProperty("tag", stored.isNull() ? QString() : stored.toString());
    // The zoom depends on a saved vehicle, not on a photo: it opens the vehicle's summary window.
    cmdZoom->setEnabled(shownRID() > 0);
    if (!ModalitaRemota)
        aggiornaFoto();
}

void frmVeicoli::clearFoto()
{
    imgVeicolo->clear();
    imgVeicolo->setProperty("tag", QString());
    cmdZoom->setEnabled(false);
}

void frmVeicoli::cmdAddFoto_Click()
{
    guarded("cmdAddFoto_Click", [&] {
        // A saved RID is needed because addFoto puts it in the file name and in the WHERE of its
        // UPDATE.
        if (shownRID() <= 0) {
            zelmor::ui::MsgBox(
                QStringLiteral("Per aggiungere una foto è necessario salvare prima la scheda del veicolo."),
                zelmor::ui::vbInformation);
            return true;
        }
        if (!canWrite())
            return true;
        const QString path = zelmor::ui::GetOpenFileName(
            {}, {}, QStringLiteral("File Jpeg (*.jpg *.jpeg *.JPG *.JPEG)|*.jpg;*.jpeg;*.JPG;*.JPEG"));
        if (!path.isEmpty())
            addFoto(path);
        return true;
    });
}

// An earlier photo's file stays; a file of the new name is replaced.
void frmVeicoli::addFoto(const QString &path)
{
    // Qt stacks override cursors, so each set needs its own restore; aggiornaFoto nests a second
    // pair inside this one. The restore stands after the guarded block, where the early returns
    // reach it too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded("addFoto", [&] {
        // With RID 12 and a chosen file "camion.jpg" the name is "12_camion.jpg", so pictures of
        // the same name from two vehicles do not collide in the shared folder.
        const QString name = QString::number(shownRID()) + u'_' + QFileInfo(path).fileName();
        // A refused name and a join that yields nothing both leave the target empty and end in the
        // same message.
        const QString target = attachments::isValidName(name) ? zelmor::office::safeJoin(fotoFolder(), name) : QString();
        if (target.isEmpty()) {
            zelmor::ui::MsgBox(QStringLiteral("Nome del file non valido. Modificare il nome del file!"),
                               zelmor::ui::vbExclamation);
            return false;
        }
        // QFile::copy does not overwrite, so a file already there has to go first. The second test
        // spares it when the user picked that very file, since removing it would delete the
        // source.
        if (QFileInfo::exists(target) && QFileInfo(target) != QFileInfo(path))
            QFile::remove(target);
        if (!QFile::copy(path, target))
            return false;
        // The column changes only after the copy has succeeded, so a failed copy leaves the
        // earlier name stored.
        if (!mAdo->executeSQL(QStringLiteral("UPDATE Veicoli SET FotoVeicolo = ? WHERE RID = ?"), {name, shownRID()},
                              label("addFoto")))
            return false;
        // Must come before aggiornaFoto, which takes the name from the tag.
        imgVeicolo->setProperty("tag", name);
        aggiornaFoto();
        return true;
    });
    QApplication::restoreOverrideCursor();
}

// The column is emptied first; a file already gone keeps the picture and its name.
void frmVeicoli::cmdDeleteFoto_Click()
{
    guarded("cmdDeleteFoto_Click", [&] {
        const QString held = heldName(imgVeicolo);
        if (shownRID() <= 0 || held.isEmpty() || !canWrite())
            return true;
        // No and Cancel both leave the photo as it is.
        if (zelmor::ui::MsgBox(QStringLiteral("Eliminare la foto del veicolo selezionato?"),
                               zelmor::ui::vbYesNoCancel + zelmor::ui::vbQuestion) != zelmor::ui::vbYes)
            return true;
        if (!mAdo->executeSQL(QStringLiteral("UPDATE Veicoli SET FOTOVEICOLO = ? WHERE RID = ?"),
                              {QStringLiteral(""), shownRID()}, label("cmdDeleteFoto_Click")))
            return false;
        const QString file = zelmor::office::safeJoin(fotoFolder(), held);
        if (!file.isEmpty() && QFile::remove(file)) {
            imgVeicolo->clear();
            imgVeicolo->setProperty("tag", QString());
        }
        return true;
    });
}

void frmVeicoli::cmdRefreshFoto_Click()
{
    aggiornaFoto();
}

// Any picture Qt reads, scaled into the picture's place keeping its proportions.
void frmVeicoli::aggiornaFoto()
{
    const QString held = heldName(imgVeicolo);
    // Leaves before the cursor is changed, so there is nothing to restore.
    if (held.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded("aggiornaFoto", [&] {
        const QString file = zelmor::office::safeJoin(fotoFolder(), held);
        QImageReader reader(file);
        // An empty path is not read; it gives a null image and so takes the same error as an
        // unreadable file.
        const QImage image = file.isEmpty() ? QImage() : reader.read();
        if (image.isNull())
            throw zelmor::PlatformError(kPictureError, QStringLiteral("Impossibile caricare l'immagine ") + held +
                                                           QStringLiteral(": ") + reader.errorString());
        // The larger of each dimension is taken: a label of 200x100 gives a box of 200x120, and a
        // picture of 800x800 is then scaled to 120x120.
        const QSize box = imgVeicolo->size().expandedTo(kPictureBox);
        imgVeicolo->setPixmap(QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        return true;
    });
    QApplication::restoreOverrideCursor();
}

void frmVeicoli::cmdZoom_Click()
{
    guarded("cmdZoom_Click", [&] {
        if (shownRID() <= 0)
            return true;
        OpenRequest request;
        // The summary window receives the RID of the vehicle shown.
        request.rid = shownRID();
        WindowRegistry::instance().open(QStringLiteral("frmRiepilogoVeicoli"), WindowRegistry::New, request);
        return true;
    });
}
