/*
 * Shows and edits one policy of each of four kinds for a single tender. A kind number from 0 to 3
 * picks the row of kKinds (table, names, texts), the entry of m_pages (widgets) and the tab alike.
 * Showing a tender fills each page from its own table; missingFields checks the pages and
 * writeDetails stores them, inserting or updating according to the RID kept in a hidden label. The
 * insurer's ID is read from the "tag" property of the code box, also on the definitive page, which
 * has no search and mirrors the provisional one.
 */
#include "frmPolizzeFidejussorie.h"

#include <AdoTransaction.h>
#include <CCheckBox.h>
#include <CDTPicker.h>
#include <CTextBox.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <SqlConditions.h>
#include <Vbrt.h>
#include <WindowRegistry.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using zelmor::vb::Money;

namespace {

const QString kName = QStringLiteral("frmPolizzeFidejussorie");

// What differs between the four pages. The suffix ends the widgets' object names, messageName
// opens the lines of missingFields, and itemType is what kindOfItem compares. For kind 2 this
// gives txtCompagniaCAR and the search button cmdSfoglia_2.
struct Kind {
    const char *table;
    const char *suffix;
    const char *caption;
    const char *key;
    const char *toolTip;
    const char *messageName;
    const char *itemType;
    int browse; // -1: no search
};

// The values index kKinds and m_pages and equal the tab positions, so the order here, the rows of
// kKinds and the order of the addPage calls must change together.
enum { Provvisoria, Definitiva, CAR, Stato };

const Kind kKinds[] = {
    {"PolizzeProvvisorie", "PRO", "Provvisoria", "provvisoria", "Polizza Provvisoria", "Polizza Provvisoria", "SPP", 0},
    {"PolizzeDefinitive", "DEF", "Definitiva", "definitiva", "Polizza definitiva", "Polizza Definitiva", "SPD", -1},
    {"PolizzeCAR", "CAR", "C.A.R.", "car", "Polizza C.A.R.", "Polizza C.A.R.", "SPC", 2},
    {"PolizzeStato", "Stato", "Stato Finale", "staf", "Polizza Stato Finale", "Polizza Stato Finale", "SPS", 3},
};

// A table name cannot be a bound parameter, so it is put into the SQL text with arg(). It comes
// from the constant kKinds and not from input; kind must be 0 to 3, as nothing checks it here.
QString tableOf(int kind)
{
    return QString::fromUtf8(kKinds[kind].table);
}

// Every contact the user may see, also one without a category.
BrowseRequest insurerSearch()
{
    // The condition comes with its own bound values, so both parts have to go into the request
    // together.
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT Contatti.RID, Contatti.Numero AS Progressivo, Contatti.Denominazione, "
                                 "CategorieContatti.Descrizione FROM Contatti LEFT JOIN CategorieContatti ON "
                                 "Contatti.FK_Categoria = CategorieContatti.RID WHERE ") +
                  visible.sql;
    request.values = visible.values;
    request.filterColumn = 2;
    return request;
}

// An amount as typed: the number, or Null when the text is empty or no number.
QVariant amountOrNull(const QLineEdit *box)
{
    // Blank text and text such as "abc" give a Null of type Money, while "0" gives a real zero
    // amount, so the table can tell "not given" from "nothing".
    const QString typed = box->text().trimmed();
    if (typed.isEmpty() || !zelmor::vb::IsNumeric(typed))
        return QVariant(QMetaType::fromType<Money>());
    return Money::fromText(typed).toVariant();
}

} // namespace

