// The controls of the options window.

#include "frmOptions.h"

#include <CharacterCap.h>
#include <CCheckBox.h>
#include <CComboBox.h>
#include <CTextBox.h>
#include <ErrorReporter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// W is deduced from the argument, so the widget keeps its own type and can be created, named and
// assigned in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Adding the field to the row's layout moves it out of the parent it was created with. The row
// itself has no parent yet, so the caller must put it in a form, which takes it over; the stretch
// keeps the unit next to the field.
QWidget *withUnit(QWidget *field, const QString &unit)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel(unit));
    layout->addStretch();
    return row;
}

QGroupBox *frame(const QString &name, const QString &caption, QWidget *parent)
{
    return named(new QGroupBox(caption, parent), name);
}

} // namespace

void frmOptions::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    tbsOptions = named(new QTabBar(this), QStringLiteral("tbsOptions"));
    // Each row holds caption, tab data and tool tip. The order must match the pages added to
    // picOptions below, because selectTab uses the tab's index as the page's. An ampersand marks
    // the Alt shortcut.
    const QList<QStringList> tabs{
        {QStringLiteral("&Generale"), QStringLiteral("generale"), QStringLiteral("Imposta le opzioni per Generale")},
        {QStringLiteral("&Server"), QStringLiteral("Server"), QStringLiteral("Imposta le opzioni per Server")},
        {QStringLiteral("&Global"), QStringLiteral("global"), QStringLiteral("Opzioni Globali")},
        {QStringLiteral("&Contabilità"), QStringLiteral("contabilita"),
         QStringLiteral("opzioni per la gestione contabile (Documenti, Prima nota, ecc...)")}};
    for (const QStringList &tab : tabs) {
        const int index = tbsOptions->addTab(tab.at(0));
        tbsOptions->setTabData(index, tab.at(1));
        tbsOptions->setTabToolTip(index, tab.at(2));
    }
    layout->addWidget(tbsOptions);
    m_panels = new QStackedWidget(this);
    // The order matters beyond the tabs: buildGlobal appends lookups 0 and 1 and buildContabilita
    // 2 and 3 to lists that are read by index. Chained << runs left to right since C++17, so the
    // calls happen as written.
    picOptions << buildGenerale() << buildServer() << buildGlobal() << buildContabilita();
    for (int i = 0; i < picOptions.size(); ++i) {
        picOptions.at(i)->setObjectName(QStringLiteral("picOptions_%1").arg(i));
        // The stack becomes the pages' parent here; the build methods create them without one.
        m_panels->addWidget(picOptions.at(i));
    }
    layout->addWidget(m_panels);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdCancel = named(new QPushButton(QStringLiteral("Annulla"), this), QStringLiteral("cmdCancel"));
    cmdApply = named(new QPushButton(QStringLiteral("Applica"), this), QStringLiteral("cmdApply"));
    for (QPushButton *button : {cmdOK, cmdCancel, cmdApply}) {
        // Buttons in a QDialog are auto-default, so Enter in a text field would press one of them;
        // this turns that off, as for the play and browse buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    // Cancel has nothing to undo: until OK or Apply, edits stay in the controls and in
    // m_storedRID.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    // Connected after the tabs are added, since the first addTab makes a tab current and would
    // call selectTab before the pages exist.
    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::selectTab);
}

