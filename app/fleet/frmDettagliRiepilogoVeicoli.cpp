/*
 * Lists the single records behind one line of the vehicle summary and totals and prints them. The
 * kind, 0 to 4, chooses trips by km, fuel, ordinary, timed or extraordinary work, and indexes the
 * tables below. startMe stores the request's filters in members, formLoad names them on the
 * labels, and the kind's default order triggers the first fill. Each fill builds one statement
 * that feeds both the list and the total. Printing rebuilds the same filters as a report formula,
 * so a filter changed in listStatement has to be changed in selectionFormula too.
 */
#include "frmDettagliRiepilogoVeicoli.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <LikeText.h>
#include <ListModel.h>
#include <Money.h>
#include <PrintFilters.h>
#include <SqlConditions.h>
#include <SqlText.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <VehicleKm.h>
#include <WaitCursor.h>
#include <WindowRegistry.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

using zelmor::vb::Money;

namespace {

// Serves as object name, as the key of the user's permissions and as the source named in error
// reports.
const QString kName = QStringLiteral("frmDettagliRiepilogoVeicoli");
// Label text of a filter that is not set; the printed INFO text takes it from the labels as well.
const QString kAll = QStringLiteral("TUTTI");
constexpr int kTwipsPerPixel = 15;

// One way to sort a list: the kind it belongs to, the caption of its radio button and the SQL
// column. The expression uses the table aliases of listStatement, so renaming an alias there
// breaks the sort.
struct OrderOption {
    int kind;
    const char *caption;
    const char *expression;
};

// The position in this table is also the button's id, its object name suffix and its place in
// optOrderBy. Inserting a row shifts the ones after it, so kDefaultOrder, the size 21 and the
// limit in optOrderBy_Click must follow.
const OrderOption kOrderBy[21] = {
    {0, "Automezzo", "V.DESCRIZIONE"},      {0, "Autista", "C.DENOMINAZIONE"},
    {0, "Data ora uscita", "MV.DATAORAUSCITA"}, {0, "Data ora rientro", "MV.DATAORARIENTRO"},
    {1, "Automezzo", "V.DESCRIZIONE"},      {1, "Autista", "C.DENOMINAZIONE"},
    {1, "Data", "MVC.DATAMOV"},             {2, "Intervento", "IO.DESCRIZIONE"},
    {2, "Automezzo", "V.DESCRIZIONE"},      {2, "Autista", "C.DENOMINAZIONE"},
    {2, "Data", "MVO.DATAMOV"},             {2, "Importo", "MVO.IMPORTO"},
    {3, "Intervento", "IT.DESCRIZIONE"},    {3, "Automezzo", "V.DESCRIZIONE"},
    {3, "Data", "GIT.DATAINTERVENTO"},      {3, "Importo", "GITD.IMPORTO"},
    {4, "Intervento", "MVS.INTERVENTO"},    {4, "Automezzo", "V.DESCRIZIONE"},
    {4, "Autista", "C.DENOMINAZIONE"},      {4, "Data", "MVS.DATAMOV"},
    {4, "Importo", "MVS.IMPORTO"},
};
// The option each kind opens on.
constexpr int kDefaultOrder[5] = {2, 6, 10, 14, 19};

// What each kind prints: the date opening of its selection, the heading and separator of
// its INFO text, its design and the preview's caption.
struct Report {
    // Holds two open parentheses, one before the field and one in Date(; selectionFormula closes
    // both.
    const char *dateOpening;
    const char *heading;
    const char *separator;
    const char *file;
    const char *caption;
};

// Indexed by kind, in the same order as kDefaultOrder and the names in listFill.
const Report kReports[5] = {
    {"({MOVIMENTAZIONEVEICOLI.DATAORAUSCITA} IN Date(", "Riepilogo veicoli per KM dalla data: ",
     "  -  alla data: ", "RiepilogoVeicoliKM.rpt", "Stampa riepilogo veicoli KM"},
    {"({MOVIMENTAZIONEVEICOLICARBURANTE.DATAMOV} IN Date(", "Riepilogo consumo carburante dal: ", "  -  al: ",
     "RiepilogoVeicoliCarb.rpt", "Stampa riepilogo veicoli consumo carburante"},
    {"({MOVIMENTAZIONEVEICOLIINTERVENTIORD.DATAMOV} IN Date(", "Riepilogo interventi ordinari dal: ", "  -  al: ",
     "RiepilogoIntOrdinari.rpt", "Stampa riepilogo interventi ordinari"},
    {"({GESTIONEINTERVENTITEMP.DATAINTERVENTO} IN Date(", "Riepilogo interventi temporali dal: ", "  -  al: ",
     "RiepilogoIntTemporali.rpt", "Stampa riepilogo Inteventi Temporali"},
    {"({MOVIMENTAZIONEVEICOLIINTERVENTISTR.DATAMOV} IN Date(", "Riepilogo interventi straordinari dal: ",
     "  -  al: ", "RiepilogoIntStraord.rpt", "Stampa riepilogo interventi straordinari"},
};

// The trip lists: the driver and vehicle of the trip, the driver's side joined LEFT so a
// driverless trip is listed.
const QString kTripColumns = QStringLiteral("MV.FK_AUTISTA, C.NUMERO, C.DENOMINAZIONE AS AUTISTA, "
                                            "MV.FK_AUTOMEZZO, V.TARGA, V.DESCRIZIONE AS AUTOMEZZO ");
// Closes two parentheses it does not open. A statement's FROM must therefore open two more than it
// closes itself: the trips open two, fuel opens three and closes one, ordinary work opens four and
// closes two.
const QString kTripJoins = QStringLiteral("LEFT JOIN CONTATTI C ON MV.FK_AUTISTA = C.RID) "
                                          "INNER JOIN VEICOLI V ON MV.FK_AUTOMEZZO = V.RID) ");

using Column = ElementListColumn;
using zelmor::ado::Recordset;

// A hidden column gets width 0 but stays in the list, so column positions are the same whatever
// filters are set.
Column text(const char *key, const char *header, int width, const char *field, bool hidden = false,
            int alignment = 0)
{
    return Column::text(QLatin1String(key), QString::fromUtf8(header), hidden ? 0 : width, QLatin1String(field),
                        alignment);
}

Column computed(const char *key, const char *header, int width, Column::Value value, int alignment = 1)
{
    return Column::computed(QLatin1String(key), QString::fromUtf8(header), width, std::move(value), alignment);
}

// A column whose field passes through one of the formatters below. The field name is copied into
// the lambda, which is called after this function has returned.
Column formatted(const char *key, const char *header, int width, const char *field,
                 QString (*formatter)(const QVariant &), int alignment = 1)
{
    const QString name = QLatin1String(field);
    return computed(key, header, width, [name, formatter](const Recordset &rs, int) { return formatter(rs.value(name)); },
                    alignment);
}

QString amount(const QVariant &value)
{
    // Null is turned into 0 before formatting, so an amount never entered reads as zero, in line
    // with the total, where it adds nothing.
    return formattaImporto(value.isNull() ? QVariant(0) : value, 2);
}

QString whole(const QVariant &value)
{
    return formattaIntero(value.isNull() ? QVariant(0) : value);
}

QString day(const QVariant &value)
{
    return formattaData(value);
}

QString moment(const QVariant &value)
{
    return formattaDataOra(value);
}

qint32 idOf(const Recordset &rs, const char *field)
{
    // A Null id becomes 0.
    return qint32(rs.value(QLatin1String(field)).toLongLong());
}

// Plate, vehicle, driver's number and name, hidden by the vehicle and driver filters.
QList<Column> tripColumns(bool vehicle, bool driver)
{
    // A vehicle or driver that is already a filter would repeat on each row, and its name is on a
    // label above, so those columns are hidden.
    return {text("TG", "Targa", 1000, "TARGA", vehicle), text("AV", "Automezzo", 2800, "AUTOMEZZO", vehicle),
            text("N", "Numero", 800, "NUMERO", driver, 1), text("A", "Autista/Resp", 2100, "AUTISTA", driver)};
}

// A first value of a statement of the database object (a failure it reports itself gives
// no record set), null when none.
QVariant firstValue(const QString &sql, const SqlValues &values, const char *procedure)
{
    // No database object, no record set and no row all give a null value. Callers can't tell a
    // failed read from an absent record.
    if (!mAdo)
        return {};
    const AdoRecordset rs = mAdo->getNewRecordset(sql, values, kName + u'.' + QLatin1String(procedure));
    if (!rs || rs->eof())
        return {};
    return rs->value(0);
}

zelmor::ado::Dialect dialect()
{
    // Falls back to server type 0 without a database object, so a statement can still be composed.
    return zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 0);
}

