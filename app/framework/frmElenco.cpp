/*
 * Lets the user pick from the rows of a caller's SELECT and leaves the answer as joined text in
 * selectedValues. startMe stores the statement, its values and the key field, fills the model and
 * blocks in exec. Keys and double clicks end in userSelected or esci, which settle the answer and
 * then hide the window, and that ends exec. The caller reads selectedValues once startMe has
 * returned; it is empty after Escape or when there was nothing to list.
 */
#include "frmElenco.h"

#include "ListModel.h"
#include "frmRicercaStatement.h"

#include <CAdoSqlServer.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <VbFormat.h>
#include <UsableSize.h>
#include <VbNumbers.h>

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kName = QStringLiteral("frmElenco");

// Falls back to "¤" while SEP_SQL is empty, so that the parts of the answer stay divided.
QString separator()
{
    return SEP_SQL.isEmpty() ? QStringLiteral("\u00A4") : SEP_SQL;
}

int serverType()
{
    return mAdo ? mAdo->TipoServer() : 1;
}

} // namespace

frmElenco::frmElenco(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    auto *layout = new QVBoxLayout(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("lstElenco"));
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new ListModel(this);
    m_list->setModel(m_model);
    layout->addWidget(m_list);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this, [this] { userSelected(); });
    resize(420, 300);
}

void frmElenco::startMe(QString &sql, QString &caption, QString &keyField, bool &simpleSelection,
                        const SqlValues &values)
{
    try {
        // Keeps the caller's text as it was before the TOP rewrite and prepareSQL, because
        // userSelected cuts it at WHERE and then runs both steps on its own statement.
        m_sql = sql;
        m_values = values;
        m_keyField = keyField;
        setWindowTitle(caption + QStringLiteral(" [INVIO per confermare - ESC per uscire]"));
        // Emptied first, so that a missing connection or a statement with fewer than two columns
        // reaches the row count check below with no rows.
        m_model->clear();
        if (mAdo) {
            const QString text = mAdo->prepareSQL(ricerca::topToServer(sql, serverType()));
            sql = text;
            // The entries show the second column's text; the first is the key.
            const QString label = kName + QStringLiteral(".startMe");
            const AdoRecordset fields = ListModel::fieldsOf(text, values, label);
            if (fields && fields->fieldCount() > 1) {
                ElementListFill fill;
                fill.name = QStringLiteral("startMe");
                fill.columns = {ElementListColumn::text(QStringLiteral("T"), {}, 0, fields->fieldName(1))};
                fill.sql = text;
                fill.values = values;
                fill.ridField = fields->fieldName(0);
                fill.keysWithRows = true;
                m_model->setFill(fill, {0});
            }
        }
        m_simple = simpleSelection;
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("startMe"));
    }
    // Nothing to choose from: the list stays closed and the caller keeps its text.
    selectedValues.clear();
    if (m_model->rowCount() == 0)
        return;
    // The highlighted row is the chosen one: Enter takes it without an arrow key first.
    m_list->setCurrentIndex(m_model->index(0, 0));
    zelmor::ui::keepTitleWhole(this);
    exec();
}

void frmElenco::userSelected()
{
    if (m_simple) {
        userSelectedSimple();
        return;
    }
    selectedValues.clear();
    try {
        const QModelIndex entry = m_list->currentIndex();
        const int where = m_sql.indexOf(QLatin1String("WHERE"));
        // An entry can be current without being selected; then, as without a WHERE in capitals,
        // nothing is read and the answer stays empty.
        if (entry.isValid() && m_list->selectionModel()->isSelected(entry) && where >= 0 && mAdo) {
            // The caller's conditions and any ORDER BY are dropped and the key takes their place.
            // With key field A, "SELECT A, B FROM T WHERE X = ?" has WHERE at 19, so the first 24
            // characters stay and the text becomes "SELECT A, B FROM T WHERE A = ?".
            const QString reread = m_sql.left(where + 5) + u' ' + m_keyField + QStringLiteral(" = ?");
            // Binding goes by position: only the values whose "?" stands before WHERE are kept,
            // none in that example, and the key comes last.
            SqlValues values = m_values.values().mid(0, m_sql.left(where).count(u'?'));
            values << qint32(m_model->keyValue(entry.row()));
            const AdoRecordset rs = mAdo->getNewRecordset(mAdo->prepareSQL(ricerca::topToServer(reread, serverType())),
                                                          values, kName + QStringLiteral(".userSelected"));
            // Every field of every row found is appended, each followed by the separator: a row
            // holding 7 and Rome gives "7¤Rome¤" when the separator is "¤".
            for (; rs && !rs->eof(); rs->MoveNext()) {
                for (int f = 0; f < rs->fieldCount(); ++f)
                    selectedValues += zelmor::vb::AsText(rs->value(f)) + separator();
            }
        }
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("userSelected"));
    }
    hide();
}

void frmElenco::userSelectedSimple()
{
    selectedValues.clear();
    try {
        QModelIndexList selected = m_list->selectionModel()->selectedRows();
        // Puts the texts in list order, whatever order the selection model reports.
        std::sort(selected.begin(), selected.end());
        for (const QModelIndex &entry : std::as_const(selected))
            selectedValues += m_model->text(entry.row(), 0) + separator();
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("userSelectedSimple"));
    }
    hide();
}

void frmElenco::esci()
{
    selectedValues.clear();
    hide();
}

// QDialog also calls this when the window is closed by its frame, so that way out empties the
// answer too.
void frmElenco::reject()
{
    esci();
}

bool frmElenco::handleKey(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        userSelected();
        return true;
    case Qt::Key_Escape:
        esci();
        return true;
    default:
        return false;
    }
}

// Sees the list's keys before the list does, so Enter and Escape act on the dialog; other keys go
// on to the list.
bool frmElenco::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmElenco::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}
