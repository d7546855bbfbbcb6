/*
 * Shows a caller's SELECT in a grid and turns the row, button or key the user chooses into a
 * record key. starMe builds the working statement and every load, the first one and each filtered
 * one, passes through runStatement, which limits and prepares the text, and bindData, which fills
 * the model. The grid's selection, OK, cancel and new handlers store the answer in m_rid and
 * m_strRid; hiding the window ends exec. handleKey routes the keyboard for all controls, and
 * m_remote decides whether typing queries at once or waits for Enter.
 */
#include "frmRicerca.h"

#include "ListModel.h"
#include "frmRicercaStatement.h"

#include <UsableSize.h>

#include <CTextBox.h>
#include <ControlCharacters.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <LikeText.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmRicerca");
// At 96 dots per inch an inch is 1440 twips, hence 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

frmRicerca::frmRicerca(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Ricerca"));
    buildUi();
}

frmRicerca::~frmRicerca() = default;

void frmRicerca::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    m_flxMain = new QTableView(this);
    m_flxMain->setObjectName(QStringLiteral("flxMain"));
    m_model = new ListModel(this);
    m_flxMain->setModel(m_model);
    m_flxMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_flxMain->setSelectionMode(QAbstractItemView::SingleSelection);
    m_flxMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_flxMain->verticalHeader()->hide();
    layout->addWidget(m_flxMain, 1);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pctMain"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    m_lblInfo = new QLabel(strip);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_txtFiltro = new QLineEdit(strip);
    m_txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    kt::dropControlCharacters(m_txtFiltro);
    auto *maxLabel = new QLabel(QStringLiteral("Max. Righe"), strip);
    m_txtMax = new QLineEdit(strip);
    m_txtMax->setObjectName(QStringLiteral("txtMax"));
    // A row limit: seven digits, the box as wide as they need.
    m_txtMax->setMaxLength(7);
    m_txtMax->setFixedWidth(m_txtMax->fontMetrics().averageCharWidth() * 8 + 12);
    m_cmdNuovo = new QPushButton(QStringLiteral("&Nuovo"), strip);
    m_cmdNuovo->setObjectName(QStringLiteral("cmdNuovo"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), strip);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel = new QPushButton(QStringLiteral("&Annulla"), strip);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // In a QDialog a push button is auto-default and would take Enter when focused; here handleKey
    // decides what Enter does, and starMe makes OK the default in local mode only.
    for (QPushButton *b : {m_cmdNuovo, m_cmdOK, m_cmdCancel})
        b->setAutoDefault(false);
    row->addWidget(m_lblInfo);
    row->addWidget(m_txtFiltro, 1);
    row->addWidget(maxLabel);
    row->addWidget(m_txtMax);
    row->addWidget(m_cmdNuovo);
    row->addWidget(m_cmdOK);
    row->addWidget(m_cmdCancel);
    layout->addWidget(strip);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmRicerca::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmRicerca::cmdCancel_Click);
    connect(m_cmdNuovo, &QPushButton::clicked, this, &frmRicerca::cmdNuovo_Click);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would hang on the old one.
    connect(m_flxMain->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmRicerca::takeCurrentRow);
    // Only hides: the answer is the one takeCurrentRow stored last.
    connect(m_flxMain, &QTableView::doubleClicked, this, [this] { hide(); });
    // textEdited fires for the user's typing, not for setText. Each change runs a query in local
    // mode; in remote mode the query waits for Enter, handled in txtFiltro_Enter.
    connect(m_txtFiltro, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_remote)
            sFiltro(text);
    });
    for (QWidget *w : {static_cast<QWidget *>(m_flxMain), static_cast<QWidget *>(m_txtFiltro),
                       static_cast<QWidget *>(m_txtMax), static_cast<QWidget *>(m_cmdOK),
                       static_cast<QWidget *>(m_cmdCancel), static_cast<QWidget *>(m_cmdNuovo)})
        w->installEventFilter(this);
    resize(620, 420);
    zelmor::ui::keepFieldsUsable(this);
}

// --- opening ---

