/*
 * Builds a search form, turns its fields into one parameterised SELECT over ProtocolloContabile
 * and lists the rows it returns. The constructor lays out the criteria first, because the result
 * list's helpers are bound to the widgets created there. A search runs from cmdStart_Click through
 * fillDocumento, which checks the view right, to searchStatement, which also keeps the condition
 * in m_where. Opening a row works from the list alone: its key holds the RID and its last column
 * the date that gives the year.
 */
#include "frmTrovaProtocolloContabile.h"

#include <CAdoSqlServer.h>
#include <CTextBox.h>
#include <DocumentSearch.h>
#include <ErrorReporter.h>
#include <ListModel.h>
#include <SqlConditions.h>
#include <TrovaCriteria.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <WindowRegistry.h>
#include <WindowRights.h>
#include <frmActivePreview.h>

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Serves both as the name whose view and print rights are checked and as the window that a double
// click opens.
const QString kRegister = QStringLiteral("frmProtocolloContabile");
// Prefix of every row key: the entry with RID 42 is listed as "PTC_42", and lswRicerca_DblClick
// cuts the prefix off again to get 42.
const QString kKey = QStringLiteral("PTC_");

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The register's type codes; an empty code counts as 0.
QString tipoText(const QVariant &value)
{
    // The codes are the positions in cmbItems less one, so this order and the order of the combo's
    // items must change together. An unknown code gives an empty cell.
    switch (value.isNull() ? 0 : value.toInt()) {
    case 0:
        return QStringLiteral("DDT");
    case 1:
        return QStringLiteral("FATTURA");
    case 2:
        return QStringLiteral("NOTA CREDITO");
    default:
        return QString();
    }
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// The order matters: buildCriteria creates m_criteria, the combo, the date fields and the number
// field, and the wrappers and the CTextBox made at the end take them as they are.
frmTrovaProtocolloContabile::frmTrovaProtocolloContabile(QWidget *parent)
    : QWidget(parent), m_typeName(QStringLiteral("frmTrovaProtocolloContabile"))
{
    setObjectName(m_typeName);
    setWindowTitle(QStringLiteral("Cerca in Protocollo Contabile"));
    // Integer division: 576 by 414.
    resize(8640 / 15, 6210 / 15);

    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Criteri di ricerca"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    layout->addWidget(frame);
    auto *inside = new QVBoxLayout(frame);
    auto *criteria = new QWidget(frame);
    inside->addWidget(criteria);
    buildCriteria(criteria);

    // The callback captures this, so m_results must not outlive the window; the window owns it.
    // The view and model pointers kept beside it are shortcuts to what it provides.
    m_results = std::make_unique<SearchResultList>(frame, [this] { lswRicerca_DblClick(); });
    m_lswRicerca = m_results->view();
    m_model = m_results->model();
    inside->addWidget(m_lswRicerca, 1);

    m_wrappers = std::make_unique<SearchCriteriaWrappers>(*m_criteria, m_cmbItems, m_dtpDataDa, m_dtpDataA);
    m_numDocBox = std::make_unique<CTextBox>();
    m_numDocBox->setTextBoxRef(m_txtNumDoc);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
frmTrovaProtocolloContabile::~frmTrovaProtocolloContabile() = default;

// Fills a grid whose rows are fixed by hand: type in 0, number in 3, period in 4, buttons in 5.
// Rows 1 and 2 are left to TrovaCriteria, which receives the same grid, so a field added here must
// not land on them.
void frmTrovaProtocolloContabile::buildCriteria(QWidget *frame)
{
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Documento"), frame), 0, 0);
    m_cmbItems = new QComboBox(frame);
    m_cmbItems->setObjectName(QStringLiteral("cmbItems"));
    // "--- Tutti ---" must stay first: searchStatement reads index 0 as no type filter and stores
    // index minus 1 as the code.
    for (const char *item : {"--- Tutti ---", "DDT", "FATTURA", "NOTA CREDITO"})
        m_cmbItems->addItem(QString::fromUtf8(item));
    m_cmbItems->setCurrentIndex(0);
    grid->addWidget(m_cmbItems, 0, 1, 1, 3);

    m_criteria = new TrovaCriteria(m_typeName, frame, grid, 1);

    grid->addWidget(new QLabel(QStringLiteral("Numero"), frame), 3, 0);
    m_txtNumDoc = new QLineEdit(frame);
    m_txtNumDoc->setObjectName(QStringLiteral("txtNumDoc"));
    grid->addWidget(m_txtNumDoc, 3, 1);

    const SearchPeriod period = searchPeriod(frame);
    m_dtpDataDa = period.from;
    m_dtpDataA = period.to;
    QHBoxLayout *dates = period.row;
    auto *start = button(frame, "cmdStart", QStringLiteral("Cerca"));
    auto *nuovo = button(frame, "cmdNuovo", QStringLiteral("Nuova Ricerca"));
    auto *stampa = button(frame, "cmdStampa", QStringLiteral("Stampa"));
    grid->addLayout(dates, 4, 0, 1, 4);
    // The commands on their own row, so the period keeps its width with a larger font.
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    for (QPushButton *b : {start, nuovo, stampa})
        commands->addWidget(b);
    grid->addLayout(commands, 5, 0, 1, 4);

    connect(start, &QPushButton::clicked, this, &frmTrovaProtocolloContabile::cmdStart_Click);
    connect(nuovo, &QPushButton::clicked, this, &frmTrovaProtocolloContabile::cmdNuovo_Click);
    connect(stampa, &QPushButton::clicked, this, &frmTrovaProtocolloContabile::printRecord);
}

void frmTrovaProtocolloContabile::cmdSfoglia_Click(int index)
{
    m_criteria->cmdSfoglia_Click(index);
}

bool frmTrovaProtocolloContabile::txtContropartita_Validate()
{
    return m_criteria->txtContropartita_Validate();
}

void frmTrovaProtocolloContabile::txtCantiere_Validate()
{
    m_criteria->txtCantiere_Validate();
}

// The type and the document number keep their values.
void frmTrovaProtocolloContabile::cmdNuovo_Click()
{
    // Both dates go back to today, so the next search covers a single day unless they are changed.
    // m_where is not reset: lastWhere() still returns the previous condition.
    m_criteria->clear();
    m_dtpDataDa->setDate(QDate::currentDate());
    m_dtpDataA->setDate(QDate::currentDate());
    m_model->clearRows();
}

void frmTrovaProtocolloContabile::cmdStart_Click()
{
    // fillDocumento catches and logs standard exceptions itself, so a search that failed that way
    // still returns true here.
    guarded(m_typeName, "cmdStart_Click", [this] {
        fillDocumento();
        return true;
    });
}

BoundSql frmTrovaProtocolloContabile::searchStatement()
{
    QList<BoundSql> parts;
    if (m_cmbItems->currentIndex() > 0)
        parts << BoundSql{QStringLiteral("pc.Tipo = ?"), {m_cmbItems->currentIndex() - 1}};
    // The aliases g and l must match the joins in the SELECT below.
    parts << m_criteria->conditions({QStringLiteral("pc.FK_Contropartita"), QStringLiteral("g.Numero"),
                                     QStringLiteral("l.Numero"), QStringLiteral("pc.FK_Gara"),
                                     QStringLiteral("pc.FK_Lavoro")});
    // An exact comparison with the text as typed, not a partial match.
    if (!m_txtNumDoc->text().isEmpty())
        parts << BoundSql{QStringLiteral("pc.NumeroDocumento = ?"), {m_txtNumDoc->text()}};
    // Added unconditionally, so the text after WHERE is never empty. Both end days are included;
    // an entry without a document date is not found, and a start later than the end finds nothing.
    parts << BoundSql{QStringLiteral("pc.DataDocumento BETWEEN ? AND ?"),
                      {dateOrNull(m_dtpDataDa->date()), dateOrNull(m_dtpDataA->date())}};
    m_where = joinConditions(parts, QStringLiteral(" AND "));
    // The left joins keep entries that have no counterpart, tender or private work. RID settles
    // the order of entries with the same document date.
    return {QStringLiteral("SELECT pc.RID, pc.Numero, pc.DataProtocollo, pc.Anno, ") +
                QStringLiteral("pc.FK_Contropartita, c.Numero AS NumContropartita, c.Denominazione, ") +
                QStringLiteral("pc.FK_Gara, g.Numero as NumGara, g.Oggetto as DescGara, ") +
                QStringLiteral("pc.FK_Lavoro, l.Numero as NumLavoro, l.Oggetto as DescLavoro, ") +
                QStringLiteral("pc.Tipo , pc.DataDocumento, pc.NumeroDocumento ") +
                QStringLiteral("FROM (((ProtocolloContabile pc LEFT JOIN ") +
                QStringLiteral("Contatti c ON pc.FK_Contropartita = c.RID) LEFT JOIN ") +
                QStringLiteral("Gare g ON pc.FK_GARA = g.RID) LEFT JOIN ") +
                QStringLiteral("LavoriPrivati l ON pc.FK_Lavoro = l.RID) ") + QStringLiteral("WHERE ") + m_where.sql +
                QStringLiteral(" ORDER BY pc.DataDocumento, pc.RID"),
            m_where.values};
}

void frmTrovaProtocolloContabile::fillDocumento()
{
    // The old rows go before the right is checked, so a refused search leaves an empty list
    // instead of the previous results.
    try {
        m_model->clearRows();
        if (!viewGranted(kRegister))
            return;
        using Column = ElementListColumn;
        ElementListFill fill;
        fill.name = QStringLiteral("fillDocumento");
        // The position of the columns matters: lswRicerca_DblClick reads "Data Protocollo" by its
        // index, 6. Inserting or moving a column before it means changing that index too.
        fill.columns
            << Column::number(QStringLiteral("ND"), QStringLiteral("N.Prot."), 1700, QStringLiteral("Numero"),
                              QStringLiteral("0000"))
            << Column::text(QStringLiteral("C"), QStringLiteral("Num. Doc."), 1400, QStringLiteral("NumeroDocumento"))
            << Column::computed(QStringLiteral("RL"), QStringLiteral("Rif. Lavoro"), 2500,
                                [](const zelmor::ado::Recordset &rs, int) {
                                    // A missing description counts as empty text, so an entry tied
                                    // only to the tender "Strada" shows just that.
                                    return text(rs.value(QStringLiteral("DescGara"))) +
                                           text(rs.value(QStringLiteral("DescLavoro")));
                                })
            << Column::text(QStringLiteral("R"), QStringLiteral("Contropartita"), 2500, QStringLiteral("Denominazione"))
            << Column::date(QStringLiteral("DD"), QStringLiteral("Data"), 1200, QStringLiteral("DataDocumento"))
            << Column::computed(
                   QStringLiteral("TI"), QStringLiteral("Tipo"), 1200,
                   [](const zelmor::ado::Recordset &rs, int) { return tipoText(rs.value(QStringLiteral("Tipo"))); })
            << Column::date(QStringLiteral("DP"), QStringLiteral("Data Protocollo"), 1200,
                            QStringLiteral("DataProtocollo"));
        fill.rowPrefix = kKey;
        fill.icon = kKey;
        const BoundSql statement = searchStatement();
        fill.sql = statement.sql;
        fill.values = statement.values;
        m_results->show(fill);
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("fillDocumento"));
    }
}

void frmTrovaProtocolloContabile::printRecord()
{
    // The print right is asked for only when rows are listed; an empty list goes straight on to
    // printList.
    guarded(m_typeName, "printRecord", [this] {
        if (m_model->rowCount() > 0 && !printGranted(kRegister))
            return false;
        // A null result leaves m_preview on the earlier preview. Being a QPointer, it turns null
        // by itself once that window is destroyed.
        if (frmActivePreview *preview = TrovaCriteria::printList(m_lswRicerca, windowTitle()))
            m_preview = preview;
        return true;
    });
}

void frmTrovaProtocolloContabile::lswRicerca_DblClick()
{
    guarded(m_typeName, "lswRicerca_DblClick", [this] {
        // Without a current row the index is invalid and row is -1, which ends the call below.
        const int row = m_lswRicerca->currentIndex().row();
        if (m_model->rowCount() == 0 || row < 0)
            return false;
        const QString key = m_model->key(row);
        if (!key.startsWith(kKey))
            return false;
        OpenRequest request;
        request.rid = key.mid(kKey.size()).toInt();
        // The year comes from the displayed protocol date, not from the Anno column: a date in
        // 2024 opens the register on 2024.
        request.year = qint16(zelmor::vb::Year(m_model->text(row, 6)));
        WindowRegistry::instance().open(kRegister, WindowRegistry::New, request);
        return true;
    });
}
