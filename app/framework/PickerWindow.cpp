/*
 * Runs a registered window modally and turns the property it leaves behind into a record ID.
 */
#include "PickerWindow.h"

#include <WindowRegistry.h>

#include <QPointer>
#include <QVariant>
#include <QWidget>

qint32 pickInWindow(const QString &type, qint32 current, const char *property)
{
    // Becomes null if the window is deleted before open returns, giving 0.
    QPointer<QWidget> picker;
    OpenRequest request;
    request.rid = current;
    WindowRegistry::instance().open(type, WindowRegistry::Modal, request,
                                    [&picker](QWidget *window) { picker = window; });
    const qint32 chosen = picker ? picker->property(property).toInt() : 0;
    return chosen > 0 ? chosen : 0;
}
