/*
 * Edits one trip of a vehicle on tabbed pages: a general page, a notes page, and grids for fuel,
 * tolls, ordinary and extraordinary maintenance. The four grids are handled by a kind number from
 * 0 to 3 that indexes the constant tables, the grids and their lists alike. buildGrids binds each
 * list to its own child table, so that the lines load and save with the trip. After the trip is
 * written, writeDetails refreshes the vehicle's current km. A form opened for one vehicle keeps
 * its ID in m_extVeicolo, which presets new trips and limits the record list.
 */
#include "frmMovimentazioneVeicoli.h"

#include <CAdoSqlServer.h>
#include <CTextBox.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ChildTable.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <NewRecordEditor.h>
#include <Lookups.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>
#include <VbNumbers.h>
#include <VehicleKm.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

const QString kRights = QStringLiteral("frmMovimentazioneVeicoli");
const QString kCaption = QStringLiteral("Movimentazione Veicoli");

QLineEdit *line(QFormLayout *layout, const char *name, const QString &caption)
{
    auto *edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(QLatin1String(name));
    layout->addRow(caption, edit);
    return edit;
}

// The payment texts of each line kind, by TipoPagamento.
const char *const kPayments[4][3] = {{"C/Credito", "Contanti", "Nessuno"},
                                     {"Contanti", "C/Credito", "Telepass"},
                                     {"C/Credito", "Contanti", "Contanti"},
                                     {"C/Credito", "Contanti", "Contanti"}};

// Val reads the cell text as a number, and an empty cell gives 0. Kinds 2 and 3 take 0 as the
// first text and any other code as the second, so code 5 for kind 3 gives Contanti. Kinds 0 and 1
// accept 0 to 2: code 2 gives Nessuno for fuel and Telepass for tolls, while 5 gives an empty
// text.
QString paymentText(int kind, const QString &code)
{
    const int value = int(zelmor::vb::Val(code));
    if (kind >= 2)
        return QLatin1String(value == 0 ? kPayments[kind][0] : kPayments[kind][1]);
    return value >= 0 && value < 3 ? QLatin1String(kPayments[kind][value]) : QString();
}

// The grid column of each kind's payment code and its text.
struct GridLayout {
    int paymentCode;
    int paymentText;
    // An initializer_list refers to its values without owning them. They last here because
    // kLayouts is initialised at namespace scope; a copy of a shorter-lived layout would lose
    // them.
    std::initializer_list<int> hidden;
};
// Column numbers count from 0 along the headings in gridFormat. Fuel and tolls begin with an
// unnamed column, which is why RID is 1 there and 0 in the two maintenance grids.
const GridLayout kLayouts[4] = {{7, 6, {1, 7, 8, 9}}, {7, 6, {1, 7}}, {8, 5, {0, 6, 7, 8, 9}}, {6, 5, {0, 6, 7}}};

// The position is the line kind: 0 fuel, 1 tolls, 2 ordinary and 3 extraordinary maintenance.
// These arrays, kPayments, kLayouts, m_grids and m_lists must keep the same order.
const char *const kGridNames[4] = {"flxCarburante", "flxAutostrada", "flxIntOrdinari", "flxIntStraordinari"};
const char *const kTables[4] = {"MovimentazioneVeicoliCarburante", "MovimentazioneVeicoliPedaggi",
                                "MovimentazioneVeicoliInterventiOrd", "MovimentazioneVeicoliInterventiStr"};
// The frame each grid lies over.
const int kGridFrames[4] = {1, 2, 3, 3};

} // namespace

// The headings fix the column numbers that kLayouts and buildGrids use, so inserting one here
// shifts the cells bound there. An index outside 0 to 3 gives an empty string.
QString frmMovimentazioneVeicoli::gridFormat(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral(
            "   |RID    |Data                |Litri consumati                        |Importo        "
            "             |Cisterna     |Tipo di pagamento                              |ID_PAGAMENTO|"
            "IDCISTERNA|DESCCISTERNA ");
    case 1:
        return QStringLiteral(
            "   |RID    |Data                |Ingresso                                 |Uscita         "
            "                  |Importo                        |Tipo di pagamento           "
            "|ID_PAGAMENTO");
    case 2:
        return QStringLiteral("RID    |Data            |Intervento                              |Importo       "
                              "|Riferimento            |Tipo Pagamento  |ID_INTERVENTO|COD_INTERVENTO|ID_PAGAMENTO|"
                              "ID_CONTATTO");
    case 3:
        return QStringLiteral("RID    |Data              |Intervento                          |Importo       "
                              "|Riferimento            |Tipo Pagamento  |ID_PAGAMENTO|ID_CONTATTO");
    default:
        return {};
    }
}

