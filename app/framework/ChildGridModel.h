#pragma once
// The rows of a ChildGrid: each data row's shown texts, the exact texts kept behind
// some of them, its own key, the stored ID its first cell keeps, whether it is marked
// deleted, and the few further values a window gives a cell (a picture, a colour, a
// date), all in plain vectors. The view asks data() for the cells it shows; no object
// is made per cell. Rows and columns count from 0 here (the grid's row 1 is row 0).
//
// A column aligns its cells as its format says (left, right, centred) or, without an
// alignment of its own, a number right and a text left, decided when the cell is shown.
//
// A loaded cell may come as a value: its texts are made the first time the cell is read
// (drawn, read by a window, compared by a save), and until a text is written to it the
// cell answers its amount from that value.

#include <Money.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ChildGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // By the shown texts, as the table widget's items compared (a stable sort).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // --- columns ---
    // The columns' captions and alignments (none: a number right, a text left); the
    // rows keep their cells.
    void setColumns(const QStringList &captions, const std::vector<std::optional<Qt::Alignment>> &alignments);
    void setColumnCount(int count);
    QString caption(int col) const;
    void setCaption(int col, const QString &text);
    // The alignment of a cell of that column holding that text.
    Qt::Alignment alignmentOf(int col, const QString &text) const;

    // --- rows ---
    // Cuts the rows back or adds empty ones.
    void resizeRows(int count);
    void insertRow(int at, QStringList texts);
    void removeRow(int at);
    // An amount kept beside a cell's exact text: the text read as an amount, known
    // without reading it.
    struct Amount {
        int col;
        zelmor::vb::Money value;
    };
    // Replaces every row in one reset: the texts moved in, the stored IDs kept under
    // idRole by the first cells (ids shorter than rows: none), the exact texts kept
    // where they differ from the shown ones, and the amounts of the cells that have one
    // (amounts shorter than rows: none).
    void fill(std::vector<QStringList> texts, const std::vector<qint32> &ids, int idRole,
              const std::vector<QStringList> &exacts, std::vector<std::vector<Amount>> amounts = {});

    // How a column's cell given as a value becomes its texts.
    struct CellMaker {
        std::function<QString(const QVariant &)> shown;
        // The exact text behind the shown one (none: the shown text is exact).
        std::function<QString(const QVariant &)> exact;
        // The amount the exact text reads as, none when it is no amount (no function:
        // read from the text).
        std::function<std::optional<zelmor::vb::Money>(const QVariant &)> amount;
    };
    // The cells of a fill given as values: a maker per column (a column without a shown
    // function has none), per row the bits of the cells that take theirs (cells beyond 63
    // never do), and the values row by row: without at, width values a row in values;
    // with it, per cell the place of its value in a row of read (readWidth a row, at >= 0)
    // or in a row of values (ownWidth a row, at -1 the first). A row's text of such a
    // cell is left null in the fill.
    struct Values {
        std::vector<CellMaker> makers;
        int width = 0;
        std::vector<QVariant> values;
        std::vector<quint64> cells;
        std::shared_ptr<const std::vector<QVariant>> read;
        int readWidth = 0;
        std::vector<int> at;
        int ownWidth = 0;
    };
    void fill(std::vector<QStringList> texts, const std::vector<qint32> &ids, int idRole, Values values,
              std::vector<std::vector<Amount>> amounts = {});

    // A row is touched by any text or exact text written to one of its cells (a value of
    // another role, its key, its deleted mark do not touch it), and by being added;
    // untouch() makes every row untouched (after a load, or a save that stored them).
    bool isTouched(int row) const;
    void untouch();

    QString text(int row, int col) const;
    // The shown text; the exact text behind it and an alignment set on the cell go.
    void setText(int row, int col, const QString &text);
    // The exact text when one is kept, else the shown text.
    QString exactText(int row, int col) const;
    void setExactText(int row, int col, const QString &text);
    // The amount kept for a cell by fill(), none when none is kept (a text written since
    // drops it).
    std::optional<zelmor::vb::Money> amount(int row, int col) const;
    // Every cell's exact text of a row, width cells.
    QStringList exactTexts(int row, int width) const;
    bool isDeleted(int row) const;
    // The colour of a deleted row is grey; a colour set on its cells goes either way.
    void setDeleted(int row, bool deleted);
    QString key(int row) const;
    void setKey(int row, const QString &key);
    // Any other value of a cell by its role (the stored ID: the first cell, idRole).
    QVariant cellData(int row, int col, int role) const;
    void setCellData(int row, int col, int role, const QVariant &value);

    // Every cell changed (a batch ended).
    void allChanged();

    // A read-only model: no cell is editable and setData() changes nothing.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

private:
    void takeRows(std::vector<QStringList> &texts, const std::vector<qint32> &ids, int idRole,
                  std::vector<std::vector<Amount>> &amounts);
    struct Extra {
        int col;
        int role;
        QVariant value;
    };
    struct Row {
        // Made from the values when first read (see made()).
        mutable QStringList texts;
        // Per cell: none kept, or the exact text (a null text too).
        mutable std::vector<std::optional<QString>> exacts;
        QString key;
        qint32 id = 0;
        // The row's values in m_values->values (-1: none) and the cells whose texts are
        // still to be made from them, and the cells whose value is still theirs.
        int valuesAt = -1;
        mutable quint64 unmade = 0;
        quint64 valued = 0;
        bool hasId = false;
        bool deleted = false;
        bool touched = false;
        // The rare values of a cell beyond its text (pictures, colours, fonts).
        std::vector<Extra> extras;
        std::vector<Amount> amounts;
    };

    // The row with the texts of its cells made from their values (one cell, or all).
    const Row &made(int row, int col) const;
    const Row &madeAll(int row) const;
    void makeCell(const Row &row, int col) const;
    const QVariant &valueOf(const Row &row, int col) const;
    // A text is about to be written to the cell: its value goes (its texts made first).
    Row &writing(int row, int col);
    void cellChanged(int row, int col);
    void rowChanged(int row);
    const Extra *extra(const Row &row, int col, int role) const;
    static void dropExtra(Row &row, int col, int role);
    static void dropAmount(Row &row, int col);

    QStringList m_captions;
    std::vector<std::optional<Qt::Alignment>> m_alignments;
    std::vector<Row> m_rows;
    std::shared_ptr<const Values> m_values;
    // The role under which the first cell keeps the row's stored ID.
    int m_idRole = -1;
    bool m_readOnly = false;
};
