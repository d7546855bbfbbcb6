// The three pages of the protocol register and the controls on them.

#include "frmProtocollo.h"

#include <CharacterCap.h>
#include <DatePicker.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The object name matters beyond styling: cmdWizard_Click finds the recipient's fields by these
// names, so renaming one breaks that lookup. A cap of 0 or less leaves the field without a
// character limit, as the txtGara fields ask for.
QLineEdit *lineEdit(QWidget *parent, const QString &name, int cap)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (cap > 0)
        kt::setCharacterCap(edit, cap);
    return edit;
}

// Radio buttons under the same parent exclude one another, so the parent passed here decides the
// group. Callers give each pair its own small container widget for that reason.
QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The index is both the slot in cmdSfoglia and the tail of the object name, so slot 5 is
// cmdSfoglia_5. Click focus keeps the button out of the Tab order, which lets the keyboard run
// from field to field.
QPushButton *browseButton(QWidget *parent, int index)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QStringLiteral("cmdSfoglia_") + QString::number(index));
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

} // namespace

// Builds one address block, for the sender (number 0) or a recipient (1 to 3). The number picks
// the slots in m_names, m_nations and m_nationNames and shifts the browse button indexes, while
// block is appended to the field names, giving for example txtCAPDestinatario2. The new group box
// is returned without being placed; buildPages adds it to a layout or to the stack.
QGroupBox *frmProtocollo::buildCorrespondent(QWidget *parent, const QString &objectName, const QString &title,
                                             const QString &block, const QString &nameCaption, int number)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(objectName);
    auto *form = new QFormLayout(frame);
    m_names[number] = lineEdit(frame, QStringLiteral("txt") + block, 100);
    // Only the sender and the first recipient get a browse button beside the name, in slots 5 and
    // 6. Slots 7 and 8 are taken by the rows built later in buildPages, so letting number 2 in
    // here would collide with them.
    if (number <= 1) {
        auto *nameRow = new QHBoxLayout;
        nameRow->addWidget(m_names[number], 1);
        cmdSfoglia[5 + number] = browseButton(frame, 5 + number);
        nameRow->addWidget(cmdSfoglia[5 + number]);
        form->addRow(nameCaption, nameRow);
    } else {
        form->addRow(nameCaption, m_names[number]);
    }
    form->addRow(QStringLiteral("Indirizzo:"), lineEdit(frame, QStringLiteral("txtIndirizzo") + block, 100));
    auto *place = new QHBoxLayout;
    place->addWidget(lineEdit(frame, QStringLiteral("txtCAP") + block, 100), 1);
    place->addWidget(new QLabel(QStringLiteral("Città:"), frame));
    place->addWidget(lineEdit(frame, QStringLiteral("txtCitta") + block, 100), 3);
    place->addWidget(new QLabel(QStringLiteral("Prov.:"), frame));
    place->addWidget(lineEdit(frame, QStringLiteral("txtProv") + block, 100), 1);
    form->addRow(QStringLiteral("C.A.P.:"), place);
    auto *nation = new QHBoxLayout;
    m_nations[number] = lineEdit(frame, QStringLiteral("txtNazione") + block, 10);
    nation->addWidget(m_nations[number], 1);
    // The nation buttons fill slots 1 to 4 for numbers 0 to 3 and so stop just short of the name
    // buttons at 5.
    cmdSfoglia[1 + number] = browseButton(frame, 1 + number);
    nation->addWidget(cmdSfoglia[1 + number]);
    m_nationNames[number] = new QLabel(frame);
    // The sender's label carries no block suffix, unlike its other fields: it is lblNazione, while
    // the first recipient's is lblNazioneDestinatario1.
    m_nationNames[number]->setObjectName(number == 0 ? QStringLiteral("lblNazione")
                                                     : QStringLiteral("lblNazione") + block);
    nation->addWidget(m_nationNames[number], 3);
    form->addRow(QStringLiteral("Nazione:"), nation);
    // The extra rows belong to single members, not arrays, so each must be created for one block
    // only: the sender's protocol number and date for 0, the e-mail address for 1.
    if (number == 0) {
        txtNumProtMittente = lineEdit(frame, QStringLiteral("txtNumProtMittente"), 50);
        form->addRow(QStringLiteral("Numero Protocollo Mittente:"), txtNumProtMittente);
        dtpDataProtMittente =
            new DatePicker(QStringLiteral("dtpDataProtMittente"), QStringLiteral("dd/MM/yyyy"), frame);
        form->addRow(QStringLiteral("Data Protocollo Mittente:"), dtpDataProtMittente);
    } else if (number == 1) {
        txtEmail = lineEdit(frame, QStringLiteral("txtEmail"), 100);
        form->addRow(QStringLiteral("E-Mail"), txtEmail);
    }
    return frame;
}

