/*
 * Draws up an account statement: the balance before a period, the lines within it and the final
 * balance. The period and the filters live in the input fields and are read at each run of estrai.
 * criteria() supplies the same conditions to the balance query and to the movement query, which is
 * what allows their amounts to be added up. The results go into the grid, where a hidden column
 * carries the RID that a double click opens. The constructor only builds the window and sets the
 * month; startMe then checks the view right and fills the report list.
 */
#include "frmEstrattoConto.h"

#include "AccountingSearches.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <ModelGrid.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <RecordFormHost.h>
#include <ReportLists.h>
#include <SqlConditions.h>
#include <UsableSize.h>
#include <VbDates.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zelmor::vb::Money;

namespace {

const QString kName = QStringLiteral("frmEstrattoConto");
// One entry per column, twelve in all, separated by bars; the leading sign sets the alignment (>
// right, ^ centre, < left) and the padded text the width. openingRow and the rows built in estrai
// hold their twelve texts in this order, so a column added or moved here has to change in both,
// along with the column numbers 1 and 2 used further down.
const QString kFormat = QStringLiteral(
    ">Prog.   |IDPN|^Data Operazione|^Data Valuta    |<Causale                               |<Contropartita      "
    "                          |<Conto                     |>Importo                   |<Descrizione                  "
    "     |<Riferimento                       |<Banca                      |<Cantiere                   ");
constexpr int kStatementReports = 5;

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

frmEstrattoConto::frmEstrattoConto(QWidget *parent) : ViewForm(QStringLiteral("000000000100"), parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Estratto Conto"));
    // This comes to 665 by 559 pixels, a starting size that the second resize below can enlarge
    // but not reduce.
    resize(9975 / 15, 8385 / 15);
    buildLayout();
    formattaGriglia();
    // The filters their height and a usable width at the font in use.
    zelmor::ui::keepFieldsUsable(this);
    resize(size().expandedTo(layout()->totalMinimumSize()));
    // The current month.
    const QDate today = QDate::currentDate();
    dtpDataInizio->setDate(QDate(today.year(), today.month(), 1));
    // One day back from the first of the next month is the last day of this one, whatever its
    // length: in a leap year 1 February leads to 1 March and then to 29 February.
    dtpDataFine->setDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
}

frmEstrattoConto::~frmEstrattoConto() = default;

void frmEstrattoConto::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    auto *picCont = new QWidget(this);
    picCont->setObjectName(QStringLiteral("picCont"));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(picCont);
    auto *content = new QVBoxLayout(picCont);

    auto *frame1 = new QGroupBox(QStringLiteral("Parametri di Estrazione"), picCont);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(frame1);
    const auto accounts = [] {
        BrowseRequest request;
        request.sql = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM PianoConti ORDER BY CODICE");
        return request;
    };
    // Each lookup row ties its object names to a validator and a search. Only the field is kept,
    // and criteria() later asks it for the id of the chosen record.
    m_conto = addLookupRow(form,
                           {QStringLiteral("Conto"), QStringLiteral("txtConto"), QStringLiteral("lblConto"),
                            QStringLiteral("cmdSfoglia_0")},
                           validaConto, accounts)
                  .field;
    m_causale = addLookupRow(form,
                             {QStringLiteral("Causale"), QStringLiteral("txtCausale"), QStringLiteral("lblCausale"),
                              QStringLiteral("cmdSfoglia_1")},
                             validaCausale, causaleSearch)
                    .field;
    m_contropartita = addLookupRow(form,
                                   {QStringLiteral("Contropartita"), QStringLiteral("txtContropartita"),
                                    QStringLiteral("lblContropartita"), QStringLiteral("cmdSfoglia_2")},
                                   validaContatto, contattoSearch)
                          .field;
    m_cantiere = addLookupRow(form,
                              {QStringLiteral("Cantiere"), QStringLiteral("txtCantiere"), QStringLiteral("lblCantiere"),
                               QStringLiteral("cmdSfoglia_4")},
                              validaCantiere, cantiereSearch)
                     .field;
    auto line = [frame1](const char *name) {
        auto *edit = new QLineEdit(frame1);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    txtDescrizione = line("txtDescrizione");
    txtRiferimenti = line("txtRiferimenti");
    txtCodicePartita = line("txtCodicePartita");
    form->addRow(QStringLiteral("Descrizione"), txtDescrizione);
    form->addRow(QStringLiteral("Riferimenti"), txtRiferimenti);
    form->addRow(QStringLiteral("Codice Partita"), txtCodicePartita);
    dtpDataInizio = accountingDate("dtpDataInizio", frame1);
    dtpDataFine = accountingDate("dtpDataFine", frame1);
    auto *period = new QHBoxLayout;
    period->addWidget(dtpDataInizio);
    period->addWidget(new QLabel(QStringLiteral("Data Fine:"), frame1));
    period->addWidget(dtpDataFine);
    period->addWidget(new QLabel(QStringLiteral("(riferimento Data Valuta)"), frame1));
    period->addStretch();
    form->addRow(QStringLiteral("Data Inizio:"), period);
    cmbReport = new QComboBox(frame1);
    cmbReport->setObjectName(QStringLiteral("cmbReport"));
    auto *actions = new QHBoxLayout;
    actions->addWidget(cmbReport, 1);
    const QString captions[] = {QStringLiteral("Estrai"), QStringLiteral("Pulisci filtri"), QStringLiteral("Stampa")};
    // The index ties caption, object name and slot together: 0 is Estrai, 1 is Pulisci filtri, 2
    // is Stampa. Reordering the captions alone would connect the buttons to the wrong slots.
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(captions[i], frame1);
        button->setObjectName(QStringLiteral("cmdAction_") + QString::number(i));
        actions->addWidget(button);
        if (i == 0)
            connect(button, &QPushButton::clicked, this, &frmEstrattoConto::estrai);
        else if (i == 1)
            connect(button, &QPushButton::clicked, this, &frmEstrattoConto::pulisciFiltri);
        else
            connect(button, &QPushButton::clicked, this, &frmEstrattoConto::startReport);
    }
    form->addRow(QStringLiteral("Report:"), actions);
    content->addWidget(frame1);

