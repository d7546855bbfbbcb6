/*
 * Runs the list window from opening to closing. Each entry stores what the list was opened with, a
 * node's key or a search's WHERE and values, and passes a request to the matching filler through
 * runFiller(), which checks rights before any row is read. The stored state is what later refills
 * work from. Previews started by printRecord() are tracked in m_previews, and closeEvent() refuses
 * to close while one is still there. The entries and the refresh log standard exceptions here and
 * do not pass them on.
 */
#include "frmElementList.h"

#include "ButtonState.h"
#include "ListModel.h"

#include <CFunctions.h>
#include <CSecurity.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <WindowRegistry.h>

#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmElementList");

} // namespace

frmElementList::frmElementList(QWidget *parent) : ViewForm(QStringLiteral("000000000110"), parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Caricamento in corso..."));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_lsw = new QTreeView(this);
    m_lsw->setObjectName(QStringLiteral("lswElement"));
    m_model = new ListModel(this);
    m_lsw->setModel(m_model);
    m_lsw->setRootIsDecorated(false);
    m_lsw->setUniformRowHeights(true);
    m_lsw->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lsw->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lsw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting is done by lswElement_ColumnClick() on the model. With the view's own sorting
    // switched on, a header click would sort a second time.
    m_lsw->setSortingEnabled(false);
    // The first click on a column sorts it ascending.
    m_lsw->setProperty("SortOrder", 1);
    // The header emits sectionClicked only for clickable sections, and with the view's sorting off
    // nothing else here makes them so.
    m_lsw->header()->setSectionsClickable(true);
    layout->addWidget(m_lsw);
    connect(m_lsw->header(), &QHeaderView::sectionClicked, this, [this](int column) { lswElement_ColumnClick(column); });
    connect(m_lsw, &QTreeView::doubleClicked, this, [this] { lswElement_DblClick(); });
    // Two filters are needed: key presses reach the view itself, while mouse events go to its
    // viewport.
    m_lsw->installEventFilter(this);
    m_lsw->viewport()->installEventFilter(this);
    resize(800, 500);
    pushState(getFormInfoState());
}

frmElementList::~frmElementList() = default;

// --- entries ---

bool frmElementList::startMe(const OpenRequest &request)
{
    // An empty nodeKey is the mark of a search, so kind, text and values count only then.
    if (request.nodeKey.isEmpty())
        startFromRicerca(request.text, request.caption, request.kind, request.values);
    else
        startMe(request.nodeKey, request.nodeText, request.parentText, request.doubleKey);
    return true;
}

void frmElementList::startMe(const QString &nodeKey, const QString &nodeText, const QString &parentText,
                             bool doubleKey)
{
    try {
        m_nodeText = nodeText;
        m_nodeKey = nodeKey;
        // Empty settings make fill() start again with all columns shown. Flags are matched by
        // position, so those of a previous list would hide unrelated columns in this one.
        m_columnSettings.clear();
        m_doubleKey = doubleKey;
        m_where.clear();
        m_whereValues = {};
        m_searchKind = -1;
        if (doubleKey) {
            m_parentText = parentText;
            getElencoDoubleKey(m_nodeKey);
            // The fill logs its own failures, so the title is set even when no rows could be read.
            setWindowTitle(m_parentText + QStringLiteral(" - ") + nodeText);
        } else {
            getElenco(m_nodeKey);
            setWindowTitle(nodeText);
        }
        m_lsw->setVisible(true);
        show();
        m_lsw->repaint();
        raise();
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("startMe"));
    }
}

void frmElementList::startFromRicerca(const QString &where, const QString &caption, qint32 kind,
                                      const SqlValues &values)
{
    try {
        setWindowTitle(caption);
        // The empty key later tells m_ListSetting_listaChange() to rerun the search instead of
        // refreshing a node.
        m_nodeKey.clear();
        m_doubleKey = false;
        m_where = where;
        m_whereValues = values;
        m_searchKind = kind;
        ElementListRequest request;
        request.where = where;
        request.whereValues = values;
        // A kind with no registered filler leaves the rows as they are, and the window still opens
        // under its caption.
        if (const ElementListFiller filler = ElementListFillers::instance().search(kind))
            runFiller(filler, request, ElementListFillers::searchOwnerWindow(kind));
        show();
        raise();
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("startFromRicerca"));
    }
}

// --- rights ---

bool frmElementList::allowed(const QString &windowType, bool print)
{
    // Without a security object the answer is no, and the user gets the same message as for a
    // missing right. Callers only have to stop.
    const QString rights = mSec ? mSec->getPermissions(windowType) : QString();
    const bool ok = mSec && (print ? mSec->getStampa(rights) : mSec->getVisualizza(rights));
    if (!ok)
        CFunctions::instance().msgNoAble();
    return ok;
}

// --- record-form protocol ---

void frmElementList::refreshRecord()
{
    try {
        if (m_doubleKey)
            getElencoDoubleKey(m_nodeKey);
        else
            getElenco(m_nodeKey);
        m_lsw->setVisible(true);
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("refreshRecord"));
    }
}

void frmElementList::printRecord()
{
    // The name comes from the last runFiller() call. While it is empty nothing happens, not even a
    // message. Printing is a right of its own, so having been allowed to view the list is not
    // enough.
    if (m_rightsWindow.isEmpty() || !allowed(m_rightsWindow, true))
        return;
    OpenRequest request;
    request.caption = windowTitle();
    request.kind = 1;
    // The preview gets the live view, not a copy of its rows, so this window has to stay while the
    // preview is in use.
    request.list = m_lsw;
    WindowRegistry::instance().open(QStringLiteral("frmActivePreview"), WindowRegistry::New, request,
                                    [this](QWidget *w) {
                                        // The preview is tracked even if it offers no
                                        // PreviewNotices. It then leaves the list only once it is
                                        // destroyed and its QPointer turns null.
                                        m_previews << QPointer<QWidget>(w);
                                        if (auto *notices = dynamic_cast<PreviewNotices *>(w))
                                            notices->onPrevClose(this, [this, w] { m_FrmPrev_prevClose(w); });
                                    });
}

void frmElementList::m_FrmPrev_prevClose(const QWidget *preview)
{
    // The address is only compared, not dereferenced. Entries of previews already destroyed go in
    // the same pass.
    m_previews.removeIf([preview](const QPointer<QWidget> &p) { return !p || p == preview; });
}

// --- closing ---

void frmElementList::closeEvent(QCloseEvent *event)
{
    // Previews destroyed without a notice leave null entries, which must not block closing.
    m_previews.removeIf([](const QPointer<QWidget> &p) { return !p; });
    if (!m_previews.isEmpty()) {
        event->ignore();
        zelmor::ui::MsgBox(QStringLiteral("Impossibile chiudere la finestra!\nE' aperta un'altra finestra di Anteprima "
                                          "di Stampa. Chiudere la finestra di anteprima e poi sarà possibile "
                                          "chiudere questa finestra."),
                           zelmor::ui::vbInformation, APP_TITLE);
        return;
    }
    // The cleared toolbar state is pushed once, even if a further close event arrives before the
    // window is deleted.
    if (!m_unloaded) {
        m_unloaded = true;
        pushState(ButtonState::cleared());
    }
    event->accept();
}
