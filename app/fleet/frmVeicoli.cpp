/*
 * Shows and edits a vehicle card on four pages, on top of PagedRecordForm, whose steps it extends
 * by overriding them. The constructor creates the widgets first and only then lets declareFields()
 * tie them to the columns of Veicoli, because the declarations take the widget pointers. showRow()
 * and clearFields() call the base and then handle what the declared fields do not cover: the
 * kilometres, the photo, the intervention editors and some buttons. The buttons over the first
 * page pass the shown vehicle's id on to other windows.
 */
#include "frmVeicoli.h"

#include <AttachmentPane.h>
#include <CAdoSqlServer.h>
#include <CComboBox.h>
#include <CTextBox.h>
#include <ChildList.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <VbDates.h>
#include <VbNumbers.h>
#include <VehicleKm.h>
#include <WindowRegistry.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kRights = QStringLiteral("frmVeicoli");

// The box gets its parent from the layout, so the layout must already be attached to a widget when
// this is called.
QLineEdit *line(QFormLayout *layout, const char *name, const QString &caption)
{
    auto *edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(QLatin1String(name));
    layout->addRow(caption, edit);
    return edit;
}

} // namespace

frmVeicoli::frmVeicoli(QWidget *parent) : PagedRecordForm(QStringLiteral("tbsVeicoli"), parent)
{
    setObjectName(QStringLiteral("frmVeicoli"));
    resize(671, 394);
    buildGenerale();
    buildPlans();
    buildButtons();
    declareFields();
    buildAttachments();
    buildFoto();
    connectNewEditors();
    setTable(QStringLiteral("Veicoli"));
    setKeySource(QStringLiteral("Veicoli V"), QString(), QStringLiteral("V."));
    setKeyOrder(QStringLiteral("V.RID"));
    setCaption({QStringLiteral("Veicoli"), QStringLiteral("Veicolo: "), QStringLiteral("DESCRIZIONE")});
    formattaLista();
    formattaGriglia();
}

frmVeicoli::~frmVeicoli() = default;

void frmVeicoli::buildGenerale()
{
    // Two columns of fields: the page keeps its height in the card's design size.
    auto *columns = new QHBoxLayout(frame(0, QStringLiteral("Generale")));
    auto *generale = new QFormLayout;
    auto *stato = new QFormLayout;
    // Both form layouts are attached to the page before any field is added: line() asks the layout
    // for its widget, and an unattached layout has none.
    columns->addLayout(generale);
    columns->addLayout(stato);
    new QFormLayout(frame(1, QStringLiteral("Allegati")));
    // The last argument is the frame number. pageFocusField() and pageShown() rely on the same
    // numbers: 0 general, 1 attachments, 2 ordinary and 3 time-based interventions.
    addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), QStringLiteral("Informazioni generali"), 0);
    addPage(QStringLiteral("&Allegati"), QStringLiteral("allegati"), QStringLiteral("Allegati del Veicolo"), 1);
    addPage(QStringLiteral("Interventi Ordinari"), QStringLiteral("interventi"), QStringLiteral("Interventi Ordinari"),
            2);
    addPage(QStringLiteral("Interventi Temporali"), QStringLiteral("interventi_temp"),
            QStringLiteral("Interventi Temporali"), 3);

    txtTarga = line(generale, "txtTarga", QStringLiteral("Targa"));
    txtDescrizione = line(generale, "txtDescrizione", QStringLiteral("Descrizione"));
    txtTelaio = line(generale, "txtTelaio", QStringLiteral("Num. Telaio"));
    txtPolizza = line(generale, "txtPolizza", QStringLiteral("Importo Polizza"));
    txtTelepass = line(generale, "txtTelepass", QStringLiteral("Nr. Telepass"));
    cmbStatoUso = new QComboBox(frame(0));
    cmbStatoUso->setObjectName(QStringLiteral("cmbStatoUso"));
    const QString states[] = {QStringLiteral("Buono"), QStringLiteral("Medio"), QStringLiteral("Discreto")};
    // Each state carries its own position as data: 0 "Buono", 1 "Medio", 2 "Discreto".
    for (int i = 0; i < 3; ++i)
        cmbStatoUso->addItem(states[i], i);
    stato->addRow(QStringLiteral("Stato uso"), cmbStatoUso);
    chkBollino = new QCheckBox(QStringLiteral("Bollino Blu"), frame(0));
    chkBollino->setObjectName(QStringLiteral("chkBollino"));
    chkDismesso = new QCheckBox(QStringLiteral("Dismesso"), frame(0));
    chkDismesso->setObjectName(QStringLiteral("chkDismesso"));
    stato->addRow(QString(), chkBollino);
    stato->addRow(QString(), chkDismesso);
    buildLookups(stato);
    // More than a display: declareFields() reads this text back as the value of KMATTUALI, so it
    // must stay a number that CLng can convert.
    lblKmAttuali = new QLabel(QStringLiteral("0"), frame(0));
    lblKmAttuali->setObjectName(QStringLiteral("lblKmAttuali"));
    stato->addRow(QStringLiteral("Km attuali"), lblKmAttuali);
}

