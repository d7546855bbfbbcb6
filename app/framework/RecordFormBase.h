#pragma once
// The shared base of the record windows: rights, the browse/edit/new modes, the
// button-state string and its pushes, navigation over the window's record set, the
// unload event and the caller labels. A window derives from it and writes only what
// is its own: its fields, its statements and its start operation (startMe).
//
// Widgets of the base (objectName as the windows name them): picCont (the content,
// scrolled by KtPanelContainer1), FraMain (the frame of the editable fields: enabled
// = edit mode), lblRID (hidden: the shown row's RID, "-1" on a blank record),
// lblPosition ("n di m") and cmdSfoglia_0 (the browse button, also F3).

#include "BrowseDialog.h"
#include "ButtonState.h"
#include "RecordForm.h"

#include <CAdoSqlServer.h>

#include <QWidget>

#include <functional>
#include <memory>

class KtPanelContainer;
class QGroupBox;
class QLabel;
class QPushButton;

class RecordFormBase : public QWidget, public RecordForm {
    Q_OBJECT
public:
    ~RecordFormBase() override;

    bool saveRecord() override;
    bool annullaRecord() override;
    bool newRecord() override;
    bool editRecord() override;
    bool deleteRecord() override;
    bool setFirstRecord() override;
    bool setPrevRecord() override;
    bool setNextRecord() override;
    bool setLastRecord() override;
    void printRecord() override;
    void refreshRecord() override;
    bool findRecord(bool bFilterMode) override;
    QString getFormInfoState() override;
    void setButtonState(qint32 lIndex, qint32 lValue) override;
    void esci() override;
    void formActivated() override;
    void formDeactivated() override;
    QWidget *formWidget() override { return this; }

    // The name under which the window asks for its rights and reports its errors.
    const QString &formName() const { return m_name; }
    bool isEditing() const;

signals:
    // Raised at unload by a window opened to add a record: the opener's key and the
    // ID shown at closing (-1 for a blank record never saved).
    void evtUnloadWithRecord(const QString &sKey, qint32 lRID);

protected:
    explicit RecordFormBase(QWidget *parent = nullptr);

    // --- opening, for the window's startMe ---
    // Takes the name and reads the rights under it; without the view right shows the
    // no-permission message and answers false (the window then shows nothing).
    bool checkRights(const QString &name);
    // The rest of the opening: wrappers (once), normal mode, the record set, the row
    // rid (the first when below 0 or absent), the window shown, then a new record
    // when startNew. Called again on an open window it drops an edit and starts over.
    void openForm(const QString &key, qint32 rid, bool startNew);

    // --- what each window writes ---
    // The statement of the whole record set.
    virtual QString defaultStatement() const = 0;
    // Empties the window's own fields (the base has set lblRID and lblPosition).
    virtual void clearFields() = 0;
    // Shows the current row in the window's own fields.
    virtual void showRow(const AdoRecordset &rs) = 0;
    // The lines " - Campo [...] Obbligatorio.\n" of the missing mandatory values.
    virtual QString missingFields() const = 0;
    // Writes the record shown (rid <= 0: a new one); answers the RID written, or 0 or
    // less when the write failed (the database object has reported it).
    virtual qint32 writeRecord(qint32 rid) = 0;
    // The statement that deletes the record and the question asked before.
    virtual QString deleteStatement(qint32 rid) const = 0;
    virtual QString deleteQuestion() const = 0;
    // The statement of a query by example over the values typed in the fields.
    virtual QString findStatement() const = 0;
    // Where the focus goes in edit mode.
    virtual QWidget *firstEditField() const = 0;
    // Locks or frees the fields that identify a stored record (its code).
    virtual void lockKeyFields(bool locked) { Q_UNUSED(locked) }
    // The wrappers of the window's fields, created once by openForm.
    virtual void initControlWrappers() {}
    virtual void releaseControlWrappers() {}
    // The browse dialog's request (empty sql: the window has no browse dialog).
    virtual BrowseRequest browseRequest() const;
    // The field from which F3 opens the browse dialog in edit mode.
    virtual QWidget *browseKeyField() const { return nullptr; }
    // Extra steps of the window at unload, before the event.
    virtual void unloadForm() {}

    // --- the protocol's steps, for the windows' own handlers ---
    bool openRcs(const QString &sql = QString());
    bool gotoSpecID(qint32 rid);
    void showData();
    void setPositionInfo();
    void switchEdit(bool findAllowed);
    void switchNormal();
    void pushToolBarState();
    void clearToolBarState();
    void cmdSfoglia_Click(int index);
    // The number at the start of lblRID's text (0 when none).
    qint32 shownRID() const;
    void setShownRID(qint32 rid);
    const AdoRecordset &recordset() const { return m_rs; }
    // name.procedure, the caller label of the window's statements.
    QString label(const char *procedure) const;
    // Runs one step with its error trap: a failure is reported under the window's
    // name and the procedure, and the neutral result comes back.
    bool guarded(const char *procedure, const std::function<bool()> &step);

    bool canWrite() const;
    bool canDelete() const;
    bool canPrint() const;

    QWidget *picCont() const { return m_picCont; }
    QGroupBox *fraMain() const { return m_fraMain; }
    QLabel *lblRID() const { return m_lblRID; }
    QLabel *lblPosition() const { return m_lblPosition; }
    QPushButton *cmdSfoglia() const { return m_cmdSfoglia; }
    // The record ID to go back to on cancel.
    qint32 currentRID() const { return m_currentRID; }
    // True once the window has started to unload.
    bool unloaded() const { return m_unloaded; }

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void unload();
    bool move(int direction);

    QString m_name;
    QString m_rights;
    QString m_key;
    bool m_startNew = false;
    qint32 m_currentRID = -1;
    ButtonState m_state;
    AdoRecordset m_rs;
    bool m_controlsReady = false;
    bool m_unloaded = false;
    std::unique_ptr<QObject> m_keyboard;

    QWidget *m_picCont = nullptr;
    KtPanelContainer *m_container = nullptr;
    QGroupBox *m_fraMain = nullptr;
    QLabel *m_lblRID = nullptr;
    QLabel *m_lblPosition = nullptr;
    QPushButton *m_cmdSfoglia = nullptr;
};
