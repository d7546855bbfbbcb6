/*
 * Edits one execution of interventions on a vehicle: a header with number, date and vehicle, and a
 * grid with one line per intervention kind. The constructor builds the header, then the line panel
 * that reads from it, then the links to the editors for new records. Loading a record fills the
 * grid and remembers its kinds in m_storedKinds; saving and deleting use that set to refresh the
 * last intervention in the vehicle's plan. The grid's row count also drives the lock on vehicle
 * and date: row 0 holds the headings, so more than one row means that a line exists.
 */
#include "frmInterventiTemporali.h"

#include <CAdoSqlServer.h>
#include <CTextBox.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ChildTable.h>
#include <DatePicker.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <NewRecordEditor.h>
#include <RecordNumberField.h>
#include <UltimoIntervento.h>
#include <VbNumbers.h>

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kRights = QStringLiteral("frmInterventiTemporali");
const QString kCaption = QStringLiteral("Interventi Temporali");

// The grid's cells.
enum Cell { cRID, cData, cVeicolo, cIdVeicolo, cTarga, cIntervento, cIdIntervento, cCodIntervento, cImporto, cScadenza };

BrowseRequest searchOf(const QString &sql, bool showNew)
{
    BrowseRequest request;
    request.sql = sql;
    request.showNew = showNew;
    return request;
}

} // namespace

// The ten headings stand in the order of enum Cell: Importo is the ninth heading and cImporto is
// 8. Moving or adding a column means changing both, or values land under the wrong heading.
QString frmInterventiTemporali::gridFormat()
{
    return QStringLiteral(
        "RID    |Data               |Veicolo                                                        |ID_VEICOLO|"
        "COD_VEICOLO|Intervento                                                                                       |"
        "ID_INTERVENTO|COD_INTERVENTO|Importo                           |Scadenza Effettiva ");
}

frmInterventiTemporali::frmInterventiTemporali(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(kRights);
    // 8970 by 5895 twips.
    resize(598, 393);
    // The order counts: buildLines adds rows to the form layout made by buildFields, and
    // connectNewEditors connects to the lookup fields that these two have made.
    buildFields();
    buildLines();
    connectNewEditors();
    setTable(QStringLiteral("GestioneInterventiTemp"));
    setKeySource(QStringLiteral("GestioneInterventiTemp GIT"), QString(), QStringLiteral("GIT."));
    setKeyOrder(QStringLiteral("GIT.RID"));
    setCaption({kCaption, kCaption + QStringLiteral(": "), QStringLiteral("DescFK_VEICOLO")});
    fitDesignToFields();
}

frmInterventiTemporali::~frmInterventiTemporali() = default;

void frmInterventiTemporali::buildFields()
{
    auto *form = new QFormLayout(fraMain());
    fraMain()->setTitle(QStringLiteral("Generale"));
    txtProgressivo = new QLineEdit(fraMain());
    txtProgressivo->setObjectName(QStringLiteral("txtProgressivo"));
    form->addRow(QStringLiteral("Progressivo"), txtProgressivo);
    dtpDataInt = new QDateTimeEdit(fraMain());
    dtpDataInt->setObjectName(QStringLiteral("dtpDataInt"));
    dtpDataInt->setCalendarPopup(true);
    dtpDataInt->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Data intervento"), dtpDataInt);
    const LookupRow veicolo = addLookupRow(
        form,
        {QStringLiteral("Veicolo"), QStringLiteral("txtVeicolo"), QStringLiteral("lblVeicolo"),
         QStringLiteral("cmdSfoglia_1")},
        validaVeicolo, [] { return searchOf(QStringLiteral("SELECT RID, TARGA, DESCRIZIONE FROM Veicoli"), true); });
    m_veicolo = veicolo.field;
    // Found by the object name handed to addLookupRow above, so the two strings must stay equal.
    // setHeaderLocked skips the button when none was found.
    m_cmdVeicolo = fraMain()->findChild<QPushButton *>(QStringLiteral("cmdSfoglia_1"));

    RecordField &numero = fields()
                              .integer(QStringLiteral("PROGRESSIVO"), QStringLiteral("Progressivo"), txtProgressivo,
                                       QStringLiteral("0000"))
                              .key()
                              .thousands(false);
    RecordNumberField::Settings numbering{QStringLiteral("GestioneInterventiTemp"), 13, QString()};
    numbering.column = QStringLiteral("PROGRESSIVO");
    new RecordNumberField(*this, numero, numbering);
    fields().date(QStringLiteral("DATAINTERVENTO"), QStringLiteral("Data intervento"), dtpDataInt);
    fields()
        .lookup(QStringLiteral("FK_VEICOLO"), QStringLiteral("Veicolo"), m_veicolo)
        .joins(QStringLiteral("Veicoli V"), QStringLiteral("TARGA"), QStringLiteral("DESCRIZIONE"));
}