// Gives the three frames their layouts, registers them as pages, then fills the general page from
// top to bottom and the notes page last. The attachments frame gets nothing but a stretch here.
void frmProtocollo::buildPages()
{
    auto *generale = new QVBoxLayout(frame(0, QStringLiteral("Generale")));
    auto *allegati = new QVBoxLayout(frame(1, QStringLiteral("Allegati")));
    allegati->addStretch();
    auto *annotazioni = new QVBoxLayout(frame(2, QStringLiteral("Annotazioni")));
    addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), QStringLiteral("Informazioni generali"), 0);
    addPage(QStringLiteral("&Documento Elettronico"), QStringLiteral("allegati"),
            QStringLiteral("documento elettronico"), 1);
    addPage(QStringLiteral("&Annotazioni"), QStringLiteral("annotazioni"), QStringLiteral("Note"), 2);
    QWidget *page = frame(0);

    // The year list lies above the pages: it chooses the year in view mode too.
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        if (auto *top = qobject_cast<QHBoxLayout *>(content->itemAt(0)->layout())) {
            // The year list and the W button exist only if the content layout is vertical and its
            // first item is a horizontal row. That layout must already hold an item when this
            // runs, since itemAt(0) is used without a test.
            cmbAnno = new QComboBox(picCont());
            cmbAnno->setObjectName(QStringLiteral("cmbAnno"));
            // Positions 1, 2 and 3 put the label, the list and the button straight after the row's
            // first item, ahead of whatever followed it.
            top->insertWidget(1, new QLabel(QStringLiteral("Anno corrente:"), picCont()));
            top->insertWidget(2, cmbAnno);
            auto *wizard = new QPushButton(QStringLiteral("W"), picCont());
            wizard->setObjectName(QStringLiteral("cmdWizard"));
            wizard->setToolTip(QStringLiteral("Genera file dell'elaboratore di testi da Modello"));
            top->insertWidget(3, wizard);
            connect(wizard, &QPushButton::clicked, this, &frmProtocollo::cmdWizard_Click);
        }

    auto *head = new QFormLayout;
    generale->addLayout(head);
    auto *numberRow = new QHBoxLayout;
    txtNumero = lineEdit(page, QStringLiteral("txtNumero"), 10);
    numberRow->addWidget(txtNumero, 1);
    numberRow->addWidget(new QLabel(QStringLiteral("Data Protocollo:"), page));
    dtpData = new DatePicker(QStringLiteral("dtpData"), QStringLiteral("dd/MM/yyyy"), page);
    // The protocol date always holds a date.
    dtpData->checkBox()->hide();
    numberRow->addWidget(dtpData, 1);
    // A container of their own makes the two direction buttons exclude each other without touching
    // the other radio buttons of the page.
    auto *directions = new QWidget(page);
    auto *directionRow = new QHBoxLayout(directions);
    directionRow->setContentsMargins(0, 0, 0, 0);
    optArrivo = option(directions, "optArrivo", QStringLiteral("In Arrivo"));
    optUscita = option(directions, "optUscita", QStringLiteral("In Uscita"));
    directionRow->addWidget(optArrivo);
    directionRow->addWidget(optUscita);
    numberRow->addWidget(directions);
    head->addRow(QStringLiteral("Numero Prot.:"), numberRow);
    txtOggetto = lineEdit(page, QStringLiteral("txtOggetto"), 254);
    head->addRow(QStringLiteral("Oggetto:"), txtOggetto);

    fraMittente = buildCorrespondent(page, QStringLiteral("fraMittente"), QStringLiteral("Mittente"),
                                     QStringLiteral("Mittente"), QStringLiteral("Mittente:"), 0);
    generale->addWidget(fraMittente);
    // The tab bar holds no pages itself. Its tabs must stay in the same order as the frames added
    // to m_recipients, because only the index links the two.
    tbsDetinatari = new QTabBar(page);
    tbsDetinatari->setObjectName(QStringLiteral("tbsDetinatari"));
    tbsDetinatari->setExpanding(false);
    const char *const tabs[][3] = {
        {"Destinatario", "d1", "Destinatario"}, {"Dest. C.C.", "d2", "C.C."}, {"Dest: B.C.C.", "d3", "B.C.C."}};
    for (int i = 0; i < 3; ++i) {
        tbsDetinatari->addTab(QString::fromUtf8(tabs[i][0]));
        // Each tab carries a short key, d1 to d3, that code can read without depending on the
        // caption.
        tbsDetinatari->setTabData(i, QString::fromUtf8(tabs[i][1]));
        tbsDetinatari->setTabToolTip(i, QString::fromUtf8(tabs[i][2]));
    }
    generale->addWidget(tbsDetinatari);
    m_recipients = new QStackedWidget(page);
    const char *const frames[][2] = {
        {"fraDest", "Destinatario"}, {"fraDestCC", "Destinatario C.C."}, {"fraDestBCC", "Destinatario B.C.C."}};
    for (int i = 0; i < 3; ++i) {
        // Slot i of fraDest is correspondent i + 1, because 0 is the sender. The first frame
        // therefore holds txtDestinatario1, the name the letter code looks for.
        fraDest[i] = buildCorrespondent(m_recipients, QString::fromUtf8(frames[i][0]), QString::fromUtf8(frames[i][1]),
                                        QStringLiteral("Destinatario") + QString::number(i + 1),
                                        QStringLiteral("Destinatario:"), i + 1);
        m_recipients->addWidget(fraDest[i]);
    }
    generale->addWidget(m_recipients);
    // Connected after both sides are filled. The first tab and the first frame became current as
    // they were added, so both already stand at index 0.
    connect(tbsDetinatari, &QTabBar::currentChanged, m_recipients, &QStackedWidget::setCurrentIndex);

    auto *jobs = new QFormLayout;
    generale->addLayout(jobs);
    // Two rows of the same shape: the first uses plain object names and the second adds a 2, as in
    // txtGara and txtGara2.
    for (int i = 0; i < 2; ++i) {
        const QString suffix = i == 0 ? QString() : QStringLiteral("2");
        auto *row = new QHBoxLayout;
        // One container per row keeps the choice in the first row independent of the choice in the
        // second.
        auto *kinds = new QWidget(page);
        auto *kindRow = new QHBoxLayout(kinds);
        kindRow->setContentsMargins(0, 0, 0, 0);
        optLavPubblico[i] = option(kinds, "optLavPubblico", QStringLiteral("Lav. Pubblico"));
        // option() has already set the unsuffixed name; this replaces it so that the second row's
        // button becomes optLavPubblico2.
        optLavPubblico[i]->setObjectName(QStringLiteral("optLavPubblico") + suffix);
        optLavPrivato[i] = option(kinds, "optLavPrivato", QStringLiteral("Lav. Privato"));
        optLavPrivato[i]->setObjectName(QStringLiteral("optLavPrivato") + suffix);
        kindRow->addWidget(optLavPubblico[i]);
        kindRow->addWidget(optLavPrivato[i]);
        row->addWidget(kinds);
        txtGara[i] = lineEdit(page, QStringLiteral("txtGara") + suffix, 0);
        row->addWidget(txtGara[i], 1);
        // Slots 7 and 8 follow the name buttons at 5 and 6.
        cmdSfoglia[7 + i] = browseButton(page, 7 + i);
        row->addWidget(cmdSfoglia[7 + i]);
        lblGara[i] = new QLabel(page);
        lblGara[i]->setObjectName(QStringLiteral("lblGara") + suffix);
        row->addWidget(lblGara[i], 3);
        jobs->addRow(row);
    }
    lblOperatore = new QLabel(page);
    lblOperatore->setObjectName(QStringLiteral("lblOperatore"));
    jobs->addRow(QStringLiteral("Operatore:"), lblOperatore);
    // The stretch takes the spare height, so the rows above stay together at the top when the
    // window grows.
    generale->addStretch();

    txtAnnotazioni = new QPlainTextEdit(frame(2));
    txtAnnotazioni->setObjectName(QStringLiteral("txtAnnotazioni"));
    annotazioni->addWidget(txtAnnotazioni);
}