frmMovimentazioneVeicoli::frmMovimentazioneVeicoli(QWidget *parent)
    : PagedRecordForm(QStringLiteral("tbsVeicoli"), parent)
{
    setObjectName(kRights);
    resize(700, 420);
    // buildGenerale comes first, since it makes the frames that the grids are laid over.
    // connectNewEditors is the last of the builders because the lookup fields it connects to must
    // exist by then.
    buildGenerale();
    buildGrids();
    buildLines();
    buildChecks();
    connectNewEditors();
    setTable(QStringLiteral("MovimentazioneVeicoli"));
    setKeySource(QStringLiteral("MovimentazioneVeicoli MV"), QString(), QStringLiteral("MV."));
    setKeyOrder(QStringLiteral("MV.RID"));
    setDeleteReadsKeys(true);
    setCaption({kCaption, QStringLiteral("Movimentazione veicolo: "), QStringLiteral("DescFK_AUTOMEZZO")});
}

frmMovimentazioneVeicoli::~frmMovimentazioneVeicoli() = default;

BrowseRequest frmMovimentazioneVeicoli::codeSearch(const QString &sql)
{
    BrowseRequest request;
    request.sql = sql;
    request.showNew = true;
    return request;
}

// The search is limited by the condition from visibleContacts, whose text and bound values must be
// taken together. With no condition the WHERE is left out, since a bare WHERE would be invalid
// SQL.
BrowseRequest frmMovimentazioneVeicoli::contactSearch()
{
    const BoundSql visible = visibleContacts();
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Numero, Denominazione FROM Contatti");
    if (!visible.sql.isEmpty())
        request.sql += QStringLiteral(" WHERE ") + visible.sql;
    request.values = visible.values;
    request.showNew = true;
    return request;
}