    auto *frame2 = new QGroupBox(QStringLiteral("Estratto Conto"), picCont);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *list = new QVBoxLayout(frame2);
    flxConto = new ModelGrid(QStringLiteral("flxConto"), frame2);
    list->addWidget(flxConto);
    connect(flxConto, &ModelGrid::rowDoubleClicked, this, [this](int row) {
        // The handler reads the grid's current row, so the clicked row has to become current
        // first.
        flxConto->setRow(row);
        flxConto_DblClick();
    });
    auto *pctSaldo = new QWidget(frame2);
    pctSaldo->setObjectName(QStringLiteral("pctSaldo"));
    auto *saldo = new QHBoxLayout(pctSaldo);
    saldo->addStretch();
    saldo->addWidget(new QLabel(QStringLiteral("Saldo finale"), pctSaldo));
    lblSaldoFinale = new QLabel(pctSaldo);
    lblSaldoFinale->setObjectName(QStringLiteral("lblSaldoFinale"));
    saldo->addWidget(lblSaldoFinale);
    list->addWidget(pctSaldo);
    content->addWidget(frame2, 1);
}

bool frmEstrattoConto::startMe(const OpenRequest &request)
{
    Q_UNUSED(request)
    const QString rights = mSec ? mSec->getPermissions(kName) : QString();
    // Without a security object the window is refused just as it is without the view right.
    if (!mSec || !mSec->getVisualizza(rights)) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    // startMe can run again on a window that is already open; once m_keyboard is set, the input
    // helpers are not made a second time.
    if (!m_keyboard) {
        if (RecordFormHost *host = RecordFormHost::current())
            m_keyboard = host->createKeyboardWrapper(*this);
        // The counterpart is typed as its number.
        auto numbers = std::make_unique<CTextBox>();
        numbers->setTextBoxRef(m_contropartita->box());
        numbers->setTypeFormat(tfNumberInt);
        m_numbers = std::move(numbers);
    }
    setState(QStringLiteral("000000000100"));
    initReport();
    pushState(getFormInfoState());
    return true;
}

void frmEstrattoConto::refreshRecord()
{
    estrai();
}

void frmEstrattoConto::formattaGriglia()
{
    guarded(kName, "formattaGriglia", [&] {
        flxConto->setRows(1);
        flxConto->setFormatString(kFormat);
        // The RID column has no width but keeps its text, which flxConto_DblClick reads.
        flxConto->setColWidth(1, 0);
        return true;
    });
}

// A reopening fills the list anew.
void frmEstrattoConto::initReport()
{
    guarded(kName, "initReport", [&] {
        cmbReport->clear();
        fillCmbReport(kStatementReports, cmbReport);
        if (cmbReport->count() > 0)
            cmbReport->setCurrentIndex(0);
        return true;
    });
}