void frmInterventiTemporali::buildLines()
{
    auto *form = qobject_cast<QFormLayout *>(fraMain()->layout());
    m_intervento = addLookupRow(form,
                                {QStringLiteral("Intervento"), QStringLiteral("txtIntervento"),
                                 QStringLiteral("lblintervento"), QStringLiteral("cmdSfoglia_2")},
                                validaInterventoTemp,
                                [] {
                                    return searchOf(
                                        QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM InterventiTemporali"),
                                        true);
                                })
                       .field;
    txtImportoIntervento = new QLineEdit(QStringLiteral("0,00"), fraMain());
    txtImportoIntervento->setObjectName(QStringLiteral("txtImportoIntervento"));
    form->addRow(QStringLiteral("Importo"), txtImportoIntervento);
    dtpUltimoIntervento = new DatePicker(QStringLiteral("dtpUltimoIntervento"), QStringLiteral("dd/MM/yyyy"), fraMain());
    form->addRow(QStringLiteral("Scadenza effettiva"), dtpUltimoIntervento);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        cmdAction[i] = new QPushButton(fraMain());
        cmdAction[i]->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        buttons->addWidget(cmdAction[i]);
    }
    form->addRow(buttons);

    // The grid and the total stay readable in view, outside the frame of the fields.
    auto *lines = new QWidget(picCont());
    lines->setObjectName(QStringLiteral("pctLinee"));
    auto *column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    flxInterventiTemp = new ChildGrid(QStringLiteral("flxInterventiTemp"), lines);
    column->addWidget(flxInterventiTemp, 1);
    auto *totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("Totale Interventi"), lines));
    lblTotaleInterventi = new QLabel(QStringLiteral("0,00"), lines);
    lblTotaleInterventi->setObjectName(QStringLiteral("lblTotaleInterventi"));
    totalRow->addWidget(lblTotaleInterventi);
    column->addLayout(totalRow);
    // Placed directly below the fields: with the frame at position 0, the panel goes in at 1. If
    // the frame were not in this layout, indexOf would give -1 and the panel would go in at the
    // top.
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(content->indexOf(fraMain()) + 1, lines, 1);
    formattaGriglia();

    // Bound to its child table below, whose clearing empties the list and its panel.
    m_lines = new ChildList(kRights, flxInterventiTemp, this);
    m_lines->setButtons(cmdAction[0], cmdAction[1], cmdAction[2]);
    // The header's values in every line added.
    m_lines->bind(
        cData, [this] { return dtpDataInt->date().toString(QStringLiteral("dd/MM/yyyy")); }, [](const QString &) {});
    // The cells run code, description, ID, matching plate, label text and ID in LookupCells. The
    // empty second function, like the one for the date, means that values coming back from a line
    // do not overwrite the header.
    m_lines->bindLookup(cTarga, cVeicolo, cIdVeicolo,
                        LookupAccess{[this] {
                                         return LookupCells{m_veicolo->box()->text(), m_veicolo->label()->text(),
                                                            m_veicolo->id()};
                                     },
                                     [](const LookupCells &) {}});
    m_lines->bindLookup(cCodIntervento, cIntervento, cIdIntervento, m_intervento);
    m_lines->bindText(cImporto, txtImportoIntervento, ChildList::CellFormat::Amount);
    m_lines->bindDate(cScadenza, dtpUltimoIntervento);
    m_lines->setMandatoryHead(QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n"));
    // controllaCampi
    m_lines->addMandatory(QStringLiteral(" - Il campo [Veicolo] è obbligatorio."), [this] { return m_veicolo->id() <= 0; });
    m_lines->addMandatory(QStringLiteral(" - Il campo [Intervento] è obbligatorio."),
                          [this] { return m_intervento->id() <= 0; });
    m_lines->addMandatory(QStringLiteral(" - Il campo [Importo] è obbligatorio."), [this] {
        // The numeric test comes first, so text that is no number is not converted. Zero and
        // negative amounts count as missing too, so the box's starting 0,00 has to be replaced by
        // a real amount.
        const QString typed = txtImportoIntervento->text().trimmed();
        return !zelmor::vb::IsNumeric(typed) || zelmor::vb::Money::fromText(typed) <= zelmor::vb::Money();
    });
    // controllaPresenzaIntTemp
    m_lines->setDuplicateQuestion(
        cIdIntervento, [this](const QString &cell) { return zelmor::vb::CLng(cell) == m_intervento->id(); },
        [](int row) {
            return QStringLiteral("Impossibile inserire l'intervento perchè già presente alla riga [") +
                   QString::number(row) + QStringLiteral("].\nModificare quello presente");
        });
    m_lines->setTotal(cImporto, lblTotaleInterventi);
    m_lines->setFirstField(m_intervento->box());
    // Qt calls slots in the order they were connected, so whatever setButtons attached to this
    // click runs first and the row count already reflects it. Once a line exists, the vehicle and
    // date it carries must not change.
    connect(cmdAction[0], &QPushButton::clicked, this, [this] {
        if (flxInterventiTemp->rows() > 1)
            setHeaderLocked(true);
    });

    // Only the kind, the amount and the day in cScadenza are mapped to columns of this table. The
    // date and vehicle cells belong to the header, and showRow fills them in after loading.
    ChildTable &table = addChild({QStringLiteral("GestioneIntTempDettagli"), QStringLiteral("FK_RidIntervento")})
                            .withoutRID()
                            .bind(m_lines);
    // Qualified with the table name because the lookup table InterventiTemporali has a RID column
    // as well.
    table.orderBy(QStringLiteral("GestioneIntTempDettagli.RID"));
    table.lookup(QStringLiteral("FK_Intervento"), cIdIntervento, QStringLiteral("InterventiTemporali"),
                 cCodIntervento, cIntervento);
    table.money(QStringLiteral("Importo"), cImporto).format(QStringLiteral("###,##0.00")).nullText(QStringLiteral("0,00"));
    table.date(QStringLiteral("ScadenzaEffettiva"), cScadenza);
}