void frmMovimentazioneVeicoli::buildGenerale()
{
    auto *generale = new QFormLayout(frame(0, QStringLiteral("Generale")));
    new QVBoxLayout(frame(1, QStringLiteral("Carburante")));
    new QVBoxLayout(frame(2, QStringLiteral("Pedaggi Autostradali")));
    new QVBoxLayout(frame(3, QStringLiteral("Manutenzione")));
    auto *note = new QVBoxLayout(frame(4, QStringLiteral("Annotazioni dell'autista")));
    // The last argument is the frame number. Pages are added in frame order, so page and frame
    // positions agree as long as both lists are changed together.
    addPage(QStringLiteral("Generale"), QStringLiteral("generale"), QStringLiteral("Informazioni Generali"), 0);
    addPage(QStringLiteral("Carburante"), QStringLiteral("carburante"), QStringLiteral("Carburante"), 1);
    addPage(QStringLiteral("Ped. Autostradale"), QStringLiteral("pedaggi"), QStringLiteral("Pedaggi Autostradali"), 2);
    addPage(QStringLiteral("Manutenzione"), QStringLiteral("manutenzione"), QStringLiteral("Manutenzione"), 3);
    addPage(QStringLiteral("Note"), QStringLiteral("Note"), QStringLiteral("Annotazioni dell'autista"), 4);

    txtProgressivo = line(generale, "txtProgressivo", QStringLiteral("Progressivo"));
    m_automezzo = addLookupRow(generale,
                               {QStringLiteral("Automezzo"), QStringLiteral("txtAutomezzo"),
                                QStringLiteral("lblAutomezzo"), QStringLiteral("cmdSfoglia_2")},
                               validaVeicolo,
                               [] { return codeSearch(QStringLiteral("SELECT RID, TARGA, DESCRIZIONE FROM Veicoli")); })
                      .field;
    m_autista = addLookupRow(generale,
                             {QStringLiteral("Autista/Resp"), QStringLiteral("txtAutista"),
                              QStringLiteral("lblAutista"), QStringLiteral("cmdSfoglia_1")},
                             validaContatto, [] { return contactSearch(); })
                    .field;
    txtKmUscita = line(generale, "txtKmUscita", QStringLiteral("Km. uscita"));
    txtKmRientro = line(generale, "txtKmRientro", QStringLiteral("Km. rientro"));
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm");
    dtpDataOraUscita = new DatePicker(QStringLiteral("dtpDataOraUscita"), format, frame(0));
    generale->addRow(QStringLiteral("Data/Ora uscita"), dtpDataOraUscita);
    dtpDataOraRientro = new DatePicker(QStringLiteral("dtpDataOraRientro"), format, frame(0));
    generale->addRow(QStringLiteral("Data/Ora rientro"), dtpDataOraRientro);
    txtAnnotazioni = new QPlainTextEdit(frame(4));
    txtAnnotazioni->setObjectName(QStringLiteral("txtAnnotazioni"));
    note->addWidget(txtAnnotazioni);

    // The number has no thousands separator: an edited trip 1234 keeps 1234.
    RecordField &numero = fields().integer(QStringLiteral("PROGRESSIVO"), QStringLiteral("Progressivo"), txtProgressivo,
                                           QStringLiteral("0"));
    RecordNumberField::Settings numbering{QStringLiteral("MovimentazioneVeicoli"), 12, QString()};
    numbering.column = QStringLiteral("PROGRESSIVO");
    new RecordNumberField(*this, numero, numbering);
    fields()
        .lookup(QStringLiteral("FK_AUTOMEZZO"), QStringLiteral("Automezzo"), m_automezzo)
        .joins(QStringLiteral("Veicoli V"), QStringLiteral("TARGA"), QStringLiteral("DESCRIZIONE"));
    fields()
        .lookup(QStringLiteral("FK_AUTISTA"), QStringLiteral("Autista/Resp"), m_autista)
        .joins(QStringLiteral("Contatti C"), QStringLiteral("NUMERO"), QStringLiteral("DENOMINAZIONE"));
    fields()
        .integer(QStringLiteral("KMUSCITA"), QStringLiteral("Km. uscita"), txtKmUscita, QStringLiteral("###,##0"))
        .nullText(QStringLiteral("0"));
    fields()
        .integer(QStringLiteral("KMRIENTRO"), QStringLiteral("Km. rientro"), txtKmRientro, QStringLiteral("###,##0"))
        .nullText(QStringLiteral("0"));
    fields().dateTime(QStringLiteral("DATAORAUSCITA"), QStringLiteral("Ora di Uscita"), dtpDataOraUscita);
    fields().dateTime(QStringLiteral("DATAORARIENTRO"), QStringLiteral("Ora di Rientro"), dtpDataOraRientro);
    fields().text(QStringLiteral("ANNOTAZIONI"), QStringLiteral("Annotazioni"), txtAnnotazioni).wrapped(false);
}