frmPolizzeFidejussorie::frmPolizzeFidejussorie(QWidget *parent) : PagedRecordForm(QStringLiteral("tbsMain"), parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Polizze Fidejussorie"));
    // The base's browse button has no use here: the window always works on one tender.
    cmdSfoglia()->setObjectName(QStringLiteral("cmdSfogliaGara"));
    cmdSfoglia()->hide();

    auto *header = new QWidget(picCont());
    auto *line = new QHBoxLayout(header);
    line->setContentsMargins(9, 0, 9, 0);
    cmdGara = new QPushButton(header);
    cmdGara->setObjectName(QStringLiteral("cmdGara"));
    cmdGara->setAutoDefault(false);
    lblOggettoGara = new QLabel(header);
    lblOggettoGara->setObjectName(QStringLiteral("lblOggettoGara"));
    line->addWidget(new QLabel(QStringLiteral("Gara"), header));
    line->addWidget(cmdGara);
    line->addWidget(lblOggettoGara, 1);
    // The header goes in at the tab bar's own index, which pushes the tab bar down and puts the
    // tender's number and subject above the tabs.
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(content->indexOf(tabBar()), header);
    connect(cmdGara, &QPushButton::clicked, this, &frmPolizzeFidejussorie::cmdGara_Click);

    // The loop's kind is also handed to addPage as the frame number. Pages are added in kind order
    // because startMe selects a tab by kind and deleteRecord takes the current page as the kind.
    for (int kind = 0; kind < 4; ++kind) {
        buildPage(kind);
        addPage(QString::fromUtf8(kKinds[kind].caption), QString::fromUtf8(kKinds[kind].key),
                QString::fromUtf8(kKinds[kind].toolTip), kind);
    }
    // Needs buildPage to have run, since the lookup is created there. Once the provisional insurer
    // has been checked, the definitive page follows it at once.
    connect(m_pages[Provvisoria].compagnia, &LookupField::checked, this,
            &frmPolizzeFidejussorie::copyInsurerToDefinitive);

    // The record of the base form is the tender, so its table is Gare; both fields are read-only
    // because only the policies are edited here.
    setTable(QStringLiteral("Gare"));
    fields().value(QStringLiteral("Numero"), QStringLiteral("Numero")).readOnly();
    fields().value(QStringLiteral("Oggetto"), QStringLiteral("Oggetto")).readOnly();
    setCaption({QStringLiteral("Polizze Fidejussorie"), QStringLiteral("Polizze: "), QStringLiteral("Oggetto"), 30,
                QStringLiteral(" ..."), false, true});
    resize(499, 315);
    setContentSize(QSize(480, 280));
}

frmPolizzeFidejussorie::~frmPolizzeFidejussorie() = default;

// Creates the widgets of one page and stores them in m_pages. The frame must exist already, and
// the method is meant to run once per kind, before any method that reads the page.
void frmPolizzeFidejussorie::buildPage(int kind)
{
    const QString suffix = QString::fromUtf8(kKinds[kind].suffix);
    QGroupBox *box = frame(kind);
    auto *form = new QFormLayout(box);
    Page &p = m_pages[kind];
    const auto edit = [&](const QString &name) {
        auto *e = new QLineEdit(box);
        e->setObjectName(name);
        return e;
    };
    const auto picker = [&](const QString &name) { return new DatePicker(name, QStringLiteral("dd/MM/yyyy"), box); };

    auto *insurer = new QWidget(box);
    auto *insurerLine = new QHBoxLayout(insurer);
    insurerLine->setContentsMargins(0, 0, 0, 0);
    p.txtCompagnia = edit(QStringLiteral("txtCompagnia") + suffix);
    // The helper makes every box a child of the group box; this one belongs inside the small row
    // widget, so its parent is changed before it joins that row's layout.
    p.txtCompagnia->setParent(insurer);
    p.lblCompagnia = new QLabel(insurer);
    p.lblCompagnia->setObjectName(QStringLiteral("lblCompagnia") + suffix);
    insurerLine->addWidget(p.txtCompagnia);
    QPushButton *search = nullptr;
    if (kKinds[kind].browse >= 0) {
        search = new QPushButton(QStringLiteral("..."), insurer);
        search->setObjectName(QStringLiteral("cmdSfoglia_%1").arg(kKinds[kind].browse));
        search->setAutoDefault(false);
        insurerLine->addWidget(search);
        p.compagnia = new LookupField(p.txtCompagnia, p.lblCompagnia, search, validaContatto, insurerSearch);
        p.compagnia->setCodeFormat(LookupField::digits(QStringLiteral("0000")));
        p.compagnia->setEmptyKeepsId(true);
    } else {
        // Without a search the insurer can't be typed either: it arrives through
        // copyInsurerToDefinitive or from the stored row. The tag "-1" stands for no insurer, the
        // value that insurerOf also falls back to.
        p.txtCompagnia->setReadOnly(true);
        p.txtCompagnia->setProperty("tag", QStringLiteral("-1"));
    }
    insurerLine->addWidget(p.lblCompagnia, 1);
    form->addRow(QStringLiteral("Compagnia"), insurer);

    p.dtpDataEmissione = picker(QStringLiteral("dtpDataEmissione") + suffix);
    form->addRow(QStringLiteral("Data emissione"), p.dtpDataEmissione);
    p.dtpScadenza = picker(QStringLiteral("dtpScadenza") + suffix);
    form->addRow(QStringLiteral("Scadenza"), p.dtpScadenza);
    p.txtImportoGarantito = edit(QStringLiteral("txtImportoGarantito") + suffix);
    form->addRow(QStringLiteral("Importo Garantito"), p.txtImportoGarantito);
    // The definitive page's object name is spelled with a capital O in "COsto", so a search by
    // object name must use exactly that spelling.
    p.txtCostoPolizza =
        edit(kind == Definitiva ? QStringLiteral("txtCOstoPolizzaDEF") : QStringLiteral("txtCostoPolizza") + suffix);
    form->addRow(QStringLiteral("Costo polizza"), p.txtCostoPolizza);
    p.dtpEstinta = picker(QStringLiteral("dtpEstinta") + suffix);
    form->addRow(QStringLiteral("Estinta"), p.dtpEstinta);
    auto *called = new QWidget(box);
    auto *calledLine = new QHBoxLayout(called);
    calledLine->setContentsMargins(0, 0, 0, 0);
    p.chkIncameramento = new QCheckBox(QStringLiteral("Incameramento"), called);
    p.chkIncameramento->setObjectName(QStringLiteral("chkIncameramento") + suffix);
    p.txtImportoIncameramento = edit(QStringLiteral("txtImportoIncameramento") + suffix);
    p.txtImportoIncameramento->setParent(called);
    p.txtImportoIncameramento->setEnabled(false);
    calledLine->addWidget(p.chkIncameramento);
    calledLine->addWidget(new QLabel(QStringLiteral("Importo"), called));
    calledLine->addWidget(p.txtImportoIncameramento, 1);
    form->addRow(called);
    // The hidden label holds the RID of the stored policy. At "-1" the page has no row yet, and
    // writePolizza inserts instead of updating.
    p.lblRID = new QLabel(QStringLiteral("-1"), box);
    p.lblRID->setObjectName(QStringLiteral("lblRID") + suffix);
    p.lblRID->hide();

    QCheckBox *check = p.chkIncameramento;
    QLineEdit *amount = p.txtImportoIncameramento;
    // Unticking empties the amount as well as disabling it, so a later save writes Null and no
    // leftover figure. The signal fires on a change of state only, which is why pulisciPolizze
    // clears and disables the amount itself.
    connect(check, &QCheckBox::toggled, this, [check, amount] {
        amount->setEnabled(check->isChecked());
        if (!check->isChecked())
            amount->clear();
    });
}

