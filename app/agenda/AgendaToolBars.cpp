/*
 * Builds the common frame of the agenda's editors inside a given window and returns pointers to
 * its parts. The window's vertical layout takes the row of bars on top and the content area below
 * it, and the panel container is told which widget holds the content. Buttons are made by
 * addAgendaButton, which sets the object name that tells one action from another.
 */
#include "AgendaToolBars.h"

#include <KtPanelContainer.h>
#include <ShellIcons.h>

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

QAction *addAgendaButton(QToolBar *bar, const QString &key, const QString &picture, const QString &caption,
                         const QString &tip)
{
    QAction *action = bar->addAction(shellIcon(picture), caption);
    action->setObjectName(key);
    action->setToolTip(tip.isEmpty() ? caption : tip);
    return action;
}

EditorFrame buildEditorFrame(QWidget *window, const QString &newTip, const QString &saveTip, const QString &deleteTip)
{
    EditorFrame frame;
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *clbApp = new QWidget(window);
    clbApp->setObjectName(QStringLiteral("clbApp"));
    auto *bars = new QHBoxLayout(clbApp);
    bars->setContentsMargins(0, 0, 0, 0);
    frame.tlbSave = new QToolBar(clbApp);
    frame.tlbSave->setObjectName(QStringLiteral("tlbSave"));
    frame.tlbSave->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    frame.tlbApp = new QToolBar(clbApp);
    frame.tlbApp->setObjectName(QStringLiteral("tlbApp"));
    bars->addWidget(frame.tlbSave);
    bars->addWidget(frame.tlbApp);
    bars->addStretch();
    outer->addWidget(clbApp);

    // Both bars get an action named salva, so a handler must also know the bar or compare with the
    // pointers in the frame.
    const QString salva = QStringLiteral("salva");
    frame.saveClose = addAgendaButton(frame.tlbSave, salva, salva, QStringLiteral("Salva e chiudi"));
    frame.tlbSave->addSeparator();
    // This action is not kept in the frame; it is found through tlbApp by its name.
    addAgendaButton(frame.tlbApp, QStringLiteral("nuovo"), QStringLiteral("nuovo"), {}, newTip);
    frame.save = addAgendaButton(frame.tlbApp, salva, salva, {}, saveTip);
    frame.remove = addAgendaButton(frame.tlbApp, QStringLiteral("elimina"), QStringLiteral("elimina"), {}, deleteTip);

    frame.picCont = new QWidget(window);
    frame.picCont->setObjectName(QStringLiteral("picCont"));
    // The stretch of 1 gives the content all the height the bars leave.
    outer->addWidget(frame.picCont, 1);
    frame.container = new KtPanelContainer(window);
    frame.container->setObjectName(QStringLiteral("KtPanelContainer1"));
    frame.container->setContainerPanel(frame.picCont);
    return frame;
}
