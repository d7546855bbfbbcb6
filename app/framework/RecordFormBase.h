#pragma once
// The shared base of the record windows: rights, the browse/edit/new modes, the
// button-state string and its pushes, the ordered list of the window's record IDs and
// the one row shown, read by its ID, one transaction per save and per delete, remote
// mode, the unload event and the caller labels. A window declares its fields once
// (fields()), names its table and order, and overrides a hook only for what is its
// own; its startMe is one call to start().
//
// Widgets of the base (objectName as the windows name them): picCont (the content,
// scrolled by KtPanelContainer1), FraMain (the frame of the fields), lblRID (hidden:
// shows the shown record's ID, "-1" on a blank record), lblPosition ("n di m") and
// cmdSfoglia_0 (the browse button, also F3; a window may rename it, "cmdSfoglia_13",
// and move it onto a page: it keeps calling chooseRecord()).
//
// Checks on leaving a field (addLeaveCheck) run when the user moves the focus out of
// it while the window edits (Tab, Shift+Tab, a click, a mnemonic), never when the
// window is deactivated, a pop-up or a message box opens, the window moves the focus
// itself or another check runs; a save first runs the before-save check of the field
// that has the focus, as leaving it would.

#include "BrowseDialog.h"
#include "ButtonState.h"
#include "DeleteRefusals.h"
#include "RecordFields.h"
#include "RecordForm.h"

#include <CAdoSqlServer.h>
#include <OpenRequest.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AttachmentPane;
class ChildTable;
class ChildTables;
class JoinedRow;
class NewRecordEditor;
class KtPanelContainer;
class QGroupBox;
class QLabel;
class QPushButton;

class RecordFormBase : public QWidget, public RecordForm, public OpenableWindow {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit, New };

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
    // The attachment operations go to the window's attachment pane (none: nothing).
    void allegatiCopia() override;
    void allegatiRinomina() override;
    void allegatiIncolla() override;
    void allegatiInviaFloppy() override;
    void allegatiInviaPosta() override;
    void formActivated() override;
    void formDeactivated() override;
    QWidget *formWidget() override { return this; }

    // The name under which the window asks for its rights and reports its errors.
    const QString &formName() const { return m_name; }
    Mode mode() const { return m_mode; }
    bool isEditing() const { return m_mode != Mode::Browse; }
    // The record shown (-1: a blank record).
    qint32 shownRID() const { return m_shownRID; }
    // The IDs the window moves over, in order (one in remote mode).
    const std::vector<qint32> &recordKeys() const { return m_keys; }
    bool isRemote() const { return m_remote; }

    // Changes at every row shown, new record, cancel and save: what an awaited editor
    // compares to know that the user is still on the same entry.
    quint64 entryToken() const { return m_entryToken; }
    // True while the base clears the fields, shows a row, saves or cancels, and inside
    // a LoadingGuard: handlers of the fields tell the window's changes from the user's.
    bool loading() const { return m_loading > 0; }
    class LoadingGuard {
    public:
        explicit LoadingGuard(RecordFormBase &form) : m_form(form) { ++m_form.m_loading; }
        ~LoadingGuard() { --m_form.m_loading; }
        LoadingGuard(const LoadingGuard &) = delete;
        LoadingGuard &operator=(const LoadingGuard &) = delete;

    private:
        RecordFormBase &m_form;
    };

    // A check run when the user leaves the field (see above); a before-save check also
    // runs first in saveRecord when the field has the focus, and false stops the save.
    void addLeaveCheck(QWidget *field, std::function<bool()> check, bool beforeSave);
    // Steps of every save: Check before the mandatory-field check, Confirm after it and
    // before the transaction (questions to the user), Write inside the save's
    // transaction before writeRecord; each gets the record's ID (<= 0: new) and false
    // stops the save, in edit with what was typed.
    enum class SaveStage { Check, Confirm, Write };
    void addSaveStep(SaveStage stage, std::function<bool(qint32 rid)> step);
    // Shows that stored record in view, as a choice in the browse dialog does: a record
    // the key list holds is moved to without reading the list again (one deleted since
    // shows the first of the list read anew, as a missing record does); any other is
    // looked for in the list read again, as a refresh does.
    void showRecord(qint32 rid);
    // The lines of the missing mandatory values, as a save shows them.
    QString missingLines() const { return missingFields(); }
    // The focus reasons by which a user leaves a field (Tab, Shift+Tab, mouse, mnemonic).
    static bool leavesByUser(Qt::FocusReason reason);

    // The user changed something while the window edits: typing, ticking, choosing or
    // picking in a declared field (their widgets' user signals), or setModified() for
    // the window's own values. Cleared when a row shows and when the fields clear.
    bool isModified() const { return m_modified; }
    void setModified();
    // Closing while modified asks this question (Yes, No, the question icon); No keeps
    // the window open. Empty: no question.
    void setCloseQuestion(const QString &question) { m_closeQuestion = question; }

    // The window's attachment pane (null: none). It is emptied, back at its root, with
    // the fields, refreshed after a row is shown while it is visible, has its toolbar
    // recomputed at every change of mode, and takes the allegati... operations.
    void setAttachmentPane(AttachmentPane *pane);
    AttachmentPane *attachmentPane() const;

