// The document's attachment: one file, scanned or chosen in the scanner window and
// copied into the documents' attachment folder as "<ID>_<name>", its path stored in
// PathAllegato; a document with one opens it in a scanner window of its own.

#include "frmDocumento.h"

#include <AttachmentNames.h>
#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <Dialogs.h>
#include <Globals.h>
#include <CSecurity.h>
#include <OpenRequest.h>
#include <ScanHandOff.h>
#include <WindowRegistry.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

void frmDocumento::cmdAllegato_Click()
{
    guarded("cmdAllegato_Click", [&] {
        if (!canWrite()) {
            CFunctions::instance().msgNoAble();
            return true;
        }
        const QString attached = lblAllegato->text();
        if (!attached.isEmpty()) {
            OpenRequest request;
            request.text = attachmentAccess(attached);
            WindowRegistry::instance().open(ScanHandOff::WindowType, WindowRegistry::New, request);
            return true;
        }
        m_scan->start();
        return true;
    });
}

QString frmDocumento::attachmentAccess(const QString &stored) const
{
    return attachments::accessPath(stored, ModalitaRemota != 0 && mSec ? mSec->ServerName() : QString());
}

// A file released while an unsaved document is shown attaches nothing.
bool frmDocumento::addFileToDocumento(const QString &file)
{
    const qint32 rid = shownRID();
    if (rid <= 0 || !mAdo)
        return false;
    const QString folder = lblAllegato->property("tag").toString();
    // After the folder setting changed, a plain name stays plain.
    const QString name = attachments::destinationName(QFileInfo(file).fileName(), rid, folder == AllegatiDocumenti);
    const QString target = attachments::joined(attachmentAccess(folder), name);
    if (QFileInfo::exists(target)) {
        zelmor::ui::MsgBox(QStringLiteral("File esistente! Impossibile sovrascrivere. Modificare il nome del file!"),
                           zelmor::ui::vbExclamation);
        return false;
    }
    if (!QFile::copy(file, target))
        return false;
    const QString stored = attachments::joined(folder, name);
    if (!mAdo->executeSQL(QStringLiteral("UPDATE TestataDocumenti SET PathAllegato = ? WHERE RID = ?"), {stored, rid},
                          label("addFileToDocumento")))
        return false;
    lblAllegato->setText(stored);
    cmdAllegato->setText(QStringLiteral("Visualizza"));
    return true;
}
