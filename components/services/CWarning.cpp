#include "CWarning.h"

#include "CLog.h"
#include "frmWarning.h"

#include <QPointer>

namespace {

// The library's one error window, while it is open.
QPointer<frmWarning> s_window;

} // namespace

CWarning::CWarning(QObject *parent) : QObject(parent) {}

CWarning::~CWarning() = default;

// A block that arrives while the window is open (from a timer or a socket, nested in
// the modal loop) is not shown: the open window keeps its own block.
void CWarning::showWarning(const QString &sErrBlock)
{
    if (s_window)
        return;
    bool quit = false;
    {
        frmWarning window;
        s_window = &window;
        window.setSeparator(CLog().getErrSeparator());
        connect(&window, &frmWarning::closeRequest, this, [&quit] { quit = true; });
        window.showWarning(sErrBlock);
    }
    // The window is gone before the owner hears of the quit request.
    if (quit)
        emit evtUserCloseApplication();
}
