/*
 * Lists the instalments due in a range of dates, for one counterpart or for all, with their total,
 * and opens a report on the same kind of selection. eseguiRicerca runs the statement built from
 * the fields, turns each record into a row of texts and a key, and gives both to ScadenzeRows; a
 * double click reads the key back to open the journal entry. The report is built from the fields
 * as they stand when printing, not from the rows listed. startMe and "Nuova ricerca" both return
 * the window to its starting criteria through nuovaRicerca.
 */
#include "frmRiepilogoScadenze.h"

#include "AccountingSearches.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <ModelGrid.h>
#include <Money.h>
#include <ReportFormulas.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowFrame.h>
#include <WindowRegistry.h>

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <vector>

using zelmor::vb::Money;

namespace {

const QString kName = QStringLiteral("frmRiepilogoScadenze");
// Searching and printing follow the journal's rights.
const QString kRights = QStringLiteral("frmPrimaNota");

// One column of the list: twips is the width, which formattaLista divides by 15 for pixels, and 0
// hides the column.
struct Column {
    const char *header;
    int twips;
    bool right;
};
// This order is also the order of the cells written in eseguiRicerca, where DateCell (9, "Data
// Rata") and AmountCell (10, "Importo Rata") are places in it. A column added or moved here has to
// be moved there as well.
const Column kColumns[] = {{"Cod.", 1000, false},         {"Contropartita", 2200, false}, {"P.N.", 1000, false},
                           {"Cod. Partita", 1000, false}, {"Data Valuta", 1200, false},  {"Descrizione", 1900, false},
                           {"Importo", 1200, true},       {"FK_PAG", 0, false},          {"Pagamento", 1500, false},
                           {"Data Rata", 1500, false},    {"Importo Rata", 1200, true},  {"Cod.", 1000, false},
                           {"Banca", 2200, false}};

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Writes a date as the report's selection formula takes it, without leading zeros: 5 March 2024
// gives "Date(2024,3,5)".
QString formulaDate(const QDate &date)
{
    return QStringLiteral("Date(%1,%2,%3)").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

// The list's rows: their cells' texts and, beside them, what a row's items held for the
// double click: the key (first cell) and the entry's operation date (second cell).
class ScadenzeRows : public ModelGridRows {
public:
    using ModelGridRows::ModelGridRows;

    struct Key {
        qint32 entry = 0;
        qint32 instalment = 0;
        QVariant operationDate;
    };

    // Rows and keys must have the same length and order, since data() pairs them by row number.
    // The keys are replaced first, so anything setRows sets off already finds those of the new
    // rows.
    void fill(std::vector<QStringList> rows, std::vector<Key> keys)
    {
        m_keys = std::move(keys);
        setRows(std::move(rows));
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the user role is answered from the keys; texts, alignment and the rest come from
        // the base class.
        if (role != Qt::UserRole)
            return ModelGridRows::data(index, role);
        if (!index.isValid() || size_t(index.row()) >= m_keys.size())
            return {};
        const Key &key = m_keys[size_t(index.row())];
        // Entry 12 with instalment 34 gives "SC_12_34"; lswElement_DblClick splits it at the
        // underscores, so the entry must stay the second part.
        if (index.column() == 0)
            return QStringLiteral("SC_%1_%2").arg(key.entry).arg(key.instalment);
        return index.column() == 1 ? key.operationDate : QVariant();
    }

private:
    std::vector<Key> m_keys;
};

// The period proposed runs from the day to the same day a month later. addMonths stops at the end
// of a shorter month: 31 January gives 28 February, or 29 in a leap year.
std::pair<QDate, QDate> periodoRiepilogo(const QDate &day)
{
    return {day, day.addMonths(1)};
}

frmRiepilogoScadenze::frmRiepilogoScadenze(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Riepilogo Scadenze"));
    resize(8820 / 15, 5580 / 15);
    buildLayout();
}

frmRiepilogoScadenze::~frmRiepilogoScadenze() = default;

void frmRiepilogoScadenze::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    dtpDataDa = accountingDate("dtpDataDa", this);
    dtpDataA = accountingDate("dtpDataA", this);
    auto *dates = new QHBoxLayout;
    dates->addWidget(dtpDataDa);
    dates->addWidget(new QLabel(QStringLiteral("a data"), this));
    dates->addWidget(dtpDataA);
    dates->addStretch();
    form->addRow(QStringLiteral("Ricerca da data richiesta"), dates);
    m_contropartita = addLookupRow(form,
                                   {QStringLiteral("Contropartita"), QStringLiteral("txtContropartita"),
                                    QStringLiteral("lblContropartita"), QStringLiteral("cmdSfoglia_0"), 10},
                                   validaContatto,
                                   [] {
                                       // The visibility condition brings its own values, and the
                                       // two are passed on together so that its placeholders stay
                                       // matched.
                                       const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
                                       BrowseRequest request;
                                       request.sql = QStringLiteral("SELECT RID, Numero, Denominazione FROM Contatti "
                                                                    "WHERE ") +
                                                     visible.sql;
                                       request.values = visible.values;
                                       return request;
                                   })
                          .field;
    auto *actions = new QHBoxLayout;
    const char *captions[] = {"Cerca", "Nuova ricerca", "Stampa"};
    // The place of a caption is the index cmdAction_Click receives, so this order and the cases
    // there must change together.
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        actions->addWidget(button);
    }
    actions->addStretch();
    outer->addLayout(actions);