QWidget *frmOptions::buildGenerale()
{
    auto *panel = new QWidget;
    auto *outer = new QVBoxLayout(panel);
    fraSample1_0 = frame(QStringLiteral("fraSample1_0"), QStringLiteral("Generale (solo su questo computer)"), panel);
    outer->addWidget(fraSample1_0);
    auto *form = new QFormLayout(fraSample1_0);

    auto *fraAgenda = frame(QStringLiteral("fraAgenda"), QStringLiteral("Agenda personale"), fraSample1_0);
    auto *agenda = new QFormLayout(fraAgenda);
    cmbIntervalloAgenda = named(new QComboBox(fraAgenda), QStringLiteral("cmbIntervalloAgenda"));
    agenda->addRow(QStringLiteral("Intervallo Agenda"), withUnit(cmbIntervalloAgenda, QStringLiteral("Minuti")));
    form->addRow(fraAgenda);

    txtIntervalloCruscotto = named(new QLineEdit(fraSample1_0), QStringLiteral("txtIntervalloCruscotto"));
    // The range in the text is the one txtIntervalloCruscotto_Validate enforces when the field
    // loses focus, so the two change together.
    form->addRow(QStringLiteral("Intervallo Cruscotto"), withUnit(txtIntervalloCruscotto, QStringLiteral("Secondi   (10 - 60)")));
    txtOreCruscotto = named(new QLineEdit(fraSample1_0), QStringLiteral("txtOreCruscotto"));
    form->addRow(QStringLiteral("Mostra elementi scad."), withUnit(txtOreCruscotto, QStringLiteral("Ore precedenti")));
    // Its items come from setCmbDiscrezione, which the constructor calls after buildWindow.
    cmbAvviso = named(new QComboBox(fraSample1_0), QStringLiteral("cmbAvviso"));
    cmdPlay = named(new QPushButton(QStringLiteral("\u25B6"), fraSample1_0), QStringLiteral("cmdPlay"));
    cmdPlay->setAutoDefault(false);
    // withUnit only takes a text after the field, so the list and its play button get a row built
    // by hand.
    auto *sound = new QWidget;
    auto *soundRow = new QHBoxLayout(sound);
    soundRow->setContentsMargins(0, 0, 0, 0);
    soundRow->addWidget(cmbAvviso);
    soundRow->addWidget(cmdPlay);
    soundRow->addStretch();
    form->addRow(QStringLiteral("Avviso cruscotto"), sound);
    connect(cmdPlay, &QPushButton::clicked, this, &frmOptions::cmdPlay_Click);

    auto *fraModalita = frame(QStringLiteral("fraModalita"), QStringLiteral("Modalità di connessione as Server"), fraSample1_0);
    auto *modalita = new QVBoxLayout(fraModalita);
    chkModalitaRemota = named(new QCheckBox(QStringLiteral("Connessione al server via Internet"), fraModalita),
                              QStringLiteral("chkModalitaRemota"));
    modalita->addWidget(chkModalitaRemota);
    modalita->addWidget(new QLabel(QStringLiteral("Percorso locale Reports"), fraModalita));
    txtLocalPathReports = named(new QLineEdit(fraModalita), QStringLiteral("txtLocalPathReports"));
    modalita->addWidget(txtLocalPathReports);
    form->addRow(fraModalita);

    chkEmail = named(new QCheckBox(QStringLiteral("Utilizza Outlook Express per l'invio di e-mail"), fraSample1_0),
                     QStringLiteral("chkEmail"));
    chkNoRegioni = named(new QCheckBox(QStringLiteral("Non caricare le regioni nelle risorse"), fraSample1_0),
                         QStringLiteral("chkNoRegioni"));
    form->addRow(chkEmail);
    form->addRow(chkNoRegioni);
    return panel;
}

