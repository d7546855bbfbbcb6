// The main window as the record windows' host: the record toolbar's state, the
// questions of the keyboard wrapper, and which child window the commands go to.

#include "frmMain.h"

#include "CForm.h"
#include "RecordToolBar.h"

#include <DesignSize.h>
#include <RecordForm.h>

#include <QMdiArea>
#include <QMdiSubWindow>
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
    if (window == m_activeChild)
        return;
    if (RecordForm *previous = recordFormOf(m_activeChild))
        previous->formDeactivated();
    m_activeChild = window;
    if (RecordForm *current = recordFormOf(window))
        current->formActivated();
}

// The desktop's keys for document windows: Ctrl+F4 closes the active child window,
// Ctrl+F6 and Ctrl+Tab go to the next one, with Shift to the one before.
void frmMain::createWindowKeys()
{
    const auto add = [this](const QKeySequence &keys, void (QMdiArea::*command)()) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, m_mdi, command);
        // The child window's own menu lists the same key for its close entry.
        connect(shortcut, &QShortcut::activatedAmbiguously, m_mdi, command);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_F4), &QMdiArea::closeActiveSubWindow);
    add(QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow);
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), &QMdiArea::activateNextSubWindow);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &QMdiArea::activatePreviousSubWindow);
}
