#include "frmCertificatoConformita.h"

#include <CAdoSqlServer.h>
#include <Globals.h>
#include <LookupField.h>
#include <NewRecordEditor.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const QString kRights = QStringLiteral("frmCertificatoConformita");

// The text columns with their fields, in the order both statements list them.
struct TextColumn {
    const char *column;
    const char *widget;
};

// The flag columns of the check boxes and the option buttons, each its own column.
struct FlagColumn {
    const char *column;
    const char *widget;
};

const FlagColumn kChecks[] = {
    {"AllegatoFacoltativo", "chkAllegatoFacoltativo"},
    {"AllegatoCopia", "chkAllegatoCopia"},
    {"AllegatoProgetto", "chkAllegatoProgetto"},
    {"AllegatoRelazione", "chkAllegatoRelazione"},
    {"AllegatoSchema", "chkAllegatoSchema"},
    {"AllegatoRiferimento", "chkAllegatoRiferimento"},
    {"DichiarazioneRispettato", "chkDichiarazioneRispettato"},
    {"DichiarazioneSeguito", "chkDichiarazioneSeguito"},
    {"DichiarazioneInstallato", "chkDichiarazioneInstallato"},
    {"DichiarazioneControllato", "chkDichiarazioneControllato"},
};

// In the order a row shows them, each as the original set it (on turns the others of
// its group off, off only itself): the last one on of each group stays on.
const FlagColumn kOptions[] = {
    {"EdificioAltro", "optEdificioAltro"},
    {"EdificioCommercio", "optEdificioCommercio"},
    {"EdificioCivile", "optEdificioCivile"},
    {"EdificioIndustriale", "optEdificioIndustriale"},
    {"AltroImpianto", "optAltroImpianto"},
    {"ManutenzioneImpianto", "optManutenzioneImpianto"},
    {"AmpliamentoImpianto", "optAmpliamentoImpianto"},
    {"TrasformazioneImpianto", "optTrasformazioneImpianto"},
    {"NuovoImpianto", "optNuovoImpianto"},
};

const TextColumn kTexts[] = {
    {"Annotazioni", "txtAnnotazioni"},
    {"TipoImpianto", "txtTipoImpianto"},
};

// Shown after the flags, so that each companion field has its state when its text comes
// (a text arrives even where its flag is off, as the original showed it).
const TextColumn kTextsAfter[] = {
    {"AllegatiFacoltativi", "txtAllegatiFacoltativi"},
    {"AltroImpiantoSpec", "txtAltroImpianto"},
    {"Sito", "txtSito"},
    {"Proprietario", "txtProprieta"},
    {"Responsabile", "txtResponsabile"},
    {"EdificioAltroSpec", "txtEdificioAltro"},
    {"DichiarazioneSeguitoSpec", "txtDichiarazioneSeguito"},
};

const QString kInUse =
    QStringLiteral("Attenzione! Il Progressivo scelto è gia' utilizzato in un altro Certificato di conformità.\n"
                   "Digitare un nuovo progressivo oppure lasciare vuoto il campo per assegnare automaticamente il "
                   "primo progressivo disponibile.");

} // namespace

frmCertificatoConformita::frmCertificatoConformita(QWidget *parent)
    : PagedRecordForm(QStringLiteral("tbsCertificato"), parent)
{
    setObjectName(QStringLiteral("frmCertificatoConformita"));
    // Larger than the original's 625 x 492, so that every control has its room at 12 points.
    resize(760, 680);
    buildPages();
    declareFields();
    declareDettagli();
    connectCompanions();
    connectLookups();
    setTable(QStringLiteral("CertificatoConformita"));
    setKeySource(QStringLiteral("CertificatoConformita c"), QString(), QStringLiteral("c."));
    setKeyOrder(QStringLiteral("c.Numero"));
    setCaption({QStringLiteral("Certificato di Conformità Impianto Elettrico")});
    // After a delete the list is read again and its first certificate shown.
    setDeleteReadsKeys(true);
    formattaLista();
}