    lswElement = new QTreeView(this);
    lswElement->setObjectName(QStringLiteral("lswElement"));
    lswElement->setRootIsDecorated(false);
    lswElement->setUniformRowHeights(true);
    // Rows stay in the statement's order, by due date and then PROGRESSIVO.
    lswElement->setSortingEnabled(false);
    lswElement->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows = new ScadenzeRows(lswElement);
    lswElement->setModel(m_rows);
    connect(lswElement, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            lswElement_DblClick();
    });
    outer->addWidget(lswElement, 1);

    auto *pctDown = new QWidget(this);
    pctDown->setObjectName(QStringLiteral("pctDown"));
    auto *down = new QHBoxLayout(pctDown);
    down->addStretch();
    down->addWidget(new QLabel(QStringLiteral("Totale scadenze"), pctDown));
    lblTotScadenze = new QLabel(QStringLiteral("0,00"), pctDown);
    lblTotScadenze->setObjectName(QStringLiteral("lblTotScadenze"));
    down->addWidget(lblTotScadenze);
    auto *cancel = new QPushButton(QStringLiteral("Chiudi"), pctDown);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &frmRiepilogoScadenze::cmdCancel_Click);
    down->addWidget(cancel);
    outer->addWidget(pctDown);
    // Comes last because it needs both m_rows and the view with its model set: widths and hidden
    // columns apply to columns the model already has.
    formattaLista();
}

bool frmRiepilogoScadenze::startMe(const OpenRequest &request)
{
    Q_UNUSED(request)
    if (!m_numbers) {
        // Made on the first start only; starting the window again just resets the search.
        auto numbers = std::make_unique<CTextBox>();
        numbers->setTextBoxRef(m_contropartita->box());
        numbers->setTypeFormat(tfNumberInt);
        m_numbers = std::move(numbers);
    }
    nuovaRicerca();
    return true;
}

// Printing needs the view right as well as the print right, and without mSec both are refused. The
// refusal is told to the user here, so the callers simply stop.
bool frmRiepilogoScadenze::allowed(bool print) const
{
    const QString rights = mSec ? mSec->getPermissions(kRights) : QString();
    const bool ok = mSec && mSec->getVisualizza(rights) && (!print || mSec->getStampa(rights));
    if (!ok)
        CFunctions::instance().msgNoAble();
    return ok;
}

