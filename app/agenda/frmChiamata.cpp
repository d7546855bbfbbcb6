/*
 * Builds the call form on top of RecordFormBase: the constructor creates the widgets, then
 * describes each database column to fields() together with the widget that shows it. startMe
 * either passes the request on to the base start or turns it into a new call of a given contact.
 * clearFields and showRow run the base version first and add to it, the defaults of a new call in
 * one and the window title in the other. OperatorLabel lets a plain label stand as the lookup of
 * the operator column.
 */
#include "frmChiamata.h"

#include "CallSearches.h"

#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <RecordFields.h>
#include <RecordNumberField.h>

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kName = QStringLiteral("frmChiamata");
// Sizes are written in twips, 1440 to the inch, which at 96 dots per inch makes 15 to a pixel:
// 9060 by 5580 becomes 604 by 372.
constexpr int kTwipsPerPixel = 15;

} // namespace

// The operator: a label showing the user's description, its tag the user's ID; a Null
// operator shows nothing and is written back Null.
class OperatorLabel : public RecordLookup {
public:
    explicit OperatorLabel(QLabel *label) : m_label(label) {}
    QWidget *lookupWidget() const override { return m_label; }
    qint32 recordID() const override { return m_id; }
    void showRecordID(qint32 rid) override
    {
        // Zero stands for no operator, so a negative ID such as -1 is kept as 0 and the tag reads
        // "0".
        m_id = rid > 0 ? rid : 0;
        // The old description goes with the old ID; callers that know the new one must set the
        // text after this call, as showStored and showUser do.
        m_label->setText(QString());
        m_label->setProperty("tag", QString::number(m_id));
    }
    // A label can't be typed in, so there is nothing to lock.
    void setLookupReadOnly(bool readOnly) override { Q_UNUSED(readOnly) }
    void showStored(const QVariant &id, const QVariant &code, const QVariant &description) override
    {
        // The joined UserName arrives as the code, but the label has room for the description
        // alone.
        Q_UNUSED(code)
        showRecordID(id.isNull() || !id.isValid() ? 0 : id.toInt());
        m_label->setText(description.isNull() ? QString() : description.toString());
    }
    // Shows a user without reading a joined row; clearFields uses it for the logged-in user, whose
    // description the session already holds.
    void showUser(qint32 rid, const QString &description)
    {
        showRecordID(rid);
        m_label->setText(description);
    }

private:
    QLabel *m_label;
    qint32 m_id = 0;
};

frmChiamata::frmChiamata(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(kName);
    resize(9060 / kTwipsPerPixel, 5580 / kTwipsPerPixel);
    fraMain()->setTitle(QStringLiteral("Chiamate"));
    // Must come before the fields are declared: until it has run, the widget pointers and both
    // lookups are still null.
    bindControls();

    // The reference is kept because the numbering object below has to work on this same field.
    RecordField &progressivo =
        fields()
            .integer(QStringLiteral("Progressivo"), QStringLiteral("Progressivo"), txtProgressivo, QStringLiteral("#,##0"))
            .key()
            .mandatory();
    // Type 8 of the resource numbering; the settings must be complete before they are moved into
    // the number field.
    RecordNumberField::Settings numbering{QStringLiteral("Chiamate"), 8, QString()};
    numbering.column = QStringLiteral("Progressivo");
    numbering.blankIsMissing = true;
    m_progressivo = new RecordNumberField(*this, progressivo, std::move(numbering));
    fields().dateTime(QStringLiteral("Data"), QStringLiteral("Data/Ora"), dtpData);
    fields().options(QStringLiteral("Tipo"), QStringLiteral("Tipo"), {optIngresso, optUscita}, 1, 1);
    // The contact's number and name come from a join under the alias cc, apart from the alias c
    // that the key source uses for the same table.
    fields()
        .lookup(QStringLiteral("FK_Contatto"), QStringLiteral("Contatto"), m_contatto)
        .joins(QStringLiteral("Contatti cc"), QStringLiteral("Numero"), QStringLiteral("Denominazione"))
        .mandatory();
    fields().text(QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), txtOggetto).mandatory();
    fields()
        .lookup(QStringLiteral("FK_Utente"), QStringLiteral("Operatore"), m_utente)
        .joins(QStringLiteral("Utente u"), QStringLiteral("UserName"), QStringLiteral("Descrizione"));

    setTable(QStringLiteral("Chiamate"));
    // The inner join leaves out a call whose contact isn't in Contatti. The "ch." prefix ties key
    // columns to the calls table, as the order by ch.Progressivo does.
    setKeySource(QStringLiteral("Chiamate ch INNER JOIN Contatti c ON ch.FK_Contatto = c.RID"), QString(),
                 QStringLiteral("ch."));
    setKeyOrder(QStringLiteral("ch.Progressivo"));
    setCaption({QStringLiteral("Chiamate")});
}

