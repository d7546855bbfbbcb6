// The attachments page of the private-work window ("Allegati"): the work's files and
// folders under PathLavori, read again at every visit of the page.

#include "frmLavoriPrivati.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>

namespace {

// The frame of the "Allegati" page.
constexpr int kAllegatiFrame = 3;

} // namespace

void frmLavoriPrivati::buildAttachments()
{
    AttachmentSettings settings = AttachmentSettings::works();
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    m_allegati = new AttachmentPane(std::move(settings), this);
    addOverlay(kAllegatiFrame, m_allegati);
    setAttachmentPane(m_allegati);
}

void frmLavoriPrivati::showAttachments()
{
    if (!m_allegati)
        return;
    m_allegati->refresh();
    m_allegati->list()->setFocus();
}