void frmInterventiTemporali::connectNewEditors()
{
    mFrmVeicoli = new NewRecordEditor(this);
    mFrmSimple = new NewRecordEditor(this);
    connect(m_veicolo, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = QStringLiteral("Veicoli");
        mFrmVeicoli->open(QStringLiteral("frmVeicoli"), request, m_veicolo);
    });
    connect(m_intervento, &LookupField::newRequested, this, [this] {
        mFrmSimple->open(QStringLiteral("frmSimpleForm"),
                         NewRecordEditor::codeTableRequest(QStringLiteral("InterventiTemporali"), kCaption,
                                                           QStringLiteral("InterventiTemporali")),
                         m_intervento);
    });
}

void frmInterventiTemporali::formattaGriglia()
{
    flxInterventiTemp->setRows(1);
    flxInterventiTemp->setFormatString(gridFormat());
    // Zero width hides a column but keeps its cells, which are still read: gridKinds takes the
    // kind's ID from one of them. What stays visible is intervention, amount and effective day.
    for (int col : {cRID, cData, cVeicolo, cIdVeicolo, cTarga, cIdIntervento, cCodIntervento})
        flxInterventiTemp->setColWidth(col, 0);
    flxInterventiTemp->applyHighlight();
}

// A request with an owner is turned, in a copy, into one for a new record: whatever rid it carried
// is replaced by -1.
bool frmInterventiTemporali::startMe(const OpenRequest &request)
{
    OpenRequest opening = request;
    const bool forVehicle = request.ownerRID > 0;
    if (forVehicle) {
        opening.rid = -1;
        opening.startNew = true;
    }
    if (!start(kRights, opening))
        return false;
    // The mode is checked as well, so that an existing record on show does not get its vehicle
    // replaced.
    if (forVehicle && mode() == Mode::New)
        m_veicolo->showRecordID(request.ownerRID);
    return true;
}

void frmInterventiTemporali::clearFields()
{
    RecordFormBase::clearFields();
    dtpDataInt->setDate(QDate::currentDate());
    lblTotaleInterventi->setText(QStringLiteral("0,00"));
    setHeaderLocked(false);
    // Without this, a new execution saved after another one was shown would also refresh the kinds
    // of that earlier one.
    m_storedKinds.clear();
}

// The lines take the header's date and vehicle, as the lines added in the window do.
void frmInterventiTemporali::showRow(const AdoRecordset &row)
{
    // The base has to run first: the loop below needs the header fields and the grid lines already
    // loaded.
    RecordFormBase::showRow(row);
    const QString date = dtpDataInt->date().toString(QStringLiteral("dd/MM/yyyy"));
    for (int r = 1; r < flxInterventiTemp->rows(); ++r) {
        flxInterventiTemp->setTextMatrix(r, cData, date);
        flxInterventiTemp->setTextMatrix(r, cVeicolo, m_veicolo->label()->text());
        flxInterventiTemp->setTextMatrix(r, cIdVeicolo, QString::number(m_veicolo->id()));
        flxInterventiTemp->setTextMatrix(r, cTarga, m_veicolo->box()->text());
    }
    // Taken while the grid still equals the stored lines. Once a line is removed from the grid,
    // this copy is what still names its kind.
    m_storedKinds = gridKinds();
}

