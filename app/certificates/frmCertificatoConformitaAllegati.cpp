// The attachments page of the certificate window ("&Allegati"): the certificate's
// files and folders under PathCertificati, read again at every visit of the page.

#include "frmCertificatoConformita.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>

namespace {

// The frame of the "&Allegati" page.
constexpr int kAllegatiFrame = 3;

} // namespace

void frmCertificatoConformita::buildAttachments()
{
    AttachmentSettings settings = AttachmentSettings::certificates();
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    auto *pane = new AttachmentPane(std::move(settings), this);
    addOverlay(kAllegatiFrame, pane);
    setAttachmentPane(pane);
}

void frmCertificatoConformita::showOfficeButtons(bool visible)
{
    if (AttachmentPane *pane = attachmentPane())
        pane->showOfficeButtons(visible);
}

void frmCertificatoConformita::pageShown(int frame)
{
    PagedRecordForm::pageShown(frame);
    AttachmentPane *pane = attachmentPane();
    if (frame != kAllegatiFrame || !pane)
        return;
    pane->refresh();
    pane->list()->setFocus();
}
