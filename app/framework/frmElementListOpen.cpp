// The element list's rows: opening a row's record window, sorting by a column and the
// column chooser.

#include "frmElementList.h"

#include "ListModel.h"

#include <ErrorReporter.h>
#include <PlatformError.h>
#include <PrimaNotaLookups.h>
#include <VbDates.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

namespace {

const QString kName = QStringLiteral("frmElementList");

bool openNew(const QString &type, const OpenRequest &request)
{
    return WindowRegistry::instance().open(type, WindowRegistry::New, request);
}

bool openWithId(const QString &type, qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return openNew(type, request);
}

bool openWithYear(const QString &type, qint32 rid, qint16 year)
{
    OpenRequest request;
    request.rid = rid;
    request.year = year;
    return openNew(type, request);
}

} // namespace

// --- opening a row ---

void frmElementList::lswElement_DblClick()
{
    try {
        // A double click on an empty list is ignored. With rows but no current one, row() is -1
        // and openRow() raises error 91, which is logged below.
        if (m_model->rowCount() == 0)
            return;
        openRow(m_lsw->currentIndex().row());
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("lswElement_DblClick"));
    }
}

void frmElementList::lswElement_KeyPress(int key)
{
    try {
        const QModelIndex current = m_lsw->currentIndex();
        // The current row can be unselected, so both are tested: a key opens only a row the user
        // sees highlighted.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && current.isValid() &&
            m_lsw->selectionModel()->isSelected(current))
            lswElement_DblClick();
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("lswElement_KeyPress"));
    }
}

void frmElementList::openRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        throw zelmor::PlatformError(91, QStringLiteral("Object variable or With block variable not set"), kName);
    const QString key = m_model->key(row);
    // The first four characters choose the window and the rest is the record's number: "CNT_125"
    // gives "CNT_" and 125, opened in frmContatti.
    const QString prefix = key.left(4);
    const qint32 rid = zelmor::vb::CLng(zelmor::vb::Val(QString(key).remove(prefix)));
    // Built once, at the first call. These windows need only the number; the prefixes below also
    // need a year or a document type. A prefix found in neither place opens nothing and raises no
    // error.
    static const QHash<QString, QString> byId = {
        {QStringLiteral("CNT_"), QStringLiteral("frmContatti")},
        {QStringLiteral("GAR_"), QStringLiteral("frmGare")},
        {QStringLiteral("VEO_"), QStringLiteral("frmVeicoli")},
        {QStringLiteral("LAV_"), QStringLiteral("frmLavoriPrivati")},
        {QStringLiteral("LAG_"), QStringLiteral("frmLavoriPrivati")},
        {QStringLiteral("ELE_"), QStringLiteral("frmCertificatoConformita")},
        {QStringLiteral("PTF_"), QStringLiteral("frmPorteTagliaFuoco")},
    };
    if (byId.contains(prefix)) {
        openWithId(byId.value(prefix), rid);
    } else if (prefix == QLatin1String("PRT_")) {
        // Protocol entries are opened by number and year. The 2 counts columns of the list's
        // definition, not those on screen, so hiding an earlier column does not shift it.
        openWithYear(QStringLiteral("frmProtocollo"), rid, qint16(yearOfColumn(row, 2)));
    } else if (prefix == QLatin1String("PTC_")) {
        // The date column is looked up by its header here, with definition column 1 as the
        // fallback when no header matches.
        const int column = definitionColumnOf(QStringLiteral("Data Protocollo"));
        openWithYear(QStringLiteral("frmProtocolloContabile"), rid, qint16(yearOfColumn(row, column < 0 ? 1 : column)));
    } else if (prefix == QLatin1String("DOC_") || prefix == QLatin1String("TDD_")) {
        if (prefix == QLatin1String("TDD_"))
            m_parentText.remove(QStringLiteral(" - Disdetti"));
        OpenRequest request;
        request.documentType = m_parentText;
        request.rid = rid;
        // A TDD_ row goes to frmDocumento whatever its type. A DOC_ row does so only if
        // getTipoDocCompatto() accepts the type, and otherwise opens frmFatture, which gets no
        // node text.
        if (prefix == QLatin1String("TDD_") || getTipoDocCompatto(request.documentType)) {
            request.nodeText = m_nodeText;
            openNew(QStringLiteral("frmDocumento"), request);
        } else {
            openNew(QStringLiteral("frmFatture"), request);
        }
    }
}

int frmElementList::definitionColumnOf(const QString &header) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        // Case is ignored and the first match wins. The result is a definition index, to be mapped
        // through m_shownColumn before reading a cell.
        if (m_columns.at(c).header.compare(header, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int frmElementList::yearOfColumn(int row, int definitionColumn) const
{
    // The model holds only the shown columns. With flags 1, 0, 1 definition column 2 is read from
    // list column 1, while column 1 has no cell and ends in the error below.
    const int shown = m_shownColumn.value(definitionColumn, -1);
    const QString text = shown < 0 ? QString() : m_model->text(row, shown);
    if (text.isEmpty() || !zelmor::vb::IsDate(text))
        throw zelmor::PlatformError(13, QStringLiteral("Type mismatch"), kName);
    return zelmor::vb::Year(text);
}

// --- sorting ---

// The first click sorts ascending, each further click (on any column) the other way.
void frmElementList::lswElement_ColumnClick(int column)
{
    // The property holds the order in force, 0 ascending and 1 descending. It starts at 1, so the
    // first click sorts ascending and stores 0, and the second finds 0, sorts descending and
    // stores 1.
    const bool descending = m_lsw->property("SortOrder").toInt() == 0;
    const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_lsw->setProperty("SortOrder", descending ? 1 : 0);
    m_lsw->setProperty("Sorted", true);
    m_lsw->setProperty("SortKey", column);
    m_lsw->header()->setSortIndicatorShown(true);
    // With the view's own sorting off this only moves the arrow; the rows change order in
    // m_model->sort() below.
    m_lsw->header()->setSortIndicator(column, order);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->sort(column, order);
    QApplication::restoreOverrideCursor();
}

// --- keys, mouse and the column chooser ---

bool frmElementList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lsw && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            lswElement_KeyPress(key);
            // The key is consumed even if no row was opened, so the view does not also apply its
            // own handling, such as selecting with Space.
            return true;
        }
    }
    // Reacts to the release, not the press, and wherever the pointer is over the rows area, so the
    // chooser can be reached from an empty list too.
    if (watched == m_lsw->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        openChooser();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmElementList::openChooser()
{
    OpenRequest request;
    // The chooser receives the settings in the text form setColumns() reads, and its answer comes
    // back in that form. They are empty until a list has been filled.
    request.text = m_columnSettings;
    WindowRegistry::instance().open(QStringLiteral("frmListaSettings"), WindowRegistry::Modal, request,
                                    [this](QWidget *w) {
                                        // Kept so that m_ListSetting_closeLista() can close the
                                        // chooser. Being a QPointer, it does not dangle if the
                                        // chooser is destroyed first.
                                        m_listSetting = w;
                                        // A window without this interface still opens, but no
                                        // choice comes back from it.
                                        if (auto *chooser = dynamic_cast<ColumnChooserNotices *>(w)) {
                                            chooser->onListaChange(this, [this](const QString &settings) {
                                                m_ListSetting_listaChange(settings);
                                            });
                                            chooser->onCloseLista(this, [this] { m_ListSetting_closeLista(); });
                                        }
                                    });
}