QString dateParts(const QDate &date)
{
    // Year, month, day without leading zeros, as the arguments of the report's Date(): 5 March
    // 2024 gives "2024,3,5".
    return QStringLiteral("%1,%2,%3").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

frmDettagliRiepilogoVeicoli::frmDettagliRiepilogoVeicoli(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dettagli Riepilogo Veicoli"));
    buildLayout();
    // The design sizes are in twips, 15 to a pixel: 8610 by 6765 becomes 574 by 451.
    resize(8610 / kTwipsPerPixel, 6765 / kTwipsPerPixel);
}

frmDettagliRiepilogoVeicoli::~frmDettagliRiepilogoVeicoli() = default;

void frmDettagliRiepilogoVeicoli::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *filters = new QGridLayout;
    // Adds a caption and a framed value label on one grid line and returns the value label, which
    // formLoad fills later.
    const auto row = [this, filters](int line, const char *captionName, const char *caption, const char *name) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QLatin1String(captionName));
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        value->setFrameShape(QFrame::StyledPanel);
        filters->addWidget(label, line, 0);
        filters->addWidget(value, line, 1);
        return value;
    };
    lblVeicolo = row(0, "Label5", "Veicolo", "lblVeicolo");
    lblAutista = row(1, "Label2", "Autista", "lblAutista");
    lblIntOrdinario = row(2, "lblInfo_0", "Int. Ordinario", "lblIntOrdinario");
    lblIntTemp = row(3, "lblInfo_2", "Int. Temporale", "lblIntTemp");
    lblIntStraord = row(4, "lblInfo_1", "Int. Straordinario", "lblIntStraord");
    filters->setColumnStretch(1, 1);
    top->addLayout(filters, 1);
    auto *print = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), this);
    print->setObjectName(QStringLiteral("cmdStampa"));
    print->setToolTip(QStringLiteral("Stampa"));
    connect(print, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    top->addWidget(print, 0, Qt::AlignTop);
    outer->addLayout(top);

    auto *order = new QHBoxLayout;
    auto *orderCaption = new QLabel(QStringLiteral("Ordina per"), this);
    orderCaption->setObjectName(QStringLiteral("lblInfo_3"));
    order->addWidget(orderCaption);
    auto *panels = new QStackedLayout;
    // One group spans the five panels, so only one of the 21 options is checked at a time, even
    // across kinds.
    auto *group = new QButtonGroup(this);
    for (int kind = 0; kind < 5; ++kind) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("pctOrdina_") + QString::number(kind));
        auto *options = new QHBoxLayout(panel);
        options->setContentsMargins(0, 0, 0, 0);
        // Walks the whole table for each kind and keeps the table position i, not the position in
        // the panel, as the option's id. The handler can then find kind and expression from i
        // alone.
        for (int i = 0; i < 21; ++i) {
            if (kOrderBy[i].kind != kind)
                continue;
            auto *option = new QRadioButton(QString::fromUtf8(kOrderBy[i].caption), panel);
            option->setObjectName(QStringLiteral("optOrderBy_") + QString::number(i));
            group->addButton(option, i);
            optOrderBy[size_t(i)] = option;
            // clicked is emitted for the user's click but not by setChecked, so optOrderBy_Click
            // can check its own button without calling itself again. For the same reason
            // visualizzaDettagli has to call the handler directly.
            connect(option, &QRadioButton::clicked, this, [this, i] { optOrderBy_Click(i); });
            options->addWidget(option);
        }
        options->addStretch();
        pctOrdina[size_t(kind)] = panel;
        panels->addWidget(panel);
    }
    order->addLayout(panels, 1);
    outer->addLayout(order);

    auto *frame = new QGroupBox(QStringLiteral("Dettagli"), this);
    frame->setObjectName(QStringLiteral("frmDettagli"));
    auto *frameLayout = new QVBoxLayout(frame);
    lswRicerca = new QTreeView(frame);
    lswRicerca->setObjectName(QStringLiteral("lswRicerca"));
    lswRicerca->setRootIsDecorated(false);
    lswRicerca->setUniformRowHeights(true);
    lswRicerca->setAllColumnsShowFocus(true);
    lswRicerca->setSelectionBehavior(QAbstractItemView::SelectRows);
    lswRicerca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without a minimum of 0 the header would keep the zero-width columns visible. Stretching the
    // last section is turned off as well, since in three of the lists the last column is the
    // hidden ID.
    lswRicerca->header()->setMinimumSectionSize(0);
    lswRicerca->header()->setStretchLastSection(false);
    m_model = new ListModel(this);
    lswRicerca->setModel(m_model);
    connect(lswRicerca, &QTreeView::doubleClicked, this, [this] { lswRicerca_DblClick(); });
    frameLayout->addWidget(lswRicerca);
    outer->addWidget(frame, 1);

    auto *totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("pctTotale"));
    auto *totalsLayout = new QHBoxLayout(totals);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    lblDescTotale = new QLabel(totals);
    lblDescTotale->setObjectName(QStringLiteral("lblDescTotale"));
    lblTotale = new QLabel(totals);
    lblTotale->setObjectName(QStringLiteral("lblTotale"));
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotale->setFrameShape(QFrame::StyledPanel);
    lblTotale->setMinimumWidth(1500 / kTwipsPerPixel);
    totalsLayout->addWidget(lblDescTotale);
    totalsLayout->addWidget(lblTotale);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(totals);
    outer->addLayout(bottom);
}

