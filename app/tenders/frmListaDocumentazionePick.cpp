/*
 * Lets a form fill one of its line edits from a document list: it opens the list dialog modally
 * through the window registry and connects the dialog's double-click signal to the field in the
 * callback that receives the window.
 */
#include "frmListaDocumentazione.h"

#include <WindowRegistry.h>

#include <QLineEdit>
#include <QPointer>

void frmListaDocumentazione::pickInto(int kind, QLineEdit *field)
{
    OpenRequest request;
    request.kind = kind;
    request.pickCode = true;
    request.pickCodeValue = kind;
    // A weak pointer, since the field may be destroyed while the dialog is open; both later uses
    // test it first.
    const QPointer<QLineEdit> target(field);
    WindowRegistry::instance().open(QStringLiteral("frmListaDocumentazione"), WindowRegistry::Modal, request,
                                    [target](QWidget *window) {
                                        auto *list = qobject_cast<frmListaDocumentazione *>(window);
                                        if (!list)
                                            return;
                                        connect(list, &frmListaDocumentazione::evtDblClick, list,
                                                [list, target](const QString &descrizione, int pickCode) {
                                                    if ((pickCode == 3 || pickCode == 4) && target)
                                                        target->setText(descrizione);
                                                    list->close();
                                                });
                                    });
    if (target)
        target->setFocus();
}
