#pragma once
// What the registered windows that show something given need to open: a list for the
// element list's print preview, a code table for the simple editor.

#include <OpenRequest.h>

#include <QTreeWidget>

namespace shelltest {

// A one-row list as the element list hands it to its preview.
inline void fillSampleList(QTreeWidget &list)
{
    list.setHeaderLabels({QStringLiteral("Denominazione")});
    new QTreeWidgetItem(&list, {QStringLiteral("Rossi Srl")});
}

// The request a window of the type opens on: the list for the list preview, the
// Regioni table for the simple editor, the own agenda, nothing for the others.
inline OpenRequest sampleRequest(const QString &type, QTreeWidget *list)
{
    OpenRequest request;
    if (type == u"frmActivePreview") {
        request.list = list;
        request.caption = QStringLiteral("Elenco");
        request.kind = 1;
    } else if (type == u"frmSimpleForm") {
        request.key = QStringLiteral("Regioni");
        request.caption = QStringLiteral("Regioni");
        request.table = QStringLiteral("Regioni");
    } else if (type == u"frmAgenda") {
        request.rid = 0; // the user's own agenda (-1 asks for a user in the picker)
    }
    return request;
}

} // namespace shelltest