void frmMovimentazioneVeicoli::buildGrids()
{
    for (int i = 0; i < 4; ++i) {
        m_grids[i] = new ChildGrid(QLatin1String(kGridNames[i]));
        // Grids 2 and 3 both go over frame 3, where the totals panel is added as well.
        addOverlay(kGridFrames[i], m_grids[i]);
        // Bound to its child table below, whose clearing empties the list and its panel.
        m_lists[i] = new ChildList(kRights, m_grids[i], this);
        formattaGriglia(i);
    }
    auto *totals = new QWidget;
    totals->setObjectName(QStringLiteral("pctTotali"));
    auto *row = new QHBoxLayout(totals);
    const auto total = [totals, row](const char *name, const QString &caption) {
        row->addWidget(new QLabel(caption, totals));
        auto *label = new QLabel(QStringLiteral("0,00"), totals);
        label->setObjectName(QLatin1String(name));
        row->addWidget(label);
        return label;
    };
    lblTotIntOrdinari = total("lblTotIntOrdinari", QStringLiteral("Tot Interventi Ordinari"));
    lblTotIntStraordinari = total("lblTotIntStraordinari", QStringLiteral("Tot Interventi Straordinari"));
    lblTotaleInterventi = total("lblTotaleInterventi", QStringLiteral("Totale Interventi"));
    addOverlay(3, totals, OverlaySize::Fixed);
    // Column 3 is the amount in both maintenance grids. The combined label is not tied to a list;
    // getTotaleInterventi adds up the two sums for it.
    m_lists[2]->setTotal(3, lblTotIntOrdinari);
    m_lists[3]->setTotal(3, lblTotIntStraordinari);

    const auto table = [this](int kind) -> ChildTable & {
        ChildTable &t = addChild({QLatin1String(kTables[kind]), QStringLiteral("FK_Movimentazione")})
                            .withoutRID()
                            .bind(m_lists[kind]);
        t.orderBy(QLatin1String(kTables[kind]) + QStringLiteral(".DataMov"));
        return t;
    };
    // The table holds only the payment code; the text beside it is worked out from the code cell
    // by paymentText. A null code becomes 0 and so shows the kind's first text: Contanti for
    // tolls, C/Credito for the other three.
    const auto payment = [](ChildTable &t, int kind) {
        const GridLayout &layout = kLayouts[kind];
        t.integer(QStringLiteral("TipoPagamento"), layout.paymentCode).nullText(QStringLiteral("0"));
        // kind and code are captured by value because the function is still needed after this
        // lambda has returned.
        t.computed({}, layout.paymentText, FieldKind::Text,
                   [kind, code = layout.paymentCode](const QStringList &cells, int) {
                       return QVariant(paymentText(kind, cells.value(code)));
                   });
    };
    const auto amount = [](ChildTable &t, const QString &column, int cell) {
        t.money(column, cell).format(QStringLiteral("###,##0.00")).nullText(QStringLiteral("0,00"));
    };

    ChildTable &fuel = table(0);
    fuel.date(QStringLiteral("DataMov"), 2);
    fuel.number(QStringLiteral("Litri"), 3, QStringLiteral("###,##0.00")).nullText(QStringLiteral("0,00"));
    amount(fuel, QStringLiteral("Importo"), 4);
    payment(fuel, 0);
    // The visible cell 5 gets the tank's code and the hidden cell 9 its description. The ordinary
    // interventions below do the reverse, showing the description in cell 2 and hiding the code in
    // cell 7.
    fuel.lookup(QStringLiteral("FK_Cisterna"), 8, QStringLiteral("Cisterne"), 5, 9);

    ChildTable &tolls = table(1);
    tolls.date(QStringLiteral("DataMov"), 2);
    tolls.text(QStringLiteral("Ingresso"), 3);
    tolls.text(QStringLiteral("Uscita"), 4);
    amount(tolls, QStringLiteral("Importo"), 5);
    payment(tolls, 1);

    ChildTable &ordinary = table(2);
    ordinary.date(QStringLiteral("DataMov"), 1);
    ordinary.lookup(QStringLiteral("FK_Intervento"), 6, QStringLiteral("InterventiOrdinari"), 7, 2);
    amount(ordinary, QStringLiteral("Importo"), 3);
    payment(ordinary, 2);
    // The -1 stands for no code cell: the grid shows only the contact's name, in cell 4, and hides
    // the ID in cell 9. joined names the contact columns to read.
    ordinary.lookup(QStringLiteral("FK_Contatto"), 9, QStringLiteral("Contatti"), -1, 4)
        .joined(QStringLiteral("Contatti"), -1, 4, QStringLiteral("NUMERO"), QStringLiteral("DENOMINAZIONE"));

    ChildTable &extraordinary = table(3);
    extraordinary.date(QStringLiteral("DataMov"), 1);
    // The intervention is free text here, with no ID or code behind it, so this grid has two
    // columns fewer than the ordinary one.
    extraordinary.text(QStringLiteral("Intervento"), 2);
    amount(extraordinary, QStringLiteral("Importo"), 3);
    payment(extraordinary, 3);
    extraordinary.lookup(QStringLiteral("FK_Contatto"), 7, QStringLiteral("Contatti"), -1, 4)
        .joined(QStringLiteral("Contatti"), -1, 4, QStringLiteral("NUMERO"), QStringLiteral("DENOMINAZIONE"));
}

void frmMovimentazioneVeicoli::formattaGriglia(int index)
{
    if (index < 0 || index > 3)
        return;
    ChildGrid *grid = m_grids[index];
    grid->setRows(1);
    grid->setFormatString(gridFormat(index));
    // Hiding follows setFormatString, which lays out the columns. The hidden cells still hold the
    // IDs and payment codes that the lookups and paymentText depend on.
    for (int col : kLayouts[index].hidden)
        grid->setColWidth(col, 0);
    grid->applyHighlight();
}