// The comparison is exact and case-sensitive: "SPC" gives 2, while "spc" or an empty text gives
// -1, which startMe takes to mean that the request's RID is already a tender.
int frmPolizzeFidejussorie::kindOfItem(const QString &type)
{
    for (int kind = 0; kind < 4; ++kind)
        if (type == QLatin1String(kKinds[kind].itemType))
            return kind;
    return -1;
}

bool frmPolizzeFidejussorie::startMe(const OpenRequest &request)
{
    OpenRequest opening = request;
    const int kind = kindOfItem(request.text);
    if (kind >= 0) {
        // The tender of the policy; 0 when the policy is gone.
        opening.rid = 0;
        // For "SPD" with RID 57 the query reads FK_Gara from row 57 of PolizzeDefinitive, and that
        // tender is opened. The result of guarded is not used: without a connection, or with no
        // row found, the RID stays 0 and start still runs.
        guarded("startFromDirectAccess", [&] {
            const AdoRecordset rs =
                mAdo ? mAdo->getNewRecordset(
                           QStringLiteral("SELECT p.FK_Gara FROM %1 p INNER JOIN Gare g ON p.FK_Gara = "
                                          "g.RID WHERE p.RID = ?")
                               .arg(tableOf(kind)),
                           {request.rid}, label("startFromDirectAccess"))
                     : AdoRecordset();
            if (rs && !rs->eof())
                opening.rid = zelmor::vb::CLng(rs->value(0));
            return true;
        });
    }
    if (!start(kName, opening))
        return false;
    // The page is brought to the front only after start has succeeded, when the record has been
    // opened.
    if (kind >= 0)
        tabBar()->setCurrentIndex(kind);
    return true;
}

bool frmPolizzeFidejussorie::editRecord()
{
    // Policies are written for an existing tender only.
    return shownRID() > 0 && PagedRecordForm::editRecord();
}