void frmRiepilogoScadenze::formattaLista()
{
    // The rows go before the headers are set, and as eseguiRicerca calls this ahead of its query,
    // a search that fails leaves an empty list instead of the previous result.
    m_rows->fill({}, {});
    QStringList headers;
    QList<Qt::Alignment> alignments;
    for (const Column &column : kColumns) {
        headers << QString::fromUtf8(column.header);
        alignments << ((column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // Every column keeps its own alignment: the codes "0012" stay on the left.
    m_rows->setColumns(headers, alignments, QList<bool>(headers.size(), false));
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        // Whole-number division: 2200 becomes 146 pixels.
        lswElement->setColumnWidth(i, kColumns[i].twips / 15);
        lswElement->setColumnHidden(i, kColumns[i].twips == 0);
    }
}

// Puts the fields back to today and a month ahead with no counterpart, and empties the list and
// its total; no search is run.
void frmRiepilogoScadenze::nuovaRicerca()
{
    const auto [from, to] = periodoRiepilogo(QDate::currentDate());
    dtpDataDa->setDate(from);
    dtpDataA->setDate(to);
    m_contropartita->clear();
    lblTotScadenze->setText(QStringLiteral("0,00"));
    m_rows->fill({}, {});
}

BoundSql frmRiepilogoScadenze::searchStatement() const
{
    // Contatti is joined twice, as A for the counterpart and as B for the bank. The inner joins
    // leave out entries without a payment, a counterpart or an instalment, while the left join
    // keeps those without a bank, whose bank cells stay blank. eseguiRicerca reads the columns by
    // position, so a column inserted here shifts its enum too.
    BoundSql statement{QStringLiteral(
        "SELECT PN.RID, PN.PROGRESSIVO, PN.DATAVALUTA AS DATADOC, PN.DATA AS DATAOPERAZIONE, PN.DESCRIZIONE, "
        "PN.IMPORTO AS IMPORTODOC, PN.CODICEPARTITA, PN.FK_CONTATTO, A.NUMERO, A.DENOMINAZIONE, PN.FK_PAGAMENTO, "
        "P.CODICE AS CODPAGAMENTO, P.DESCRIZIONE AS DESCPAGAMENTO, SC.RID AS RIDSCADENZE, SC.DATA AS DATARATA, "
        "SC.IMPORTO AS IMPORTORATA, PN.FK_BANCA, B.NUMERO AS CODBANCA, B.DENOMINAZIONE AS DESCBANCA "
        "FROM ((((PrimaNota PN INNER JOIN Pagamenti P ON PN.FK_PAGAMENTO = P.RID) "
        "INNER JOIN Scadenze SC ON SC.FK_PrimaNota = PN.RID) INNER JOIN Contatti A ON PN.FK_CONTATTO = A.RID) "
        "LEFT JOIN Contatti B ON PN.FK_BANCA = B.RID) WHERE ")};
    // An id of 0 or less means no counterpart filter. The value is added before the two dates
    // because the placeholders are filled in the order they stand in the text.
    if (m_contropartita->id() > 0) {
        statement.sql += QStringLiteral("PN.FK_CONTATTO = ? AND ");
        statement.values << m_contropartita->id();
    }
    statement.sql += QStringLiteral("SC.DATA BETWEEN ? AND ? ORDER BY SC.DATA, PN.PROGRESSIVO");
    // BETWEEN takes in both ends, each bound as the start of its day: for 10 March to 10 April, an
    // instalment stored as 10 April at midnight is still listed.
    statement.values << dtpDataDa->date().startOfDay() << dtpDataA->date().startOfDay();
    return statement;
}

void frmRiepilogoScadenze::eseguiRicerca()
{
    if (!allowed(false))
        return;
    // The list is hidden while it is filled; past this point the method must reach the lines at
    // its end that show it again and restore the cursor.
    lswElement->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded(kName, "eseguiRicerca", [&] {
        formattaLista();
        const BoundSql statement = searchStatement();
        const AdoRecordset rs = mAdo ? mAdo->getNewRecordset(statement.sql, statement.values, kName + QStringLiteral(".eseguiRicerca"))
                                     : AdoRecordset();
        if (!rs)
            return false;
        Money total;
        std::vector<QStringList> rows;
        std::vector<ScadenzeRows::Key> keys;
        // Columns by place, as the statement names them.
        enum {
            Rid,
            Progressivo,
            DataDoc,
            DataOperazione,
            Descrizione,
            ImportoDoc,
            CodicePartita,
            FkContatto,
            Numero,
            Denominazione,
            FkPagamento,
            CodPagamento,
            DescPagamento,
            RidScadenze,
            DataRata,
            ImportoRata,
            FkBanca,
            CodBanca,
            DescBanca
        };
        // Pads with zeros to four digits: 12 becomes "0012", 12345 stays whole, and null gives an
        // empty text.
        const auto fourDigits = [](const QVariant &value) {
            return value.isNull() ? QString() : QStringLiteral("%1").arg(zelmor::vb::CLng(value), 4, 10, QLatin1Char('0'));
        };
        // An entry's cells stand on each of its instalments: read and written once, its
        // rows share the texts (the instalment's date and amount apart).
        enum { DateCell = 9, AmountCell = 10 };
        QHash<qint32, QStringList> entryCells;
        // A negative record count, as ADO gives when the number is unknown, is taken as 0; the
        // vectors then grow as rows arrive.
        rows.reserve(size_t(qMax(0, rs->RecordCount())));
        keys.reserve(rows.capacity());
        for (; !rs->eof(); rs->MoveNext()) {
            const Money rata = Money::fromSql(rs->value(ImportoRata));
            // The total adds the instalments and not the entry's amount, which is repeated on each
            // of its rows: an entry of 300 in three instalments of 100 counts 300, not 900.
            total += rata;
            const qint32 entry = zelmor::vb::CLng(rs->value(Rid));
            auto cells = entryCells.find(entry);
            // The first instalment met formats the entry's cells and stores them with places 9 and
            // 10 empty; later ones with the same RID find them ready.
            if (cells == entryCells.end())
                cells = entryCells.insert(entry,
                                          {fourDigits(rs->value(Numero)), textOf(rs->value(Denominazione)),
                                           fourDigits(rs->value(Progressivo)), textOf(rs->value(CodicePartita)),
                                           formattaData(rs->value(DataDoc)), textOf(rs->value(Descrizione)),
                                           formattaImporto(Money::fromSql(rs->value(ImportoDoc)).toVariant(), 2),
                                           textOf(rs->value(FkPagamento)), textOf(rs->value(DescPagamento)), QString(),
                                           QString(), textOf(rs->value(CodBanca)), textOf(rs->value(DescBanca))});
            // Works on a copy, so writing this instalment's date and amount leaves the stored
            // cells unchanged for the next one.
            QStringList row = *cells;
            row[DateCell] = formattaData(rs->value(DataRata));
            row[AmountCell] = formattaImporto(rata.toVariant(), 2);
            rows.push_back(std::move(row));
            // The journal opens an entry in the year of its operation date (read at the click).
            keys.push_back({entry, zelmor::vb::CLng(rs->value(RidScadenze)), rs->value(DataOperazione)});
        }
        m_rows->fill(std::move(rows), std::move(keys));
        lblTotScadenze->setText(formattaImporto(total.toVariant(), 2));
        return true;
    });
    // These two calls stand outside the guarded block so that its early return, when there is no
    // recordset, passes through them as well.
    lswElement->show();
    QApplication::restoreOverrideCursor();
}

// Values for the report's named formulas, with the dates as texts such as "10/03/2024"; the
// filtering itself is done by selectionFormula.
QString frmRiepilogoScadenze::formulaList() const
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return formulaItem(QStringLiteral("fDataInizio"), dtpDataDa->date().toString(format), QStringLiteral("=")) +
           formulaItem(QStringLiteral("fDataFine"), dtpDataA->date().toString(format), QStringLiteral("=")) +
           formulaItem(QStringLiteral("fContropartita"), m_contropartita->label()->text(), QStringLiteral("="));
}

// Repeats the conditions of searchStatement in the report's own syntax, so a new criterion has to
// be added to both. Counterpart 7 from 10 March to 10 April 2024 gives "{PrimaNota.FK_CONTATTO} =
// 7 AND {Scadenze.DATA} IN Date(2024,3,10) TO Date(2024,4,10) ".
QString frmRiepilogoScadenze::selectionFormula() const
{
    QString formula;
    if (m_contropartita->id() > 0)
        formula = QStringLiteral("{PrimaNota.FK_CONTATTO} = %1 AND ").arg(m_contropartita->id());
    return formula + QStringLiteral("{Scadenze.DATA} IN ") + formulaDate(dtpDataDa->date()) + QStringLiteral(" TO ") +
           formulaDate(dtpDataA->date()) + u' ';
}

QString frmRiepilogoScadenze::reportCaption() const
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Riepilogo Scadenze dal ") + dtpDataDa->date().toString(format) + QStringLiteral(" al ") +
           dtpDataA->date().toString(format);
}