// The three buttons and the photo's place lie over the general page, outside its
// frame: they stay usable while the frame is disabled.
void frmVeicoli::buildButtons()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pctRiepilogo"));
    auto *row = new QHBoxLayout(panel);
    row->addWidget(new QLabel(QStringLiteral("Riepilogo"), panel));
    const auto button = [panel, row](const char *name, const QString &tip) {
        auto *b = new QPushButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        row->addWidget(b);
        return b;
    };
    cmdMovimentazione = button("cmdMovimentazione", QStringLiteral("Movimentazione Veicolo"));
    cmdIntTemp = button("cmdIntTemp", QStringLiteral("Interventi Temporali"));
    cmdRiepilogo = button("cmdRiepilogo", QStringLiteral("Riepilogo Veicolo"));
    row->addStretch();
    // The photo's place: its image, its button panel and the zoom.
    auto *foto = new QGroupBox(QStringLiteral("Foto del Veicolo"), panel);
    foto->setObjectName(QStringLiteral("fraFoto"));
    auto *fotoLayout = new QHBoxLayout(foto);
    auto *image = new QLabel(foto);
    image->setObjectName(QStringLiteral("imgVeicolo"));
    auto *pctCmdFoto = new QWidget(foto);
    pctCmdFoto->setObjectName(QStringLiteral("pctCmdFoto"));
    auto *cmdZoom = new QPushButton(QStringLiteral("..."), foto);
    cmdZoom->setObjectName(QStringLiteral("cmdZoom"));
    cmdZoom->setEnabled(false);
    fotoLayout->addWidget(image, 1);
    fotoLayout->addWidget(pctCmdFoto);
    fotoLayout->addWidget(cmdZoom);
    row->addWidget(foto);
    addOverlay(0, panel, OverlaySize::Fixed);
    // Trips belong to a stored vehicle, so the button starts disabled; showRow() enables it and
    // clearFields() disables it again.
    cmdMovimentazione->setEnabled(false);

    connect(cmdMovimentazione, &QPushButton::clicked, this, [this] {
        // The id is read at the click, not when the button is made, so it is that of the vehicle
        // then shown.
        OpenRequest request;
        request.ownerRID = vehicleID();
        cmdOpen_Click(QStringLiteral("frmMovimentazioneVeicoli"), request);
    });
    connect(cmdIntTemp, &QPushButton::clicked, this, [this] {
        OpenRequest request;
        request.ownerRID = vehicleID();
        cmdOpen_Click(QStringLiteral("frmInterventiTemporali"), request);
    });
    connect(cmdRiepilogo, &QPushButton::clicked, this, [this] {
        OpenRequest request;
        // The summary expects the vehicle to preselect in rid, unlike the two windows above, which
        // get it as ownerRID.
        request.rid = vehicleID();
        cmdOpen_Click(QStringLiteral("frmRiepilogoVeicoli"), request);
    });
}

