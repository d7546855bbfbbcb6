/*
 * Sets up a code-table editor for the document types, adding a posting reason, a counter, a
 * report, seven award states and a form choice to code and description. Most fields are declared
 * to CodeTableForm, which loads and saves them. The award states take two paths: loading puts the
 * stored list into the hidden m_storedStates, from where showRow ticks the check boxes, while
 * saving builds the list from the check boxes through awardStates. The overrides therefore call
 * the base method first and then bring the check boxes into line.
 */
#include "frmTipoDocumento.h"

#include <CAdoSqlServer.h>
#include <ComboHelpers.h>
#include <Globals.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <ReportLists.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kTitle = QStringLiteral("Tipi di Documento");
// The position in this array is the number stored in GARELAVDAAPRIRE. Reordering the captions or
// inserting one in the middle would change the meaning of lists already saved.
const char *const kAwardCaptions[] = {"da esperire", "aggiudicate/i", "non aggiudicate/i", "esperite/i",
                                      "non esperita/o", "escluse/i", "ultimate/i"};
constexpr int kTwipsPerPixel = 15;

} // namespace

frmTipoDocumento::frmTipoDocumento(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmTipoDocumento"));
    setCaption(kTitle);
    fraMain()->setTitle(kTitle);
    resize(8970 / kTwipsPerPixel, 4875 / kTwipsPerPixel);

    m_causale = addLookupRow(fieldsLayout(),
                             {QStringLiteral("Causale"), QStringLiteral("txtCausale"), QStringLiteral("lblCausale"),
                              QStringLiteral("cmdSfoglia_1")},
                             validaCausale,
                             [] {
                                 BrowseRequest request;
                                 request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM CAUSALI ");
                                 request.filterColumn = 2;
                                 return request;
                             })
                    .field;
    m_cmbNumeratore = new QComboBox(fraMain());
    m_cmbNumeratore->setObjectName(QStringLiteral("cmbNumeratore"));
    fieldsLayout()->addRow(QStringLiteral("Numeratore"), m_cmbNumeratore);
    m_cmbReport = new QComboBox(fraMain());
    m_cmbReport->setObjectName(QStringLiteral("cmbReport"));
    fieldsLayout()->addRow(QStringLiteral("Report"), m_cmbReport);

    auto *states = new QGroupBox(QStringLiteral("Tipo di gare/lavori da visualizzare nei documenti: (se non si sceglie "
                                                "alcun tipo verranno visualizzate tutte le gare/lavori)"),
                                 fraMain());
    auto *statesGrid = new QGridLayout(states);
    // The limit must match the number of captions. Four boxes go in a row: box 5 lands in row 1,
    // column 1. The order in m_chkOpenThis is what awardStates and showAwardStates use as the
    // state number.
    for (int i = 0; i < 7; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(kAwardCaptions[i]), states);
        box->setObjectName(QStringLiteral("chkOpenThis_%1").arg(i));
        statesGrid->addWidget(box, i / 4, i % 4);
        m_chkOpenThis << box;
    }
    fieldsLayout()->addRow(states);
    m_optEsteso = new QRadioButton(QStringLiteral("Esteso"), fraMain());
    m_optEsteso->setObjectName(QStringLiteral("optEsteso"));
    m_optCompatto = new QRadioButton(QStringLiteral("Compatto"), fraMain());
    m_optCompatto->setObjectName(QStringLiteral("optCompatto"));
    auto *formRow = new QHBoxLayout;
    formRow->addWidget(m_optEsteso);
    formRow->addWidget(m_optCompatto);
    formRow->addStretch();
    fieldsLayout()->addRow(formRow);
    // The stored award states, shown through the check boxes.
    m_storedStates = new QLineEdit(fraMain());
    m_storedStates->setObjectName(QStringLiteral("txtGareLavori"));
    // Never visible; it gives the field list a text control into which the stored value can be
    // loaded.
    m_storedStates->hide();

    // The reason's column keeps the tag as the documents read it: -1 empty, 0 unknown.
    fields()
        .lookup(QStringLiteral("FK_CAUSALE"), QStringLiteral("Causale"), m_causale)
        .joins(QStringLiteral("CAUSALI C"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"))
        .valueFrom([this] { return QVariant(m_causale->id()); });
    // The combo built from Numeratori supplies NCONTATORE, the same column that the key source
    // below joins to N.RID.
    fields().combo(QStringLiteral("NCONTATORE"), QStringLiteral("Contatore"), m_cmbNumeratore).mandatory();
    fields().combo(QStringLiteral("FK_REPORT"), QStringLiteral("Report"), m_cmbReport).mandatory();
    fields()
        .text(QStringLiteral("GARELAVDAAPRIRE"), QStringLiteral("Gare/lavori"), m_storedStates)
        .valueFrom([this] { return QVariant(awardStates()); });
    // Any value other than 1 is the full documents window.
    fields().options(QStringLiteral("TIPOFORM"), QStringLiteral("Tipo"), {m_optEsteso, m_optCompatto}, 0, 0);
    setTable(QStringLiteral("TipoDocumenti"));
    // Only the types with a stored counter are listed.
    setKeySource(QStringLiteral("TipoDocumenti T INNER JOIN Numeratori N ON T.NCONTATORE = N.RID"), {},
                 QStringLiteral("T."));
    fitDesignToFields();
}

frmTipoDocumento::~frmTipoDocumento() = default;

// The window's key is its title, whatever the opener passes.
bool frmTipoDocumento::startMe(const OpenRequest &request)
{
    // The request is const, so the key is replaced in a copy; everything else in it is passed on
    // unchanged.
    OpenRequest opening = request;
    opening.key = kTitle;
    return start(QStringLiteral("frmTipoDocumento"), opening);
}

// Fills the two combos before the form opens. The counters are read once per window, and the flag
// is set only when a connection was there, so a start without one leaves the reading to the next
// start.
void frmTipoDocumento::beforeOpen(const OpenRequest &request)
{
    setKeepCase(request.keepCase);
    if (!m_countersRead && mAdo) {
        QString sql = QStringLiteral("SELECT RID, DESCRIZIONE FROM Numeratori ORDER BY DESCRIZIONE");
        fillComboBox(sql, m_cmbNumeratore);
        m_countersRead = true;
    }
    // Every start reads the reports again, into an emptied list.
    m_cmbReport->clear();
    fillCmbReportItemData(3, m_cmbReport);
    // A combo box selects its first entry when it is filled from empty. Resetting to -1 keeps a
    // report from appearing chosen when nobody picked it.
    m_cmbReport->setCurrentIndex(-1);
}

// Pads a numeric code to four digits before the base class handles it: "7" becomes "0007", while
// "12345" keeps its five digits. A blank or non-numeric code goes on as typed.
bool frmTipoDocumento::leaveCodice()
{
    const QString typed = txtCodice()->text();
    if (!typed.trimmed().isEmpty() && zelmor::vb::IsNumeric(typed))
        txtCodice()->setText(zelmor::vb::Format(zelmor::vb::CLng(typed), QStringLiteral("0000")));
    return CodeTableForm::leaveCodice();
}

// Every number is followed by a comma, the last one too: states 0 and 3 give "0,3,", and no tick
// gives an empty text. showAwardStates counts on that closing comma.
QString frmTipoDocumento::awardStates() const
{
    QString list;
    for (int i = 0; i < m_chkOpenThis.size(); ++i)
        if (m_chkOpenThis[i]->isChecked())
            list += QString::number(i) + u',';
    return list;
}

// Clears every box first, so ticks of the record shown before do not remain. An empty list
// therefore means that nothing is ticked.
void frmTipoDocumento::showAwardStates(const QString &stored)
{
    for (QCheckBox *box : m_chkOpenThis)
        box->setChecked(false);
    if (stored.isEmpty())
        return;
    // Drops the closing comma before splitting: "0,3," becomes "0,3" and ticks boxes 0 and 3. The
    // last character is cut whatever it is, so a list must end in a comma to keep its last number.
    for (const QString &number : stored.left(stored.size() - 1).split(u',')) {
        bool ok = false;
        const int index = number.trimmed().toInt(&ok);
        // Entries that are no number or lie outside 0 to 6 are skipped, which also protects the
        // list access below.
        if (ok && index >= 0 && index < m_chkOpenThis.size())
            m_chkOpenThis[index]->setChecked(true);
    }
}

// A blank record starts with no award state ticked and with the form choice on Esteso.
void frmTipoDocumento::clearFields()
{
    CodeTableForm::clearFields();
    showAwardStates({});
    m_optEsteso->setChecked(true);
}

// The base call has to come first, because it loads the stored list into m_storedStates.
void frmTipoDocumento::showRow(const AdoRecordset &row)
{
    CodeTableForm::showRow(row);
    showAwardStates(m_storedStates->text());
}

// The documents find a type by its description: two types may not share one.
QString frmTipoDocumento::missingFields() const
{
    // The base class's lines are kept and the duplicate check adds its own line to them. A blank
    // description returns early, as there is nothing to compare.
    QString lines = CodeTableForm::missingFields();
    const QString description = txtDescrizione()->text();
    if (description.trimmed().isEmpty() || !mAdo)
        return lines;
    // The record's own ID is excluded, so saving a type again under its unchanged description does
    // not count as a duplicate. Without a recordset no line is added.
    const AdoRecordset rs =
        mAdo->getNewRecordset(QStringLiteral("SELECT RID FROM TipoDocumenti WHERE DESCRIZIONE = ? AND RID <> ?"),
                              {description, shownRID()}, label("controllaInserimento"));
    if (rs && !rs->eof())
        lines += QStringLiteral(" - Campo [Descrizione] già utilizzato da un altro Tipo di Documento.\n");
    return lines;
}

BrowseRequest frmTipoDocumento::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM TipoDocumenti ");
    request.filterColumn = 2;
    return request;
}

// The check boxes are not declared to fields(), only the hidden text is, so they are enabled and
// disabled here: locked while browsing, open in the other modes.
void frmTipoDocumento::modeChanged(Mode mode)
{
    for (QCheckBox *box : m_chkOpenThis)
        box->setEnabled(mode != Mode::Browse);
}
