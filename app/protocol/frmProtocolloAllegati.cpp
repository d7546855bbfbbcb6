// The attachments page of the protocol window ("&Documento Elettronico"): the entry's
// files in the protocol folder as one flat list, read again at every visit of the page.

#include "frmProtocollo.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>

#include <QLineEdit>

namespace {

// The frame of the "allegati" page.
constexpr int kAllegatiFrame = 1;

} // namespace

void frmProtocollo::buildAttachments()
{
    AttachmentSettings settings = AttachmentSettings::protocol();
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    settings.mailRecipient = [this] { return txtEmail ? txtEmail->text() : QString(); };
    m_allegati = new AttachmentPane(std::move(settings), this);
    addOverlay(kAllegatiFrame, m_allegati);
    setAttachmentPane(m_allegati);
}

void frmProtocollo::pageShown(int frame)
{
    PagedRecordForm::pageShown(frame);
    if (frame != kAllegatiFrame || !m_allegati)
        return;
    m_allegati->refresh();
    m_allegati->list()->setFocus();
}
