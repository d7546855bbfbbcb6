/*
 * Lists the counters of Numeratori with their number for one year and writes the number typed for
 * the selected one. startMe comes first: it checks the rights, fixes the year in m_lblAnno and
 * loads the list, and both the list query and the save take the year from that label. Selecting a
 * row sends it through showItem, which fills the fields and leaves the counter's ID in the "tag"
 * property of m_txtNumero. chosenCounter reads that property back, so the Save button and the save
 * depend on it and not on the list's selection. A successful check of the typed number leads to
 * the upsert, after which the list is loaded again.
 */
#include "frmNumeratori.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <PlatformError.h>
#include <UsableSize.h>
#include <VbNumbers.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString kName = QStringLiteral("frmNumeratori");
// Stands before the ID in each item's user data: counter 12 is kept as "L_12". showItem cuts it
// off again by its length, so both places must go on using this constant.
const QString kKeyPrefix = QStringLiteral("L_");
// Integer division: 2000 / 15 gives 133 pixels.
constexpr int kColumnWidth = 2000 / 15;

// One statement over the unique key of counter and year, so that two users saving the
// same counter at once update one row.
const QString kUpsert =
    QStringLiteral("INSERT INTO CONTATORI (NCONTATORE, ANNO, NUMERO, NOTE) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (NCONTATORE, ANNO) DO UPDATE SET NUMERO = excluded.NUMERO");

QLabel *caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

} // namespace

frmNumeratori::frmNumeratori(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Numeratori (Contabilità)"));

    m_lswElenco = new QTreeWidget(this);
    m_lswElenco->setObjectName(QStringLiteral("lswElenco"));
    m_lswElenco->setRootIsDecorated(false);
    m_lswElenco->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lswElenco->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_lblDescrizione = new QLabel(this);
    m_lblDescrizione->setObjectName(QStringLiteral("lblDescrizione"));
    m_lblAnno = new QLabel(this);
    m_lblAnno->setObjectName(QStringLiteral("lblAnno"));
    m_txtNumero = new QLineEdit(this);
    m_txtNumero->setObjectName(QStringLiteral("txtNumero"));
    m_cmdSalva = new QPushButton(QStringLiteral("&Salva"), this);
    m_cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    m_cmdClose = new QPushButton(QStringLiteral("&Chiudi"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // In a dialog, Enter would otherwise click an auto-default button; with both switched off,
    // Enter in the number field neither saves nor closes.
    m_cmdSalva->setAutoDefault(false);
    m_cmdClose->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(caption(QStringLiteral("Descrizione"), this), 0, 0);
    fields->addWidget(m_lblDescrizione, 0, 1);
    fields->addWidget(caption(QStringLiteral("Anno"), this), 1, 0);
    fields->addWidget(m_lblAnno, 1, 1);
    fields->addWidget(caption(QStringLiteral("Numero"), this), 2, 0);
    fields->addWidget(m_txtNumero, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSalva);
    buttons->addWidget(m_cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lswElenco);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    m_numero = new CTextBox(this);
    m_numero->setTextBoxRef(m_txtNumero);
    m_numero->setTypeFormat(tfNumberInt);
    // Digits and the thousands points only: no sign, typed or pasted.
    m_txtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_txtNumero));

    // clear() and setCurrentItem() in bindList raise this signal too. m_binding mutes it then, so
    // a reload does not overwrite the fields halfway through.
    connect(m_lswElenco, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_binding)
            showItem(item);
    });
    // Clicking the row that is already current raises no currentItemChanged, so this handler is
    // what puts the listed number back over an edited text.
    connect(m_lswElenco, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { showItem(item); });
    connect(m_lswElenco, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_lswElenco->currentItem())
            return;
        // With the whole text selected, the first key typed replaces the old number.
        m_txtNumero->selectAll();
        m_txtNumero->setFocus();
    });
    zelmor::ui::keepFieldsUsable(this);
    connect(m_cmdSalva, &QPushButton::clicked, this, &frmNumeratori::cmdSalva_Click);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // At this point m_canWrite is false and no tag is set, so the button starts out disabled until
    // startMe has granted writing and a counter is shown.
    updateSaveButton();
}

frmNumeratori::~frmNumeratori() = default;

QString frmNumeratori::label(const char *procedure) const
{
    return callerLabel(kName, procedure);
}

// Returns false, with the list never loaded, when the view right is missing. The year is padded to
// four digits because its text is what the statements compare and store.
bool frmNumeratori::startMe(const OpenRequest &request)
{
    Q_UNUSED(request)
    const QString rights = mSec ? mSec->getPermissions(kName) : QString();
    // A missing mSec counts as having no rights, and the short circuit keeps it from being
    // dereferenced.
    if (!mSec || !mSec->getVisualizza(rights)) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    // Read once per opening; both the button state and cmdSalva_Click rely on this value
    // afterwards.
    m_canWrite = mSec->getScrivi(rights);
    // The year stays what it was at loading for as long as the window is open.
    m_lblAnno->setText(QStringLiteral("%1").arg(AnnoCorrente, 4, 10, QLatin1Char('0')));
    // Needs the year label filled beforehand, since the query binds its text.
    bindList(-1);
    // bindList selects a row with the signal muted, so the fields have to be filled by hand here.
    // With an empty list they stay blank and there is no chosen counter.
    if (m_lswElenco->topLevelItemCount() > 0)
        showItem(m_lswElenco->currentItem() ? m_lswElenco->currentItem() : m_lswElenco->topLevelItem(0));
    updateSaveButton();
    return true;
}

