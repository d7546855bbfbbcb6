#pragma once
// The frame of the agenda's editors: the cool bar clbApp with tlbSave ("salva", "Salva
// e chiudi") and tlbApp ("nuovo", "salva", "elimina" with the editor's tool tips), and
// the content picture box picCont held by the panel container KtPanelContainer1.
// Each action is keyed by its objectName.

#include <QString>

class KtPanelContainer;
class QAction;
class QToolBar;
class QWidget;

QAction *addAgendaButton(QToolBar *bar, const QString &key, const QString &picture, const QString &caption,
                         const QString &tip = {});

struct EditorFrame {
    QToolBar *tlbSave = nullptr;
    QToolBar *tlbApp = nullptr;
    QAction *saveClose = nullptr;
    QAction *save = nullptr;
    QAction *remove = nullptr;
    QWidget *picCont = nullptr;
    KtPanelContainer *container = nullptr;
};

// Lays the frame into the window (a vertical layout of its own); the tool tips of
// tlbApp's "nuovo", "salva" and "elimina".
EditorFrame buildEditorFrame(QWidget *window, const QString &newTip, const QString &saveTip, const QString &deleteTip);