void frmVeicoli::declareFields()
{
    // The plate is both mandatory and the key of the card; missingFields() makes its own test of
    // the plate and the description.
    fields().upperText(QStringLiteral("TARGA"), QStringLiteral("Targa"), txtTarga).mandatory().key();
    fields().upperText(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), txtDescrizione).mandatory();
    fields().upperText(QStringLiteral("TELAIO"), QStringLiteral("Num. Telaio"), txtTelaio);
    fields().flag(QStringLiteral("BOLLINO"), QStringLiteral("Bollino Blu"), chkBollino, 1);
    fields()
        .money(QStringLiteral("IMPORTOPOLIZZA"), QStringLiteral("Importo Polizza"), txtPolizza)
        .format(QStringLiteral("###,##0.00"))
        .nullText(QStringLiteral("0,00"));
    fields().upperText(QStringLiteral("NUMTELEPASS"), QStringLiteral("Nr. Telepass"), txtTelepass);
    fields().combo(QStringLiteral("STATODUSO"), QStringLiteral("Stato uso"), cmbStatoUso);
    // The km shown (0 on a new card); the trips keep the column up to date.
    fields().value(QStringLiteral("KMATTUALI"), QStringLiteral("Km attuali"),
                   [this] { return QVariant(zelmor::vb::CLng(lblKmAttuali->text())); });
    fields().flag(QStringLiteral("DISMESSO"), QStringLiteral("Dismesso"), chkDismesso, 1);
    // The card stores only the link to the site; the code and the description are joined in from
    // Cantieri under the alias C, beside the V of the vehicles.
    fields()
        .lookup(QStringLiteral("FK_RIFCANTIERE"), QStringLiteral("Rif. Cantiere"), m_cantiere)
        .joins(QStringLiteral("Cantieri C"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"));
    // Only a new card looks its plate up; a stored one keeps it locked.
    addLeaveCheck(
        txtTarga, [this] { return checkCodice(); }, false);
}

bool frmVeicoli::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

void frmVeicoli::bindControls()
{
    // Wraps the entry controls that declareFields() does not declare: the kilometres, the two
    // intervention boxes and the period list. m_wrappers owns the wrappers until
    // releaseControlWrappers() is called.
    auto km = std::make_unique<CTextBox>();
    km->setTextBoxRef(txtKm);
    km->setTypeFormat(tfNumberInt);
    // The pointer is empty after the move, so the wrapper has to be set up completely before this
    // line.
    m_wrappers.push_back(std::move(km));
    for (QLineEdit *box : {m_intervento->box(), m_interventoTemp->box()}) {
        auto plain = std::make_unique<CTextBox>();
        plain->setTextBoxRef(box);
        m_wrappers.push_back(std::move(plain));
    }
    auto period = std::make_unique<CComboBox>();
    period->setComboBoxRef(cmbPeriodo);
    m_wrappers.push_back(std::move(period));
}

void frmVeicoli::releaseControlWrappers()
{
    // Destroys the wrappers only; the boxes and the list they were bound to remain.
    m_wrappers.clear();
}

qint32 frmVeicoli::vehicleID() const
{
    // Any RID that is not positive, as on a card not yet stored, becomes -1, the value other
    // windows take as no vehicle.
    return shownRID() > 0 ? shownRID() : -1;
}

void frmVeicoli::clearFields()
{
    // The base goes first, so that the defaults set below are not overwritten by its own clearing.
    PagedRecordForm::clearFields();
    lblKmAttuali->setText(QStringLiteral("0"));
    // A new card starts with "Buono" instead of an empty choice.
    cmbStatoUso->setCurrentIndex(0);
    cmbPeriodo->setCurrentIndex(0);
    // The half-filled intervention editors are emptied too, so nothing typed for one vehicle
    // carries over to the next.
    pulisciIntervento();
    pulisciInterventoTemp();
    cmdAction[2]->setEnabled(false);
    cmdAction[5]->setEnabled(false);
    cmdMovimentazione->setEnabled(false);
    clearFoto();
}

void frmVeicoli::showRow(const AdoRecordset &row)
{
    // The base fills the declared fields first; the lines below correct or complete what it has
    // shown.
    PagedRecordForm::showRow(row);
    // A stored Null (or a state the list lacks) shows "Buono".
    if (cmbStatoUso->currentIndex() < 0)
        cmbStatoUso->setCurrentIndex(0);
    // The kilometres come from getKmAttuali(), not from the row just read, and this text is also
    // what the KMATTUALI field gives back.
    lblKmAttuali->setText(formattaIntero(getKmAttuali(shownRID())));
    cmdMovimentazione->setEnabled(true);
    showFoto(row);
}

// controllaInserimento: the plate and the description, of spaces only too.
QString frmVeicoli::missingFields() const
{
    // Each missing field adds a line ending in a newline, so both can be reported at once; an
    // empty result means nothing is missing.
    QString missing;
    if (txtTarga->text().trimmed().isEmpty())
        missing += QStringLiteral(" - Campo [Targa] Obbligatorio.\n");
    if (txtDescrizione->text().trimmed().isEmpty())
        missing += QStringLiteral(" - Campo [Descrizione] Obbligatorio.\n");
    return missing;
}

// The attachment rows go with the vehicle; their files stay on disk.
bool frmVeicoli::deleteDetails(qint32 rid)
{
    // Without a database object the answer is false, just as when the statement fails.
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM AllegatiVeicoli WHERE FK_Veicolo = ?"), {rid},
                                    label("deleteRecord"));
}