// Rebuilds rows and headers from scratch. With -1 the first row is selected, if there is one; with
// an ID that is no longer in the table nothing is selected. The edit fields and the tag are left
// alone, so after a save the field keeps what was typed.
void frmNumeratori::bindList(qint32 selectRID)
{
    m_binding = true;
    m_lswElenco->setUpdatesEnabled(false);
    m_lswElenco->clear();
    m_lswElenco->setColumnCount(2);
    m_lswElenco->setHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Numero")});
    m_lswElenco->header()->resizeSection(0, kColumnWidth);
    m_lswElenco->header()->resizeSection(1, kColumnWidth);
    // Two columns of 133 pixels, the frame on both sides and a vertical scroll bar: both columns
    // stay visible when the list is long enough to scroll.
    m_lswElenco->setMinimumWidth(2 * kColumnWidth + 2 * m_lswElenco->frameWidth()
                                 + m_lswElenco->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_lswElenco->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);

    // The number comes from a subquery and not from a join, so a counter with no CONTATORI row for
    // the year is still listed, with a null number. Without a connection the recordset is null and
    // the list ends up empty.
    const AdoRecordset rs = mAdo ? mAdo->getNewRecordset(
                                       QStringLiteral("SELECT Numeratori.RID, Numeratori.DESCRIZIONE, (SELECT "
                                                      "CONTATORI.NUMERO FROM CONTATORI WHERE CONTATORI.ANNO = ? AND "
                                                      "CONTATORI.NCONTATORE = Numeratori.RID) AS Numero FROM "
                                                      "Numeratori ORDER BY Numeratori.DESCRIZIONE"),
                                       {m_lblAnno->text()}, label("bindList"))
                                 : nullptr;
    QTreeWidgetItem *selected = nullptr;
    for (; rs && !rs->eof(); rs->MoveNext()) {
        const qint32 rid = zelmor::vb::CLng(rs->value(0));
        const QVariant number = rs->value(2);
        auto *item = new QTreeWidgetItem(m_lswElenco);
        item->setData(0, Qt::UserRole, kKeyPrefix + QString::number(rid));
        item->setText(0, rs->value(1).toString());
        // Null means that the year has no row yet, which is shown as 0.
        item->setText(1, number.isNull() ? QStringLiteral("0") : QString::number(zelmor::vb::CLng(number)));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (rid == selectRID)
            selected = item;
    }
    if (!selected && m_lswElenco->topLevelItemCount() > 0 && selectRID == -1)
        selected = m_lswElenco->topLevelItem(0);
    if (selected) {
        m_lswElenco->setCurrentItem(selected);
        m_lswElenco->scrollToItem(selected);
    }
    m_lswElenco->setUpdatesEnabled(true);
    // Cleared after setCurrentItem, so that the selection made above is still muted.
    m_binding = false;
}

// Makes the item the chosen counter. A null item, as signalled when the list has no current row,
// leaves the fields and the tag as they were.
void frmNumeratori::showItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString rid = item->data(0, Qt::UserRole).toString().mid(kKeyPrefix.size());
    // Must precede updateSaveButton, which reads the tag through chosenCounter.
    m_txtNumero->setProperty("tag", rid);
    m_txtNumero->setText(item->text(1));
    m_lblDescrizione->setText(item->text(0));
    updateSaveButton();
}

// A tag that was never set reads as an empty text, which fails the conversion and gives -1. ID 0
// would count as chosen, because the callers test for values below 0.
qint32 frmNumeratori::chosenCounter() const
{
    bool ok = false;
    const qint32 rid = m_txtNumero->property("tag").toString().toInt(&ok);
    return ok ? rid : -1;
}

// Gives nullopt for text that is not a number or does not fit a qint32, and 0 for a blank field.
// For example, 3000000000 passes the digits-only validator but lies above 2147483647, so it is
// refused before CLng sees it.
std::optional<qint32> frmNumeratori::typedNumber() const
{
    const QString typed = m_txtNumero->text().trimmed();
    if (typed.isEmpty())
        return 0;
    if (!zelmor::vb::IsNumeric(typed))
        return std::nullopt;
    const double value = zelmor::vb::CDbl(typed);
    // A counter counts from 0 up.
    if (value < 0 || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return zelmor::vb::CLng(typed);
}

void frmNumeratori::updateSaveButton()
{
    m_cmdSalva->setEnabled(m_canWrite && chosenCounter() >= 0);
}

// Returns false only when the typed text gives no valid number. It uses mAdo and the counter ID
// unchecked, so the tests in cmdSalva_Click have to come first.
bool frmNumeratori::getNewNumeroByNumeratore()
{
    const qint32 counter = chosenCounter();
    const std::optional<qint32> number = typedNumber();
    if (!number) {
        // Logs the failure together with the rejected text; nothing is written and the field keeps
        // its content.
        logError(zelmor::PlatformError(13, QStringLiteral("Tipo non corrispondente"), kName), kName,
                 QStringLiteral("getNewNumeroByNumeratore"), m_txtNumero->text());
        return false;
    }
    // The note "n/d" reaches the table only with a new row. When counter and year already exist,
    // the conflict branch changes NUMERO alone and an existing note survives.
    mAdo->executeSQL(kUpsert, {counter, m_lblAnno->text(), *number, QStringLiteral("n/d")},
                     label("getNewNumeroByNumeratore"));
    return true;
}

// The rights are checked here too: the button is not the only road to a save.
void frmNumeratori::cmdSalva_Click()
{
    if (!m_canWrite || chosenCounter() < 0 || !mAdo)
        return;
    // The tag outlives the reload, so the counter just saved is selected again and its row shows
    // the stored number.
    if (getNewNumeroByNumeratore())
        bindList(chosenCounter());
}
