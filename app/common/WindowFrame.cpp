/*
 * Decides by the direct parent alone whether a frame closes too.
 */
#include "WindowFrame.h"

#include <QMdiSubWindow>

void closeWithFrame(QWidget *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}
