#pragma once
// What the main window offers a record window: the record toolbar's state, the
// answers the keyboard wrapper asks for, a place among its child windows and the
// keyboard wrapper itself. The main window implements it and installs itself with
// setCurrent; tests install a recording stand-in.

#include <QString>

#include <memory>

class QMenu;
class QObject;
class QWidget;
class RecordForm;

class RecordFormHost {
public:
    virtual ~RecordFormHost() = default;

    // Enables the record toolbar's buttons from the window's button-state string.
    virtual void setToolBarState(const QString &sState) = 0;
    // The enabled states of "nuovo", "salva", "annulla", "cancella" and "modifica".
    virtual bool canNew() const = 0;
    virtual bool canSave() const = 0;
    virtual bool canCancel() const = 0;
    virtual bool canDelete() const = 0;
    virtual bool canEdit() const = 0;
    // Shows the window as a child of the main window and brings it to the front.
    virtual void showRecordWindow(RecordForm &form) = 0;
    // The keyboard wrapper that serves the window (F4-F8, Escape, Ctrl+1..4); the
    // window owns it and releases it at unload. Null: no keyboard commands.
    virtual std::unique_ptr<QObject> createKeyboardWrapper(RecordForm &form) = 0;
    // The attachment lists' pop-up menu (mnuAllegati), prepared by setPopAllegati;
    // null: the lists show none.
    virtual QMenu *attachmentMenu() const { return nullptr; }
    // The scanner pop-up menu (mnuScan) that the scanner window's button shows; null: none.
    virtual QMenu *scanMenu() const { return nullptr; }

    static RecordFormHost *current();
    // The host the record windows created from now on talk to (null: none).
    static void setCurrent(RecordFormHost *host);
};