// Returns true only when the window was shown. The flag is set after show(), so a refusal or an
// error on the way leaves it false.
bool frmDettagliRiepilogoVeicoli::startMe(const OpenRequest &request)
{
    bool shown = false;
    guarded(kName, "startMe", [&] {
        const WaitCursor wait;
        // The rights are read once here and kept, because cmdStampa_Click checks them again for
        // printing.
        permessi = mSec ? mSec->getPermissions(kName) : QString();
        if (!mSec || !mSec->getVisualizza(permessi)) {
            CFunctions::instance().msgNoAble();
            return false;
        }
        // All filters must be in place before formLoad, since the labels, the statements and the
        // print formulas read these members and not the request.
        m_iTipoDettaglio = request.kind;
        m_lIDVeicolo = request.ownerRID;
        m_lIDAutista = request.contactRID;
        m_lIDIntOrd = request.ordinaryTypeRID;
        m_lIDIntTemp = request.timedTypeRID;
        m_sIntStraord = request.text;
        m_vDataDa = request.dateFrom;
        m_vDataA = request.dateTo;
        // Runs before show(), so the window appears with its labels and list already filled.
        formLoad();
        show();
        shown = true;
        return true;
    });
    return shown;
}

// Resets each label to "TUTTI" and then replaces the ones whose filter is set. An id of 0 or less
// means no filter, the same test the statements use.
void frmDettagliRiepilogoVeicoli::formLoad()
{
    for (QLabel *label : {lblVeicolo, lblAutista, lblIntOrdinario, lblIntTemp, lblIntStraord})
        label->setText(kAll);
    if (m_lIDVeicolo > 0)
        describe("getInfoVeicolo", QStringLiteral("SELECT DESCRIZIONE FROM VEICOLI"), m_lIDVeicolo, lblVeicolo);
    if (m_lIDAutista > 0)
        describe("getInfoAutista", QStringLiteral("SELECT DENOMINAZIONE FROM CONTATTI"), m_lIDAutista, lblAutista);
    if (m_lIDIntOrd > 0)
        describe("getInfoIntOrd", QStringLiteral("SELECT DESCRIZIONE FROM INTERVENTIORDINARI"), m_lIDIntOrd,
                 lblIntOrdinario);
    if (m_lIDIntTemp > 0)
        describe("getInfoIntTemp", QStringLiteral("SELECT DESCRIZIONE FROM INTERVENTITEMPORALI"), m_lIDIntTemp,
                 lblIntTemp);
    if (hasText())
        lblIntStraord->setText(m_sIntStraord);
    visualizzaDettagli();
}

// getInfoVeicolo, getInfoAutista, getInfoIntOrd, getInfoIntTemp: the record's description
// on its label; a Null one is reported and the label keeps "TUTTI".
void frmDettagliRiepilogoVeicoli::describe(const char *procedure, const QString &select, qint32 rid, QLabel *label)
{
    guarded(kName, procedure, [&] {
        const WaitCursor wait;
        // Without a database object the label is left as it is, and so it is when no record has
        // this RID.
        if (!mAdo)
            return true;
        const AdoRecordset rs = mAdo->getNewRecordset(select + QStringLiteral(" WHERE RID = ?"), {rid},
                                                      kName + u'.' + QLatin1String(procedure));
        if (rs && !rs->eof())
            label->setText(zelmor::vb::CStr(rs->value(0)));
        return true;
    });
}

// The same rule as the summary's: a text of blanks sets no filter.
bool frmDettagliRiepilogoVeicoli::hasText() const
{
    // Used by the label, the list and the print formula, so the three agree on whether the text
    // filters.
    return !m_sIntStraord.trimmed().isEmpty();
}

