/*
 * Builds a filter panel and a results panel, and fills the results with sums the database works
 * out over trips, fuel lines and interventions. The filter widgets are the only store of the
 * search: each total reads them again when it runs and turns them into SQL with bound values,
 * mostly through period() and tripConditions(). getTotali() runs the totals in a fixed chain, and
 * each one writes its labels and its slot of m_figures, which later decides whether a detail
 * button opens anything. buildLayout() must come before nuovaRicerca(), which writes into the
 * widgets it creates. startMe() checks the view right before the window is shown.
 */
#include "frmRiepilogoVeicoli.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <LikeText.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <Money.h>
#include <SqlConditions.h>
#include <UsableSize.h>
#include <WaitCursor.h>
#include <WindowRegistry.h>

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <limits>

using zelmor::vb::Money;

namespace {

const QString kName = QStringLiteral("frmRiepilogoVeicoli");

// The values default to an empty list, for the statements that have no placeholder.
BrowseRequest pickList(const QString &sql, SqlValues values = {})
{
    BrowseRequest request;
    request.sql = sql;
    request.values = std::move(values);
    return request;
}

// Both ends of the period come from here, so they share one format and differ only in object name.
QDateEdit *dateEdit(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// The rows of an aggregate statement; a statement the database object cannot open (it
// reports why) adds nothing.
AdoRecordset aggregate(const QString &select, const BoundSql &conditions, const char *procedure,
                       const QString &groupBy = {})
{
    // Without a database object the result is empty; the callers test for that and go on with a
    // sum of 0.
    if (!mAdo)
        return {};
    // WHERE is added in every case, so the conditions must not be empty; each caller passes at
    // least the period. groupBy is glued on directly and has to start with a space. The last
    // argument becomes, for example, "frmRiepilogoVeicoli.getTotaliKm".
    return mAdo->getNewRecordset(select + QStringLiteral(" WHERE ") + conditions.sql + groupBy, conditions.values,
                                 kName + u'.' + QLatin1String(procedure));
}

} // namespace

frmRiepilogoVeicoli::frmRiepilogoVeicoli(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    // Qt deletes the form once it is closed, so it must live on the heap and no pointer to it may
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Riepilogo Veicoli"));
    // Twips at 15 to the pixel, in whole numbers: 9065 / 15 gives 604 and 6100 / 15 gives 406.
    resize(9065 / 15, 6100 / 15);
    buildLayout();
    zelmor::ui::keepFieldsUsable(this);
    // Widens or heightens the window where the layout needs more than the design size. It has to
    // follow buildLayout(), because layout() is null before it.
    resize(size().expandedTo(layout()->totalMinimumSize()));
    nuovaRicerca();
}

frmRiepilogoVeicoli::~frmRiepilogoVeicoli() = default;

void frmRiepilogoVeicoli::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    auto *filters = new QGroupBox(QStringLiteral("Filtri"), this);
    filters->setObjectName(QStringLiteral("fraFiltri"));
    auto *form = new QFormLayout(filters);
    dtpDataDa = dateEdit("dtpDataDa", filters);
    dtpDataA = dateEdit("dtpDataA", filters);
    auto *period = new QHBoxLayout;
    period->addWidget(dtpDataDa);
    period->addWidget(new QLabel(QStringLiteral("a data"), filters));
    period->addWidget(dtpDataA);
    period->addStretch();
    form->addRow(QStringLiteral("Da data"), period);

