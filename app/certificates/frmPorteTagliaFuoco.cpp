/*
 * Drives the window of one fire-door certificate on top of RecordFormBase: the controls are built
 * first, then bound to the columns of PorteTagliaFuoco, and the base is given the table, key
 * source and order it works with. Opening goes through startMe, which fills the report list and
 * then either hands the request on as it came or turns it into a new door for a given owner.
 * Printing takes the shown record's RID, while copying opens a second window of the same kind and
 * fills it from this one. The owner lookup is shared by the opening, the print title and the copy.
 */
#include "frmPorteTagliaFuoco.h"

#include "CertificatePrint.h"

#include <CFunctions.h>
#include <CSecurity.h>
#include <Dialogs.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <RecordFields.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One key for both the permission check in startMe and the start of the base, so the two cannot
// ask about different rights.
const QString kRights = QStringLiteral("frmPorteTagliaFuoco");

// The place of the door, copied with it.
const char *const kPlace[] = {"Edificio", "Piano", "Indirizzo", "CAP", "Citta", "Prov"};

} // namespace

// bindControls must run before declareFields, which hands the created widgets to the fields; the
// other way round they would still be null. The alias p in the key source, its prefix and the key
// order must stay the same. The object name matters beyond the display, as cmdWizard_Click passes
// it on to open the copy's window.
frmPorteTagliaFuoco::frmPorteTagliaFuoco(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(QStringLiteral("frmPorteTagliaFuoco"));
    resize(620, 460);
    bindControls();
    declareFields();
    setTable(QStringLiteral("PorteTagliaFuoco"));
    setKeySource(QStringLiteral("PorteTagliaFuoco p"), QString(), QStringLiteral("p."));
    setKeyOrder(QStringLiteral("p.Progressivo"));
    setCaption({QStringLiteral("Certificato di Conformità Porte Taglia-Fuoco")});
}

frmPorteTagliaFuoco::~frmPorteTagliaFuoco() = default;