void frmDettagliRiepilogoVeicoli::visualizzaDettagli()
{
    guarded(kName, "visualizzaDettagli", [&] {
        // A kind outside 0 to 4 checks no option and fills nothing; the window then opens with an
        // empty list.
        if (m_iTipoDettaglio >= 0 && m_iTipoDettaglio < 5) {
            const int option = kDefaultOrder[m_iTipoDettaglio];
            optOrderBy[size_t(option)]->setChecked(true);
            optOrderBy_Click(option);
        }
        return true;
    });
}

// Sorts by option index and refills the list. It serves both the user's click and the opening
// default.
void frmDettagliRiepilogoVeicoli::optOrderBy_Click(int index)
{
    guarded(kName, "optOrderBy_Click", [&] {
        if (index < 0 || index > 20)
            return true;
        // Must be set before fill, because listFill reads it for the ORDER BY.
        m_sOrderBy = QLatin1String(kOrderBy[index].expression);
        optOrderBy[size_t(index)]->setChecked(true);
        // The kind comes from the option's row in the table and not from m_iTipoDettaglio; the two
        // agree because only the panel of the current kind is shown.
        fill(kOrderBy[index].kind);
        return true;
    });
}

void frmDettagliRiepilogoVeicoli::abilitaPctOrder(int index)
{
    guarded(kName, "abilitaPctOrder", [&] {
        // Hides all five panels before showing one, so options of another kind can't be clicked.
        for (QWidget *panel : pctOrdina)
            panel->hide();
        if (index >= 0 && index < 5) {
            pctOrdina[size_t(index)]->show();
            pctOrdina[size_t(index)]->raise();
        }
        return true;
    });
}

BoundSql frmDettagliRiepilogoVeicoli::period(const QString &column) const
{
    // The end is exclusive and one day later, so times on the last day count: 1 to 31 March
    // becomes >= 1 March and < 1 April, and a trip leaving at 23:50 on the 31st is listed.
    return {column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
            {dateOrNull(m_vDataDa), dateOrNull(m_vDataA.addDays(1))}};
}

// Returned trips, then the driver and the vehicle.
BoundSql frmDettagliRiepilogoVeicoli::tripConditions() const
{
    // The first condition is always present, so a trip still out is left out of the four
    // trip-based lists, with its fuel and work.
    QList<BoundSql> conditions{{QStringLiteral("MV.DATAORARIENTRO IS NOT NULL"), {}}};
    if (m_lIDAutista > 0)
        conditions << BoundSql{QStringLiteral("MV.FK_AUTISTA = ?"), {m_lIDAutista}};
    if (m_lIDVeicolo > 0)
        conditions << BoundSql{QStringLiteral("MV.FK_AUTOMEZZO = ?"), {m_lIDVeicolo}};
    return joinConditions(conditions, QStringLiteral(" AND "));
}

// Builds the rows' SELECT for one kind, without ORDER BY, because setTotals wraps it in a
// subquery, where SQL Server would reject one. For the same use the selected columns need distinct
// names, which is why descriptions have aliases such as AUTOMEZZO and INTERVENTO.
BoundSql frmDettagliRiepilogoVeicoli::listStatement(int kind) const
{
    QString select;
    QList<BoundSql> conditions;
    switch (kind) {
    case 0:
        select = QStringLiteral("SELECT MV.RID, MV.DATAORAUSCITA, MV.DATAORARIENTRO, MV.KMUSCITA, MV.KMRIENTRO, ") +
                 kTripColumns + QStringLiteral("FROM ((MOVIMENTAZIONEVEICOLI MV ") + kTripJoins;
        // Each condition carries its own values, and joinConditions keeps them together. The
        // question marks are filled by position, so text and values must be added as one.
        conditions << tripConditions() << period(QStringLiteral("MV.DATAORAUSCITA"));
        break;
    case 1:
        select = QStringLiteral("SELECT MVC.RID, MVC.DATAMOV, MVC.LITRI, MVC.IMPORTO, MVC.FK_MOVIMENTAZIONE, ") +
                 kTripColumns +
                 QStringLiteral("FROM (((MOVIMENTAZIONEVEICOLICARBURANTE MVC INNER JOIN MOVIMENTAZIONEVEICOLI MV ON "
                                "MVC.FK_MOVIMENTAZIONE = MV.RID) ") +
                 kTripJoins;
        conditions << tripConditions() << period(QStringLiteral("MVC.DATAMOV"));
        break;
    case 2:
        select = QStringLiteral("SELECT MVO.RID, MVO.DATAMOV, MVO.IMPORTO, MVO.FK_MOVIMENTAZIONE, MV.KMRIENTRO, "
                                "MVO.FK_INTERVENTO, IO.CODICE, IO.DESCRIZIONE AS INTERVENTO, ") +
                 kTripColumns +
                 QStringLiteral("FROM ((((MOVIMENTAZIONEVEICOLIINTERVENTIORD MVO INNER JOIN MOVIMENTAZIONEVEICOLI MV "
                                "ON MVO.FK_MOVIMENTAZIONE = MV.RID) INNER JOIN INTERVENTIORDINARI IO ON "
                                "MVO.FK_INTERVENTO = IO.RID) ") +
                 kTripJoins;
        // Fuel, ordinary and extraordinary work filter on their own movement date, not on the
        // trip's departure, while driver and vehicle come from the trip.
        conditions << tripConditions();
        if (m_lIDIntOrd > 0)
            conditions << BoundSql{QStringLiteral("MVO.FK_INTERVENTO = ?"), {m_lIDIntOrd}};
        conditions << period(QStringLiteral("MVO.DATAMOV"));
        break;
    case 3:
        // Executions are no trips: neither the return nor the driver applies.
        select = QStringLiteral(
            "SELECT GIT.RID AS RIDTESTATA, GITD.RID AS RIDDETTAGLIO, GIT.DATAINTERVENTO, GITD.IMPORTO, "
            "GIT.FK_VEICOLO, V.TARGA, V.DESCRIZIONE AS VEICOLO, GITD.FK_INTERVENTO, IT.CODICE, IT.DESCRIZIONE AS "
            "INTERVENTO FROM (((GESTIONEINTERVENTITEMP GIT INNER JOIN GESTIONEINTTEMPDETTAGLI GITD ON "
            "GITD.FK_RIDINTERVENTO = GIT.RID) INNER JOIN VEICOLI V ON GIT.FK_VEICOLO = V.RID) INNER JOIN "
            "INTERVENTITEMPORALI IT ON GITD.FK_INTERVENTO = IT.RID) ");
        if (m_lIDVeicolo > 0)
            conditions << BoundSql{QStringLiteral("GIT.FK_VEICOLO = ?"), {m_lIDVeicolo}};
        if (m_lIDIntTemp > 0)
            conditions << BoundSql{QStringLiteral("GITD.FK_INTERVENTO = ?"), {m_lIDIntTemp}};
        conditions << period(QStringLiteral("GIT.DATAINTERVENTO"));
        break;
    case 4:
        select = QStringLiteral("SELECT MVS.RID, MVS.DATAMOV, MVS.IMPORTO, MVS.INTERVENTO, MVS.FK_MOVIMENTAZIONE, ") +
                 kTripColumns +
                 QStringLiteral("FROM (((MOVIMENTAZIONEVEICOLIINTERVENTISTR MVS INNER JOIN MOVIMENTAZIONEVEICOLI MV ON "
                                "MVS.FK_MOVIMENTAZIONE = MV.RID) ") +
                 kTripJoins;
        conditions << tripConditions();
        // Matches the typed text anywhere in the description, so "freni" also finds "Cambio
        // freni".
        if (hasText())
            conditions << likeTyped(QStringLiteral("MVS.INTERVENTO"), m_sIntStraord, LikeMatch::Contains);
        conditions << period(QStringLiteral("MVS.DATAMOV"));
        break;
    default:
        // An unknown kind gives an empty statement; fill rejects such a kind before coming here.
        return {};
    }
    const BoundSql where = joinConditions(conditions, QStringLiteral(" AND "));
    return {select + QStringLiteral("WHERE ") + where.sql, where.values};
}