QWidget *frmOptions::buildServer()
{
    auto *panel = new QWidget;
    auto *outer = new QVBoxLayout(panel);
    // The constructor disables this group for anyone but an administrator, and Qt disables the
    // widgets inside with it.
    fraSample1_1 = frame(QStringLiteral("fraSample1_1"), QStringLiteral("Cartelle Server"), panel);
    outer->addWidget(fraSample1_1);
    auto *frameLayout = new QHBoxLayout(fraSample1_1);
    // Picture1 is the window onto pctPath: as a child widget pctPath is clipped to it, and being
    // in no layout it can be moved by scrPath_Change.
    auto *Picture1 = named(new QWidget(fraSample1_1), QStringLiteral("Picture1"));
    Picture1->setMinimumSize(380, 260);
    frameLayout->addWidget(Picture1);
    pctPath = named(new QWidget(Picture1), QStringLiteral("pctPath"));
    auto *paths = new QVBoxLayout(pctPath);
    // Places the label and returns the field without placing it; the caller's own addWidget must
    // follow before the next add, or labels and fields would get out of step.
    auto add = [&](const QString &name, const QString &label) {
        paths->addWidget(new QLabel(label, pctPath));
        return named(new QLineEdit(pctPath), name);
    };
    txtPathAllegati = add(QStringLiteral("txtPathAllegati"), QStringLiteral("Allegati Contatti"));
    paths->addWidget(txtPathAllegati);
    txtPathGare = add(QStringLiteral("txtPathGare"), QStringLiteral("Allegati Gare"));
    paths->addWidget(txtPathGare);
    txtPathLavori = add(QStringLiteral("txtPathLavori"), QStringLiteral("Allegati Lavori"));
    paths->addWidget(txtPathLavori);
    txtPathProtocollo = add(QStringLiteral("txtPathProtocollo"), QStringLiteral("Protocollo Documenti"));
    paths->addWidget(txtPathProtocollo);
    txtPathCertificati = add(QStringLiteral("txtPathCertificati"), QStringLiteral("Allegati Certificati di conformità"));
    paths->addWidget(txtPathCertificati);
    txtAllegatiVeicoli = add(QStringLiteral("txtAllegatiVeicoli"), QStringLiteral("Allegati Veicoli"));
    paths->addWidget(txtAllegatiVeicoli);
    txtAllegatiDocumenti = add(QStringLiteral("txtAllegatiDocumenti"), QStringLiteral("Allegati Documenti"));
    paths->addWidget(txtAllegatiDocumenti);
    txtPathReports = add(QStringLiteral("txtPathReports"), QStringLiteral("Reports"));
    paths->addWidget(txtPathReports);
    txtPathModelliWord = add(QStringLiteral("txtPathModelliWord"), QStringLiteral("Modelli Word"));
    paths->addWidget(txtPathModelliWord);
    // Sized by hand because no layout does it, and only after the last field, since sizeHint grows
    // with the contents. The top of 4 matches what scrPath_Change computes for value 0, so the
    // first scroll does not jump.
    pctPath->setGeometry(0, 4, 360, pctPath->sizeHint().height());
    scrPath = named(new QScrollBar(Qt::Vertical, fraSample1_1), QStringLiteral("scrPath"));
    // The value is a percentage of the full travel, which scrPath_Change turns into 86 pixels,
    // from 4 to -82.
    scrPath->setRange(0, 100);
    scrPath->setSingleStep(15);
    scrPath->setPageStep(40);
    frameLayout->addWidget(scrPath);
    connect(scrPath, &QScrollBar::valueChanged, this, &frmOptions::scrPath_Change);
    return panel;
}

// The index only names the button and selects the lookup on a click; the field's place in the
// three lists comes from the order of calls. Both must agree with the Lookup enum, so a new lookup
// goes at the end of all of them.
QLineEdit *frmOptions::addLookup(QWidget *panel, QFormLayout *form, int index, const QString &name,
                                 const QString &caption)
{
    auto *row = new QWidget(panel);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *browse = named(new QPushButton(QStringLiteral("..."), row), QStringLiteral("cmdSfoglia_%1").arg(index));
    browse->setAutoDefault(false);
    auto *code = named(new QLineEdit(row), name);
    kt::setCharacterCap(code, 25);
    // Drops the three-letter prefix: txtBanca gives lblBanca. A name must therefore start with a
    // prefix of that length.
    auto *label = named(new QLabel(row), QStringLiteral("lbl") + name.mid(3));
    label->setMinimumWidth(160);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    layout->addWidget(browse);
    layout->addWidget(code);
    layout->addWidget(label, 1);
    form->addRow(caption, row);
    cmdSfoglia << browse;
    lookupCode << code;
    lookupLabel << label;
    connect(browse, &QPushButton::clicked, this, [this, index] { cmdSfoglia_Click(index); });
    return code;
}