QString frmVeicoli::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record ") + txtTarga->text() + u'?';
}

QWidget *frmVeicoli::firstEditField() const
{
    return txtTarga;
}

BrowseRequest frmVeicoli::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, TARGA, Descrizione FROM Veicoli");
    // The request gets 0 instead of a negative RID when no stored vehicle is shown.
    request.currentRID = std::max<qint32>(shownRID(), 0);
    request.filterColumn = 2;
    return request;
}

QWidget *frmVeicoli::browseKeyField() const
{
    return txtTarga;
}

QWidget *frmVeicoli::pageFocusField(int frame) const
{
    // The numbers are the frame numbers given to addPage(). The attachments page has no case of
    // its own and is left to the base.
    switch (frame) {
    case 0:
        return txtTarga;
    case 2:
        return m_intervento->box();
    case 3:
        return m_interventoTemp->box();
    default:
        return PagedRecordForm::pageFocusField(frame);
    }
}

void frmVeicoli::pageShown(int frame)
{
    // The attachments are read again each time their page is shown; the pane is tested because it
    // may not be there.
    if (frame == 1 && attachmentPane())
        attachmentPane()->refresh();
}

void frmVeicoli::modeChanged(Mode mode)
{
    PagedRecordForm::modeChanged(mode);
    // Everything except browsing counts as editing, a new card included, and both child editors
    // follow the same switch.
    const bool editing = mode != Mode::Browse;
    m_km->setEditing(editing);
    m_periodic->setEditing(editing);
    // Outside editing these two actions are turned off. Nothing here turns them on when editing
    // begins, so entering edit mode alone does not enable them.
    if (!editing) {
        cmdAction[2]->setEnabled(false);
        cmdAction[5]->setEnabled(false);
    }
}

// The plate typed into a new card names a stored vehicle: that one is shown in edit,
// the typed card dropped without a word.
bool frmVeicoli::checkCodice()
{
    // A stored card is never looked up, or it would find itself; without a database there is
    // nothing to ask.
    if (shownRID() > 0 || !mAdo)
        return true;
    const QString plate = txtTarga->text();
    if (plate.isEmpty())
        return true;
    // Stays 0 when no row matches or the search fails, and the new card then simply goes on.
    qint32 found = 0;
    guarded("checkCodice", [&] {
        // The plate is bound as typed and compared for equality; only the first matching row is
        // used.
        const AdoRecordset rs = mAdo->getNewRecordset(QStringLiteral("SELECT RID FROM Veicoli WHERE TARGA = ?"),
                                                      {plate}, label("checkCodice"));
        if (rs && !rs->eof())
            found = zelmor::vb::CLng(rs->value(0));
        return true;
    });
    if (found <= 0)
        return true;
    showRecord(found);
    // Editing starts only if the vehicle found is really the one now shown; otherwise the edit
    // would open on a different card.
    if (shownRID() == found)
        editRecord();
    // Every path returns true, so this check never reports a failure, not even when it has
    // replaced the card.
    return true;
}

void frmVeicoli::cmdOpen_Click(const QString &type, const OpenRequest &request)
{
    // Each call asks for a new window, so several can be open for different vehicles; the result
    // of open() becomes that of the guarded step.
    guarded("cmdOpen_Click", [&] { return WindowRegistry::instance().open(type, WindowRegistry::New, request); });
}
