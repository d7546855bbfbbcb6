// The declared parts of a record window beyond its fields: the refusals of a delete,
// a picking window as the browse button, and the joined row of records over owners with
// its owner picker and the owner's window for a new owner.

#include "RecordFormBase.h"

#include "JoinedRow.h"
#include "NewRecordEditor.h"
#include "PickerWindow.h"

#include <QLabel>
#include <QPushButton>

void RecordFormBase::refuseDeleteWhile(DeleteRefusals::Rows rows, const QString &message)
{
    // The rows function is moved into the refusals, so it is kept and must stay callable after
    // this call returns; what it captures has to live as long.
    m_deleteRefusals.add(std::move(rows), message);
}

void RecordFormBase::setBrowseWindow(const QString &type, const char *property)
{
    m_browseWindow = type;
    m_browseProperty = property;
    m_cmdSfoglia->setEnabled(true);
}

void RecordFormBase::setJoinedRow(const QString &idName, const QString &labelName)
{
    // With an empty label name the joined row gets a null label and tracks the ID alone; otherwise
    // the label starts hidden inside m_picCont.
    QLabel *shown = nullptr;
    if (!labelName.isEmpty()) {
        shown = new QLabel(m_picCont);
        shown->setObjectName(labelName);
        shown->hide();
    }
    m_joined = std::make_unique<JoinedRow>(idName, shown);
}

qint32 RecordFormBase::joinedRID() const
{
    // Gives 0 when no joined row was declared, so callers need no check of their own.
    return m_joined ? m_joined->id() : 0;
}

// Clears the window and sets the owner as its shown ID, turning 0 or a negative owner into -1. The
// inner block ends the loading guard before ownerEntered is emitted, so listeners run outside it
// and find the fields already cleared.
void RecordFormBase::enterOnOwner(qint32 owner)
{
    {
        const LoadingGuard entering(*this);
        clearFields();
        m_lblPosition->clear();
        setShownRID(owner > 0 ? owner : -1);
    }
    emit ownerEntered(owner > 0 ? owner : -1);
}

void RecordFormBase::setOwnerPicker(QPushButton *button, std::function<BrowseRequest()> search, NewOwner newOwner)
{
    connect(this, &RecordFormBase::editingChanged, button, &QWidget::setEnabled);
    if (!newOwner.type.isEmpty()) {
        m_newOwner = std::move(newOwner);
        m_newOwnerEditor = new NewRecordEditor(this);
        // A closed editor that reports another key, or no ID above 0, still enters the window, but
        // with owner -1. Write permission is tested first, so a refusal leaves the fields as they
        // were.
        connect(m_newOwnerEditor, &NewRecordEditor::editorClosed, this, [this](const QString &key, qint32 id) {
            guarded("mFrmContatto_evtUnloadWithRecord", [&] {
                if (!canWrite())
                    return false;
                enterOnOwner(key == m_newOwner.key && id > 0 ? id : -1);
                return editRecord();
            });
        });
    }
    connect(button, &QPushButton::clicked, this, [this, search = std::move(search)] {
        guarded("cmdSfoglia_Click", [&] {
            if (!isEditing())
                return false;
            const qint32 chosen = runBrowseDialog(search());
            // An ID above 0 enters on that owner and -1 asks for a new one; other results, such as
            // 0, change nothing.
            if (chosen > 0)
                enterOnOwner(chosen);
            else if (chosen == -1)
                chooseNew();
            return true;
        });
    });
}

void RecordFormBase::chooseNew()
{
    // Without a new-owner type no editor was created, so a -1 from the dialog has no effect.
    if (!m_newOwnerEditor)
        return;
    OpenRequest request;
    request.key = m_newOwner.key;
    m_newOwnerEditor->open(m_newOwner.type, request);
}

void RecordFormBase::setUnloadReport(std::function<void(const QString &, qint32)> report)
{
    m_unloadReport = std::move(report);
}