// The box belongs to fraMain through Qt's parent ownership, so nobody deletes it here. A maxLength
// of 0 leaves Qt's own limit in place instead of forbidding input.
QLineEdit *frmPorteTagliaFuoco::line(const char *name, int maxLength)
{
    auto *box = new QLineEdit(fraMain());
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

void frmPorteTagliaFuoco::bindControls()
{
    auto *form = new QFormLayout(fraMain());
    txtProgressivo = line("txtProgressivo");
    txtAnno = line("txtAnno", 4);
    dtpData = new QDateTimeEdit(fraMain());
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *number = new QHBoxLayout;
    number->addWidget(txtProgressivo);
    number->addWidget(new QLabel(QStringLiteral("Anno"), fraMain()));
    number->addWidget(txtAnno);
    number->addWidget(new QLabel(QStringLiteral("Data"), fraMain()));
    number->addWidget(dtpData);
    form->addRow(QStringLiteral("Progressivo"), number);
    // The search is passed as a lambda, so ownerSearch builds its request when the lookup calls it
    // and not while the window is being built.
    m_proprietario = addLookupRow(form,
                                  {QStringLiteral("Proprietario"), QStringLiteral("txtProprietario"),
                                   QStringLiteral("lblProprietario"), QStringLiteral("cmdSfoglia_1")},
                                  validaContatto, [this] { return ownerSearch(); })
                         .field;
    txtDescrizione = line("txtDescrizione", 255);
    form->addRow(QStringLiteral("Descrizione"), txtDescrizione);
    txtEdificio = line("txtEdificio", 255);
    form->addRow(QStringLiteral("Edificio"), txtEdificio);
    txtPiano = line("txtPiano", 50);
    form->addRow(QStringLiteral("Piano"), txtPiano);
    txtIndirizzo = line("txtIndirizzo", 255);
    form->addRow(QStringLiteral("Indirizzo"), txtIndirizzo);
    txtCAP = line("txtCAP", 10);
    txtCitta = line("txtCitta", 100);
    txtProv = line("txtProv", 5);
    auto *town = new QHBoxLayout;
    town->addWidget(txtCAP);
    town->addWidget(txtCitta, 1);
    town->addWidget(txtProv);
    form->addRow(QStringLiteral("CAP / Città / Prov."), town);

    // Usable in view: the report list and the copy.
    auto *strip = new QWidget(picCont());
    strip->setObjectName(QStringLiteral("pctReport"));
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Report:"), strip));
    cmbReport = new QComboBox(strip);
    cmbReport->setObjectName(QStringLiteral("cmbReport"));
    h->addWidget(cmbReport, 1);
    cmdWizard = new QPushButton(QStringLiteral("Copia"), strip);
    cmdWizard->setObjectName(QStringLiteral("cmdWizard"));
    h->addWidget(cmdWizard);
    connect(cmdWizard, &QPushButton::clicked, this, [this] { cmdWizard_Click(); });
    // Inserting at fraMain's index puts the strip just above it. Were fraMain not in that layout,
    // indexOf would give -1 and insertWidget would append the strip at the end.
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(content->indexOf(fraMain()), strip);
}

void frmPorteTagliaFuoco::declareFields()
{
    // A stored number cannot change; a number typed in a new door is drawn over.
    RecordField &progressivo =
        fields()
            .integer(QStringLiteral("Progressivo"), QStringLiteral("Progressivo"), txtProgressivo)
            .key()
            .mandatory()
            .thousands(false);
    RecordNumberField::Settings numbering{QStringLiteral("PorteTagliaFuoco"), 11, QString()};
    numbering.column = QStringLiteral("Progressivo");
    numbering.blankIsMissing = true;
    m_progressivo = new RecordNumberField(*this, progressivo, std::move(numbering));
    // The owner's join uses the alias a, and visibleContacts is passed as a function, not as a
    // finished condition.
    fields()
        .lookup(QStringLiteral("FK_Proprietario"), QStringLiteral("Contatto"), m_proprietario)
        .joins(QStringLiteral("Contatti a"), QStringLiteral("Numero"), QStringLiteral("Denominazione"), visibleContacts)
        .mandatory();
    fields().text(QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), txtDescrizione).mandatory();
    fields().dateTime(QStringLiteral("Data"), QStringLiteral("Data"), dtpData);
    // No thousands separator, so that a year such as 2024 reads as typed and fits the four
    // characters of its box.
    fields().integer(QStringLiteral("Anno"), QStringLiteral("Anno"), txtAnno).thousands(false);
    const QList<QLineEdit *> place{txtEdificio, txtPiano, txtIndirizzo, txtCAP, txtCitta, txtProv};
    // Columns and boxes are paired by position: index 3 binds CAP to txtCAP. The list above and
    // kPlace must keep the same order and length, or a value would land in another column.
    for (int i = 0; i < place.size(); ++i)
        fields().text(QLatin1String(kPlace[i]), QLatin1String(kPlace[i]), place.at(i));
}

// With an ownerRID above 0 the request's own rid is dropped: owner 42 with rid 7 opens a new door
// for 42, not record 7. The write right is checked before the base starts, so a refusal shows its
// message and returns false with no record opened.
bool frmPorteTagliaFuoco::startMe(const OpenRequest &request)
{
    initReport();
    if (request.ownerRID <= 0)
        return start(kRights, request);
    if (!mSec || !mSec->getScrivi(mSec->getPermissions(kRights))) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    OpenRequest fresh = request;
    fresh.rid = -1;
    fresh.startNew = true;
    if (!start(kRights, fresh))
        return false;
    // The owner is set only after start has succeeded and the window is in editing.
    if (isEditing())
        m_proprietario->showRecordID(request.ownerRID);
    return true;
}

bool frmPorteTagliaFuoco::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return false;
}

void frmPorteTagliaFuoco::initReport()
{
    initCertificateReports(8, cmbReport);
}

// A new door: now, and this year.
void frmPorteTagliaFuoco::clearFields()
{
    // The base clears first; run after the two defaults, it could wipe them. In a copy,
    // generaCertificato later replaces both with the source's values.
    RecordFormBase::clearFields();
    dtpData->setDateTime(QDateTime::currentDateTime());
    txtAnno->setText(QString::number(QDate::currentDate().year()));
}