bool frmMovimentazioneVeicoli::startMe(const OpenRequest &request)
{
    // Set before start, so that a record list asked for from then on is already limited to this
    // vehicle. A value of 0 means no limit.
    m_extVeicolo = request.ownerRID;
    if (!start(kRights, request))
        return false;
    if (request.ownerRID > 0 && mode() == Mode::New)
        setVeicolo(request.ownerRID);
    // request.page counts from 1 and pageFrame is given a position from 0, so page 2 asks for
    // pageFrame(1). A page of 0 selects nothing here.
    if (request.page > 0)
        selectFrame(pageFrame(request.page - 1));
    return true;
}

bool frmMovimentazioneVeicoli::saveRecord()
{
    // m_saving is true while the base save runs. The rollback restores its earlier value on every
    // way out, a failed save or an exception included.
    const QScopedValueRollback<bool> saving(m_saving, true);
    return PagedRecordForm::saveRecord();
}

void frmMovimentazioneVeicoli::setVeicolo(qint32 rid)
{
    m_automezzo->fillById(rid);
    if (m_automezzo->id() > 0)
        setWindowTitle(kCaption + QStringLiteral(" - ") + m_automezzo->label()->text());
}

void frmMovimentazioneVeicoli::bindControls()
{
    for (QLineEdit *box : {txtProgressivo, txtKmUscita, txtKmRientro}) {
        auto number = std::make_unique<CTextBox>();
        number->setTextBoxRef(box);
        number->setTypeFormat(tfNumberInt);
        // m_wrappers takes ownership, so the wrappers last until releaseControlWrappers clears the
        // list.
        m_wrappers.push_back(std::move(number));
    }
}

void frmMovimentazioneVeicoli::releaseControlWrappers()
{
    m_wrappers.clear();
}

void frmMovimentazioneVeicoli::clearFields()
{
    PagedRecordForm::clearFields();
    dtpDataOraUscita->setValue(QDateTime::currentDateTime());
    // The return time starts empty because a new trip has yet to end; missingFields does not ask
    // for it.
    dtpDataOraRientro->setValue(QVariant());
    resetBounds(QStringLiteral("-1"));
    for (QLabel *label : {lblTotIntOrdinari, lblTotIntStraordinari, lblTotaleInterventi})
        label->setText(QStringLiteral("0,00"));
}

void frmMovimentazioneVeicoli::showRow(const AdoRecordset &row)
{
    PagedRecordForm::showRow(row);
    // Reads the km box, so it has to follow the base call that fills it. clearFields passes -1
    // instead of a reading.
    resetBounds(txtKmUscita->text());
    if (m_grids[2]->rows() > 1 || m_grids[3]->rows() > 1)
        getTotaleInterventi();
}

void frmMovimentazioneVeicoli::getTotaleInterventi()
{
    // Adds the sums of the two maintenance lists: ordinary 120,50 and extraordinary 30,00 give €.
    // 150,50. Fuel and tolls are not part of it.
    const zelmor::vb::Money sum = m_lists[2]->total() + m_lists[3]->total();
    lblTotaleInterventi->setText(QStringLiteral("€. ") + formattaImporto(sum.toVariant(), 2));
}

// controllaInserimento: the vehicle, the driver and the exit time.
QString frmMovimentazioneVeicoli::missingFields() const
{
    // Collects the gaps instead of stopping at the first, so that the user sees them together. An
    // empty result means that nothing is missing.
    QString missing;
    if (m_automezzo->id() <= 0)
        missing += QStringLiteral(" - Campo [Automezzo] Obbligatorio.\n");
    if (m_autista->id() <= 0)
        missing += QStringLiteral(" - Campo [Autista/Resp] Obbligatorio.\n");
    if (dtpDataOraUscita->value().isNull())
        missing += QStringLiteral(" - Campo [Ora di Uscita] Obbligatorio.\n");
    return missing;
}

// After the header and the lines: the vehicle's km from its latest returned trip,
// the one just written included.
bool frmMovimentazioneVeicoli::writeDetails(qint32 rid)
{
    Q_UNUSED(rid)
    return saveKmAttuali(m_automezzo->id());
}

// Writes whatever getKmAttuali gives, even if lower than the stored reading, so a corrected trip
// can bring the km down. It has to run after the trip is written, as it does from writeDetails, or
// the new reading would not count. Without a connection it returns false and sends nothing.
bool frmMovimentazioneVeicoli::saveKmAttuali(qint32 vehicle)
{
    return mAdo && mAdo->executeSQL(QStringLiteral("UPDATE Veicoli SET KMATTUALI = ? WHERE RID = ?"),
                                    {getKmAttuali(vehicle), vehicle}, label("saveRecord"));
}

