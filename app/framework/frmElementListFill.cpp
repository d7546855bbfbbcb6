// The element list's dispatch to its fillers and the common fill every list follows.

#include "frmElementList.h"

#include "ListModel.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTreeView>

namespace {

const QString kName = QStringLiteral("frmElementList");
// A twip is 1/1440 inch, so 15 to the pixel holds at 96 dots per inch: a width of 1500 becomes 100
// pixels.
constexpr int kTwipsPerPixel = 15;

QString separator()
{
    // Writing and splitting the settings both use this, so they agree. It must not be empty, since
    // splitting on an empty separator cuts at every character.
    return SEP_SQL.isEmpty() ? QStringLiteral("\u00A4") : SEP_SQL;
}

} // namespace

// --- dispatch ---

void frmElementList::getElenco(const QString &key)
{
    try {
        ElementListRequest request{key, m_nodeText, m_parentText, {}, {}};
        // A key whose prefix has no filler changes nothing: the rows and the rights window of the
        // previous list stay.
        if (const ElementListFiller filler = ElementListFillers::instance().filler(ElementListFillers::Single, key))
            runFiller(filler, request, ElementListFillers::instance().ownerWindow(key));
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("getElenco"));
    }
}

void frmElementList::getElencoDoubleKey(const QString &key)
{
    try {
        ElementListRequest request{key, m_nodeText, m_parentText, {}, {}};
        if (const ElementListFiller filler = ElementListFillers::instance().filler(ElementListFillers::Double, key))
            runFiller(filler, request, ElementListFillers::instance().ownerWindow(key));
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("getElencoDoubleKey"));
    }
}

void frmElementList::runFiller(const ElementListFiller &filler, const ElementListRequest &request,
                               const QString &rightsOf)
{
    // Stored before the check, so that printRecord() asks for rights on the same window.
    m_rightsWindow = rightsOf;
    if (!allowed(rightsOf, false)) {
        // On refusal the filler is not run, and the old rows go together with the column maps that
        // describe them.
        m_model->clear();
        m_columns.clear();
        m_shownColumn.clear();
        return;
    }
    // If the filler throws, fill() has not begun, and the rows and columns are still the previous
    // ones.
    fill(filler(request));
}

// --- the common fill ---

void frmElementList::fill(const ElementListFill &listFill)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Read before setFill() replaces the rows, because the same record may come back at another
    // row number.
    const QString current = currentKey();
    try {
        m_columns = listFill.columns;
        // A choice already made survives a refill; only empty settings are built from the
        // definition.
        if (m_columnSettings.isEmpty())
            initColumnSettings();
        setColumns();
        // Lists the definition columns to show. With flags 1, 0, 1 m_shownColumn is 0, -1, 1 and
        // shown is 0, 2.
        QList<int> shown;
        for (int c = 0; c < m_columns.size(); ++c) {
            if (m_shownColumn.value(c, -1) >= 0)
                shown << c;
        }
        // Runs on leaving the try block, so the widths are set after the model has its new
        // columns, and also when setFill() throws.
        const auto widths = qScopeGuard([this] { setColumnWidths(); });
        m_model->setFill(listFill, shown);
        selectKey(current);
    } catch (const std::exception &e) {
        logError(e, kName, listFill.name);
    }
    m_lsw->setVisible(true);
    QApplication::restoreOverrideCursor();
}

QString frmElementList::currentKey() const
{
    const QModelIndex current = m_lsw->currentIndex();
    return current.isValid() ? m_model->key(current.row()) : QString();
}

// A refreshed list keeps the row of the same key current and selected while it is there.
void frmElementList::selectKey(const QString &key)
{
    // With no previous row, or one whose key is gone, the selection is left alone.
    const int row = key.isEmpty() ? -1 : m_model->rowOfKey(key);
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_lsw->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_lsw->scrollTo(index);
}

// --- column settings ---

void frmElementList::initColumnSettings()
{
    m_columnSettings.clear();
    // Columns A and B give "A=1", separator, "B=1", separator. The closing separator matters to
    // setColumns(), which drops the last piece.
    for (const ElementListColumn &column : std::as_const(m_columns))
        m_columnSettings += column.header + QStringLiteral("=1") + separator();
}

void frmElementList::setColumns()
{
    try {
        const QStringList pieces = m_columnSettings.split(separator());
        m_columnFlags.clear();
        for (int i = 0; i + 1 < pieces.size(); ++i)
            m_columnFlags << QString::number(qint64(zelmor::vb::Val(pieces.at(i).section(u'=', 1))));
        // One empty entry closes the flags, so the number of real flags is size() - 1, as the test
        // below uses.
        m_columnFlags << QString();
        m_shownColumn.clear();
        // Flags go to columns by position, not by header text, and shown columns are numbered
        // without gaps.
        int next = 0;
        for (int c = 0; c < m_columns.size(); ++c) {
            // A column the settings do not name stays shown.
            const bool shown = c >= m_columnFlags.size() - 1 || zelmor::vb::Val(m_columnFlags.at(c)) == 1;
            m_shownColumn << (shown ? next++ : -1);
        }
        m_lsw->setVisible(true);
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("setColumns"));
    }
}

void frmElementList::setColumnWidths()
{
    for (int c = 0; c < m_columns.size(); ++c) {
        const int shown = m_shownColumn.value(c, -1);
        // The model can have fewer columns than the definition when a fill has failed, hence the
        // upper bound.
        if (shown >= 0 && shown < m_model->columnCount())
            m_lsw->setColumnWidth(shown, m_columns.at(c).width / kTwipsPerPixel);
    }
}

void frmElementList::m_ListSetting_listaChange(const QString &settings)
{
    // Must be stored before the refill, as fill() takes the columns from it.
    m_columnSettings = settings;
    setColumns();
    if (!m_nodeKey.isEmpty()) {
        refreshRecord();
        return;
    }
    // A search list has no node key to refresh from, so its filler runs again with the stored
    // WHERE and values, under the same rights window.
    if (const ElementListFiller filler = ElementListFillers::instance().search(m_searchKind)) {
        ElementListRequest request;
        request.where = m_where;
        request.whereValues = m_whereValues;
        runFiller(filler, request, m_rightsWindow);
    }
}

void frmElementList::m_ListSetting_closeLista()
{
    // The pointer is already null if the chooser has been destroyed in the meantime.
    if (m_listSetting)
        m_listSetting->close();
    m_listSetting.clear();
}