signals:
    // Raised at unload by a window opened to add a record: the opener's key and the
    // ID shown at closing (-1 for a blank record never saved, and always -1 when the
    // new record could not start for want of the write right).
    void evtUnloadWithRecord(const QString &sKey, qint32 lRID);
    // After every switch to edit (true) or to view (false), also a repeated one (an
    // opening straight into a new record tells only the edit).
    void editingChanged(bool editing);
    // After the base has emptied the fields (a row about to show, a new record). Before
    // a row read the declared fields and the child tables' lists keep their values
    // until the row and its lists show.
    void fieldsCleared();
    // After the base has shown a row read (the row, still open).
    void rowShown(const AdoRecordset &row);
    // After enterOnOwner: a new joined row is entered on that owner (-1: none yet).
    void ownerEntered(qint32 owner);

protected:
    explicit RecordFormBase(QWidget *parent = nullptr);

    // --- opening, for the window's startMe ---
    // Rights under the name, beforeOpen, then openForm: the whole body of a startMe.
    bool start(const QString &rightsName, const OpenRequest &request);
    // Takes the name and reads the rights under it; without the view right shows the
    // no-permission message and answers false (the window then shows nothing).
    bool checkRights(const QString &name);
    // The rest of the opening: wrappers, browse mode, the key list (remote mode: the
    // one ID), the row rid (the first when below 0 or absent), the window shown, then a
    // new record when startNew. Called again on an open window it drops an edit and
    // starts over. An opening that holds no list and goes on into a new record (a
    // window that does not navigate, or remote mode) goes straight to it: no switch to
    // view and no blank before the new record's clearing and its switch to edit.
    void openForm(const QString &key, qint32 rid, bool startNew);

    // Grows the design size, once the fields are laid out, to what they need at the
    // font in use: every field its height and a usable width, no scrolling at the
    // opening size.
    void fitDesignToFields();

    // --- the window's declaration ---
    // The caption: on a stored row the prefix and the text of the row's column, cut to
    // `cut` characters with the suffix added when longer ("Lavoro Pubblico: " + 30 +
    // " ..."); on a blank or new record the bare caption ("Pagamenti"), or with
    // blankKeeps the caption shown before. The bare caption shows at every opening.
    struct Caption {
        QString bare{};
        QString prefix{};
        QString column{};
        int cut = 0;
        QString suffix{};
        bool blankKeeps = false;
        // The suffix ends every cut text, also one that is not longer.
        bool suffixAlways = false;
    };
    void setCaption(const Caption &caption) { m_caption = caption; }
    const Caption &declaredCaption() const { return m_caption; }
    // After a delete the key list is read again and its first record shown (a record
    // that stays listed without what was deleted).
    void setDeleteReadsKeys(bool on) { m_deleteReadsKeys = on; }
    // Remote mode: an ID that shows no record (missing, hidden) starts a new one, and
    // leaving never closes the window but falls back to a blank new record.
    void setRemoteStartsNew(bool on) { m_remoteStartsNew = on; }
    RecordFields &fields() { return m_fields; }
    const RecordFields &fields() const { return m_fields; }
    // A plain table name (anything else leaves the window without records).
    void setTable(const QString &table);
    const QString &table() const { return m_table; }
    // The ORDER BY of the key list ("CODICE", "c.Denominazione"; default "RID").
    void setKeyOrder(const QString &orderBy) { m_order = orderBy; }
    const QString &keyOrder() const { return m_order; }
    // The record's source when it is not the whole table: a FROM with an alias
    // ("Contatti c"), the alias prefix of the declared columns ("c.") and a condition
    // every read keeps, its values bound and read at each use (visibleContacts("c")).
    // The key list, the find, the row read by ID and a refresh all use it; the row read
    // adds the joins of the lookups declared with joins(). A kept condition given as
    // text takes its values from keyValues().
    void setKeySource(const QString &from, const QString &where = {}, const QString &prefix = {});
    // A child table of the record (ChildTable.h): loaded with the row, cleared with the
    // fields, written in the save's transaction after the record row and before
    // writeDetails, deleted after deleteDetails and before deleteRow.
    ChildTable &addChild(ChildTable child);
    void setKeySource(const QString &from, const QString &prefix, std::function<BoundSql()> kept);
    // The ORDER BY of the row read, when the source may give more than one row.
    void setRowOrder(const QString &orderBy) { m_rowOrder = orderBy; }
    // The kept condition with its values (empty: none).
    BoundSql keptCondition() const;
    // A delete is refused, with the message (exclamation icon), while the statement
    // built at the delete lists a row (DeleteRefusals.h); before the delete question.
    void refuseDeleteWhile(DeleteRefusals::Rows rows, const QString &message);
    // The browse button and F3 run this registry window as a dialog on the record shown
    // and show the record it holds in the property when it ends (PickerWindow.h); the
    // button works with or without a search dialog.
    void setBrowseWindow(const QString &type, const char *property);
    // The record writes a row of its table joined in the source, which may be missing
    // (JoinedRow.h): its ID read under idName with the row, shown in a hidden label of
    // the objectName labelName (none when empty).
    void setJoinedRow(const QString &idName, const QString &labelName = {});
    // The joined row's ID: 0 without a stored row, -1 while a new one is entered.
    qint32 joinedRID() const;
    // A new joined row entered on that owner (-1: none chosen yet): the fields emptied,
    // the owner's ID shown, then ownerEntered told.
    void enterOnOwner(qint32 owner);
    // The window's own browse button that picks the owner of a new joined row: enabled
    // while editing, it runs the search; a pick enters on that owner, "Nuovo" runs
    // chooseNew(). With newOwner's type, chooseNew (this "Nuovo" and the browse
    // dialog's) opens that window on a new owner (the key handed over); when it closes,
    // with the write right, a new joined row is edited on the owner it saved (none: a
    // new row without an owner).
    struct NewOwner {
        QString type;
        QString key;
    };
    void setOwnerPicker(QPushButton *button, std::function<BrowseRequest()> search, NewOwner newOwner = {});
    // Told once at unload, after evtUnloadWithRecord, with the opener's key and the
    // record shown: a further unload event of the window's own.
    void setUnloadReport(std::function<void(const QString &key, qint32 rid)> report);

    // --- hooks, each with a default from the declaration ---
    // Told by start() once the rights allow the opening, before the window opens on
    // the request (fill the window's own lists, take the request's options).
    virtual void beforeOpen(const OpenRequest &request) { Q_UNUSED(request) }
    // The ordered IDs: "SELECT RID FROM <table> ORDER BY <order>", or from the key
    // source with its kept condition (an order without an alias takes the prefix).
    virtual BoundSql keyStatement() const;
    // The values of the key source's condition, read at each list (the user's ID).
    virtual SqlValues keyValues() const { return {}; }
    // The IDs of a query by example: the key list with findCriteria() added.
    virtual BoundSql findStatement() const;
    // The conditions a query by example adds: fields().criteria() with the prefix.
    virtual BoundSql findCriteria() const;
    // One row by ID: "SELECT <fields> FROM <source><joins> WHERE <prefix>RID = ? AND
    // <kept>", its values those of the joins, the ID, then the kept values.
    virtual BoundSql rowStatement(qint32 rid) const;
    // Empties the fields and shows the bare caption (the base has set lblRID and
    // lblPosition).
    virtual void clearFields();
    // Shows the row read by rowStatement.
    virtual void showRow(const AdoRecordset &row);
    // The lines " - Campo [...] Obbligatorio.\n" of the missing mandatory values.
    virtual QString missingFields() const;
    // Writes the record shown (rid <= 0: a new one) inside the save's transaction;
    // answers the ID written, 0 or less when the write failed (reported).
    virtual qint32 writeRecord(qint32 rid);
    // The rows that belong to the record (delete then insert), in the same transaction.
    virtual bool writeDetails(qint32 rid);
    // The rows that go with the record (attachments, child rows), before deleteRow.
    virtual bool deleteDetails(qint32 rid);
    virtual bool deleteRow(qint32 rid);
    virtual QString deleteQuestion() const;
    // A second question asked (exclamation icon) after a Yes to the first; none when empty.
    virtual QString deleteConfirmation() const { return {}; }
    // The icon of the delete question (vbInformation unless the window asks another).
    virtual int deleteQuestionIcon() const;
    // Where the focus goes in edit mode.
    virtual QWidget *firstEditField() const;
    // Locks or frees the fields that identify a stored record (the key fields): at
    // every switch to edit, locked on a stored record.
    virtual void lockKeyFields(bool locked);
    // Told after every change of mode (windows enable their own buttons and grids).
    virtual void modeChanged(Mode mode) { Q_UNUSED(mode) }
    // The wrappers of the window's own widgets beyond the declared fields.
    virtual void initControlWrappers() {}
    virtual void releaseControlWrappers() {}
    // The browse dialog's request (empty sql: the window has no browse dialog).
    virtual BrowseRequest browseRequest() const;
    // The field from which F3 opens the browse dialog in edit mode.
    virtual QWidget *browseKeyField() const { return nullptr; }
    // Extra steps of the window at unload, before the event.
    virtual void unloadForm() {}

    // --- what the window offers ---
    // Opening on an ID: false (default) shows it in view; true opens a found ID in edit
    // with the write right (view without), an ID not found (0 too) shows the first
    // record in view, and -1 starts a new record (the first record without the right).
    virtual bool editsOnOpen() const { return false; }
    // False: position 1 is never set and newRecord answers false.
    virtual bool offersNew() const { return true; }
    // False: the key list holds the shown ID only; no position text, no positions 6-9.
    virtual bool navigates() const { return true; }
    // False: position 12 is never set.
    virtual bool offersFind() const { return true; }
    // True: position 11 follows the print right.
    virtual bool printsRecord() const { return false; }
    // False: a window that prints its record does so in view only (not while editing).
    virtual bool printsWhileEditing() const { return true; }
    // False: the window reads its whole list and moves over it in remote mode too.
    virtual bool followsRemoteMode() const { return true; }
    // The browse button and F3: the ID chosen (shown), -1 for "Nuovo" (chooseNew), 0
    // for nothing. Default: the browse dialog on browseRequest().
    virtual qint32 chooseRecord();
    virtual void chooseNew();

    // --- the protocol's steps, for the windows' own handlers ---
    void cmdSfoglia_Click(int index);
    // Sets the record to show next (refreshRecord reads it).
    void setShownRID(qint32 rid);
    // The row shown (null on a blank record).
    const AdoRecordset &currentRow() const { return m_row; }
    // name.procedure, the caller label of the window's statements.
    QString label(const char *procedure) const;
    // Runs one step with its error trap: a failure is reported under the window's
    // name and the procedure, and the neutral result comes back.
    bool guarded(const char *procedure, const std::function<bool()> &step);

    bool canWrite() const;
    bool canDelete() const;
    // A window that cannot store anything yet (a setting missing) opens read-only,
    // whatever the user's rights.
    void setWritingLocked(bool locked) { m_writingLocked = locked; }
    bool canPrint() const;

    QWidget *picCont() const { return m_picCont; }
    // The content's design size: the window scrolls the content while it is smaller and
    // stretches it when larger.
    void setContentSize(const QSize &size);
    QGroupBox *fraMain() const { return m_fraMain; }
    QLabel *lblRID() const { return m_lblRID; }
    QLabel *lblPosition() const { return m_lblPosition; }
    QPushButton *cmdSfoglia() const { return m_cmdSfoglia; }
    // The record ID to go back to on cancel.
    qint32 currentRID() const { return m_returnRID; }
    // True once the window has started to unload.
    bool unloaded() const { return m_unloaded; }

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The protocol's steps: the key list read anew (all records, or the statement
    // given), the position on a record (the first when absent; true when the list
    // exists), the row shown, the modes and the toolbar.
    bool readKeys(const BoundSql &statement);
    bool readKeys() { return readKeys(keyStatement()); }
    bool gotoSpecID(qint32 rid);
    // The row at the position shown (none: the blank). modeFollows: a switch of mode
    // comes next, which sets the fields' state.
    void showData(bool modeFollows = false);
    void setPositionInfo();
    void switchEdit(bool findAllowed);
    void switchNormal();
    void pushToolBarState();
    void clearToolBarState();
    void showCaption();

    struct LeaveCheck {
        QPointer<QWidget> field;
        std::function<bool()> check;
        bool beforeSave = false;
    };
    bool singleKey() const { return m_remote || !navigates(); }
    bool runLeaveCheck(QWidget *focused, bool saving);
    bool runSaveSteps(SaveStage stage, qint32 rid);
    void clearAll();
    void openOnRecord(qint32 rid, bool startNew);
    void unload();
    bool move(int direction);
    void watchChanges();
    void setMode(Mode mode);
    int indexOf(qint32 rid) const;
    // The position of a record chosen by ID in the list held, read by the statement
    // given (none: any list held by a navigating window); -1 when the list does not hold it.
    int heldIndex(qint32 rid, const BoundSql *statement = nullptr) const;
    void showChosen(int index);
    AdoRecordset readRow();
    bool opensOnNew(qint32 rid, bool startNew) const;
    void keepOnlyFirstKey();
    bool afterSave(qint32 written, bool inserted);
    BoundSql keysWhere(const BoundSql &criteria) const;
    void forwardToAttachments(const char *procedure, void (AttachmentPane::*operation)());

    QString m_name;
    QString m_rights;
    bool m_writingLocked = false;
    QString m_key;
    QString m_table;
    QString m_order = QStringLiteral("RID");
    QString m_keyFrom;
    QString m_keyWhere;
    QString m_keyPrefix;
    std::function<BoundSql()> m_kept;
    QString m_rowOrder;
    Caption m_caption;
    bool m_deleteReadsKeys = false;
    bool m_remoteStartsNew = false;
    bool m_startNew = false;
    bool m_newRefused = false;
    bool m_remote = false;
    Mode m_mode = Mode::Browse;
    qint32 m_shownRID = -1;
    qint32 m_returnRID = -1;
    std::vector<qint32> m_keys;
    bool m_keysRead = false;
    // What the list was read by (empty when set otherwise).
    BoundSql m_keysStatement;
    // The row about to show was chosen by ID: missing, the first of the list read again shows.
    bool m_chosenShowing = false;
    int m_index = -1;
    AdoRecordset m_row;
    ButtonState m_state;
    RecordFields m_fields;
    bool m_keyboardReady = false;
    bool m_unloaded = false;
    std::unique_ptr<QObject> m_keyboard;
    std::vector<LeaveCheck> m_leaveChecks;
    std::vector<std::pair<SaveStage, std::function<bool(qint32)>>> m_saveSteps;
    bool m_inCheck = false;
    int m_loading = 0;
    // The fields are cleared for a row read, which shows them all next.
    bool m_rowFollows = false;
    // The fields are cleared for a new record (RecordField::newRecordText).
    bool m_newFollows = false;
    bool m_modified = false;
    bool m_changesWatched = false;
    QString m_closeQuestion;
    quint64 m_entryToken = 0;

    QWidget *m_picCont = nullptr;
    KtPanelContainer *m_container = nullptr;
    QGroupBox *m_fraMain = nullptr;
    QLabel *m_lblRID = nullptr;
    QLabel *m_lblPosition = nullptr;
    QPushButton *m_cmdSfoglia = nullptr;
    QPointer<AttachmentPane> m_attachments;
    std::unique_ptr<ChildTables> m_children;
    DeleteRefusals m_deleteRefusals;
    QString m_browseWindow;
    QByteArray m_browseProperty;
    std::unique_ptr<JoinedRow> m_joined;
    NewOwner m_newOwner;
    NewRecordEditor *m_newOwnerEditor = nullptr;
    std::function<void(const QString &, qint32)> m_unloadReport;
};
