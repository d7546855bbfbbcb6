/*
 * Builds a modal form over the delivery values of a document and hands a complete DeliveryInfo
 * back to the caller. startMe fills the widgets through show, keeps the incoming values in
 * m_values as the default result and runs the dialog. Only cmdOK_Click replaces m_values, and only
 * once the penalty text has passed its check, so leaving any other way returns what came in. The
 * collection date controls the name box beside it, both while loading and while the user edits.
 */
#include "frmAddInfoDocumento.h"

#include <BrowseDialog.h>
#include <CCheckBox.h>
#include <CComboBox.h>
#include <CDTPicker.h>
#include <CTextBox.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Lookups.h>
#include <SqlConditions.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zelmor::vb::Money;

// A member added to DeliveryInfo has to be added here too, or two sets differing only in it would
// compare as equal.
bool DeliveryInfo::operator==(const DeliveryInfo &other) const
{
    return consegna == other.consegna && dataConsegna == other.dataConsegna && presso == other.presso &&
           via == other.via && citta == other.citta && provincia == other.provincia && cap == other.cap &&
           penale == other.penale && telefono == other.telefono && fax == other.fax &&
           dataRitiro == other.dataRitiro && incaricato == other.incaricato && notifica == other.notifica;
}

frmAddInfoDocumento::frmAddInfoDocumento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddInfoDocumento"));
    setWindowTitle(QStringLiteral("Informazioni Avanzate Documento"));
    setModal(true);
    auto *form = new QFormLayout;
    // Each call appends its row to the form at once, so the order of the calls is the order of the
    // rows on screen.
    const auto line = [&](const char *name, const QString &caption) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        form->addRow(caption, box);
        return box;
    };
    cmbConsegna = new QComboBox(this);
    cmbConsegna->setObjectName(QStringLiteral("cmbConsegna"));
    form->addRow(QStringLiteral("Trasporto a carico"), cmbConsegna);
    dtpDataConsegna = new DatePicker(QStringLiteral("dtpDataConsegna"), QStringLiteral("dd/MM/yyyy"), this);
    form->addRow(QStringLiteral("Data consegna"), dtpDataConsegna);
    auto *presso = new QHBoxLayout;
    txtPresso = new QLineEdit(this);
    txtPresso->setObjectName(QStringLiteral("txtPresso"));
    auto *cmdSfoglia = new QPushButton(QStringLiteral("..."), this);
    cmdSfoglia->setObjectName(QStringLiteral("cmdSfoglia"));
    presso->addWidget(txtPresso, 1);
    presso->addWidget(cmdSfoglia);
    form->addRow(QStringLiteral("Presso"), presso);
    txtVia = line("txtVia", QStringLiteral("Via"));
    txtCitta = line("txtCitta", QStringLiteral("Città"));
    txtProvincia = line("txtProvincia", QStringLiteral("Provincia"));
    TxtCAP = line("TxtCAP", QStringLiteral("CAP"));
    txtTelefono = line("txtTelefono", QStringLiteral("Telefono"));
    txtFax = line("txtFax", QStringLiteral("Fax"));
    txtPenale = line("txtPenale", QStringLiteral("Penale"));
    // The collection is a moment, so its format has hours and minutes, while the delivery date
    // above shows the day alone.
    dtpDataRitiro = new DatePicker(QStringLiteral("dtpDataRitiro"), QStringLiteral("dd/MM/yyyy HH:mm"), this);
    form->addRow(QStringLiteral("Data ritiro"), dtpDataRitiro);
    txtIncaricato = line("txtIncaricato", QStringLiteral("Incaricato"));
    chkNotifica = new QCheckBox(QStringLiteral("Notifica"), this);
    chkNotifica->setObjectName(QStringLiteral("chkNotifica"));
    form->addRow(QString(), chkNotifica);
    auto *lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto *buttons = new QHBoxLayout;
    // The stretch goes to the empty label, which pushes OK and Annulla to the right edge.
    buttons->addWidget(lblInfo, 1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdSfoglia, &QPushButton::clicked, this, &frmAddInfoDocumento::cmdSfoglia_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddInfoDocumento::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(dtpDataRitiro, &DatePicker::valueChanged, this, &frmAddInfoDocumento::dataRitiroChanged);

    // The combo entries are not added here: startMe fills them at each run.
    auto combo = std::make_unique<CComboBox>();
    combo->setComboBoxRef(cmbConsegna);
    m_wrappers.push_back(std::move(combo));
    for (DatePicker *picker : {dtpDataConsegna, dtpDataRitiro}) {
        auto wrapper = std::make_unique<CDTPicker>();
        // The wrapper is attached to the editor inside the picker, not to the DatePicker itself.
        wrapper->setDTPickerRef(picker->edit());
        m_wrappers.push_back(std::move(wrapper));
    }
    for (QLineEdit *box :
         {txtPresso, txtVia, txtCitta, txtProvincia, TxtCAP, txtIncaricato, txtTelefono, txtFax, txtPenale}) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(box);
        // Only the two phone boxes and the penalty get a format of their own; the other boxes keep
        // the wrapper's default.
        if (box == txtTelefono || box == txtFax)
            wrapper->setTypeFormat(tfTelephon);
        else if (box == txtPenale)
            wrapper->setTypeFormat(tfNumberDec);
        m_wrappers.push_back(std::move(wrapper));
    }
    auto check = std::make_unique<CCheckBox>();
    check->setCheckBoxRef(chkNotifica);
    m_wrappers.push_back(std::move(check));
}