void frmPolizzeFidejussorie::modeChanged(Mode mode)
{
    // The base runs first so that the two button states set below are the last word when no tender
    // is shown.
    PagedRecordForm::modeChanged(mode);
    if (mode == Mode::Browse && shownRID() <= 0) {
        setButtonState(ButtonState::Modifica, 0);
        setButtonState(ButtonState::Cancella, 0);
    }
}

void frmPolizzeFidejussorie::clearFields()
{
    PagedRecordForm::clearFields();
    cmdGara->setText(QString());
    lblOggettoGara->clear();
    pulisciPolizze();
}

// Brings all pages back to "no stored policy". showPolizza leaves a page untouched when its table
// has no row, so without this step the previous tender's policy and its RID would remain there.
void frmPolizzeFidejussorie::pulisciPolizze()
{
    for (Page &p : m_pages) {
        p.lblRID->setText(QStringLiteral("-1"));
        if (p.compagnia) {
            p.compagnia->clear();
        } else {
            // A page without a lookup has to reset the code, the name and the ID by hand; a tag
            // left behind would still count as a chosen insurer.
            p.txtCompagnia->clear();
            p.lblCompagnia->clear();
            p.txtCompagnia->setProperty("tag", QStringLiteral("-1"));
        }
        for (DatePicker *date : {p.dtpDataEmissione, p.dtpScadenza, p.dtpEstinta})
            date->setValue(QVariant());
        p.txtImportoGarantito->clear();
        p.txtCostoPolizza->clear();
        p.chkIncameramento->setChecked(false);
        p.txtImportoIncameramento->clear();
        p.txtImportoIncameramento->setEnabled(false);
    }
}

void frmPolizzeFidejussorie::showRow(const AdoRecordset &row)
{
    PagedRecordForm::showRow(row);
    // The number is padded to five digits: tender 42 shows as 00042.
    cmdGara->setText(zelmor::vb::Format(row->value(QStringLiteral("Numero")), QStringLiteral("00000")));
    lblOggettoGara->setText(zelmor::vb::AsText(row->value(QStringLiteral("Oggetto"))));
    if (shownRID() <= 0)
        return;
    // The order matters: the provisional page is read first and copies its insurer to the
    // definitive page, then the definitive page's own row, if there is one, replaces that copy.
    for (int kind = 0; kind < 4; ++kind)
        showPolizza(kind);
}

void frmPolizzeFidejussorie::showPolizza(int kind)
{
    // A page has room for one policy. If a tender has several rows in a table, the one with the
    // lowest RID is shown, and saving or deleting acts on that one.
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT p.RID, p.FK_Compagnia, c.Numero AS NUMCOMPAGNIA, c.Denominazione AS DESCCOMPAGNIA, "
                       "p.DataEmissione, p.Scadenza, p.ImportoGarantito, p.CostoPolizza, p.DataEstinsione, "
                       "p.Incameramento, p.ImportoIncameramento FROM %1 p INNER JOIN Contatti c ON p.FK_Compagnia = "
                       "c.RID WHERE p.FK_Gara = ? ORDER BY p.RID")
            .arg(tableOf(kind)),
        {shownRID()}, label("showData"));
    if (!rs || rs->eof())
        return;
    Page &p = m_pages[kind];
    p.lblRID->setText(zelmor::vb::AsText(rs->value(QStringLiteral("RID"))));
    const QVariant code = rs->value(QStringLiteral("NUMCOMPAGNIA"));
    const QVariant name = rs->value(QStringLiteral("DESCCOMPAGNIA"));
    const QVariant id = rs->value(QStringLiteral("FK_Compagnia"));
    if (p.compagnia) {
        p.compagnia->setFromRow(code, name, id);
    } else {
        p.txtCompagnia->setText(zelmor::vb::AsText(code));
        p.lblCompagnia->setText(zelmor::vb::AsText(name));
        p.txtCompagnia->setProperty("tag", zelmor::vb::AsText(id));
    }
    // Gives a definitive page without a stored policy the provisional insurer as its starting
    // value.
    if (kind == Provvisoria)
        copyInsurerToDefinitive();
    p.dtpDataEmissione->setValue(rs->value(QStringLiteral("DataEmissione")));
    p.dtpScadenza->setValue(rs->value(QStringLiteral("Scadenza")));
    p.dtpEstinta->setValue(rs->value(QStringLiteral("DataEstinsione")));
    p.txtImportoGarantito->setText(formattaImporto(rs->value(QStringLiteral("ImportoGarantito")), 2));
    p.txtCostoPolizza->setText(formattaImporto(rs->value(QStringLiteral("CostoPolizza")), 2));
    // The tick is set before the amount because its handler enables the box, or empties it when
    // unticked. A stored amount is shown only for a ticked policy; otherwise the box stays blank.
    p.chkIncameramento->setChecked(getChekByBool(rs->value(QStringLiteral("Incameramento"))) != 0);
    if (p.chkIncameramento->isChecked())
        p.txtImportoIncameramento->setText(formattaImporto(rs->value(QStringLiteral("ImportoIncameramento")), 2));
}