void frmRiepilogoScadenze::startReport()
{
    guarded(kName, "startReport", [&] {
        // The listed rows serve only to tell whether there is something to print: the request
        // carries the report's path, selection, formulas and caption, but no rows. The user
        // therefore has to search before printing.
        if (m_rows->rowCount() == 0) {
            zelmor::ui::MsgBox(QStringLiteral("Non ci sono informazioni da stampare.\nProvare a cambiare criteri di "
                                              "ricerca"),
                               zelmor::ui::vbInformation);
            return true;
        }
        // Checked after the empty list, so someone without the print right is told so only when
        // there are rows.
        if (!allowed(true))
            return false;
        OpenRequest request;
        request.text = folderPath(PathReports) + QStringLiteral("/RiepilogoScadenze.rpt");
        request.selection = selectionFormula();
        request.formulas = formulaList();
        request.caption = reportCaption();
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
}

void frmRiepilogoScadenze::cmdAction_Click(int index)
{
    switch (index) {
    case 0:
        eseguiRicerca();
        break;
    case 1:
        nuovaRicerca();
        // The dates are already proposed again, so typing resumes at the counterpart.
        m_contropartita->box()->setFocus();
        break;
    case 2:
        startReport();
        break;
    default:
        break;
    }
}

void frmRiepilogoScadenze::lswElement_DblClick()
{
    guarded(kName, "lswElement_DblClick", [&] {
        const QModelIndex current = lswElement->currentIndex();
        if (!current.isValid())
            return true;
        // "SC_12_34" splits into "SC", "12" and "34", and the second part is the entry's RID. The
        // operation date comes from the second cell under the same role, and
        // apriMovimentoPrimaNota takes both.
        const QStringList key = m_rows->index(current.row(), 0).data(Qt::UserRole).toString().split(u'_');
        apriMovimentoPrimaNota(key.value(1).toInt(), m_rows->index(current.row(), 1).data(Qt::UserRole));
        return true;
    });
}

void frmRiepilogoScadenze::cmdCancel_Click()
{
    closeWithFrame(this);
}
