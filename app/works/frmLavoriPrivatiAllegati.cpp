// The attachments page of the private-work window ("Allegati"): the work's files and
// folders under PathLavori, read again at every visit of the page; and the pages of
// the protocol entries ("protocollo") and documents ("documenti") linked to the work.

#include "frmLavoriPrivati.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <LinkedRecordLists.h>

#include <QTreeWidget>

namespace {

// The frames of the "Allegati", "Documenti" and "Protocollo" pages.
constexpr int kAllegatiFrame = 3;
constexpr int kDocumentiFrame = 10;
constexpr int kProtocolloFrame = 12;

} // namespace

void frmLavoriPrivati::buildAttachments()
{
    AttachmentSettings settings = AttachmentSettings::works();
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    m_allegati = new AttachmentPane(std::move(settings), this);
    addOverlay(kAllegatiFrame, m_allegati);
    setAttachmentPane(m_allegati);

    auto *protocols = new QTreeWidget(this);
    protocols->setObjectName(QStringLiteral("lswProtocollo"));
    auto *documents = new QTreeWidget(this);
    documents->setObjectName(QStringLiteral("lswDocumenti"));
    for (QTreeWidget *list : {protocols, documents})
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_linked = new LinkedRecordLists(protocols, documents,
                                     {objectName(),
                                      QStringLiteral("FK_LavoroPrivato"),
                                      QStringLiteral("FK_RifLavoriPrivati"),
                                      {2700, 900, 1100, 4350},
                                      Qt::AlignRight},
                                     this);
    addOverlay(kProtocolloFrame, protocols);
    addOverlay(kDocumentiFrame, documents);
}

void frmLavoriPrivati::showLinked(int frame)
{
    if (frame == kProtocolloFrame)
        m_linked->refreshProtocols(shownRID());
    else if (frame == kDocumentiFrame)
        m_linked->refreshDocuments(shownRID());
}

void frmLavoriPrivati::showAttachments()
{
    if (!m_allegati)
        return;
    m_allegati->refresh();
    m_allegati->list()->setFocus();
}
