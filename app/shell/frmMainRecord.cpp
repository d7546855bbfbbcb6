// The main window as the record windows' host: the record toolbar's state, the
// questions of the keyboard wrapper, and which child window the commands go to.

#include "frmMain.h"

#include "CForm.h"
#include "RecordToolBar.h"

#include <DesignSize.h>
#include <RecordForm.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAction>
#include <QMenu>
#include <QShortcut>

namespace {

RecordForm *recordFormOf(QMdiSubWindow *window)
{
    return window ? dynamic_cast<RecordForm *>(window->widget()) : nullptr;
}

} // namespace

void frmMain::setToolBarState(const QString &sState)
{
    if (m_tlbForm)
        m_tlbForm->setToolBarState(sState);
}

bool frmMain::canNew() const { return m_tlbForm && m_tlbForm->isCommandEnabled(QStringLiteral("nuovo")); }
bool frmMain::canSave() const { return m_tlbForm && m_tlbForm->isCommandEnabled(QStringLiteral("salva")); }
bool frmMain::canCancel() const { return m_tlbForm && m_tlbForm->isCommandEnabled(QStringLiteral("annulla")); }
bool frmMain::canDelete() const { return m_tlbForm && m_tlbForm->isCommandEnabled(QStringLiteral("cancella")); }
bool frmMain::canEdit() const { return m_tlbForm && m_tlbForm->isCommandEnabled(QStringLiteral("modifica")); }

void frmMain::showRecordWindow(RecordForm &form)
{
    QWidget *window = form.formWidget();
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (!frame)
        frame = addAtDesignSize(m_mdi, window);
    frame->show();
    window->show();
    frame->raise();
    if (m_mdi->currentSubWindow() == frame)
        form.formActivated();
    else
        m_mdi->setActiveSubWindow(frame);
}

std::unique_ptr<QObject> frmMain::createKeyboardWrapper(RecordForm &form)
{
    auto wrapper = std::make_unique<CForm>(*this);
    wrapper->setFormRef(&form);
    return wrapper;
}

RecordForm *frmMain::activeRecordForm() const
{
    return recordFormOf(m_mdi->currentSubWindow());
}

// The window that stops being the active child clears the toolbar, the new one sends
// its own state.
void frmMain::subWindowActivated(QMdiSubWindow *window)
{
    for (QMdiSubWindow *frame : m_mdi->subWindowList())
        releaseFrameKeys(frame);
    if (window == m_activeChild)
        return;
    if (RecordForm *previous = recordFormOf(m_activeChild))
        previous->formDeactivated();
    m_activeChild = window;
    if (RecordForm *current = recordFormOf(window))
        current->formActivated();
    else // no record window: a closed one can no longer clear its commands
        setToolBarState(QStringLiteral("0"));
}

// The desktop's keys for document windows: Ctrl+F4 closes the active child window,
// Ctrl+F6 and Ctrl+Tab go to the next one, with Shift to the one before.
void frmMain::createWindowKeys()
{
    const auto add = [this](const QKeySequence &keys, void (QMdiArea::*command)()) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, m_mdi, command);
    };
    // The current child, which is the active one also while the main window itself
    // is not the desktop's active window.
    auto *close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    connect(close, &QShortcut::activated, this, [this] {
        if (QMdiSubWindow *current = m_mdi->currentSubWindow())
            current->close();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow);
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), &QMdiArea::activateNextSubWindow);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &QMdiArea::activatePreviousSubWindow);
}

// A child window's own menu gives its entries keys of their own (Ctrl+F4 among them);
// with several child windows open those would make the main window's keys ambiguous,
// so the main window's keys alone stand.
void frmMain::releaseFrameKeys(QMdiSubWindow *frame)
{
    if (!frame->systemMenu())
        return;
    for (QAction *entry : frame->systemMenu()->actions())
        entry->setShortcuts({});
}
