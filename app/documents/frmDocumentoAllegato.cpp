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

namespace {

// "12_fattura.tif": the leading whole number above 0 of a name with "_", else 0.
qint64 ownerOf(const QString &name)
{
    const int bar = name.indexOf(u'_');
    if (bar <= 0)
        return 0;
    const QString head = name.left(bar);
    for (const QChar c : head)
        if (!c.isDigit())
            return 0;
    return head.toLongLong();
}

} // namespace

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
    const QString base = QFileInfo(file).fileName();
    QString name;
    if (ownerOf(base) > 0)
        name = attachments::ownerPrefix(rid) + base.mid(base.indexOf(u'_') + 1);
    else
        name = (folder == AllegatiDocumenti ? attachments::ownerPrefix(rid) : QString()) + base;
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
