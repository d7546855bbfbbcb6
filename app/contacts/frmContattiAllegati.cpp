// The attachments page of the contact window ("Allegati"): the contact's files and
// folders under PathAllegati, read again at every visit of the page.

#include "frmContatti.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>

namespace {

// The frame of the "Allegati" page.
constexpr int kAllegatiFrame = 3;

} // namespace

void frmContatti::buildAttachments()
{
    AttachmentSettings settings = AttachmentSettings::contacts();
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    m_allegati = new AttachmentPane(std::move(settings), this);
    addOverlay(kAllegatiFrame, m_allegati);
    setAttachmentPane(m_allegati);
}

void frmContatti::pageShown(int frame)
{
    PagedRecordForm::pageShown(frame);
    if (frame != kAllegatiFrame || !m_allegati)
        return;
    m_allegati->refresh();
    m_allegati->list()->setFocus();
}