// Starts at 1 to pass over the heading row. The set holds a kind once however many lines name it;
// an ID of 0 may be in it and is skipped by saveLastDataIntervento.
QSet<qint32> frmInterventiTemporali::gridKinds() const
{
    QSet<qint32> kinds;
    for (int r = 1; r < flxInterventiTemp->rows(); ++r)
        kinds.insert(zelmor::vb::CLng(flxInterventiTemp->textMatrix(r, cIdIntervento)));
    return kinds;
}

// controllaInserimento
QString frmInterventiTemporali::missingFields() const
{
    // Returned alone: the checks of the base class are made only once there is a line.
    if (flxInterventiTemp->rows() <= 1)
        return QStringLiteral(" - E' necessario inserire almeno un tipo di intervento.\n");
    return RecordFormBase::missingFields();
}

// Joins the kinds stored before with those now in the grid. With 3 and 5 stored and 5 and 8 in the
// grid, 3, 5 and 8 are refreshed: 3 because its line was removed, 8 because it is new. The vehicle
// is the one now in the header, which is one reason for locking it while lines exist.
bool frmInterventiTemporali::writeDetails(qint32 rid)
{
    Q_UNUSED(rid)
    return saveLastDataIntervento(m_veicolo->id(), m_storedKinds + gridKinds());
}

// The record goes first, so that the last day is worked out without its lines. If that delete
// fails, && skips the refresh. The stored kinds are used because they describe the lines in the
// table, not later edits in the grid.
bool frmInterventiTemporali::deleteRow(qint32 rid)
{
    return RecordFormBase::deleteRow(rid) && saveLastDataIntervento(m_veicolo->id(), m_storedKinds);
}

// Returns false without a connection or at the first statement that fails, leaving the remaining
// kinds undone. An empty set gives true. The statement only updates: a kind that is not in the
// vehicle's plan matches no row, and none is added.
bool frmInterventiTemporali::saveLastDataIntervento(qint32 vehicle, const QSet<qint32> &kinds)
{
    if (!mAdo)
        return false;
    for (qint32 kind : kinds) {
        if (kind <= 0)
            continue;
        if (!mAdo->executeSQL(QStringLiteral("UPDATE VeicoliInterventiTemporali SET ULTIMOINTERVENTO = ? WHERE "
                                             "FK_VEICOLO = ? AND FK_TIPOINTERVENTO = ?"),
                              {ultimoIntervento(vehicle, kind), vehicle, kind}, label("saveLastDataIntervento")))
            return false;
    }
    return true;
}

QString frmInterventiTemporali::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record con progressivo") + txtProgressivo->text() + u'?';
}

QWidget *frmInterventiTemporali::firstEditField() const
{
    return txtProgressivo;
}

QWidget *frmInterventiTemporali::browseKeyField() const
{
    return txtProgressivo;
}

// Releasing the key fields does not release the header when lines exist: with locked false and
// three grid rows, vehicle and date stay locked. The base call comes first so that this rule has
// the last word.
void frmInterventiTemporali::lockKeyFields(bool locked)
{
    RecordFormBase::lockKeyFields(locked);
    setHeaderLocked(locked || flxInterventiTemp->rows() > 1);
}

void frmInterventiTemporali::setHeaderLocked(bool locked)
{
    m_veicolo->box()->setEnabled(!locked);
    if (m_cmdVeicolo)
        m_cmdVeicolo->setEnabled(!locked);
    dtpDataInt->setEnabled(!locked);
}

// The inner join leaves out executions whose vehicle is not found. A negative shownRID is passed
// on as 0.
BrowseRequest frmInterventiTemporali::browseRequest() const
{
    BrowseRequest request =
        searchOf(QStringLiteral("SELECT GIT.RID, GIT.Progressivo, V.Targa AS Targa, V.Descrizione AS Modello, "
                                "GIT.DataIntervento AS Data FROM GestioneInterventiTemp GIT INNER JOIN Veicoli V ON "
                                "GIT.FK_Veicolo = V.RID ORDER BY GIT.Progressivo DESC"),
                 false);
    request.currentRID = std::max<qint32>(shownRID(), 0);
    return request;
}

void frmInterventiTemporali::modeChanged(Mode mode)
{
    RecordFormBase::modeChanged(mode);
    m_lines->setEditing(mode != Mode::Browse);
}

void frmInterventiTemporali::initControlWrappers()
{
    // Ownership moves to m_wrappers, so the wrapper outlives this method and is destroyed when
    // releaseControlWrappers clears the list.
    auto amount = std::make_unique<CTextBox>();
    amount->setTextBoxRef(txtImportoIntervento);
    amount->setTypeFormat(tfNumberDec);
    m_wrappers.push_back(std::move(amount));
}

void frmInterventiTemporali::releaseControlWrappers()
{
    m_wrappers.clear();
}