// Turns a kind into what the list model needs: name, ordered statement, key prefix and columns.
// The kind indexes the names unchecked, so the caller must keep it within 0 to 4. The columns'
// field names must be ones that listStatement selects.
ElementListFill frmDettagliRiepilogoVeicoli::listFill(int kind) const
{
    static const char *const names[] = {"fillLswDettagliKm", "fillLswDettagliCarb", "fillLswDettagliIntOrd",
                                        "fillLswDettagliIntTemp", "fillLswDettagliIntStraord"};
    ElementListFill fill;
    fill.name = QLatin1String(names[kind]);
    const BoundSql statement = listStatement(kind);
    // The order is added here only, so the total runs on the statement without it.
    fill.sql = statement.sql + QStringLiteral(" ORDER BY ") + dialect().orderBy(m_sOrderBy);
    fill.values = statement.values;
    const bool vehicle = m_lIDVeicolo > 0;
    const bool driver = m_lIDAutista > 0;
    switch (kind) {
    case 0:
        fill.rowPrefix = QStringLiteral("KM_");
        fill.columns = tripColumns(vehicle, driver);
        fill.columns << formatted("U", "Data uscita", 1800, "DATAORAUSCITA", moment, 0)
                     << formatted("R", "Data rientro", 1800, "DATAORARIENTRO", moment, 0)
                     << formatted("KMU", "Uscita [Km]", 1000, "KMUSCITA", whole)
                     << formatted("KMR", "Rientro [Km]", 1200, "KMRIENTRO", whole)
                     << computed("D", "Km effettuati", 1200, [](const Recordset &rs, int) {
                            // The same difference that setTotals sums. A Null reading counts as 0
                            // in both places; 120000 out and 120300 back gives 300.
                            return formattaIntero(rs.value(QStringLiteral("KMRIENTRO")).toLongLong() -
                                                  rs.value(QStringLiteral("KMUSCITA")).toLongLong());
                        });
        break;
    case 1:
        fill.rowPrefix = QStringLiteral("CARB_");
        fill.columns = tripColumns(vehicle, driver);
        // The last column is the hidden trip id. Its key "ID" is what lswRicerca_DblClick searches
        // for, so it must stay in each list but the km one.
        fill.columns << formatted("D", "Data", 1150, "DATAMOV", day, 0) << formatted("L", "Litri", 750, "LITRI", amount)
                     << formatted("I", "Importo", 1000, "IMPORTO", amount)
                     << text("ID", "FK_Movimento", 0, "FK_MOVIMENTAZIONE");
        break;
    case 2:
        fill.rowPrefix = QStringLiteral("INTORD_");
        fill.columns = {text("C", "Codice", 800, "CODICE", m_lIDIntOrd > 0),
                        text("I", "Intervento", 2100, "INTERVENTO", m_lIDIntOrd > 0)};
        fill.columns << tripColumns(vehicle, driver);
        fill.columns << formatted("D", "Data", 1150, "DATAMOV", day, 0)
                     << formatted("IM", "Importo", 1000, "IMPORTO", amount)
                     << formatted("AKM", "A Km", 900, "KMRIENTRO", whole)
                     << text("ID", "FK_Movimento", 0, "FK_MOVIMENTAZIONE")
                     << computed("KM", "Km Attuali", 1000,
                                 [](const Recordset &rs, int) {
                                     return formattaIntero(getKmAttuali(idOf(rs, "FK_AUTOMEZZO")));
                                 })
                     << computed("P", "Pross Intervento", 1500, [this](const Recordset &rs, int) {
                            const qint32 vehicleId = idOf(rs, "FK_AUTOMEZZO");
                            const qint32 type = idOf(rs, "FK_INTERVENTO");
                            const qint32 interval = getCostanteIntOrd(vehicleId, type);
                            if (interval == 0)
                                return QStringLiteral("Da definire");
                            return formattaIntero(qint64(getLastIntOrd(vehicleId, type)) + interval);
                        });
        break;
    case 3:
        fill.rowPrefix = QStringLiteral("INTTEMP_");
        // The statement has no plain RID here, only one for the execution and one for its detail
        // line. The row key takes the detail's, since one execution can appear on several rows.
        fill.ridField = QStringLiteral("RIDDETTAGLIO");
        fill.columns = {text("C", "Codice", 800, "CODICE", m_lIDIntTemp > 0),
                        text("I", "Intervento", 2100, "INTERVENTO", m_lIDIntTemp > 0),
                        text("TG", "Targa", 1000, "TARGA", vehicle),
                        text("AV", "Automezzo", 2800, "VEICOLO", vehicle),
                        formatted("D", "Data", 1150, "DATAINTERVENTO", day, 0),
                        formatted("IM", "Importo", 1000, "IMPORTO", amount),
                        text("ID", "FK_Movimento", 0, "RIDTESTATA"),
                        computed("LI", "Ultimo intervento", 1500,
                                 [this](const Recordset &rs, int) {
                                     return formattaData(
                                         getLastIntTemp(idOf(rs, "FK_VEICOLO"), idOf(rs, "FK_INTERVENTO")));
                                 }),
                        computed("NI", "Prossimo intervento", 1700, [this](const Recordset &rs, int) {
                            const qint32 vehicleId = idOf(rs, "FK_VEICOLO");
                            const qint32 type = idOf(rs, "FK_INTERVENTO");
                            const qint32 months = getCostanteIntTmp(vehicleId, type);
                            if (months == 0)
                                return QStringLiteral("Da definire");
                            return formattaData(getLastIntTemp(vehicleId, type).addMonths(months));
                        })};
        break;
    case 4:
        fill.rowPrefix = QStringLiteral("INTSTR_");
        // Extraordinary work is free text on the movement, so there is no code column, and the
        // description stays visible even when filtered, since the filter matches only a part of
        // it.
        fill.columns = {text("I", "Intervento", 2100, "INTERVENTO")};
        fill.columns << tripColumns(vehicle, driver);
        fill.columns << formatted("D", "Data", 1150, "DATAMOV", day, 0)
                     << formatted("IM", "Importo", 1000, "IMPORTO", amount)
                     << text("ID", "FK_Movimento", 0, "FK_MOVIMENTAZIONE");
        break;
    default:
        break;
    }
    return fill;
}

