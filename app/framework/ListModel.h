#pragma once
// A list of any length over one list statement (an ElementListFill). The model reads
// the rows' keys once per fill, in the statement's order (on PostgreSQL one row holding
// them all as a text), and keeps only those and the order shown; the cells of the rows a
// view asks for are read by key, a block of rows at a time (a few blocks a statement
// when they are asked for in order), through the database object with bound values, and
// kept in a few blocks.
// Cell texts come from the fill's column kinds, exactly as a fill of widget items wrote
// them.
//
// A stored date column is sorted by the engine, from its index: the keys are read
// ordered by the date and time, Null lowest, equal dates by key (the file database keeps
// every date-time in one text form, so both engines give the same order). PostgreSQL's
// index holds Null last and equal dates in no order of keys: it hands the keys a run for
// each date, in the index's order, and the model places the Null run and orders each
// run by key. Any other
// column is sorted by the model, on the values of the column read for every key:
// numbers by number, texts by their case-folded text, dates a cell shows by that date,
// positions by position; Null lowest; equal values keep the order they had.
//
// A failing statement is reported by the database object and leaves the list empty. A
// block that cannot be read (the database went away) is reported once: the rows read
// before stay, the others show empty cells, and nothing is read again until the next
// fill.

#include "ElementListFillers.h"

#include <CAdoSqlServer.h>

#include <QAbstractTableModel>
#include <QIcon>

#include <list>
#include <memory>
#include <optional>
#include <vector>

// The small picture of an element-key prefix ("GAR_", "CNT_", ...); a null icon for any
// other key.
const QIcon &elementIcon(const QString &key);

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kBlockRows = 256;
    static constexpr int kCachedBlocks = 8;
    // Rows asked for in order (a print, a scroll down the list) are read this many blocks
    // a statement, each kept as a block of its own.
    static constexpr int kBlocksInOrder = 4;
    static_assert(kBlocksInOrder < kCachedBlocks);

    explicit ListModel(QObject *parent = nullptr);
    ~ListModel() override;

    // Reads the keys of the fill's statement (its ridField) and the cells of the first
    // block; the model shows the fill's columns listed in shown. False when the statement
    // failed (already reported): the list is empty. A key met twice ends the list before
    // it and throws error 35602 to the caller.
    bool setFill(const ElementListFill &fill, const QList<int> &shown);
    // Every column of the fill.
    static QList<int> allColumns(const ElementListFill &fill);
    // The fields of a statement's result, without its rows (null when it fails, which
    // the database object reports): for a list whose columns are the statement's own.
    static AdoRecordset fieldsOf(const QString &sql, const SqlValues &values, const QString &label);
    // Empties the list and forgets its statement and columns.
    void clear();
    // Empties the list; its columns stay.
    void clearRows();
    // The picture of every row of a fill that names no icon key.
    void setRowIcon(const QIcon &icon) { m_rowIcon = icon; }
    // The same statement read again (keys and order of the statement; no sort kept).
    bool refresh();

    // The table model's own with no call back into the model: a tree view lays out every
    // row when the list is filled.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A view's type-to-find (the beginning of a cell's text, without regard to case) runs
    // through findPrefix.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
    // Sort by the shown column, see above.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const ElementListFill &fill() const { return m_fill; }
    // The row's key: the fill's row prefix and the key field's value.
    QString key(int row) const;
    qint64 keyValue(int row) const;
    // The row now showing the key, -1 when none does.
    int rowOfKey(const QString &key) const;
    QString text(int row, int column) const;
    // Every field of the row, read again by its key (null when it is gone or unreadable).
    AdoRecordset record(int row) const;
    // The first row from `from` on (wrapping round) whose cell in column begins with
    // prefix, without regard to case; -1 when none does.
    int findPrefix(int column, const QString &prefix, int from = 0) const;
    // True once a block read failed since the last fill.
    bool readFailed() const { return m_readFailed; }

private:
    // A cell that cannot be written (a Null where a number is due) ends the list at its
    // row, as a fill that stops there: the rows from it on go.
    void applyCut();
    bool readInReset();
    struct Block;
    bool readKeys();
    const Block *block(int index) const;
    bool cached(int index) const;
    std::vector<std::unique_ptr<Block>> readBlocks(int first, int count) const;
    QString blockStatement(int keys) const;
    std::optional<std::vector<qint64>> keyList(const QString &from, const QString &order) const;
    std::optional<std::vector<qint64>> keysWithRows() const;
    struct KeyRuns {
        std::vector<qint64> keys;
        std::vector<size_t> starts; // where each run of equal values begins in keys
        bool nullLast = false;      // the last run is the Null one
        bool inOrder = false;       // one run, already in the order asked for
    };
    static KeyRuns keysOfText(const QString &text);
    std::optional<KeyRuns> keyRuns(const QString &from, const QString &field) const;
    std::optional<std::vector<qint32>> orderedByEngine(const QString &field, bool descending) const;
    std::optional<std::vector<qint32>> orderedByValues(const ElementListColumn &definition, bool descending) const;

    ElementListFill m_fill;
    QList<int> m_shown; // model column -> fill column
    std::vector<Qt::Alignment> m_alignment;
    std::vector<qint64> m_keys;                                         // in the statement's order
    std::vector<qint32> m_order;                                        // shown row -> statement position
    mutable std::list<std::pair<int, std::unique_ptr<Block>>> m_blocks; // most recent first
    QIcon m_rowIcon;
    mutable bool m_readFailed = false;
    mutable bool m_reading = false; // a read's error window runs the event loop
    mutable int m_lastRead = -1;    // the last block read, -1 when none since the fill or sort
    mutable int m_cutAt = -1;
    mutable bool m_cutQueued = false;
};
