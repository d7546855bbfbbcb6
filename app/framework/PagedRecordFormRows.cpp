// What a paged record window lays over its pages besides lists and grids: a row of
// buttons that works in view, and the attachments page.

#include "PagedRecordForm.h"

#include "AttachmentList.h"
#include "AttachmentPane.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

QWidget *PagedRecordForm::addButtonRow(int n, const QString &name, const QList<QPushButton *> &buttons)
{
    auto *row = new QWidget(this);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *button : buttons) {
        if (QLayout *old = button->parentWidget() ? button->parentWidget()->layout() : nullptr)
            old->removeWidget(button);
        button->setParent(row);
        layout->addWidget(button);
    }
    layout->addStretch();
    // Laid over the frame, so the frame's disabling in view leaves the buttons working.
    addOverlay(n, row, OverlaySize::Fixed);
    return row;
}

AttachmentPane *PagedRecordForm::addAttachmentPage(int n, AttachmentSettings settings)
{
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    auto *pane = new AttachmentPane(std::move(settings), this);
    addOverlay(n, pane);
    setAttachmentPane(pane);
    connect(this, &PagedRecordForm::pageRaised, pane, [pane, n](int raised) {
        if (raised != n)
            return;
        pane->refresh();
        pane->list()->setFocus();
    });
    return pane;
}