    // One lookup row: the box, its description label and a button named after the index, such as
    // "cmdSfoglia_0". The index must match the position of the field in the array of
    // cmdSfoglia_Click(). The functions passed in are moved on into the row, so each call hands
    // over its own.
    const auto row = [form](const QString &caption, int index, const char *box, const char *label,
                            LookupField::Validator validator, LookupField::Search search) {
        LookupRowSpec design{caption, QLatin1String(box), QLatin1String(label),
                             QStringLiteral("cmdSfoglia_") + QString::number(index)};
        design.maxLength = 10;
        return addLookupRow(form, design, std::move(validator), std::move(search)).field;
    };
    m_veicolo = row(QStringLiteral("Veicolo"), 0, "txtVeicolo", "lblVeicolo", validaVeicolo, [] {
        // Only vehicles with DISMESSO equal to 0 are offered; a row with Null there fails the
        // comparison too and is left out.
        return pickList(QStringLiteral("Select Rid, Targa, Descrizione from Veicoli WHERE DISMESSO = 0"));
    });
    m_autista = row(QStringLiteral("Autista"), 1, "txtAutista", "lblAutista", validaContatto, [] {
        // The condition is built whenever this function runs, not once with the form. Its SQL and
        // its values must travel together, since the placeholders are filled from that list.
        const BoundSql visible = visibleContacts();
        return pickList(QStringLiteral("SELECT RID, NUMERO, DENOMINAZIONE FROM CONTATTI WHERE ") + visible.sql,
                        visible.values);
    });
    m_intOrdinario = row(QStringLiteral("Int. Ordinario"), 2, "txtIntOrdinario", "lblIntOrdinario", validaIntervento,
                         [] { return pickList(QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM INTERVENTIORDINARI")); });
    m_intTemp = row(QStringLiteral("Int. Temporale"), 3, "txtIntTemp", "lblIntTemp", validaInterventoTemp, [] {
        return pickList(QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM INTERVENTITEMPORALI"));
    });
    // Free text, not a lookup: getTotaleIntStraord() searches for it inside the intervention's
    // description column.
    txtIntStarord = new QLineEdit(filters);
    txtIntStarord->setObjectName(QStringLiteral("txtIntStarord"));
    txtIntStarord->setMaxLength(50);
    form->addRow(QStringLiteral("Int. Straordinario"), txtIntStarord);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_BrowserReload, QStyle::SP_FileDialogNewFolder};
    const QString tips[] = {QStringLiteral("Calcola i totali"), QStringLiteral("Nuova ricerca")};
    // The position in the two arrays is also the action number given to cmdAction_Click(): 0
    // computes, 1 starts over. It is captured by value because i changes with each turn.
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(style()->standardIcon(pictures[i]), QString(), filters);
        button->setObjectName(QStringLiteral("cmdAction_") + QString::number(i));
        button->setToolTip(tips[i]);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        actions->addWidget(button);
    }
    form->addRow(actions);
    outer->addWidget(filters);

    auto *results = new QGroupBox(QStringLiteral("Risultati"), this);
    results->setObjectName(QStringLiteral("fraRisultati"));
    auto *grid = new QGridLayout(results);
    const auto value = [results](const char *name) {
        auto *label = new QLabel(results);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::StyledPanel);
        return label;
    };
    lblTotKm = value("lblTotKm");
    lblTotCarbLT = value("lblTotCarbLT");
    lblTotCarbE = value("lblTotCarbE");
    lblTotIntOrd = value("lblTotIntOrd");
    lblTotIntTemp = value("lblTotIntTemp");
    lblTotIntStraord = value("lblTotIntStraord");
    // One entry per result row, from top to bottom. The kind is at once the button number, the
    // argument of cmdDettaglio_Click() and the slot in m_figures.
    const struct {
        const char *caption;
        QLabel *label;
        int kind; // its detail button, -1 when it shares the one above
    } figures[] = {{"Totale Km", lblTotKm, 0},           {"Totale Carb (Lt.)", lblTotCarbLT, 1},
                   {"Totale Carb (€.)", lblTotCarbE, -1}, {"Int Ordinari", lblTotIntOrd, 2},
                   {"Int Temporali", lblTotIntTemp, 3},   {"Int Straordinari", lblTotIntStraord, 4}};
    int line = 0;
    for (const auto &figure : figures) {
        // The captions are narrow literals and one holds the euro sign, so they are decoded as
        // UTF-8 rather than as Latin-1.
        grid->addWidget(new QLabel(QString::fromUtf8(figure.caption), results), line, 0);
        grid->addWidget(figure.label, line, 1);
        if (figure.kind >= 0) {
            auto *detail = new QPushButton(QStringLiteral("..."), results);
            detail->setObjectName(QStringLiteral("cmdDettaglio_") + QString::number(figure.kind));
            // The kind is copied into the handler: figure refers to an array local to this
            // function, which is gone by the time of a click.
            connect(detail, &QPushButton::clicked, this, [this, kind = figure.kind] { cmdDettaglio_Click(kind); });
            // The fuel button (kind 1) spans two grid rows, litres and amount. The amount row has
            // kind -1 and adds no button, so the second cell is free for it.
            grid->addWidget(detail, line, 2, figure.kind == 1 ? 2 : 1, 1);
        }
        ++line;
    }
    grid->setColumnStretch(1, 1);
    auto *bottom = new QHBoxLayout;
    // Equal stretch on both sides keeps the results in the right half of the window; the stretch
    // added to the outer layout pushes them to the bottom.
    bottom->addStretch(1);
    bottom->addWidget(results, 1);
    outer->addStretch(1);
    outer->addLayout(bottom);
}

bool frmRiepilogoVeicoli::startMe(const OpenRequest &request)
{
    bool shown = false;
    guarded(kName, "startMe", [&] {
        // A missing security object is treated like a missing right: the message appears and the
        // window stays hidden.
        const QString rights = mSec ? mSec->getPermissions(kName) : QString();
        if (!mSec || !mSec->getVisualizza(rights)) {
            CFunctions::instance().msgNoAble();
            return false;
        }
        // A vehicle passed in only fills the filter. The totals stay at 0 until the user asks for
        // them.
        if (request.rid > 0)
            getInfoVeicolo(request.rid);
        setWindowTitle(QStringLiteral("Riepilogo Veicoli"));
        show();
        // Set only after show(), so the refusal above leaves the result false for the caller.
        shown = true;
        return true;
    });
    return shown;
}

void frmRiepilogoVeicoli::getInfoVeicolo(qint32 rid)
{
    guarded(kName, "getInfoVeicolo", [&] {
        m_veicolo->fillById(rid);
        m_veicolo->box()->setFocus();
        return true;
    });
}

void frmRiepilogoVeicoli::nuovaRicerca()
{
    guarded(kName, "nuovaRicerca", [&] {
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        dtpDataDa->setDate(first);
        // The last day of the month, whatever its length: on 15 February 2024 first is 1 February,
        // a month later is 1 March, and one day back gives 29 February.
        dtpDataA->setDate(first.addMonths(1).addDays(-1));
        for (LookupField *lookup : {m_veicolo, m_autista, m_intOrdinario, m_intTemp})
            lookup->clear();
        txtIntStarord->clear();
        // The figures are zeroed together with the labels, so the detail buttons do nothing until
        // totals are computed again.
        m_figures.fill(0);
        lblTotKm->setText(QStringLiteral("0"));
        for (QLabel *label : {lblTotCarbLT, lblTotCarbE, lblTotIntOrd, lblTotIntTemp, lblTotIntStraord})
            label->setText(QStringLiteral("0,00"));
        return true;
    });
}

void frmRiepilogoVeicoli::cmdAction_Click(int index)
{
    guarded(kName, "cmdAction_Click", [&] {
        // An index other than 0 or 1 does nothing and still counts as success.
        if (index == 0) {
            getTotali();
        } else if (index == 1) {
            nuovaRicerca();
            m_veicolo->box()->setFocus();
        }
        return true;
    });
}

void frmRiepilogoVeicoli::cmdSfoglia_Click(int index)
{
    guarded(kName, "cmdSfoglia_Click", [&] {
        LookupField *const lookups[] = {m_veicolo, m_autista, m_intOrdinario, m_intTemp};
        if (index >= 0 && index < 4)
            lookups[index]->openSearch();
        return true;
    });
}

void frmRiepilogoVeicoli::getTotali()
{
    const WaitCursor wait;
    // Each total runs only if the one before it returned true. After a failure the remaining
    // labels and figures keep what they held before.
    getTotaliKm() && getTotaliCarb() && getTotaleIntOrd() && getTotaleIntStraord() && getTotaleIntTemp();
}

BoundSql frmRiepilogoVeicoli::period(const QString &column) const
{
    // The column appears twice, so there are two placeholders and two values in the same order.
    // For 1 to 31 March the bounds are 1 March and 1 April, so a row of 31 March at 18:30 is
    // counted.
    return {column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
            {dateOrNull(dtpDataDa->date()), dateOrNull(dtpDataA->date().addDays(1))}};
}

BoundSql frmRiepilogoVeicoli::tripConditions(const QString &alias, const QString &dateColumn) const
{
    // The alias carries its own dot ("MV.") or is empty when the statement has a single table. The
    // date column arrives fully qualified, because it may belong to another table than the trip.
    QList<BoundSql> conditions{{alias + QStringLiteral("DATAORARIENTRO IS NOT NULL"), {}}, period(dateColumn)};
    // An id of 0 or less means that the filter is not set. Each condition brings its own value, so
    // the order of the values follows the order of the placeholders.
    if (m_autista->id() > 0)
        conditions << BoundSql{alias + QStringLiteral("FK_AUTISTA = ?"), {m_autista->id()}};
    if (m_veicolo->id() > 0)
        conditions << BoundSql{alias + QStringLiteral("FK_AUTOMEZZO = ?"), {m_veicolo->id()}};
    return joinConditions(conditions, QStringLiteral(" AND "));
}

bool frmRiepilogoVeicoli::getTotaliKm()
{
    return guarded(kName, "getTotaliKm", [&] {
        const WaitCursor wait;
        const AdoRecordset rs = aggregate(
            QStringLiteral("SELECT SUM(KMUSCITA) AS TOTKM_U, SUM(KMRIENTRO) AS TOTKM_E, FK_AUTOMEZZO, FK_AUTISTA FROM "
                           "MOVIMENTAZIONEVEICOLI"),
            tripConditions(QString(), QStringLiteral("DATAORAUSCITA")), "getTotaliKm",
            QStringLiteral(" GROUP BY FK_AUTOMEZZO, FK_AUTISTA"));
        // The sums are kept in 64 bits but held to the 32-bit range, so a value that is too large
        // is noticed instead of wrapping around.
        qint64 out = 0;
        qint64 in = 0;
        constexpr qint64 low = std::numeric_limits<qint32>::min();
        constexpr qint64 high = std::numeric_limits<qint32>::max();
        if (rs) {
            // The statement gives one row for each pair of vehicle and driver; adding them all
            // yields the grand total.
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
                out += rs->value(QStringLiteral("TOTKM_U")).toLongLong();
                in += rs->value(QStringLiteral("TOTKM_E")).toLongLong();
                // Tested after each row, so the running sums stay close to the 32-bit limits and
                // cannot overflow their own type unnoticed over many rows.
                if (out < low || out > high || in < low || in > high)
                    throw std::overflow_error("Overflow");
            }
        }
        // The difference of the sums equals the sum of the differences: trips from 1000 to 1120
        // and from 1120 to 1150 give 2270 - 2120 = 150, that is 120 + 30.
        const qint64 total = in - out;
        // Two sums in range can still differ by more than 32 bits hold: 2000000000 less
        // -1000000000 is 3000000000.
        if (total < low || total > high)
            throw std::overflow_error("Overflow");
        // Written only after the checks, so an overflow leaves the earlier figure and label as a
        // matching pair.
        m_figures[0] = double(total);
        lblTotKm->setText(formattaIntero(total));
        return true;
    });
}