QString frmMovimentazioneVeicoli::deleteQuestion() const
{
    return QStringLiteral("Eliminare il movimento con progressivo ") + txtProgressivo->text() + u'?';
}

int frmMovimentazioneVeicoli::deleteQuestionIcon() const
{
    return zelmor::ui::vbQuestion;
}

QWidget *frmMovimentazioneVeicoli::firstEditField() const
{
    return txtProgressivo;
}

BrowseRequest frmMovimentazioneVeicoli::browseRequest() const
{
    BrowseRequest request;
    // The vehicle is an inner join but the driver a left join: a trip whose driver is not found
    // stays in the list with an empty name.
    request.sql = QStringLiteral("SELECT MV.RID, MV.PROGRESSIVO, V.DESCRIZIONE AS Automezzo, C.DENOMINAZIONE AS Autista, "
                                 "MV.DATAORAUSCITA, MV.DATAORARIENTRO FROM MovimentazioneVeicoli MV INNER JOIN Veicoli V "
                                 "ON MV.FK_AUTOMEZZO = V.RID LEFT JOIN Contatti C ON MV.FK_AUTISTA = C.RID ");
    // Opened for one vehicle, the list shows only its trips. The pieces of SQL end in a space so
    // that they join correctly with or without this condition.
    if (m_extVeicolo > 0) {
        request.sql += QStringLiteral("WHERE MV.FK_AUTOMEZZO = ? ");
        request.values = {m_extVeicolo};
    }
    request.sql += QStringLiteral("ORDER BY MV.RID DESC");
    request.currentRID = std::max<qint32>(shownRID(), 0);
    request.filterColumn = 2;
    return request;
}

void frmMovimentazioneVeicoli::connectNewEditors()
{
    mFrmVeicoli = new NewRecordEditor(this);
    mFrmContatti = new NewRecordEditor(this);
    mFrmSimple = new NewRecordEditor(this);
    mFrmRifManOr = new NewRecordEditor(this);
    mFrmRifManSt = new NewRecordEditor(this);
    // Captures by value, since the parameters are gone when the signal arrives. The request is
    // built at that moment by calling request(), then handed to the editor with the field it was
    // asked from.
    const auto opens = [this](LookupField *field, NewRecordEditor *editor, const QString &type,
                              std::function<OpenRequest()> request) {
        connect(field, &LookupField::newRequested, this,
                [field, editor, type, request] { editor->open(type, request(), field); });
    };
    const auto keyed = [](const QString &key) {
        return [key] {
            OpenRequest request;
            request.key = key;
            return request;
        };
    };
    opens(m_automezzo, mFrmVeicoli, QStringLiteral("frmVeicoli"), keyed(QStringLiteral("Veicoli")));
    opens(m_autista, mFrmContatti, QStringLiteral("frmContatti"), keyed(QStringLiteral("Contatto")));
    // The driver and the two maintenance references open the same form type, but each has its own
    // editor and its own key.
    opens(m_rifOrdinario, mFrmRifManOr, QStringLiteral("frmContatti"), keyed(QStringLiteral("RifOrdinario")));
    opens(m_rifStraordinario, mFrmRifManSt, QStringLiteral("frmContatti"), keyed(QStringLiteral("RifStraordinario")));
    opens(m_intOrdinario, mFrmSimple, QStringLiteral("frmSimpleForm"), [] {
        return NewRecordEditor::codeTableRequest(QStringLiteral("InterventiOrdinari"), QStringLiteral("Interventi Ordinari"),
                                                 QStringLiteral("InterventiOrdinari"));
    });
    opens(m_cisterna, mFrmSimple, QStringLiteral("frmSimpleForm"), [] {
        return NewRecordEditor::codeTableRequest(QStringLiteral("Cisterne"), QStringLiteral("Cisterne"),
                                                 QStringLiteral("Cisterne"));
    });
}

void frmMovimentazioneVeicoli::modeChanged(Mode mode)
{
    PagedRecordForm::modeChanged(mode);
    // The four line lists follow the form's mode; Browse is the only mode that closes them to
    // editing.
    for (ChildList *list : m_lists)
        list->setEditing(mode != Mode::Browse);
}