void frmRicerca::starMe(QString &sql, qint32 currentRID, bool &filterFirst, bool &showNew, qint16 &filterColumn,
                        QString &caption, const SqlValues &values)
{
    try {
        m_currentKey = currentRID;
        m_values = values;
        m_remote = ModalitaRemota != 0;
        m_defaultLimit = 500;
        m_cmdOK->setDefault(!m_remote);
        if (m_remote) {
            // Remote mode opens with an empty grid and a smaller row limit, whatever the caller
            // asked; the reference carries the change back to the caller.
            filterFirst = true;
            m_defaultLimit = 50;
        }
        if (!m_maxBox) {
            m_maxBox = std::make_unique<CTextBox>();
            m_maxBox->setTextBoxRef(m_txtMax);
            m_maxBox->setTypeFormat(tfNumberInt);
            // rowLimit reads this text back with Val, so it has to stay plain digits.
            m_maxBox->setSeparatoreMigliaia(false);
        }
        m_working = ricerca::workingStatement(sql);
        m_cmdNuovo->setVisible(showNew);
        QString statement = ricerca::withCommas(m_working);
        // The key compared with -1 is meant to match no row, yet the statement still delivers its
        // columns and so the headers. "SELECT ID, Name FROM T" runs with " WHERE ID = -1" added.
        // Commas are restored only after columnExpression has split the select list, or a comma
        // inside an expression would count as a column border.
        if (filterFirst)
            statement = ricerca::withCondition(
                statement, ricerca::withCommas(ricerca::columnExpression(m_working, 1)) + QStringLiteral(" = -1"));
        runStatement(statement, {}, "starMe");
        if (m_model->rowCount() > 0) {
            m_flxMain->setCurrentIndex(m_model->index(0, 1));
            takeCurrentRow();
        }
        // Comes after the load, because chooseFilterColumn needs the model's column count and
        // header texts.
        if (filterColumn >= 1 && filterColumn <= 9)
            chooseFilterColumn(filterColumn);
        if (mAdo)
            mAdo->JobConnectionEnd();
        if (!caption.isEmpty())
            setWindowTitle(caption);
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("starMe"));
    }
    // Outside the try, so the dialog opens even when loading failed or found no rows.
    exec();
}

// An empty or zero limit is replaced in the box itself by the default, so the user sees the limit
// in force: 500 locally, 50 in remote mode. The box takes seven characters, so the largest value,
// 9999999, fits an int.
int frmRicerca::rowLimit()
{
    if (zelmor::vb::Val(m_txtMax->text()) == 0)
        m_txtMax->setText(QString::number(m_defaultLimit));
    return int(zelmor::vb::Val(m_txtMax->text()));
}

// The statement keeps the marker rule of the text that travels (its selector column is
// "¤¤"); every value is bound.
void frmRicerca::runStatement(const QString &statement, const SqlValues &filter, const char *procedure)
{
    // The limit goes on before prepareSQL, since limited recognises the statement by the
    // "SELECT¤¤" at its start.
    const QString text = ricerca::limited(statement, rowLimit(), mAdo ? mAdo->TipoServer() : 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        SqlValues values = m_values;
        // Values are bound by position: withCondition puts the typed filter behind the caller's
        // WHERE, so its values follow the caller's.
        values << filter;
        const QString prepared = mAdo ? mAdo->prepareSQL(text) : text;
        const AdoRecordset fields = ListModel::fieldsOf(prepared, values, kName + QStringLiteral(".starMe"));
        bindData(fields, prepared, values);
    } catch (const std::exception &e) {
        logError(e, kName, QLatin1String(procedure));
    }
    // Reached after an error too, because the catch above swallows it; each override cursor has to
    // be matched by one restore or the wait cursor would stay.
    QApplication::restoreOverrideCursor();
}

// --- the grid ---