// Defined here because the header only forward declares CKtWrapper, and unique_ptr needs the
// complete type to delete it. As a member, m_wrappers is destroyed before the QDialog base deletes
// the child widgets, so the wrappers go first.
frmAddInfoDocumento::~frmAddInfoDocumento() = default;

DeliveryInfo frmAddInfoDocumento::startMe(const DeliveryInfo &values, bool editable)
{
    // Cleared first so that a second run on the same dialog does not double the two entries. They
    // must be in place before show, which checks the index against their count.
    cmbConsegna->clear();
    cmbConsegna->addItems({QStringLiteral("NS. Carico"), QStringLiteral("VS. Carico")});
    show(values);
    // Stored before exec, so a cancel leaves the caller's own values as the result and the return
    // code of exec is not needed.
    m_values = values;
    // When not editable the boxes still accept typing, but nothing typed can be taken over.
    cmdOK->setEnabled(editable);
    exec();
    return m_values;
}

// Only fills the widgets. The name hides QWidget::show inside this class; it is exec that makes
// the dialog visible.
void frmAddInfoDocumento::show(const DeliveryInfo &values)
{
    // With two entries, 0 and 1 select one, while -1 or a value such as 2 selects nothing. OK then
    // reads back -1 for either.
    cmbConsegna->setCurrentIndex(values.consegna >= 0 && values.consegna < cmbConsegna->count() ? values.consegna : -1);
    dtpDataConsegna->setValue(values.dataConsegna);
    txtPresso->setText(values.presso);
    txtVia->setText(values.via);
    txtCitta->setText(values.citta);
    txtProvincia->setText(values.provincia);
    TxtCAP->setText(values.cap);
    txtTelefono->setText(values.telefono);
    txtFax->setText(values.fax);
    // cmdOK_Click parses this text again, so after OK the penalty is the amount as written here,
    // not the incoming value.
    txtPenale->setText(formattaImporto(values.penale.toVariant(), 2));
    dtpDataRitiro->setValue(values.dataRitiro);
    txtIncaricato->setText(values.incaricato);
    chkNotifica->setChecked(values.notifica != 0);
    // Runs after the name is set, so a name that came without a collection date is cleared as
    // well. The direct call does not rely on setValue having signalled a change.
    dataRitiroChanged();
}

// No collection date: nobody in charge of it.
void frmAddInfoDocumento::dataRitiroChanged()
{
    const bool dated = !dtpDataRitiro->value().isNull();
    // The name is lost, not hidden: choosing a date again enables the box but leaves it empty.
    if (!dated)
        txtIncaricato->clear();
    txtIncaricato->setEnabled(dated);
}

// The address of a contact chosen in the search; the focus on the name, also after a cancel.
void frmAddInfoDocumento::cmdSfoglia_Click()
{
    // The condition may be empty, so WHERE is added only when there is one; its values are passed
    // along in either case.
    const BoundSql visible = visibleContacts();
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Numero as Codice, Denominazione, PartitaIVA AS \"Partita IVA\" FROM "
                                 "Contatti");
    if (!visible.sql.isEmpty())
        request.sql += QStringLiteral(" WHERE ") + visible.sql;
    request.values = visible.values;
    const qint32 chosen = runBrowseDialog(request);
    // Without a positive RID no box is touched.
    if (chosen > 0) {
        QString code;
        QString name;
        qint32 rid = chosen;
        QString address, town, province, cap, telephone, fax;
        // Only the RID is given; code and name go in empty. The results then replace all seven
        // boxes below, including text typed by hand.
        validaContattoEsteso(code, name, rid, address, town, province, cap, telephone, fax);
        txtPresso->setText(name);
        txtVia->setText(address);
        TxtCAP->setText(cap);
        txtTelefono->setText(telephone);
        txtFax->setText(fax);
        txtCitta->setText(town);
        txtProvincia->setText(province);
    }
    txtPresso->setFocus();
}

void frmAddInfoDocumento::cmdOK_Click()
{
    const QString penalty = txtPenale->text().trimmed();
    // An empty penalty is allowed and becomes a zero amount further down. A text such as "abc"
    // gives the message and returns with the dialog still open and m_values unchanged.
    if (!penalty.isEmpty() && !zelmor::vb::IsNumeric(penalty)) {
        zelmor::ui::MsgBox(QStringLiteral("Importo Penale non valido!"), zelmor::ui::vbExclamation);
        txtPenale->setFocus();
        return;
    }
    // A fresh set is filled from the widgets and assigned to m_values as a whole just before
    // accept closes the dialog.
    DeliveryInfo values;
    values.consegna = qint16(cmbConsegna->currentIndex());
    values.dataConsegna = dtpDataConsegna->value();
    values.presso = txtPresso->text();
    values.via = txtVia->text();
    values.citta = txtCitta->text();
    values.provincia = txtProvincia->text();
    values.cap = TxtCAP->text();
    values.penale = penalty.isEmpty() ? Money() : zelmor::vb::CCur(penalty);
    values.telefono = txtTelefono->text();
    values.fax = txtFax->text();
    values.dataRitiro = dtpDataRitiro->value();
    values.incaricato = txtIncaricato->text();
    values.notifica = chkNotifica->isChecked() ? 1 : 0;
    m_values = values;
    accept();
}