bool frmRiepilogoVeicoli::getTotaliCarb()
{
    return guarded(kName, "getTotaliCarb", [&] {
        const WaitCursor wait;
        // The period is applied to the date of the fuel line itself, while the return, the driver
        // and the vehicle are tested on the trip it belongs to.
        const AdoRecordset rs = aggregate(
            QStringLiteral("SELECT SUM(MVC.LITRI) AS TOTLT, SUM(MVC.IMPORTO) AS TOTIMPORTO FROM "
                           "MOVIMENTAZIONEVEICOLICARBURANTE MVC INNER JOIN MOVIMENTAZIONEVEICOLI MV ON "
                           "MVC.FK_MOVIMENTAZIONE = MV.RID"),
            tripConditions(QStringLiteral("MV."), QStringLiteral("MVC.DATAMOV")), "getTotaliCarb");
        double litres = 0;
        Money amount;
        if (rs) {
            // With no GROUP BY, SQL returns a single row even when nothing matches, and its sums
            // are then Null.
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
                litres += rs->value(QStringLiteral("TOTLT")).toDouble();
                // Amounts are added as Money and become a double only for the figure, which serves
                // for the test in cmdDettaglio_Click(); litres are plain doubles throughout.
                amount = amount + Money::fromSql(rs->value(QStringLiteral("TOTIMPORTO")));
            }
        }
        lblTotCarbLT->setText(formattaImporto(litres, 2));
        lblTotCarbE->setText(formattaImporto(amount.toVariant(), 2));
        m_figures[1] = amount.toDouble();
        return true;
    });
}

