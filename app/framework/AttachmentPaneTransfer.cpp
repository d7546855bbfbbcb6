// The clipboard and sending of an attachment pane's entries.

#include "AttachmentList.h"
#include "AttachmentPane.h"

#include <Attachments.h>
#include <AttachmentsClipboard.h>

void AttachmentPane::allegatiCopia()
{
    allegatiCopiaB(m_list, m_list->pathColumn());
}

void AttachmentPane::allegatiIncolla()
{
    if (writable())
        addFiles(getClipboardFiles());
}

void AttachmentPane::allegatiInviaFloppy()
{
    allegatiInviaFloppyB(m_list, m_list->pathColumn());
}

void AttachmentPane::allegatiInviaPosta()
{
    QString recipient = m_settings.mailRecipient ? m_settings.mailRecipient() : QString();
    allegatiInviaPostaB(m_list, m_list->pathColumn(), recipient);
}