// The filters in use; texts are LIKE patterns as typed.
BoundSql frmEstrattoConto::criteria() const
{
    // Each part carries its condition together with its value, so question marks and values stay
    // in the same order. Causale 7 with the description Affitto% gives pn.FK_CAUSALE = ? and
    // pn.DESCRIZIONE LIKE ?, joined by AND, with the values 7 and Affitto%. The conditions use the
    // aliases pn and dpn, which both statements therefore have to define.
    QList<BoundSql> parts;
    const std::pair<const LookupField *, const char *> lookups[] = {{m_conto, "dpn.FK_CONTO = ?"},
                                                                    {m_causale, "pn.FK_CAUSALE = ?"},
                                                                    {m_contropartita, "pn.FK_CONTATTO = ?"},
                                                                    {m_cantiere, "pn.FK_CANTIERE = ?"}};
    for (const auto &[field, condition] : lookups)
        if (field->id() > 0)
            parts.append({QLatin1String(condition), {field->id()}});
    const std::pair<const QLineEdit *, const char *> texts[] = {{txtDescrizione, "pn.DESCRIZIONE LIKE ?"},
                                                                {txtRiferimenti, "pn.RIFERIMENTI LIKE ?"},
                                                                {txtCodicePartita, "pn.CodicePartita LIKE ?"}};
    // Trimming serves only to recognise a blank box. The value is bound untrimmed and without
    // added wildcards, so Affitto alone has to match the whole field, not a part of it.
    for (const auto &[box, condition] : texts)
        if (!box->text().trimmed().isEmpty())
            parts.append({QLatin1String(condition), {box->text()}});
    return joinConditions(parts, QStringLiteral(" AND "));
}

QStringList frmEstrattoConto::openingRow(Money saldo) const
{
    // The -1 in the RID column belongs to no entry. flxConto_DblClick ignores ids that are not
    // above 0, so this row opens nothing.
    const QString start = formattaData(dtpDataInizio->date().startOfDay());
    return {QString(),
            QStringLiteral("-1"),
            start,
            start,
            QStringLiteral("SALDO AL ") + start,
            QString(),
            QString(),
            formattaImporto(saldo.toVariant(), 2),
            QString(),
            QString(),
            QString(),
            QString()};
}

// The balance before the period of the lines that pass the filters.
BoundSql frmEstrattoConto::balanceStatement() const
{
    const BoundSql filters = criteria();
    // The start date comes first, as its question mark stands before those of the filters. The
    // comparison is strict, while the movements use BETWEEN, which includes both ends: a line
    // dated on the start day is listed and not counted in the opening balance as well.
    SqlValues values{dateOrNull(dtpDataInizio->date())};
    values << filters.values;
    return {
        QStringLiteral("SELECT (SUM(COALESCE(dpn.DARE, 0)) - SUM(COALESCE(dpn.AVERE, 0))) AS SALDO FROM PrimaNota pn "
                       "INNER JOIN PrimaNotaDettagli dpn ON dpn.FK_PRIMANOTA = pn.RID WHERE pn.DataValuta < ?") +
            (filters.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + filters.sql),
        values};
}

// The period's lines; every line the balance counts is listed (entries without reason,
// lines without account), so a period's final balance is the next one's opening.
BoundSql frmEstrattoConto::movementStatement() const
{
    const BoundSql filters = criteria();
    // The visibility conditions belong in the ON clauses. There, a contact the user may not see
    // only leaves its name empty; in the WHERE it would drop the whole line, and the final balance
    // would no longer agree with the next opening balance, which does not look at contacts.
    const BoundSql counterpart = visibleContacts(QStringLiteral("co"));
    const BoundSql bank = visibleContacts(QStringLiteral("b"));
    // Values follow the order of the question marks: first the two joins, then the period, then
    // the filters. Moving a join or a condition in the text means moving its values too.
    SqlValues values = counterpart.values;
    values << bank.values << dateOrNull(dtpDataInizio->date()) << dateOrNull(dtpDataFine->date()) << filters.values;
    return {QStringLiteral("SELECT pn.RID, pn.PROGRESSIVO, pn.DATA, pn.DATAVALUTA, pc.DESCRIZIONE AS DescrizioneConto, "
                           "ca.DESCRIZIONE AS DescrizioneCausale, co.DENOMINAZIONE AS DescrizioneContatto, "
                           "cc.DESCRIZIONE AS DescrizioneCantiere, pn.DESCRIZIONE AS DescrizionePrimaNota, "
                           "pn.RIFERIMENTI, b.DENOMINAZIONE AS DescrizioneBanca, "
                           "(COALESCE(dpn.DARE, 0) - COALESCE(dpn.AVERE, 0)) AS ImportoNota FROM PrimaNota pn "
                           "INNER JOIN PrimaNotaDettagli dpn ON dpn.FK_PRIMANOTA = pn.RID "
                           "LEFT JOIN PianoConti pc ON dpn.FK_CONTO = pc.RID "
                           "LEFT JOIN Causali ca ON pn.FK_CAUSALE = ca.RID "
                           "LEFT JOIN Contatti co ON pn.FK_CONTATTO = co.RID AND ") +
                counterpart.sql +
                QStringLiteral(" LEFT JOIN Cantieri cc ON pn.FK_CANTIERE = cc.RID "
                               "LEFT JOIN Contatti b ON pn.FK_BANCA = b.RID AND ") +
                bank.sql + QStringLiteral(" WHERE pn.DataValuta BETWEEN ? AND ?") +
                (filters.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + filters.sql) +
                QStringLiteral(" ORDER BY pn.DataValuta, pn.RID"),
            values};
}