QWidget *frmOptions::buildGlobal()
{
    auto *panel = new QWidget;
    auto *outer = new QVBoxLayout(panel);
    // Restricted to administrators like the server folders, and with it the two lookups added
    // below.
    fraSample1_2 = frame(QStringLiteral("fraSample1_2"), QStringLiteral("Opzioni Globali"), panel);
    outer->addWidget(fraSample1_2);
    auto *form = new QFormLayout(fraSample1_2);
    auto *Frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("Avvisi Scadenze"), fraSample1_2);
    auto *scad = new QFormLayout(Frame1);
    txtScadGare = named(new QLineEdit(Frame1), QStringLiteral("txtScadGare"));
    txtScadSopra = named(new QLineEdit(Frame1), QStringLiteral("txtScadSopra"));
    txtScadInterv = named(new QLineEdit(Frame1), QStringLiteral("txtScadInterv"));
    scad->addRow(QStringLiteral("Mostra scad. presentazione Gare"), withUnit(txtScadGare, QStringLiteral("Ore precedenti")));
    scad->addRow(QStringLiteral("Mostra scad. sopralluoghi Gare"), withUnit(txtScadSopra, QStringLiteral("Ore precedenti")));
    scad->addRow(QStringLiteral("Mostra scad. interventi temporali"), withUnit(txtScadInterv, QStringLiteral("Ore precedenti")));
    form->addRow(Frame1);
    auto *agenda = frame(QStringLiteral("frmAgendaServer"), QStringLiteral("Discrezione Agenda"), fraSample1_2);
    auto *agendaForm = new QFormLayout(agenda);
    cmbLivelloDiscrezioneAgenda = named(new QComboBox(agenda), QStringLiteral("cmbLivelloDiscrezioneAgenda"));
    agendaForm->addRow(QStringLiteral("Livello"), cmbLivelloDiscrezioneAgenda);
    lblDiscrezioneAgenda = named(new QLabel(agenda), QStringLiteral("lblDiscrezioneAgenda"));
    lblDiscrezioneAgenda->setWordWrap(true);
    agendaForm->addRow(lblDiscrezioneAgenda);
    form->addRow(agenda);
    // From here on filling or setting the list calls the handler, which writes to
    // lblDiscrezioneAgenda; the label therefore has to be created before.
    connect(cmbLivelloDiscrezioneAgenda, &QComboBox::currentIndexChanged, this,
            &frmOptions::cmbLivelloDiscrezioneAgenda_Click);
    addLookup(fraSample1_2, form, 0, QStringLiteral("txtBanca"), QStringLiteral("Categoria Banche"));
    addLookup(fraSample1_2, form, 1, QStringLiteral("txtRigaLibera"), QStringLiteral("Articolo Riga Libera"));
    return panel;
}

QWidget *frmOptions::buildContabilita()
{
    auto *panel = new QWidget;
    auto *outer = new QVBoxLayout(panel);
    // The constructor does not tie this group to the administrator right, unlike fraSample1_1 and
    // fraSample1_2.
    fraSample = frame(QStringLiteral("fraSample"), QStringLiteral("Contabilità"), panel);
    outer->addWidget(fraSample);
    auto *form = new QFormLayout(fraSample);
    txtAnnoCorrente = named(new QLineEdit(fraSample), QStringLiteral("txtAnnoCorrente"));
    form->addRow(QStringLiteral("Anno Corrente"), txtAnnoCorrente);
    form->addRow(new QLabel(QStringLiteral("Protocollo Contabile:"), fraSample));
    // Indexes 2 and 3 continue those of buildGlobal; both fields use the same search and
    // validator.
    addLookup(fraSample, form, 2, QStringLiteral("txtCausaleFattura"), QStringLiteral("Causale Fattura"));
    addLookup(fraSample, form, 3, QStringLiteral("txtCausaleNotaC"), QStringLiteral("Causale Nota di C."));
    return panel;
}

