#pragma once
// What an opener hands a window it opens through the window registry: one request
// type for every window, filled by name. A window that needs a further value adds a
// named member with a default here.
//
//   OpenRequest request;
//   request.rid = rid;
//   WindowRegistry::instance().open(QStringLiteral("frmGare"), WindowRegistry::New, request);

#include <SqlValues.h>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QTableView;
class QTreeView;

struct OpenRequest {
    // The opener's key, handed back with the record at unload (evtUnloadWithRecord).
    QString key{};
    // The record to show: -1 none (the window's own rule: its first record or a new one).
    qint32 rid = -1;
    // Open on a new record; the ID saved is handed back to the opener at unload.
    bool startNew = false;
    // An accounting or protocol year (-1: none).
    qint16 year = -1;
    // The document type's description (documents, invoices).
    QString documentType{};
    // The tree node: its key, its text and its parent's text (element list).
    QString nodeKey{};
    QString nodeText{};
    QString parentText{};
    // The element list fills from the node's whole key.
    bool doubleKey = false;

    // Code-table editors opened on any table (frmSimpleForm): table, caption and
    // whether typed letters keep their case.
    QString table{};
    QString caption{};
    bool keepCase = false;

    // A contact or owner record that a new record starts with (-1: none).
    qint32 contactRID = -1;
    qint32 ownerRID = -1;
    // The tab shown first, 1 for the first (0: the window's own).
    qint32 page = 0;
    // A text the new record starts with (a protocol entry's subject).
    QString subject{};
    // A kind among the window's own (protocol register 1 incoming, 2 outgoing, -1 the
    // stored one; checklist kind 0-4; search list kind).
    qint32 kind = -1;
    // Opened to pick a record for the caller: the window shows the records of `kind`
    // and hands back the one chosen instead of editing it.
    bool pickCode = false;
    // With pickCode, the code the opener handles the pick under, handed back with the
    // choice (the document lists' 3 and 4); 0 none.
    qint32 pickCodeValue = 0;
    // A length in minutes (appointment slots).
    qint32 interval = 0;
    // The intervention types and the period of a fleet summary's detail (-1: none).
    qint32 ordinaryTypeRID = -1;
    qint32 timedTypeRID = -1;
    QDate dateFrom{};
    QDate dateTo{};
    // A free text the window takes as it is (a search's WHERE text, column settings,
    // the report preview's report file).
    QString text{};
    // The values bound to the "?" of text, in order (a search's WHERE text).
    SqlValues values{};
    // The report preview's selection formula and its formula list (assignments such as
    // ARTICOLO= 'A5 - VITE', each followed by the SQL literal marker); empty: none.
    QString selection{};
    QString formulas{};
    // The report preview prints through the print dialog and is never shown; its start
    // answers true only when the report was printed (the caller discards the window).
    bool printOnly = false;
    // A list the window works on (the print preview of a list): its view, whose model
    // holds the rows in the order shown; the opener keeps both.
    QTreeView *list = nullptr;
    // Opened on a stored record that the user may read but not change (an appointment
    // of another user's agenda): save and delete stay off.
    bool locked = false;
    // The moment the window starts on (an appointment's slot, the agenda print's day).
    QDateTime startsAt{};
    // A grid the window works on (the agenda print's day grid); the opener keeps it.
    QTableView *grid = nullptr;
};

// A window the registry opens: record window or dialog.
class OpenableWindow {
public:
    virtual ~OpenableWindow() = default;
    // Starts the window on the request; false when it refused (no view right, nothing
    // to show) and showed nothing.
    virtual bool startMe(const OpenRequest &request) = 0;
};