// One amount total: the IMPORTO sums of the statement's rows shown on the label and
// kept as the kind's figure.
bool frmRiepilogoVeicoli::amountTotal(const char *procedure, const QString &select, const QList<BoundSql> &conditions,
                                      int kind, QLabel *label)
{
    return guarded(kName, procedure, [&] {
        const WaitCursor wait;
        // The statement passed in must end before its WHERE and must name its sum TOTIMPORTO,
        // since the loop below reads the column by that name.
        const AdoRecordset rs = aggregate(select, joinConditions(conditions, QStringLiteral(" AND ")), procedure);
        Money amount;
        if (rs)
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
                amount = amount + Money::fromSql(rs->value(QStringLiteral("TOTIMPORTO")));
        // The callers pass 2, 3 and 4. Slots 0 and 1 belong to getTotaliKm() and getTotaliCarb().
        m_figures[size_t(kind)] = amount.toDouble();
        label->setText(formattaImporto(amount.toVariant(), 2));
        return true;
    });
}

bool frmRiepilogoVeicoli::getTotaleIntOrd()
{
    QList<BoundSql> conditions{tripConditions(QStringLiteral("MV."), QStringLiteral("MVO.DATAMOV"))};
    // The type is a column of the intervention row, so it is added here and not among the
    // conditions shared by the trips.
    if (m_intOrdinario->id() > 0)
        conditions << BoundSql{QStringLiteral("MVO.FK_INTERVENTO = ?"), {m_intOrdinario->id()}};
    return amountTotal("getTotaleIntOrd",
                       QStringLiteral("SELECT SUM(MVO.IMPORTO) AS TOTIMPORTO FROM MOVIMENTAZIONEVEICOLIINTERVENTIORD MVO "
                                      "INNER JOIN MOVIMENTAZIONEVEICOLI MV ON MVO.FK_MOVIMENTAZIONE = MV.RID"),
                       conditions, 2, lblTotIntOrd);
}