// Code, name and tag are copied together. The first two are what the user sees, but the tag is
// what gets saved, so copying only the texts would store a different insurer from the one shown.
void frmPolizzeFidejussorie::copyInsurerToDefinitive()
{
    const Page &from = m_pages[Provvisoria];
    Page &to = m_pages[Definitiva];
    to.txtCompagnia->setText(from.txtCompagnia->text());
    to.lblCompagnia->setText(from.lblCompagnia->text());
    to.txtCompagnia->setProperty("tag", from.txtCompagnia->property("tag"));
}

qint32 frmPolizzeFidejussorie::insurerOf(int kind) const
{
    // A missing tag or one that is no number gives -1; missingFields reports anything from 0 down
    // as a missing insurer.
    bool ok = false;
    const qint32 id = m_pages[kind].txtCompagnia->property("tag").toString().toInt(&ok);
    return ok ? id : -1;
}

qint32 frmPolizzeFidejussorie::policyOf(int kind) const
{
    // Text that is no number would give 0, which callers treat like -1: no stored policy.
    return m_pages[kind].lblRID->text().toInt();
}

// The date of issue alone decides whether a page counts. With no date, the rest of the page is
// neither checked nor written, so clearing the date of a stored policy leaves its row as it was;
// deleteRecord is what removes it.
bool frmPolizzeFidejussorie::entered(int kind) const
{
    return !m_pages[kind].dtpDataEmissione->value().isNull();
}

// Adds one line per gap to the base's text, so the user sees all of them at once, for example "
// [Polizza C.A.R. Costo Polizza] è obbligatorio." The expiry and extinction dates are optional,
// and the called amount is required only while its box is ticked.
QString frmPolizzeFidejussorie::missingFields() const
{
    QString missing = PagedRecordForm::missingFields();
    for (int kind = 0; kind < 4; ++kind) {
        if (!entered(kind))
            continue;
        const Page &p = m_pages[kind];
        const QString name = QString::fromUtf8(kKinds[kind].messageName);
        const auto line = [&](const char *item) {
            missing += QStringLiteral(" [%1 %2] è obbligatorio.\n").arg(name, QString::fromUtf8(item));
        };
        if (insurerOf(kind) <= 0)
            line("Compagnia");
        if (p.txtImportoGarantito->text().trimmed().isEmpty())
            line("Importo Garantito");
        if (p.txtCostoPolizza->text().trimmed().isEmpty())
            line("Costo Polizza");
        if (p.chkIncameramento->isChecked() && p.txtImportoIncameramento->text().trimmed().isEmpty())
            line("Importo Incameramento");
    }
    return missing;
}

// The tender itself is never written: its ID is the record the policies hang on.
qint32 frmPolizzeFidejussorie::writeRecord(qint32 rid)
{
    return rid;
}

// Stops at the first policy that can't be written and answers false, so that the save as a whole
// counts as failed.
bool frmPolizzeFidejussorie::writeDetails(qint32 rid)
{
    for (int kind = 0; kind < 4; ++kind)
        if (entered(kind) && !writePolizza(kind, rid))
            return false;
    return true;
}

