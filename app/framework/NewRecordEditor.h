#pragma once
// The "Nuovo" editor a record window waits for: a new window of one type opened
// through the registry on a new record, whose unload event hands the saved record
// back. A second open replaces the first (only the editor opened last counts).
//
//   m_regioni = new NewRecordEditor(this);
//   connect(regione, &LookupField::newRequested, this, [this] {
//       OpenRequest request;
//       request.key = request.table = request.caption = QStringLiteral("Regioni");
//       m_regioni->open(QStringLiteral("frmSimpleForm"), request, regione);
//   });
//
// A saved record (ID above 0, the key the one passed) emits recordCreated; the field
// given to open is filled only when the opener still edits the entry it edited at the
// opening (same entryToken). Without a field nothing is filled.

#include <OpenRequest.h>

#include <QObject>
#include <QPointer>
#include <QString>

class LookupField;
class RecordFormBase;

class NewRecordEditor : public QObject {
    Q_OBJECT
public:
    // opener: the window that waits (its entry and shown ID are remembered at each open).
    explicit NewRecordEditor(RecordFormBase *opener);

    // Opens typeName as a new instance with request.startNew set and request.rid -1;
    // false when the registry opened nothing (no type, no right).
    bool open(const QString &typeName, OpenRequest request, LookupField *fill = nullptr);
    // The request of the code-table editor (frmSimpleForm) on a table: its key, caption
    // and table, typed letters not kept in their case.
    static OpenRequest codeTableRequest(const QString &key, const QString &caption, const QString &table);
    // The editor awaited, or null.
    QWidget *editor() const { return m_editor; }

signals:
    // A saved record of the editor awaited: its key, its ID, the ID the opener showed at
    // the opening and whether the opener still edits that entry.
    void recordCreated(const QString &key, qint32 id, qint32 openerId, bool sameEntry);
    // Every unload event of the editor awaited, whatever the ID (-1: nothing saved).
    void editorClosed(const QString &key, qint32 id);

private slots:
    void editorUnloaded(const QString &key, qint32 id);

private:
    QPointer<RecordFormBase> m_opener;
    QPointer<QWidget> m_editor;
    QPointer<LookupField> m_fill;
    QString m_key;
    quint64 m_token = 0;
    qint32 m_openerId = -1;
};