void frmOptions::setCmbDiscrezione()
{
    cmbLivelloDiscrezioneAgenda->clear();
    // The position is the level itself: getOptions sets the index from LivDisAge, and the handler
    // explains 0 and 1, so the order is fixed.
    cmbLivelloDiscrezioneAgenda->addItems({QStringLiteral("Confidenziale"), QStringLiteral("Discreto")});
    // Each name is also a file name: cmdPlay_Click adds .wav to it and looks in the program
    // folder.
    cmbAvviso->addItems({QStringLiteral("Notifica1"), QStringLiteral("Notifica2"), QStringLiteral("DingDong"),
                         QStringLiteral("Blip")});
}

void frmOptions::fillAgendaIntervallo()
{
    // Gives 15, 30, 45 and 60. getOptions selects by text, so a stored 20 would match none of
    // them.
    for (int minutes = 15; minutes <= 60; minutes += 15)
        cmbIntervalloAgenda->addItem(QString::number(minutes));
}

// A failing wrapper is reported and skipped: the field then works without it.
void frmOptions::bindControls()
{
    // The wrapper is stored last, so one that throws while being bound is destroyed at once.
    // Stored ones live in m_wrappers until the dialog is destroyed, and as members they go before
    // the child controls do.
    auto text = [this](QLineEdit *field, eTypeFormat kind) {
        try {
            auto wrapper = std::make_unique<CTextBox>();
            wrapper->setTextBoxRef(field);
            wrapper->setTypeFormat(kind);
            m_wrappers.push_back(std::move(wrapper));
        } catch (const std::exception &e) {
            logError(e, m_name, QStringLiteral("bindControls"));
        }
    };
    for (QLineEdit *field : {txtIntervalloCruscotto, txtOreCruscotto})
        text(field, tfNumberInt);
    for (QLineEdit *field : {txtScadGare, txtScadSopra, txtScadInterv})
        text(field, tfNumberIntForced);
    text(txtAnnoCorrente, tfTelephon);
    for (QLineEdit *field : {txtPathAllegati, txtPathCertificati, txtPathGare, txtPathLavori, txtPathReports,
                             txtAllegatiVeicoli, txtAllegatiDocumenti, txtPathModelliWord, lookupCode.at(Banca),
                             lookupCode.at(RigaLiberaLookup)})
        text(field, tfGeneral);
    // Each control has its own try, so a failure in one does not keep the next from being bound.
    for (QComboBox *combo : {cmbIntervalloAgenda, cmbAvviso}) {
        try {
            auto wrapper = std::make_unique<CComboBox>();
            wrapper->setComboBoxRef(combo);
            m_wrappers.push_back(std::move(wrapper));
        } catch (const std::exception &e) {
            logError(e, m_name, QStringLiteral("bindControls"));
        }
    }
    for (QCheckBox *box : {chkEmail, chkNoRegioni}) {
        try {
            auto wrapper = std::make_unique<CCheckBox>();
            wrapper->setCheckBoxRef(box);
            m_wrappers.push_back(std::move(wrapper));
        } catch (const std::exception &e) {
            logError(e, m_name, QStringLiteral("bindControls"));
        }
    }
}

void frmOptions::watchChanges()
{
    // textChanged also fires for setText, so this must run after getOptions has filled the fields.
    // An added control needs a connection here if its edits are to enable Apply.
    auto enable = [this] { cmdApply->setEnabled(true); };
    connect(cmbIntervalloAgenda, &QComboBox::currentIndexChanged, this, enable);
    for (QLineEdit *field : {txtIntervalloCruscotto, txtOreCruscotto, txtPathAllegati, txtPathCertificati, txtScadGare,
                             txtScadSopra, txtScadInterv})
        connect(field, &QLineEdit::textChanged, this, enable);
}