frmChiamata::~frmChiamata()
{
    // The operator lookup is created with no parent to delete it, so the form does it here; the
    // label it points to belongs to the group box.
    delete m_utente;
}

void frmChiamata::bindControls()
{
    auto *form = new QFormLayout(fraMain());
    txtProgressivo = new QLineEdit(fraMain());
    txtProgressivo->setObjectName(QStringLiteral("txtProgressivo"));
    dtpData = new QDateTimeEdit(fraMain());
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    auto *number = new QHBoxLayout;
    number->addWidget(txtProgressivo);
    number->addWidget(new QLabel(QStringLiteral("Data/Ora"), fraMain()));
    number->addWidget(dtpData);
    number->addStretch();
    form->addRow(QStringLiteral("Progressivo"), number);
    optIngresso = new QRadioButton(QStringLiteral("In Ingresso"), fraMain());
    optIngresso->setObjectName(QStringLiteral("optIngresso"));
    optUscita = new QRadioButton(QStringLiteral("In Uscita"), fraMain());
    optUscita->setObjectName(QStringLiteral("optUscita"));
    auto *direction = new QHBoxLayout;
    direction->addWidget(optIngresso);
    direction->addWidget(optUscita);
    direction->addStretch();
    form->addRow(QString(), direction);
    m_contatto = addLookupRow(form,
                              {QStringLiteral("Contatto"), QStringLiteral("txtContatto"),
                               QStringLiteral("lblContatto"), QStringLiteral("cmdSfoglia_1")},
                              validaContatto, callContactSearch)
                     .field;
    // Contacts are looked up by their number, so the code box is wrapped to take whole numbers.
    auto *numbers = new CTextBox(m_contatto->box());
    numbers->setTextBoxRef(m_contatto->box());
    numbers->setTypeFormat(tfNumberInt);
    txtOggetto = new QLineEdit(fraMain());
    txtOggetto->setObjectName(QStringLiteral("txtOggetto"));
    form->addRow(QStringLiteral("Oggetto"), txtOggetto);
    auto *lblUtente = new QLabel(fraMain());
    lblUtente->setObjectName(QStringLiteral("lblUtente"));
    lblUtente->setFrameShape(QFrame::Panel);
    lblUtente->setFrameShadow(QFrame::Sunken);
    form->addRow(QStringLiteral("Operatore"), lblUtente);
    m_utente = new OperatorLabel(lblUtente);
}

// With a contact given, the request is rewritten as a new call; otherwise it goes to the base
// start unchanged. Answers false when the write right is lacking or the base start fails.
bool frmChiamata::startMe(const OpenRequest &request)
{
    if (request.contactRID <= 0)
        return start(kName, request);
    // Checked before start, so that a user who can't write gets the message and no half-opened
    // form. A missing security object counts as no right.
    if (!mSec || !mSec->getScrivi(mSec->getPermissions(kName))) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    // Works on a copy: rid -1 and startNew override any record the caller named, while the other
    // settings of the request carry over.
    OpenRequest fresh = request;
    fresh.rid = -1;
    fresh.startNew = true;
    if (!start(kName, fresh))
        return false;
    // The contact is filled in after start, because starting a new call clears the fields, and
    // just when the form is really in edit.
    if (isEditing())
        m_contatto->fillById(request.contactRID);
    return true;
}

bool frmChiamata::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return false;
}

// A new call: now, incoming, the logged-in user as operator.
void frmChiamata::clearFields()
{
    // The base goes first, so that the defaults below stand over whatever it leaves in the fields.
    RecordFormBase::clearFields();
    dtpData->setDateTime(QDateTime::currentDateTime());
    optIngresso->setChecked(true);
    m_utente->showUser(IDUtenteCorrente, mSec ? mSec->UserDescription() : QString());
}

void frmChiamata::showRow(const AdoRecordset &row)
{
    RecordFormBase::showRow(row);
    // The title takes the number from the row and not from the text box, so it has no thousands
    // separator: 1234 gives "Chiamata: N.1234 del " and the date. A Null number shows as 0.
    const QVariant number = row->value(QStringLiteral("Progressivo"));
    setWindowTitle(QStringLiteral("Chiamata: N.") + QString::number(number.isNull() ? 0 : number.toInt()) +
                   QStringLiteral(" del ") + formattaData(row->value(QStringLiteral("Data"))));
}

QString frmChiamata::deleteQuestion() const
{
    // Names the call by the text in the number box, for example "Eliminare il record 12?".
    return QStringLiteral("Eliminare il record ") + txtProgressivo->text() + u'?';
}

int frmChiamata::deleteQuestionIcon() const
{
    return zelmor::ui::vbQuestion;
}

QWidget *frmChiamata::firstEditField() const
{
    return txtProgressivo;
}

BrowseRequest frmChiamata::browseRequest() const
{
    // The search receives the ID of the call now on show.
    return callSearch(shownRID());
}

QWidget *frmChiamata::browseKeyField() const
{
    return txtProgressivo;
}