bool frmPolizzeFidejussorie::writePolizza(int kind, qint32 tender)
{
    const Page &p = m_pages[kind];
    // The order must match the column lists of both statements below, since the values are bound
    // by position. The insert takes these nine; the update takes the same nine and then the RID.
    SqlValues values = {tender,
                        insurerOf(kind),
                        dateOrNull(p.dtpDataEmissione->value()),
                        dateOrNull(p.dtpScadenza->value()),
                        amountOrNull(p.txtImportoGarantito),
                        amountOrNull(p.txtCostoPolizza),
                        dateOrNull(p.dtpEstinta->value()),
                        p.chkIncameramento->isChecked() ? 1 : 0,
                        amountOrNull(p.txtImportoIncameramento)};
    const qint32 policy = policyOf(kind);
    // Neither branch changes the hidden label: a new policy's RID reaches it when showPolizza
    // reads the row.
    if (policy <= 0) {
        return mAdo->getIDByInsert(
                   QStringLiteral("INSERT INTO %1 (FK_Gara, FK_Compagnia, DataEmissione, Scadenza, ImportoGarantito, "
                                  "CostoPolizza, DataEstinsione, Incameramento, ImportoIncameramento) VALUES (?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?)")
                       .arg(tableOf(kind)),
                   values, label("saveRecord"), QStringLiteral("RID"), tableOf(kind)) >= 1;
    }
    // Tenth value, for the WHERE clause; it must come after the nine columns.
    values << policy;
    return mAdo->executeSQL(
        QStringLiteral("UPDATE %1 SET FK_Gara = ?, FK_Compagnia = ?, DataEmissione = ?, Scadenza = ?, "
                       "ImportoGarantito = ?, CostoPolizza = ?, DataEstinsione = ?, Incameramento = "
                       "?, ImportoIncameramento = ? WHERE RID = ?")
            .arg(tableOf(kind)),
        values, label("saveRecord"));
}

bool frmPolizzeFidejussorie::deleteRecord()
{
    if (!canDelete())
        return false;
    return guarded("deleteRecord", [&] {
        const int kind = currentPage();
        if (kind < 0 || kind > 3 || !mAdo)
            return false;
        const qint32 policy = policyOf(kind);
        // Nothing is stored for this page, so there is nothing to ask or delete, and the call
        // counts as done. What was typed on the page stays.
        if (policy <= 0)
            return true;
        if (zelmor::ui::MsgBox(QStringLiteral("Eliminare la polizza selezionata?"),
                               zelmor::ui::vbYesNo | zelmor::ui::vbExclamation) != zelmor::ui::vbYes)
            return false;
        // The delete counts only once commit succeeds. On a failure the method leaves before the
        // pages are read again, so the screen keeps showing the policy.
        AdoTransaction transaction(*mAdo, label("deleteRecord"));
        if (!transaction ||
            !mAdo->executeSQL(QStringLiteral("DELETE FROM %1 WHERE RID = ?").arg(tableOf(kind)), {policy},
                              label("deleteRecord")) ||
            !transaction.commit())
            return false;
        // All four pages are read again; changes not saved are dropped.
        if (isEditing())
            annullaRecord();
        else
            showRecord(shownRID());
        return true;
    });
}

QWidget *frmPolizzeFidejussorie::pageFocusField(int frame) const
{
    return frame >= 0 && frame < 4 ? m_pages[frame].txtCompagnia : nullptr;
}

QWidget *frmPolizzeFidejussorie::firstEditField() const
{
    const int frame = currentFrame();
    // When no frame is current the index is negative, and the focus goes to the provisional page.
    return pageFocusField(frame >= 0 ? frame : 0);
}

void frmPolizzeFidejussorie::cmdGara_Click()
{
    // A new frmGare window is opened on the tender, so there must be one; the button does nothing
    // on an empty form.
    if (shownRID() <= 0)
        return;
    OpenRequest request;
    request.rid = shownRID();
    WindowRegistry::instance().open(QStringLiteral("frmGare"), WindowRegistry::New, request);
}

void frmPolizzeFidejussorie::initControlWrappers()
{
    // A second call must not wrap the same widgets twice, so a filled list means the work is done.
    // A full run makes seven wrappers per page, 28 in all.
    if (!m_wrappers.empty())
        return;
    for (Page &p : m_pages) {
        for (DatePicker *date : {p.dtpDataEmissione, p.dtpScadenza, p.dtpEstinta}) {
            auto *wrapper = new CDTPicker(this);
            wrapper->setDTPickerRef(date->edit());
            m_wrappers.push_back(wrapper);
        }
        for (QLineEdit *amount : {p.txtImportoGarantito, p.txtCostoPolizza, p.txtImportoIncameramento}) {
            auto *wrapper = new CTextBox(this);
            wrapper->setTextBoxRef(amount);
            wrapper->setTypeFormat(tfNumberDec);
            m_wrappers.push_back(wrapper);
        }
        auto *check = new CCheckBox(this);
        check->setCheckBoxRef(p.chkIncameramento);
        m_wrappers.push_back(check);
    }
}

void frmPolizzeFidejussorie::releaseControlWrappers()
{
    // The list is emptied after the deletion because it would otherwise hold dangling pointers,
    // and because initControlWrappers builds new wrappers only when it finds the list empty.
    qDeleteAll(m_wrappers);
    m_wrappers.clear();
}
