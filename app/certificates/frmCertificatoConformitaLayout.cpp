// The four pages of the certificate window, the controls laid over them, the wrappers
// of the row editor's controls and the companion fields of the flags.

#include "frmCertificatoConformita.h"

#include <CCheckBox.h>
#include <CTextBox.h>
#include <CharacterCap.h>
#include <ChildGrid.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The frames of the pages.
constexpr int kGenerale = 0;
constexpr int kDichiarazioni = 1;
constexpr int kRelazione = 2;
// The attachments source has its own constant for this frame, kAllegatiFrame; both must keep the
// same number.
constexpr int kAllegati = 3;

// Runs the step when Enter or Return reaches the watched control, and keeps the key.
class EnterKey : public QObject {
public:
    // The parent owns the filter, so it lives as long as the control it is given.
    EnterKey(QObject *parent, std::function<void()> step) : QObject(parent), m_step(std::move(step)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Qt reports the main key as Key_Return and the keypad's as Key_Enter; both have to be
            // tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_step();
                // Returning true ends the event here: neither the control nor a filter installed
                // earlier sees the key.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
};

// Toggles the box when its label is clicked.
class LabelClick : public QObject {
public:
    LabelClick(QObject *parent, QAbstractButton *box) : QObject(parent), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // toggle() sends the box's toggled signal just as a direct click does, so whatever follows
        // the flag keeps working. A disabled box ignores the click, which keeps the caption from
        // changing a record that is not being edited.
        if (event->type() == QEvent::MouseButtonRelease && m_box->isEnabled())
            m_box->toggle();
        // The release is passed on, so the label still handles it in its own way.
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton *m_box;
};

// The code box shares the line's room with its description.
void widenCode(QFormLayout *form, const LookupField *field)
{
    // Takes the form's last row, so the call has to come right after the addLookupRow that made
    // the field. Without a box layout in that row nothing happens.
    QLayoutItem *item = form->itemAt(form->rowCount() - 1, QFormLayout::FieldRole);
    if (auto *row = item ? qobject_cast<QBoxLayout *>(item->layout()) : nullptr)
        row->setStretchFactor(field->box(), 1);
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

QLineEdit *frmCertificatoConformita::line(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    // The object name is more than a label: declareFields finds the text fields by it through
    // findChild, so a name changed here must change in kTexts or kTextsAfter too.
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QCheckBox *frmCertificatoConformita::check(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    // Must match the widget name in kChecks, by which declareFields ties the box to its column.
    // The three rule boxes are not in that table; they are reached through their members.
    box->setObjectName(QLatin1String(name));
    return box;
}

// A check box whose caption may need more than one line: the caption wraps in a label
// beside the box, and a click on it toggles the box.
QWidget *frmCertificatoConformita::wrappedCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *line = new QWidget(parent);
    auto *h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    // The box gets no caption of its own, as QCheckBox does not wrap its text.
    QCheckBox *box = check(line, name, QString());
    // Without this a screen reader would find a box with no name, since the caption sits in the
    // label.
    box->setAccessibleName(caption);
    auto *text = new QLabel(caption, line);
    text->setWordWrap(true);
    text->setBuddy(box);
    // The label owns its filter, and both label and box belong to the same container, so they go
    // away together.
    text->installEventFilter(new LabelClick(text, box));
    // Keeps the box level with the first line of a caption that wraps.
    h->addWidget(box, 0, Qt::AlignTop);
    h->addWidget(text, 1);
    // The caller gets the container, not the box; the box itself has to be looked up by its name.
    return line;
}

QRadioButton *frmCertificatoConformita::option(QWidget *parent, const char *name, const QString &caption)
{
    // Radio buttons with the same parent exclude each other. The parent therefore decides the
    // group: kinds in Frame1 and buildings in Frame2 are chosen independently.
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

void frmCertificatoConformita::buildPages()
{
    // The frames are set up with their titles before the builders run, because the builders fetch
    // them by number alone.
    frame(kGenerale, QStringLiteral("Generale"));
    frame(kDichiarazioni, QStringLiteral("Dichiarazioni e obblighi"));
    frame(kRelazione, QStringLiteral("Relazione con Tipologia Materiali"));
    frame(kAllegati, QStringLiteral("Allegati"));
    buildGenerale();
    buildDichiarazioni();
    buildRelazione();
    addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), QStringLiteral("Informazioni generali"),
            kGenerale);
    addPage(QStringLiteral("&Dichiarazioni e obblighi"), QStringLiteral("dichiarazioni"),
            QStringLiteral("Dichiarazioni e Allegati obbligatori"), kDichiarazioni);
    addPage(QStringLiteral("&Relazione con Tipologia Materiali"), QStringLiteral("relazione"),
            QStringLiteral("relazione"), kRelazione);
    addPage(QStringLiteral("&Allegati"), QStringLiteral("allegati"),
            QStringLiteral("Allegati del certificato di conformità"), kAllegati);

    // The report strip under the tab strip, on every page.
    auto *pctReport = new QWidget(picCont());
    pctReport->setObjectName(QStringLiteral("pctReport"));
    auto *report = new QHBoxLayout(pctReport);
    report->setContentsMargins(0, 0, 0, 0);
    report->addWidget(new QLabel(QStringLiteral("Report:"), pctReport));
    cmbReport = new QComboBox(pctReport);
    cmbReport->setObjectName(QStringLiteral("cmbReport"));
    report->addWidget(cmbReport, 1);
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(content->indexOf(fraMain()), pctReport);
}

void frmCertificatoConformita::buildGenerale()
{
    QGroupBox *page = frame(kGenerale);
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    txtNumero = line(page, "txtNumero");
    kt::setCharacterCap(txtNumero, 50);
    auto *numberAndDate = new QHBoxLayout;
    numberAndDate->addWidget(txtNumero, 1);
    numberAndDate->addWidget(new QLabel(QStringLiteral("Data"), page));
    auto *date = new QDateEdit(page);
    date->setObjectName(QStringLiteral("dtpData"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // A stored Null shows empty.
    date->setMinimumDate(QDate(1753, 1, 1));
    // QDateEdit shows this text in place of its minimum date. It has to be a blank, since an empty
    // text would switch the feature off and show 01/01/1753.
    date->setSpecialValueText(QStringLiteral(" "));
    dtpData = date;
    numberAndDate->addWidget(date);
    form->addRow(QStringLiteral("Numero"), numberAndDate);
    m_anagrafe = addLookupRow(form,
                              {QStringLiteral("Committente"), QStringLiteral("txtAnagrafe"),
                               QStringLiteral("lblAnagrafe"), QStringLiteral("cmdSfoglia_1"), 50},
                              validaContatto, [this] { return lookupSearch(1); })
                     .field;
    // Has to stay ahead of the next addRow, because widenCode works on the last row of the form.
    widenCode(form, m_anagrafe);
    txtSito = line(page, "txtSito");
    form->addRow(QStringLiteral("Locali siti in:"), txtSito);
    txtProprieta = line(page, "txtProprieta");
    form->addRow(QStringLiteral("Proprietà di:"), txtProprieta);
    txtResponsabile = line(page, "txtResponsabile");
    form->addRow(QStringLiteral("Responsabile Tecnico"), txtResponsabile);

    auto *frame1 = new QGroupBox(QStringLiteral("Tipo di impianto"), page);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *kinds = new QGridLayout(frame1);
    txtTipoImpianto = line(frame1, "txtTipoImpianto");
    kinds->addWidget(txtTipoImpianto, 0, 0, 1, 3);
    // The order carries meaning: clearFields checks the first entry for a new certificate, and
    // connectCompanions ties txtAltroImpianto to the last.
    m_kinds = {option(frame1, "optNuovoImpianto", QStringLiteral("Nuovo impianto")),
               option(frame1, "optTrasformazioneImpianto", QStringLiteral("Trasformazione")),
               option(frame1, "optAmpliamentoImpianto", QStringLiteral("Ampliamento")),
               option(frame1, "optManutenzioneImpianto", QStringLiteral("Manutenzione straordinaria")),
               option(frame1, "optAltroImpianto", QStringLiteral("Altro"))};
    // The first four fill two rows of two under the text field: index 0 goes to row 1, column 0,
    // and index 3 to row 2, column 1.
    for (int i = 0; i < 4; ++i)
        kinds->addWidget(m_kinds.at(i), 1 + i / 2, i % 2);
    // "Altro" stands alone in row 3, so that its text field fits beside it.
    kinds->addWidget(m_kinds.at(4), 3, 0);
    txtAltroImpianto = line(frame1, "txtAltroImpianto");
    kinds->addWidget(txtAltroImpianto, 3, 1, 1, 2);
    kinds->setColumnStretch(2, 1);
    layout->addWidget(frame1);

    auto *frame2 = new QGroupBox(QStringLiteral("Tipo edificio"), page);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *buildings = new QGridLayout(frame2);
    buildings->addWidget(new QLabel(QStringLiteral("Edificio ad uso:"), frame2), 0, 0);
    // As with the kinds, the first entry is the default of a new certificate and the last one owns
    // the companion text.
    m_buildings = {option(frame2, "optEdificioIndustriale", QStringLiteral("Industriale")),
                   option(frame2, "optEdificioCivile", QStringLiteral("Civile")),
                   option(frame2, "optEdificioCommercio", QStringLiteral("Commercio")),
                   option(frame2, "optEdificioAltro", QStringLiteral("Altri usi:"))};
    // Column 0 of this row holds the label, so the buttons take columns 1 to 3.
    for (int i = 0; i < 3; ++i)
        buildings->addWidget(m_buildings.at(i), 0, 1 + i);
    buildings->addWidget(m_buildings.at(3), 1, 0);
    txtEdificioAltro = line(frame2, "txtEdificioAltro");
    buildings->addWidget(txtEdificioAltro, 1, 1, 1, 3);
    layout->addWidget(frame2);
    layout->addStretch();

    // Over the page, usable in view: the certificate search and the copy.
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("picPulsanti_0"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The search button comes from the base class and already sits somewhere else. It is taken out
    // of its old layout before it changes parent, and a button without a parent or layout skips
    // that step.
    if (QLayout *old = cmdSfoglia()->parentWidget() ? cmdSfoglia()->parentWidget()->layout() : nullptr)
        old->removeWidget(cmdSfoglia());
    cmdSfoglia()->setParent(row);
    h->addWidget(cmdSfoglia());
    cmdWizard = button(row, QStringLiteral("cmdWizard"), QStringLiteral("Copia"));
    h->addWidget(cmdWizard);
    connect(cmdWizard, &QPushButton::clicked, this, [this] { cmdWizard_Click(); });
    h->addStretch();
    addOverlay(kGenerale, row, OverlaySize::Fixed);
}

void frmCertificatoConformita::buildDichiarazioni()
{
    QGroupBox *page = frame(kDichiarazioni);
    auto *layout = new QVBoxLayout(page);
    auto *frame3 = new QGroupBox(QStringLiteral("Dichiarazioni"), page);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto *declarations = new QVBoxLayout(frame3);
    declarations->addWidget(wrappedCheck(frame3, "chkDichiarazioneRispettato",
                                         QStringLiteral("Rispettato il progetto (solo con impianto con obbligo di "
                                                        "progetto)")));
    // wrappedCheck returned the container, so the box is fetched by name. pageFocusField needs the
    // pointer to place the focus on this page.
    chkDichiarazioneRispettato = findChild<QCheckBox *>(QStringLiteral("chkDichiarazioneRispettato"));
    // Kept in a member because connectCompanions lets this flag enable and empty the text below
    // it.
    chkDichiarazioneSeguito =
        check(frame3, "chkDichiarazioneSeguito", QStringLiteral("Seguito dalla normativa tecnica all'impiego:"));
    declarations->addWidget(chkDichiarazioneSeguito);
    txtDichiarazioneSeguito = line(frame3, "txtDichiarazioneSeguito");
    declarations->addWidget(txtDichiarazioneSeguito);
    declarations->addWidget(wrappedCheck(frame3, "chkDichiarazioneInstallato",
                                         QStringLiteral("Installato componenti e materiali costruttivi a regola d'arte "
                                                        "adatti al luogo di installaz., art. 7 della legge 46/90")));
    declarations->addWidget(
        wrappedCheck(frame3, "chkDichiarazioneControllato",
                     QStringLiteral("Controllato l'impianto ai fini della sicurezza e della "
                                    "funzionalità con esito positivo, avendo seguito le verif. ...")));
    layout->addWidget(frame3);

    auto *frame4 = new QGroupBox(QStringLiteral("Allegati obbligatori"), page);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto *enclosures = new QVBoxLayout(frame4);
    enclosures->addWidget(
        check(frame4, "chkAllegatoProgetto", QStringLiteral("Progetto (solo per impianto con obbligo di progetto)")));
    enclosures->addWidget(
        check(frame4, "chkAllegatoRelazione", QStringLiteral("Relazione con tipologia dei materiali utilizzati")));
    enclosures->addWidget(check(frame4, "chkAllegatoSchema", QStringLiteral("Schema di impianto realizzato")));
    enclosures->addWidget(
        wrappedCheck(frame4, "chkAllegatoRiferimento",
                     QStringLiteral("Riferimento a diachiarazioni di conformità precedenti o parziali, "
                                    "già esistenti")));
    enclosures->addWidget(wrappedCheck(frame4, "chkAllegatoCopia",
                                       QStringLiteral("Copia di certificato di riconoscimento dei requisiti tecnico - "
                                                      "professionali")));
    // A member for the same reason: the text of the optional enclosures follows this flag.
    chkAllegatoFacoltativo = check(frame4, "chkAllegatoFacoltativo", QStringLiteral("Allegati facoltativi:"));
    enclosures->addWidget(chkAllegatoFacoltativo);
    txtAllegatiFacoltativi = line(frame4, "txtAllegatiFacoltativi");
    enclosures->addWidget(txtAllegatiFacoltativi);
    layout->addWidget(frame4);
    layout->addStretch();
}

void frmCertificatoConformita::buildRelazione()
{
    QGroupBox *page = frame(kRelazione);
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    auto *type = new QHBoxLayout;
    txtTipoComponente = line(page, "txtTipoComponente");
    kt::setCharacterCap(txtTipoComponente, 50);
    type->addWidget(txtTipoComponente);
    cmdSfoglia_2 = button(page, QStringLiteral("cmdSfoglia_2"), QStringLiteral("..."));
    // The same search that F3 starts in keyPressEvent while the field has the focus.
    connect(cmdSfoglia_2, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(2); });
    type->addWidget(cmdSfoglia_2);
    form->addRow(QStringLiteral("Tipo Componente"), type);
    m_marca = addLookupRow(form,
                           {QStringLiteral("Marca"), QStringLiteral("txtMarca"), QStringLiteral("lblMarca"),
                            QStringLiteral("cmdSfoglia_3")},
                           validaMarca, [this] { return lookupSearch(3); })
                  .field;
    widenCode(form, m_marca);
    auto *rules = new QHBoxLayout;
    // Tab order follows creation, so A/R is the last of the three rules reached, and there Enter
    // confirms the row.
    chkRegolaC = check(page, "chkRegolaC", QStringLiteral("C"));
    chkRegolaM = check(page, "chkRegolaM", QStringLiteral("M"));
    chkRegolaAR = check(page, "chkRegolaAR", QStringLiteral("A/R"));
    for (QCheckBox *rule : {chkRegolaC, chkRegolaM, chkRegolaAR})
        rules->addWidget(rule);
    rules->addStretch();
    form->addRow(QStringLiteral("Rispondenza alle regole d'arte:"), rules);
    auto *buttons = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("Nuovo"), QStringLiteral("Conferma"), QStringLiteral("Elimina")};
    // i is at once the place in cmdDett, the caption and the index given to cmdDett_Click, so the
    // captions must keep the order new, confirm, delete. It is captured by value, as the loop
    // variable is gone by the time of a click.
    for (int i = 0; i < 3; ++i) {
        cmdDett[i] = button(page, QStringLiteral("cmdDett_") + QString::number(i), captions[i]);
        connect(cmdDett[i], &QPushButton::clicked, this, [this, i] { cmdDett_Click(i); });
        buttons->addWidget(cmdDett[i]);
    }
    // Never shown: it holds the key of the row loaded in the editor, and is empty while a new row
    // is being entered.
    lblKey = new QLabel(page);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    lblKey->hide();
    buttons->addWidget(lblKey);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("Eventuali Note"), page));
    auto *notes = new QPlainTextEdit(page);
    notes->setObjectName(QStringLiteral("txtAnnotazioni"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setMaximumHeight(80);
    txtAnnotazioni = notes;
    layout->addWidget(notes);

    // Must exist before declareDettagli binds it and formattaLista sets its columns, which is why
    // the constructor builds the pages first.
    lswElenco = new ChildGrid(QStringLiteral("lswElenco"), this);
    // Confirm and delete work on whole rows, so the selection shows a whole row too.
    lswElenco->setSelectionBehavior(QAbstractItemView::SelectRows);
    addOverlay(kRelazione, lswElenco);
}

// The row editor's wrappers (the declared fields have theirs): ENTER in chkRegolaAR
// confirms the row instead of moving on.
void frmCertificatoConformita::initControlWrappers()
{
    // Starting from an empty list lets the method run again without piling up wrappers on the same
    // controls.
    m_wrappers.clear();
    auto type = std::make_unique<CTextBox>();
    type->setTextBoxRef(txtTipoComponente);
    m_wrappers.push_back(std::move(type));
    for (QCheckBox *rule : {chkRegolaAR, chkRegolaM, chkRegolaC}) {
        auto wrapper = std::make_unique<CCheckBox>();
        wrapper->setCheckBoxRef(rule);
        // True for A/R alone: Enter there belongs to the confirm step below, while C and M keep
        // the wrapper's usual handling.
        wrapper->setNoTabSend(rule == chkRegolaAR);
        m_wrappers.push_back(std::move(wrapper));
    }
    static const char kEnter[] = "enterConfirms";
    // The filter belongs to the box and not to m_wrappers, so it outlives a release. The property
    // on the box records that it is in place, and a second call adds no further one.
    if (!chkRegolaAR->property(kEnter).toBool()) {
        // Enter takes the same path as the "Conferma" button, with the same checks on component
        // type and brand.
        chkRegolaAR->installEventFilter(new EnterKey(chkRegolaAR, [this] { cmdDett_Click(1); }));
        chkRegolaAR->setProperty(kEnter, true);
    }
}

void frmCertificatoConformita::releaseControlWrappers()
{
    // Destroys the wrappers but not the controls. The Enter filter on chkRegolaAR stays, as its
    // parent is the box.
    m_wrappers.clear();
}

// A flag's text is usable only while the flag is on; off, it is emptied.
void frmCertificatoConformita::connectCompanions()
{
    const auto follow = [](QAbstractButton *flag, QLineEdit *companion) {
        // toggled comes only on a change, so the starting state has to be set by hand.
        companion->setEnabled(flag->isChecked());
        // toggled also fires when code sets the flag, as in clearFields. A flag going off
        // therefore empties its text at once, so a text meant to stay must be written after the
        // flag. The companion is the connection's context, which ends the connection with it.
        connect(flag, &QAbstractButton::toggled, companion, [companion](bool on) {
            companion->setEnabled(on);
            if (!on)
                companion->clear();
        });
    };
    follow(chkAllegatoFacoltativo, txtAllegatiFacoltativi);
    follow(chkDichiarazioneSeguito, txtDichiarazioneSeguito);
    // The last button of each group is the "other" choice. Picking another button of the group
    // switches it off, and that empties the free text.
    follow(m_kinds.last(), txtAltroImpianto);
    follow(m_buildings.last(), txtEdificioAltro);
}

QWidget *frmCertificatoConformita::pageFocusField(int n) const
{
    switch (n) {
    case kGenerale:
        return txtNumero;
    case kDichiarazioni:
        // Valid once buildDichiarazioni has looked the box up.
        return chkDichiarazioneRispettato;
    case kRelazione:
        return txtTipoComponente;
    default:
        // The attachments page ends up here; pageShown gives the focus to its list.
        return PagedRecordForm::pageFocusField(n);
    }
}