// fillLswDettagliKm ... fillLswDettagliIntStraord: the list of the kind in the chosen
// order and its total; the list is shown again after a failure too.
void frmDettagliRiepilogoVeicoli::fill(int kind)
{
    // Keeps the kind within the tables indexed below.
    if (kind < 0 || kind > 4)
        return;
    const WaitCursor wait;
    abilitaPctOrder(kind);
    lswRicerca->hide();
    // Built outside the guard because its name is what the guard reports as the failing procedure.
    const ElementListFill listFill = this->listFill(kind);
    guarded(kName, qPrintable(listFill.name), [&] {
        // The rows of the former order are dropped before the new columns are set, and the widths
        // are applied last, when the columns exist.
        m_model->clear();
        m_model->setFill(listFill, ListModel::allColumns(listFill));
        for (int c = 0; c < listFill.columns.size(); ++c)
            lswRicerca->setColumnWidth(c, listFill.columns.at(c).width / kTwipsPerPixel);
        // Asks for the statement again without its order, so the total covers the same filters as
        // the rows.
        setTotals(kind, listStatement(kind));
        return true;
    });
    // Stands after the guard and not inside it, so an error in filling can't leave the list
    // hidden.
    lswRicerca->show();
}

// The total of the rows listed, by one aggregate over the list's own statement.
void frmDettagliRiepilogoVeicoli::setTotals(int kind, const BoundSql &statement)
{
    QString sums;
    // Each reading is replaced by 0 when Null. Otherwise the difference would be Null and SUM
    // would skip that trip, while the list shows a figure for it.
    if (kind == 0)
        sums = QStringLiteral("SUM(COALESCE(q.KMRIENTRO, 0) - COALESCE(q.KMUSCITA, 0))");
    else if (kind == 1)
        sums = QStringLiteral("SUM(q.LITRI), SUM(q.IMPORTO)");
    else
        sums = QStringLiteral("SUM(q.IMPORTO)");
    AdoRecordset rs;
    if (mAdo)
        rs = mAdo->getNewRecordset(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM (") + statement.sql +
                                       QStringLiteral(") q"),
                                   statement.values, kName + QStringLiteral(".fillLswDettagli"));
    // An aggregate over no rows still returns one row, with Null in it. So both a failed read and
    // an empty list reach the code below as a null value and are shown as zero.
    const bool read = rs && !rs->eof();
    const auto value = [&](int field) { return read ? rs->value(field) : QVariant(); };
    if (kind == 0) {
        lblDescTotale->setText(QStringLiteral("Totale Km."));
        // Null is replaced by 0 before the conversion to a whole number.
        lblTotale->setText(formattaIntero(zelmor::vb::CLng(value(0).isNull() ? QVariant(0) : value(0))));
    } else if (kind == 1) {
        lblDescTotale->setText(QStringLiteral("Totale Litri - Importo"));
        // Litres are summed as a double and the amount goes through Money, in the order of the two
        // SUMs above.
        lblTotale->setText(QStringLiteral("Lt. ") + formattaImporto(value(0).toDouble(), 2) +
                           QStringLiteral(" / €. ") + formattaImporto(Money::fromSql(value(1)).toVariant(), 2));
    } else {
        lblDescTotale->setText(QStringLiteral("Totale Importo €. "));
        lblTotale->setText(formattaImporto(Money::fromSql(value(0)).toVariant(), 2));
    }
}

// The date of one execution of this type on this vehicle, taken from the top of the list by date.
// The window's period is not applied, so the result may lie outside the dates being shown. It is a
// null date when there is none or the read fails.
QDate frmDettagliRiepilogoVeicoli::getLastIntTemp(qint32 vehicle, qint32 type) const
{
    QDate last;
    guarded(kName, "getLastIntTemp", [&] {
        const auto sql = dialect();
        const QVariant value = firstValue(
            sql.top(1, QStringLiteral("SELECT GIT.DATAINTERVENTO FROM GESTIONEINTERVENTITEMP GIT INNER JOIN "
                                      "GESTIONEINTTEMPDETTAGLI GITD ON GITD.FK_RIDINTERVENTO = GIT.RID WHERE "
                                      "GIT.FK_VEICOLO = ? AND GITD.FK_INTERVENTO = ? ORDER BY ") +
                           sql.orderBy(QStringLiteral("GIT.DATAINTERVENTO"), true)),
            {vehicle, type}, "getLastIntTemp");
        last = value.toDate();
        return true;
    });
    return last;
}

// Months between two executions as set for this vehicle and type. A missing record, a Null period
// and a failed read all give 0, which the list shows as "Da definire".
qint32 frmDettagliRiepilogoVeicoli::getCostanteIntTmp(qint32 vehicle, qint32 type) const
{
    qint32 months = 0;
    guarded(kName, "getCostanteIntTmp", [&] {
        const auto sql = dialect();
        const QVariant value =
            firstValue(sql.top(1, QStringLiteral("SELECT PERIODO FROM VEICOLIINTERVENTITEMPORALI WHERE FK_VEICOLO = ? "
                                                 "AND FK_TIPOINTERVENTO = ? ORDER BY ") +
                                      sql.orderBy(QStringLiteral("PERIODO"), true)),
                       {vehicle, type}, "getCostanteIntTmp");
        if (!value.isNull())
            months = zelmor::vb::CLng(value);
        return true;
    });
    return months;
}

// The return reading of one trip on which this vehicle had this work, taken from the top of the
// list by km. Like getLastIntTemp it ignores the window's period. It gives 0 when there is none,
// so the next due km is then the interval alone.
qint32 frmDettagliRiepilogoVeicoli::getLastIntOrd(qint32 vehicle, qint32 type) const
{
    qint32 km = 0;
    guarded(kName, "getLastIntOrd", [&] {
        const auto sql = dialect();
        const QVariant value = firstValue(
            sql.top(1, QStringLiteral("SELECT MV.KMRIENTRO FROM MOVIMENTAZIONEVEICOLI MV INNER JOIN "
                                      "MOVIMENTAZIONEVEICOLIINTERVENTIORD MVO ON MVO.FK_MOVIMENTAZIONE = MV.RID WHERE "
                                      "MV.FK_AUTOMEZZO = ? AND MVO.FK_INTERVENTO = ? ORDER BY ") +
                           sql.orderBy(QStringLiteral("MV.KMRIENTRO"), true)),
            {vehicle, type}, "getLastIntOrd");
        if (!value.isNull())
            km = zelmor::vb::CLng(value);
        return true;
    });
    return km;
}

// Km between two works as set for this vehicle and type, with 0 for none, Null or a failed read,
// as in getCostanteIntTmp.
qint32 frmDettagliRiepilogoVeicoli::getCostanteIntOrd(qint32 vehicle, qint32 type) const
{
    qint32 km = 0;
    guarded(kName, "getCostanteIntOrd", [&] {
        const auto sql = dialect();
        const QVariant value =
            firstValue(sql.top(1, QStringLiteral("SELECT KM FROM VEICOLIINTERVENTIORDINARI WHERE FK_VEICOLO = ? AND "
                                                 "FK_TIPOINTERVENTO = ? ORDER BY ") +
                                      sql.orderBy(QStringLiteral("KM"), true)),
                       {vehicle, type}, "getCostanteIntOrd");
        if (!value.isNull())
            km = zelmor::vb::CLng(value);
        return true;
    });
    return km;
}

void frmDettagliRiepilogoVeicoli::lswRicerca_DblClick()
{
    guarded(kName, "lswRicerca_DblClick", [&] {
        if (m_model->rowCount() == 0)
            return true;
        const QModelIndex current = lswRicerca->currentIndex();
        // With no current row the first one is opened; the check above has made sure there is one.
        const int row = current.isValid() ? current.row() : 0;
        const int kind = m_iTipoDettaglio;
        OpenRequest request;
        QString type = QStringLiteral("frmMovimentazioneVeicoli");
        if (kind == 0) {
            // In the km list the row itself is the trip, so its key is the id to open.
            request.rid = qint32(m_model->keyValue(row));
        } else {
            const QList<ElementListColumn> &columns = m_model->fill().columns;
            int idColumn = 0;
            // Finds the hidden id by key, since its position differs by kind: it is last in the
            // fuel and extraordinary lists, but in the other two more columns follow it. The four
            // kinds that come here all define it.
            while (idColumn < columns.size() && columns.at(idColumn).key != QLatin1String("ID"))
                ++idColumn;
            request.rid = qint32(zelmor::vb::Val(m_model->text(row, idColumn)));
            // Fuel opens the trip window at page 2, ordinary and extraordinary work at page 4.
            // Timed work belongs to no trip and opens the execution window without a page.
            if (kind == 1)
                request.page = 2;
            else if (kind == 2 || kind == 4)
                request.page = 4;
            else
                type = QStringLiteral("frmInterventiTemporali");
        }
        WindowRegistry::instance().open(type, WindowRegistry::New, request);
        return true;
    });
}

void frmDettagliRiepilogoVeicoli::cmdStampa_Click()
{
    guarded(kName, "cmdStampa_Click", [&] {
        // Printing has its own right, checked on the permissions read by startMe.
        if (!mSec || !mSec->getStampa(permessi)) {
            CFunctions::instance().msgNoAble();
            return true;
        }
        // Each kind goes through its own method only so that an error is reported under that
        // method's name; they all end in printReport.
        switch (m_iTipoDettaglio) {
        case 0:
            printDettagliVeicolliKM();
            break;
        case 1:
            printDettagliVeicolliCarb();
            break;
        case 2:
            printDettagliVeicolliIntOrd();
            break;
        case 3:
            printDettagliVeicolliIntTemp();
            break;
        case 4:
            printDettagliVeicolliIntStraord();
            break;
        default:
            break;
        }
        return true;
    });
}

void frmDettagliRiepilogoVeicoli::printDettagliVeicolliKM()
{
    // The comma runs the report and then returns true, the result the guard expects from its body.
    guarded(kName, "printDettagliVeicolliKM", [&] { return printReport(0), true; });
}

void frmDettagliRiepilogoVeicoli::printDettagliVeicolliCarb()
{
    guarded(kName, "printDettagliVeicolliCarb", [&] { return printReport(1), true; });
}

void frmDettagliRiepilogoVeicoli::printDettagliVeicolliIntOrd()
{
    guarded(kName, "printDettagliVeicolliIntOrd", [&] { return printReport(2), true; });
}

void frmDettagliRiepilogoVeicoli::printDettagliVeicolliIntTemp()
{
    guarded(kName, "printDettagliVeicolliIntTemp", [&] { return printReport(3), true; });
}

void frmDettagliRiepilogoVeicoli::printDettagliVeicolliIntStraord()
{
    guarded(kName, "printDettagliVeicolliIntStraord", [&] { return printReport(4), true; });
}

void frmDettagliRiepilogoVeicoli::printReport(int kind)
{
    // The rows on screen decide whether there is anything to print; with none, a message is shown
    // and no preview opens.
    if (m_model->rowCount() == 0) {
        zelmor::ui::MsgBox(QStringLiteral("Attenzione non vi sono elementi da stampare"), zelmor::ui::vbInformation);
        return;
    }
    const Report &report = kReports[kind];
    OpenRequest request;
    request.text = folderPath(PathReports) + u'/' + QLatin1String(report.file);
    request.caption = QLatin1String(report.caption);
    // The report reads its own data through this formula and doesn't receive the rows. The order
    // chosen in the window is not handed over.
    request.selection = selectionFormula(kind);
    request.formulas = infoAssignment(kind);
    WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
}

QString frmDettagliRiepilogoVeicoli::selectionFormula(int kind) const
{
    // Completes the opening from the table, for example "(... IN Date(2024,3,1) TO
    // Date(2024,3,31)) AND ". Each piece of the formula ends in " AND ", this one too.
    QString formula = QLatin1String(kReports[kind].dateOpening) + dateParts(m_vDataDa) + QStringLiteral(") TO ") +
                      QStringLiteral("Date(") + dateParts(m_vDataA) + QStringLiteral(")) AND ");
    // Timed executions have no trip, so the return date can only be tested for the other kinds.
    if (kind != 3)
        formula += QStringLiteral("{MOVIMENTAZIONEVEICOLI.DATAORARIENTRO} <> DateTime (0, 0, 0, 00, 00, 00) AND ");
    // Adds a filter only for an id above 0, the same rule as in listStatement.
    const auto condition = [&formula](const char *literal, qint32 id) {
        if (id > 0)
            formula += QLatin1String(literal) + QString::number(id) + QStringLiteral(" AND ");
    };
    if (kind == 3) {
        condition("{GESTIONEINTERVENTITEMP.FK_VEICOLO} = ", m_lIDVeicolo);
        condition("{GESTIONEINTTEMPDETTAGLI.FK_INTERVENTO} = ", m_lIDIntTemp);
    } else {
        condition("{MOVIMENTAZIONEVEICOLI.FK_AUTISTA} = ", m_lIDAutista);
        condition("{MOVIMENTAZIONEVEICOLI.FK_AUTOMEZZO} = ", m_lIDVeicolo);
        if (kind == 2)
            condition("{MOVIMENTAZIONEVEICOLIINTERVENTIORD.FK_INTERVENTO} = ", m_lIDIntOrd);
        if (kind == 4 && hasText()) {
            QString typed = zelmor::stripSqlMarker(m_sIntStraord);
            // An apostrophe would end the quoted text in the formula, so it is doubled: dell'olio
            // becomes dell''olio.
            typed.replace(u'\'', QStringLiteral("''"));
            formula += QStringLiteral("{MOVIMENTAZIONEVEICOLIINTERVENTISTR.INTERVENTO} LIKE '%") + typed +
                       QStringLiteral("%' AND ");
        }
    }
    // Removes the last " AND ", which is five characters long. The date piece is always there, so
    // there is always one to remove.
    formula.chop(5);
    return formula;
}

QString frmDettagliRiepilogoVeicoli::infoAssignment(int kind) const
{
    const Report &report = kReports[kind];
    // Gives the report the period and the five filters as read from the labels, "TUTTI" included.
    // All five are listed for each kind, even those the kind doesn't use.
    return filterFormula(QStringLiteral("INFO"),
                         {QLatin1String(report.heading) + formattaData(m_vDataDa) + QLatin1String(report.separator) +
                              formattaData(m_vDataA),
                          QStringLiteral("Autista: ") + lblAutista->text(),
                          QStringLiteral("Veicolo: ") + lblVeicolo->text(),
                          QStringLiteral("Intervento Ordinario: ") + lblIntOrdinario->text(),
                          QStringLiteral("Intervento Temporale: ") + lblIntTemp->text(),
                          QStringLiteral("Intervento Starordinario: ") + lblIntStraord->text()});
}
