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
#include <SqlValues.h>

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// One column of a list: header key, header text, width in twips, alignment (0 left,
// 1 right, 2 centred) and what its cells show for each record. The field is looked
// up once per fill (by name, in any letter case).
struct ElementListColumn {
    enum Kind {
        Text,     // the field joined to the empty text (Null gives "")
        Number,   // the field formatted with the pattern ("0000")
        Date,     // the field as "DD/MM/YYYY", "" when it is no date
        Position, // the record's place in the result from 1, formatted with the pattern
        Custom,   // what custom answers
    };
    using Value = std::function<QString(const zelmor::ado::Recordset &rs, int position)>;

    QString key;
    QString header;
    int width = 1200;
    int alignment = 0;
    Kind kind = Text;
    QString field;
    QString pattern;
    Value custom;

    static ElementListColumn text(const QString &key, const QString &header, int width, const QString &field,
                                  int alignment = 0);
    static ElementListColumn number(const QString &key, const QString &header, int width, const QString &field,
                                    const QString &pattern, int alignment = 0);
    static ElementListColumn date(const QString &key, const QString &header, int width, const QString &field,
                                  int alignment = 0);
    static ElementListColumn position(const QString &key, const QString &header, int width, const QString &pattern,
                                      int alignment = 0);
    static ElementListColumn computed(const QString &key, const QString &header, int width, Value value,
                                      int alignment = 0);
};

// What a filler is asked for: the list's key (empty for a search), the tree node's
// text and its parent's, and the search condition with the values bound to its "?"
// (for a search list).
struct ElementListRequest {
    QString key;
    QString nodeText;
    QString parentText;
    QString where;
    SqlValues whereValues;
};

// One list to fill.
struct ElementListFill {
    // The filler's name: caller label "frmElementList.<name>" and error procedure.
    QString name;
    QList<ElementListColumn> columns;
    QString sql;
    SqlValues values; // bound to the "?" of sql, in order
    // Rows are keyed prefix & RID.
    QString rowPrefix;
    QString ridField = QStringLiteral("RID");
    // The keys are read with every column of the statement, not alone: for a statement
    // that leaves the order of its rows to the engine (no ORDER BY), whose plan for the
    // key alone may give another order.
    bool keysWithRows = false;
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

    // owner: the window whose rights govern the list, when the prefix is not one of
    // the suite's own (see ownerWindow).
    void registerFiller(Table table, const QString &prefix, ElementListFiller filler, const QString &owner = {});
    // The search lists of startFromRicerca: 0 contacts, 1 tenders, 2 protocol entries.
    void registerSearch(int kind, ElementListFiller filler);
    void unregisterAll();

    // Null when no filler serves the key's first four characters.
    ElementListFiller filler(Table table, const QString &key) const;
    ElementListFiller search(int kind) const;

    // The window whose rights govern a list by its key's prefix ("frmGare" for the
    // tender keys, ...); empty for an unknown prefix.
    QString ownerWindow(const QString &key) const;
    static QString searchOwnerWindow(int kind);

private:
    QHash<QString, ElementListFiller> m_single;
    QHash<QString, ElementListFiller> m_double;
    QHash<int, ElementListFiller> m_search;
    QHash<QString, QString> m_owners;
};