// Every column of the statement shows its text; the second is the key.
void frmRicerca::bindData(const AdoRecordset &fields, const QString &statement, const SqlValues &values)
{
    try {
        m_flxMain->setUpdatesEnabled(false);
        m_model->clear();
        // The headers show also over an empty result, so the filter column has its name.
        if (fields && fields->fieldCount() > 1) {
            // Rebuilt together with the columns, so that its indexes are grid columns and sFiltro
            // can look up the filter column directly.
            m_numberColumns.clear();
            ElementListFill fill;
            fill.name = QStringLiteral("bindData");
            for (int c = 0; c < fields->fieldCount(); ++c) {
                m_numberColumns << fields->fieldIsNumber(c);
                // The selector column gets an empty heading; the others show the field name of the
                // statement.
                fill.columns << ElementListColumn::text(QString::number(c), c == 0 ? QString() : fields->fieldName(c),
                                                        0, fields->fieldName(c));
            }
            fill.sql = statement;
            fill.values = values;
            // Field 0 is the selector that workingStatement put in front, so the caller's first
            // column, the key, is field 1.
            fill.ridField = fields->fieldName(1);
            fill.keysWithRows = true;
            m_model->setFill(fill, ListModel::allColumns(fill));
        }
        // Widths in twips: after division by 15 they are 23, 0, 100 and 200 pixels. Columns from
        // the fifth on are not resized here.
        const int widths[] = {350, 0, 1500, 3000};
        for (int c = 0; c < 4 && c < m_model->columnCount(); ++c)
            m_flxMain->setColumnWidth(c, widths[c] / kTwipsPerPixel);
        // The key is hidden from the user but stays in the model, where takeCurrentRow reads it.
        m_flxMain->setColumnHidden(1, true);
        if (m_model->rowCount() > 0)
            m_flxMain->setCurrentIndex(m_model->index(0, 1));
        // When the loaded rows still hold the caller's record, its row replaces the first one as
        // the current row; rowOfKey gives a negative number when it is absent.
        if (m_currentKey > 0) {
            const int row = m_model->rowOfKey(QString::number(m_currentKey));
            if (row >= 0)
                m_flxMain->setCurrentIndex(m_model->index(row, 1));
        }
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("bindData"));
    }
    // Stands after the catch so that the grid paints again even when filling failed.
    m_flxMain->setUpdatesEnabled(true);
}

void frmRicerca::sFiltro(const QString &text)
{
    try {
        const int column = m_lblInfo->property("tag").toInt();
        // Starts from m_working each time, so a new filter replaces the last one instead of adding
        // to it. The grid column doubles as the position in the select list: column 1 is the key,
        // 2 the first shown column.
        const QString expression = ricerca::withCommas(ricerca::columnExpression(m_working, column));
        // A number column is matched by its text, in the server's form.
        const bool number = column >= 0 && column < m_numberColumns.size() && m_numberColumns.at(column);
        const auto dialect = zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 1);
        const BoundSql condition = number ? likeTypedNumber(dialect, expression, text, LikeMatch::StartsWith)
                                          : likeTyped(expression, text, LikeMatch::StartsWith);
        const QString statement = ricerca::withCondition(ricerca::withCommas(m_working), condition.sql);
        runStatement(statement, condition.values, "sFiltro");
        if (mAdo)
            mAdo->JobConnectionEnd();
    } catch (const std::exception &e) {
        logError(e, kName, QStringLiteral("sFiltro"));
    }
}

// Digits count the shown columns, so one is added to pass the selector and the key: Ctrl+1 picks
// grid column 2 and Ctrl+9 column 10. The column number is kept in the label's "tag", from which
// sFiltro reads it.
void frmRicerca::chooseFilterColumn(int digit)
{
    const int column = digit + 1;
    if (column >= m_model->columnCount()) {
        m_lblInfo->setProperty("tag", column);
        m_lblInfo->clear();
        return;
    }
    m_lblInfo->setText(m_model->headerData(column, Qt::Horizontal).toString());
    m_lblInfo->setProperty("tag", column);
}

void frmRicerca::takeCurrentRow()
{
    const int row = m_flxMain->currentIndex().row();
    // Selection signals can arrive while the grid has no current row; the row is then -1 and there
    // is no key to read.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_strRid = m_model->text(row, 1);
    m_rid = qint32(zelmor::vb::Val(m_strRid));
}

// --- choosing ---

void frmRicerca::cmdOK_Click()
{
    // Reads the current row once more, so OK does not depend on the last selection signal.
    takeCurrentRow();
    hide();
}

void frmRicerca::cmdCancel_Click()
{
    m_model->clearRows();
    // Set after the rows are cleared, so that a selection change caused by the clearing cannot
    // leave a key as the answer.
    m_rid = 0;
    m_strRid = QStringLiteral("0");
    hide();
}

void frmRicerca::cmdNuovo_Click()
{
    m_rid = -1;
    m_strRid = QStringLiteral("-1");
    hide();
}

// Sends QDialog's own ways of rejecting through cancel, so they also answer 0.
void frmRicerca::reject()
{
    cmdCancel_Click();
}

