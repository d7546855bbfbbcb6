/*
 * Waits for one editor window at a time and passes on what it saved. open() notes the opener's
 * entry token and shown ID; editorUnloaded() compares the token before filling the field, so a
 * record saved late does not land in another entry.
 */
#include "NewRecordEditor.h"

#include "LookupField.h"
#include "RecordFormBase.h"

#include <WindowRegistry.h>

NewRecordEditor::NewRecordEditor(RecordFormBase *opener) : QObject(opener), m_opener(opener) {}

bool NewRecordEditor::open(const QString &typeName, OpenRequest request, LookupField *fill)
{
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = nullptr;
    m_fill = fill;
    m_key = request.key;
    m_token = m_opener ? m_opener->entryToken() : 0;
    m_openerId = m_opener ? m_opener->shownRID() : -1;
    request.startNew = true;
    request.rid = -1;
    // The editor's type is not known here: its event is connected by signature.
    return WindowRegistry::instance().open(typeName, WindowRegistry::New, request, [this](QWidget *window) {
        // A window without this signal makes connect() answer false: m_editor stays null and
        // nothing is awaited from it.
        if (connect(window, SIGNAL(evtUnloadWithRecord(QString, qint32)), this, SLOT(editorUnloaded(QString, qint32))))
            m_editor = window;
    });
}

OpenRequest NewRecordEditor::codeTableRequest(const QString &key, const QString &caption, const QString &table)
{
    OpenRequest request;
    request.key = key;
    request.caption = caption;
    request.table = table;
    request.keepCase = false;
    return request;
}

void NewRecordEditor::editorUnloaded(const QString &key, qint32 id)
{
    if (sender() != m_editor)
        return;
    m_editor = nullptr;
    emit editorClosed(key, id);
    if (id <= 0 || key != m_key)
        return;
    // Without an opener there is no entry to compare, so it counts as the same.
    const bool sameEntry = !m_opener || (m_opener->isEditing() && m_opener->entryToken() == m_token);
    emit recordCreated(key, id, m_openerId, sameEntry);
    if (m_fill && sameEntry)
        m_fill->fillById(id);
}