QString frmPorteTagliaFuoco::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record ") + txtProgressivo->text() + u'?';
}

int frmPorteTagliaFuoco::deleteQuestionIcon() const
{
    return zelmor::ui::vbQuestion;
}

QWidget *frmPorteTagliaFuoco::firstEditField() const
{
    return txtProgressivo;
}

QWidget *frmPorteTagliaFuoco::browseKeyField() const
{
    return txtProgressivo;
}

// Search 0: every door, with or without its owner.
BrowseRequest frmPorteTagliaFuoco::browseRequest() const
{
    const BoundSql visible = visibleContacts(QStringLiteral("a"));
    BrowseRequest request;
    // The visibility condition belongs to the ON part. In a WHERE it would drop the doors whose
    // owner is absent or hidden from the user; here they stay listed with an empty Proprietario.
    request.sql = QStringLiteral("SELECT p.RID, p.Progressivo, p.Anno, a.Denominazione AS Proprietario, p.Descrizione "
                                 "FROM PorteTagliaFuoco p LEFT JOIN Contatti a ON p.FK_Proprietario = a.RID AND ") +
                  visible.sql;
    request.values = visible.values;
    request.currentRID = shownRID();
    return request;
}

// Search 1: the owner among the contacts the user may see, with or without a category.
BrowseRequest frmPorteTagliaFuoco::ownerSearch() const
{
    const BoundSql visible = visibleContacts(QStringLiteral("c"));
    BrowseRequest request;
    // Here the condition is in the WHERE, unlike in browseRequest, since a contact the user may
    // not see must not be offered at all. The left join keeps contacts without a category.
    request.sql = QStringLiteral("SELECT c.RID, c.Numero AS Codice, c.Denominazione, k.Descrizione AS Categoria FROM "
                                 "Contatti c LEFT JOIN CategorieContatti k ON c.FK_Categoria = k.RID WHERE ") +
                  visible.sql + QStringLiteral(" ORDER BY c.Denominazione");
    request.values = visible.values;
    return request;
}

void frmPorteTagliaFuoco::printRecord()
{
    if (!canPrint()) {
        CFunctions::instance().msgNoAble();
        return;
    }
    const qint32 rid = shownRID();
    // The RID, not the door's number, makes the bar code: record 57 gives "CRP-57". The owner's
    // name is cut to 40 characters in the title only.
    printCertificate(cmbReport, QStringLiteral("CRP-") + QString::number(rid), rid,
                     QStringLiteral("Certificato di Conformità Porte Taglia-Fuoco: ") + txtProgressivo->text() +
                         QStringLiteral(" - ") + m_proprietario->label()->text().left(40),
                     QStringLiteral("PorteTagliaFuoco"),
                     QStringLiteral("Stampa Certificato di conformità Porte Taglia-Fuoco"));
}

void frmPorteTagliaFuoco::cmdWizard_Click()
{
    if (!confirmCertificateCopy(canWrite(), shownRID()))
        return;
    // The cast gives null when no window of this class comes back, and then nothing is copied.
    if (auto *copy = qobject_cast<frmPorteTagliaFuoco *>(openNewCertificate(objectName())))
        copy->generaCertificato(*this);
}

// Runs in the new window and reads the source's controls, so edits not yet saved there are copied
// too. Progressivo is left out, because the new door draws its own number. An owner id of 0 or
// less becomes an empty QVariant, so that no false key is passed along with the shown texts.
void frmPorteTagliaFuoco::generaCertificato(const frmPorteTagliaFuoco &source)
{
    const qint32 owner = source.m_proprietario->id();
    m_proprietario->setFromRow(source.m_proprietario->box()->text(), source.m_proprietario->label()->text(),
                               owner > 0 ? QVariant(owner) : QVariant());
    txtDescrizione->setText(source.txtDescrizione->text());
    dtpData->setDateTime(source.dtpData->dateTime());
    txtAnno->setText(source.txtAnno->text());
    for (const char *column : kPlace)
        if (RecordField *mine = fields().field(QLatin1String(column)))
            mine->show(source.fields().field(QLatin1String(column))->value());
}