// Runs the filter on request in remote mode. An empty filter narrows nothing and may take long
// over a slow connection, so the user has to confirm it; any answer but yes leaves the grid as it
// is.
void frmRicerca::txtFiltro_Enter()
{
    if (m_txtFiltro->text().isEmpty()) {
        const auto answer = zelmor::ui::MsgBox(
            QStringLiteral("Non è stato selezionato alcun filtro.\n"
                           "In modalità di connessione Interet l'operazione potrebbe richiedere molto tempo,\n"
                           "si desidera continuare?"),
            zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, MSG_TITLE);
        if (answer != zelmor::ui::vbYes)
            return;
    }
    sFiltro(m_txtFiltro->text());
}

// --- keys ---

bool frmRicerca::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmRicerca::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(this, event))
        QDialog::keyPressEvent(event);
}

// True when the key was dealt with here (the control does not see it).
bool frmRicerca::handleKey(QObject *watched, QKeyEvent *key)
{
    const int code = key->key();
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (code == Qt::Key_Escape) {
        cmdCancel_Click();
        return true;
    }
    if (ctrl) {
        // Key codes of the digits are consecutive, so subtracting Key_0 gives 1 to 9.
        if (code >= Qt::Key_1 && code <= Qt::Key_9)
            chooseFilterColumn(code - Qt::Key_0);
        if (isVisible())
            m_txtFiltro->setFocus();
        // Other Ctrl combinations also move the focus to the filter box, but false lets the key go
        // on to its control.
        return code >= Qt::Key_1 && code <= Qt::Key_9;
    }
    if (isEnter(code)) {
        if (watched == m_flxMain) {
            cmdOK_Click();
            return true;
        }
        // In remote mode Enter in the filter box starts the query instead of confirming.
        if (watched == m_txtFiltro && m_remote) {
            txtFiltro_Enter();
            return true;
        }
        // Locally the grid already follows the typing, so Enter in the filter or limit box
        // confirms the current row.
        if (!m_remote && watched != m_cmdCancel && watched != m_cmdNuovo) {
            cmdOK_Click();
            return true;
        }
        return false;
    }
    if (code == Qt::Key_Up || code == Qt::Key_Down) {
        if (isVisible() && watched != m_flxMain) {
            m_flxMain->setFocus();
            // Passes the key on after the focus change, so the same press moves the row. It comes
            // back through eventFilter with the grid as watched, gets false there and reaches the
            // grid, so there is no endless loop.
            QApplication::sendEvent(m_flxMain, key);
            return true;
        }
        return false;
    }
    // Typing on the grid or a button goes into the filter box, first character included. Keys
    // without text, such as function keys, stay where they are, and so does typing in the limit
    // box.
    if (isVisible() && watched != m_txtMax && watched != m_txtFiltro && !key->text().isEmpty()) {
        m_txtFiltro->setFocus();
        QApplication::sendEvent(m_txtFiltro, key);
        return true;
    }
    return false;
}

// --- activation and unload ---

void frmRicerca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window makes the first row current and stores its key, so there is an answer
    // before the user moves.
    if (m_model->rowCount() > 0) {
        m_flxMain->setCurrentIndex(m_model->index(0, 1));
        m_flxMain->selectRow(0);
        takeCurrentRow();
    }
}

// Closing the window by its frame answers 0 like a cancel, and hide ends the exec in starMe.
void frmRicerca::closeEvent(QCloseEvent *event)
{
    unload();
    hide();
    event->accept();
}

void frmRicerca::unload()
{
    m_rid = 0;
    m_strRid = QStringLiteral("0");
    if (mAdo)
        mAdo->JobConnectionEnd();
}

// --- the browse dialog of the record windows ---

qint32 frmRicerca::browse(const BrowseRequest &request)
{
    // A new dialog per call starts with answer 0 and carries no filter or limit over. starMe takes
    // references and may write to them, so it gets copies and the request stays unchanged. It
    // blocks until the dialog is hidden, after which RID holds the answer.
    frmRicerca dialog;
    QString sql = request.sql;
    bool filterFirst = request.filterFirst;
    bool showNew = request.showNew;
    qint16 filterColumn = request.filterColumn;
    QString caption = request.caption;
    dialog.starMe(sql, request.currentRID, filterFirst, showNew, filterColumn, caption, request.values);
    return dialog.RID();
}

void frmRicerca::installAsBrowseDialog()
{
    setBrowseDialog(&frmRicerca::browse);
}