void frmEstrattoConto::estrai()
{
    // Painting is held back until the rows are in. Updates and cursor are restored after the
    // guarded block, so that an early return inside it, as when mAdo is null, is covered too.
    flxConto->setUpdatesEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded(kName, "estrai", [&] {
        // Old results go before the queries run, so a run that stops early does not leave the
        // previous statement on screen.
        flxConto->setRows(1);
        lblSaldoFinale->clear();
        if (!mAdo)
            return false;
        Money saldo;
        std::vector<QStringList> rows;
        const BoundSql opening = balanceStatement();
        const AdoRecordset balance = mAdo->getNewRecordset(opening.sql, opening.values, callerLabel(kName, "estrai"));
        // A SUM without GROUP BY returns one row even when no line matches, so the opening row
        // also appears when nothing precedes the period.
        if (balance && !balance->eof()) {
            // Taken from its two-decimal text, so the final sum starts from the very amount that
            // the opening row shows.
            saldo = Money::fromText(formattaImporto(balance->value(0), 2));
            rows.push_back(openingRow(saldo));
        }
        const BoundSql movements = movementStatement();
        const AdoRecordset rs = mAdo->getNewRecordset(movements.sql, movements.values, callerLabel(kName, "estrai"));
        Money total;
        // Columns by place, as the statement names them.
        enum {
            // These follow the SELECT, not the grid: the account is fifth there and seventh in the
            // grid. A column put into the SELECT needs its name here at the same place.
            Rid,
            Progressivo,
            Data,
            Valuta,
            Conto,
            Causale,
            Contatto,
            Cantiere,
            Descrizione,
            Riferimenti,
            Banca,
            Importo
        };
        rows.reserve(rows.size() + size_t(rs ? rs->RecordCount() : 0));
        for (; rs && !rs->eof(); rs->MoveNext()) {
            // Read as money, four decimals, as every amount from either engine.
            const Money amount = Money::fromSql(rs->value(Importo));
            // Amounts are debit minus credit, so a credit is negative. After an opening balance of
            // 100, a debit of 50 and a credit of 20 bring the total to 30, and the final balance
            // reads 130.
            total += amount;
            rows.push_back({textOf(rs->value(Progressivo)), textOf(rs->value(Rid)), formattaData(rs->value(Data)),
                            formattaData(rs->value(Valuta)), textOf(rs->value(Causale)), textOf(rs->value(Contatto)),
                            textOf(rs->value(Conto)), formattaImporto(amount.toVariant(), 2),
                            textOf(rs->value(Descrizione)), textOf(rs->value(Riferimenti)), textOf(rs->value(Banca)),
                            textOf(rs->value(Cantiere))});
        }
        flxConto->fillRows(std::move(rows));
        lblSaldoFinale->setText(formattaImporto((saldo + total).toVariant(), 2));
        return true;
    });
    flxConto->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// The period is not reset to the month: both dates become today.
void frmEstrattoConto::pulisciFiltri()
{
    dtpDataInizio->setDate(QDate::currentDate());
    dtpDataFine->setDate(QDate::currentDate());
    for (LookupField *field : {m_conto, m_causale, m_contropartita, m_cantiere})
        field->clear();
    for (QLineEdit *box : {txtDescrizione, txtRiferimenti, txtCodicePartita})
        box->clear();
    // The old result no longer belongs to the emptied filters. No query runs here, so the grid
    // stays empty until the next extraction.
    lblSaldoFinale->clear();
    flxConto->setRows(1);
}

void frmEstrattoConto::flxConto_DblClick()
{
    guarded(kName, "flxConto_DblClick", [&] {
        const int row = flxConto->row();
        // Row 0 holds the headings and is the only row left after setRows(1).
        if (row < 1 || row >= flxConto->rows())
            return true;
        const QString id = flxConto->textMatrix(row, 1);
        // Text that is not a number counts as 0 and is dropped together with the -1 of the opening
        // row.
        const qint32 rid = zelmor::vb::IsNumeric(id) ? zelmor::vb::CLng(id) : 0;
        if (rid <= 0)
            return true;
        // Column 2 is the operation date, passed on as the text the grid shows.
        apriMovimentoPrimaNota(rid, flxConto->textMatrix(row, 2));
        return true;
    });
}
