#pragma once
// The fillers of the element list by key prefix. A filler describes one kind of list:
// its columns, its statement and how a record becomes a row; the element list runs
// the common fill with it (columns, column settings, query, rows). Each subsystem
// registers the fillers of its lists here at start-up:
//
//   ElementListFillers::instance().registerFiller(ElementListFillers::Single, "GAR_",
//       [](const ElementListRequest &r) { return tenderList(r.key); });
//
// The rights of a list are those of the window that owns its rows (ownerWindow).

#include <Recordset.h>

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// One column of a list: header key, header text, width in twips, alignment (0 left,
// 1 right, 2 centred) and the text of its cell for the current record (position: the
// record's place in the result, counted from 1).
struct ElementListColumn {
    using Value = std::function<QString(const zelmor::ado::Recordset &rs, int position)>;

    QString key;
    QString header;
    int width = 1200;
    int alignment = 0;
    Value value;

    // The field joined to the empty text (Null gives "").
    static Value text(const QString &field);
    // The field as a number formatted with the pattern ("0000").
    static Value number(const QString &field, const QString &pattern);
    // The field as "DD/MM/YYYY", "" when it is no date.
    static Value date(const QString &field);
    // The record's position formatted with the pattern ("000").
    static Value position(const QString &pattern);
};

// What a filler is asked for: the list's key (empty for a search), the tree node's
// text and its parent's, and the search condition (for a search list).
struct ElementListRequest {
    QString key;
    QString nodeText;
    QString parentText;
    QString where;
};

// One list to fill.
struct ElementListFill {
    // The filler's name: caller label "frmElementList.<name>" and error procedure.
    QString name;
    QList<ElementListColumn> columns;
    QString sql;
    // Rows are keyed prefix & RID.
    QString rowPrefix;
    QString ridField = QStringLiteral("RID");
    // The small icon's key: fixed, or chosen per record when iconOf is set.
    QString icon;
    std::function<QString(const zelmor::ado::Recordset &rs)> iconOf;
};

using ElementListFiller = std::function<ElementListFill(const ElementListRequest &request)>;

class ElementListFillers {
public:
    // Single keys (getElenco), double keys (getElencoDoubleKey).
    enum Table { Single, Double };

    static ElementListFillers &instance();

    void registerFiller(Table table, const QString &prefix, ElementListFiller filler);
    // The search lists of startFromRicerca: 0 contacts, 1 tenders, 2 protocol entries.
    void registerSearch(int kind, ElementListFiller filler);
    void unregisterAll();

    // Null when no filler serves the key's first four characters.
    ElementListFiller filler(Table table, const QString &key) const;
    ElementListFiller search(int kind) const;

    // The window whose rights govern a list by its key's prefix ("frmGare" for the
    // tender keys, ...); empty for an unknown prefix.
    static QString ownerWindow(const QString &key);
    static QString searchOwnerWindow(int kind);

private:
    QHash<QString, ElementListFiller> m_single;
    QHash<QString, ElementListFiller> m_double;
    QHash<int, ElementListFiller> m_search;
};
