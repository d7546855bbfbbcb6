#pragma once
// One column of a child table: the stored column, the grid column that shows it, and
// how a stored value becomes the cell's text and the cell's text the value written
// (the kinds and formats of the record's fields). Special columns:
//   - an ID: the cell holds a record ID, written Null when it is not above 0;
//   - a lookup: an ID cell with the code and the description read beside it from the
//     joined table (the unit, the VAT rate, the brand), only the ID written;
//   - a computed column: its value made from the row's cells and its place (1 for the
//     first row, counting the rows marked deleted or not), written to the column
//     when it has one and shown in the cell when it has one.

#include "RecordFields.h"

#include <Money.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ChildColumn {
public:
    enum class Role { Value, ID, Lookup, Computed };
    // The cells of one row (every grid column) and its place.
    using Compute = std::function<QVariant(const QStringList &cells, int place)>;

    ChildColumn(FieldKind kind, QString column, int gridColumn, Role role = Role::Value);

    // --- declaration (each returns the column, to chain) ---
    // Integer, number, money, dates: the cell's format ("###,##0", "###,##0.000").
    ChildColumn &format(const QString &pattern);
    // What a stored Null shows ("0,00").
    ChildColumn &nullText(const QString &text);
    // An empty cell is missing: the save stops with the label in its message.
    ChildColumn &mandatory(const QString &label);
    // Written in place of an empty cell (and of a cell that is no value of the kind).
    ChildColumn &defaultValue(const QVariant &value);
    // A flag's stored true value (-1 or 1).
    ChildColumn &trueValue(int value);
    // A flag shown as that mark when true ("*") and empty when false; only a cell that
    // is exactly the mark is written true.
    ChildColumn &marked(const QString &mark);
    // A lookup's joined table and the grid columns of its code and description; the
    // joined columns default to CODICE and DESCRIZIONE.
    ChildColumn &joined(const QString &table, int codeGridColumn, int descriptionGridColumn,
                        const QString &codeColumn = QStringLiteral("CODICE"),
                        const QString &descriptionColumn = QStringLiteral("DESCRIZIONE"));
    // An ID or lookup cell holding 0 is written 0 (an empty cell stays Null): a column
    // without foreign key where 0 means "none of them" (an internal designer).
    ChildColumn &keepsZero();
    // Numbers and amounts: the cell shows the format, the stored value's whole text (to
    // four decimals) stays behind it (ChildGrid::exactText), and that is what is written.
    ChildColumn &exact(bool on = true);
    // A further column of a lookup's joined table shown in a cell (a VAT rate beside
    // its code): amounts as their plain text ("22", "4,5"), other values as text.
    ChildColumn &joinedValue(const QString &column, int gridColumn, FieldKind kind = FieldKind::Text);
    // A computed column's value; countsDeleted: its place counts the rows marked deleted.
    ChildColumn &computed(Compute compute, bool countsDeleted = false);
    // A computed column whose value is the row's place alone (it reads no cell).
    ChildColumn &placeOnly();
    bool readsCells() const { return m_role == Role::Computed && !m_placeOnly; }
    // A computed amount: the product of two cells' exact amounts rounded once to cents
    // (a quantity times a price), a Null amount when either cell holds no number.
    ChildColumn &productOf(int firstCell, int secondCell);
    bool isProduct() const { return m_factors.first >= 0; }
    std::pair<int, int> factors() const { return m_factors; }
    static QVariant product(std::optional<zelmor::vb::Money> first, std::optional<zelmor::vb::Money> second);
    // A computed column that is also read with the rows: its cell the text this makes of
    // the stored value (the value written is still computed).
    using Shows = std::function<QString(const QVariant &stored)>;
    ChildColumn &shows(Shows cell);

    FieldKind kind() const { return m_kind; }
    Role role() const { return m_role; }
    const QString &column() const { return m_column; }
    int gridColumn() const { return m_gridColumn; }
    bool isStored() const { return !m_column.isEmpty(); }
    bool isMandatory() const { return !m_label.isEmpty(); }
    const QString &label() const { return m_label; }
    bool countsDeleted() const { return m_countsDeleted; }
    bool isExact() const { return m_exact; }
    // The stored value's whole text kept behind the cell of an exact column.
    QString exactText(const QVariant &stored) const;
    // The amount that text reads as; none for Null (the null text).
    static std::optional<zelmor::vb::Money> exactAmount(const QVariant &stored);
    struct JoinedValue {
        QString column;
        int gridColumn = -1;
        FieldKind kind = FieldKind::Text;
    };
    const std::vector<JoinedValue> &joinedValues() const { return m_joinedValues; }
    static QString joinedText(const JoinedValue &joined, const QVariant &stored);
    // The amount a joined amount's or number's text reads as; none otherwise.
    static std::optional<zelmor::vb::Money> joinedAmount(const JoinedValue &joined, const QVariant &stored);
    // Read with the rows: every column but a computed one without shows().
    bool isRead() const { return isStored() && (m_role != Role::Computed || bool(m_shows)); }
    const QString &joinTable() const { return m_joinTable; }
    const QString &codeColumn() const { return m_codeColumn; }
    const QString &descriptionColumn() const { return m_descriptionColumn; }
    int codeGridColumn() const { return m_codeGridColumn; }
    int descriptionGridColumn() const { return m_descriptionGridColumn; }

    // The cell's text of a stored value (Null: the null text).
    QString cellText(const QVariant &stored) const;
    // The cell of a stored value read with the row (shows() when given).
    QString readText(const QVariant &stored) const { return m_shows ? m_shows(stored) : cellText(stored); }
    // The value written for a row; place is the row's place as this column counts it.
    QVariant value(const QStringList &cells, int place) const;
    // True when the row's cell holds nothing (spaces count as nothing).
    bool isEmpty(const QStringList &cells) const;

private:
    QVariant fromCell(const QString &cell) const;
    QVariant orDefault(const QVariant &value) const;

    FieldKind m_kind;
    QString m_column;
    int m_gridColumn;
    Role m_role;
    QString m_format;
    QString m_nullText;
    QString m_label;
    QVariant m_default;
    int m_trueValue = -1;
    QString m_mark;
    QString m_joinTable;
    QString m_codeColumn;
    QString m_descriptionColumn;
    int m_codeGridColumn = -1;
    int m_descriptionGridColumn = -1;
    Compute m_compute;
    Shows m_shows;
    bool m_countsDeleted = false;
    bool m_keepsZero = false;
    bool m_exact = false;
    bool m_placeOnly = false;
    std::pair<int, int> m_factors{-1, -1};
    std::vector<JoinedValue> m_joinedValues;
};