frmCertificatoConformita::~frmCertificatoConformita() = default;

void frmCertificatoConformita::declareFields()
{
    RecordField &numero = fields().integer(QStringLiteral("Numero"), QStringLiteral("Numero"), txtNumero);
    RecordNumberField::Settings numbering{QStringLiteral("CertificatoConformita"), 9, kInUse};
    numbering.placeholder = QStringLiteral("(automatico)");
    numbering.reading = &RecordNumberField::leadingNumber;
    numbering.opensTyped = false;
    m_numero = new RecordNumberField(*this, numero, std::move(numbering));
    fields().date(QStringLiteral("Data"), QStringLiteral("Data"), dtpData);
    for (const TextColumn &t : kTexts)
        fields().text(QLatin1String(t.column), QLatin1String(t.column), findChild<QWidget *>(QLatin1String(t.widget)));
    // Another user's private client shows neither code nor name; its ID is written back.
    fields()
        .lookup(QStringLiteral("FK_Anagrafe"), QStringLiteral("Committente"), m_anagrafe)
        .joins(QStringLiteral("Contatti a"), QStringLiteral("Numero"), QStringLiteral("Denominazione"), visibleContacts)
        .mandatory();
    for (const FlagColumn &f : kChecks)
        fields().flag(QLatin1String(f.column), QLatin1String(f.column), findChild<QCheckBox *>(QLatin1String(f.widget)),
                      1);
    for (const FlagColumn &f : kOptions)
        fields().flag(QLatin1String(f.column), QLatin1String(f.column),
                      findChild<QRadioButton *>(QLatin1String(f.widget)), 1);
    for (const TextColumn &t : kTextsAfter)
        fields().text(QLatin1String(t.column), QLatin1String(t.column), findChild<QWidget *>(QLatin1String(t.widget)));
    fields().field(QStringLiteral("Annotazioni"))->wrapped(false);
}

bool frmCertificatoConformita::startMe(const OpenRequest &request)
{
    initReport();
    return start(kRights, request);
}

bool frmCertificatoConformita::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return false;
}

// A new certificate: "Nuovo impianto" and "Industriale".
void frmCertificatoConformita::clearFields()
{
    PagedRecordForm::clearFields();
    static_cast<QDateEdit *>(dtpData)->setDate(QDate::currentDate());
    m_kinds.first()->setChecked(true);
    m_buildings.first()->setChecked(true);
    clearDettaglio();
}

// The attachment rows go with the certificate; their files stay on disk.
bool frmCertificatoConformita::deleteDetails(qint32 rid)
{
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM AllegatiCertificati WHERE FK_Certificato = ?"), {rid},
                                    label("deleteRecord"));
}

QString frmCertificatoConformita::deleteQuestion() const
{
    return QStringLiteral("Eliminare il Certificaro di Conformità Nr.") + txtNumero->text() + u'?';
}

QWidget *frmCertificatoConformita::firstEditField() const
{
    return txtNumero;
}

// Search 0: every certificate, with or without a client; another user's private client
// shows no name.
BrowseRequest frmCertificatoConformita::browseRequest() const
{
    const BoundSql visible = visibleContacts(QStringLiteral("a"));
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT c.RID, c.Numero, a.Denominazione as Committente, c.Data FROM "
                                 "CertificatoConformita c LEFT JOIN Contatti a ON c.FK_Anagrafe = a.RID AND ") +
                  visible.sql;
    request.values = visible.values;
    request.currentRID = shownRID();
    return request;
}

QWidget *frmCertificatoConformita::browseKeyField() const
{
    return txtNumero;
}

void frmCertificatoConformita::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && isEditing()) {
        if (txtTipoComponente->hasFocus()) {
            cmdSfoglia_Click(2);
            return;
        }
    }
    PagedRecordForm::keyPressEvent(event);
}