bool frmRiepilogoVeicoli::getTotaleIntStraord()
{
    QList<BoundSql> conditions{tripConditions(QStringLiteral("MV."), QStringLiteral("MVS.DATAMOV"))};
    // Trimming only decides whether the filter applies: a box of spaces adds no condition, while
    // other text is passed on exactly as typed.
    if (!txtIntStarord->text().trimmed().isEmpty())
        conditions << likeTyped(QStringLiteral("MVS.INTERVENTO"), txtIntStarord->text(), LikeMatch::Contains);
    return amountTotal("getTotaleIntStraord",
                       QStringLiteral("SELECT SUM(MVS.IMPORTO) AS TOTIMPORTO FROM MOVIMENTAZIONEVEICOLIINTERVENTISTR MVS "
                                      "INNER JOIN MOVIMENTAZIONEVEICOLI MV ON MVS.FK_MOVIMENTAZIONE = MV.RID"),
                       conditions, 4, lblTotIntStraord);
}

// Executions are no trips: neither the return nor the driver applies.
bool frmRiepilogoVeicoli::getTotaleIntTemp()
{
    // The date and the vehicle are columns of GIT, the type and the amount of its detail rows
    // GITD, hence the two prefixes.
    QList<BoundSql> conditions{period(QStringLiteral("GIT.DATAINTERVENTO"))};
    if (m_veicolo->id() > 0)
        conditions << BoundSql{QStringLiteral("GIT.FK_VEICOLO = ?"), {m_veicolo->id()}};
    if (m_intTemp->id() > 0)
        conditions << BoundSql{QStringLiteral("GITD.FK_INTERVENTO = ?"), {m_intTemp->id()}};
    return amountTotal("getTotaleIntTemp",
                       QStringLiteral("SELECT SUM(GITD.IMPORTO) AS TOTIMPORTO FROM GESTIONEINTTEMPDETTAGLI GITD INNER "
                                      "JOIN GESTIONEINTERVENTITEMP GIT ON GITD.FK_RIDINTERVENTO = GIT.RID"),
                       conditions, 3, lblTotIntTemp);
}

void frmRiepilogoVeicoli::cmdDettaglio_Click(int index)
{
    guarded(kName, "cmdDettaglio_Click", [&] {
        // The figure shown beside the button decides (fuel: the amount, not the litres).
        if (index < 0 || index > 4 || m_figures[size_t(index)] <= 0)
            return true;
        // The filters are read at the moment of the click and handed over as they stand, the text
        // untrimmed.
        OpenRequest request;
        request.kind = index;
        request.ownerRID = m_veicolo->id();
        request.contactRID = m_autista->id();
        request.ordinaryTypeRID = m_intOrdinario->id();
        request.timedTypeRID = m_intTemp->id();
        request.text = txtIntStarord->text();
        request.dateFrom = dtpDataDa->date();
        // The last day itself, not the day after it that period() uses as its upper bound.
        request.dateTo = dtpDataA->date();
        WindowRegistry::instance().open(QStringLiteral("frmDettagliRiepilogoVeicoli"), WindowRegistry::New, request);
        return true;
    });
}
