// The document window's widgets: the type, year and preview line above the header,
// the header frame with its references, the line entry ("Dettagli") inside it, and the
// line list with the totals below it, outside the frame so it scrolls in view.

#include "frmDocumento.h"

#include <ChildGrid.h>
#include <DatePicker.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>

#include <CharacterCap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The boxes of codes and numbers: as wide as the codes they take.
constexpr int kCodeCharacters = 10;
// The number box also shows the placeholder "(automatico)".
constexpr int kNumberCharacters = 12;

} // namespace

// Adds a captioned edit and gives it an object name. The layout must already sit inside a widget's
// layout, since the edit takes its parent from there. Edits whose returned pointer is dropped are
// reachable only by that name: fillGenerated looks them up with findChild and uses the result
// unchecked, so renaming one here means renaming it there.
QLineEdit *frmDocumento::line(QFormLayout *layout, const char *name, const QString &caption)
{
    auto *edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(QLatin1String(name));
    layout->addRow(caption, edit);
    return edit;
}

// The button number does two jobs: it names the browse button, so 5 gives "cmdSfoglia_5", and it
// selects the case in lookupSearch. The search is passed as a function, so its SQL is built when a
// search opens and not while the window is being laid out.
LookupField *frmDocumento::lookupRow(QFormLayout *layout, const QString &caption, const char *box, const char *label,
                                     int button, void (*validator)(QString &, QString &, qint32 &))
{
    return addLookupRow(layout,
                        {caption, QLatin1String(box), QLatin1String(label),
                         QStringLiteral("cmdSfoglia_") + QString::number(button), kCodeCharacters},
                        validator, [this, button] { return lookupSearch(button); })
        .field;
}

// Creates the widgets the other methods reach through members or object names, so it has to run
// before connectReferences and before anything fills the header. picCont must already have a
// vertical box layout, because the type line is inserted into it.
void frmDocumento::buildLayout()
{
    auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout());
    auto *top = new QHBoxLayout;
    cmbTipo = new QComboBox(picCont());
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // Lets the window's eventFilter see the combo's events before the combo handles them.
    cmbTipo->installEventFilter(this);
    lblAnno = new QLabel(picCont());
    lblAnno->setObjectName(QStringLiteral("lblAnno"));
    chkPreview = new QCheckBox(QStringLiteral("Non mostrare Anteprima"), picCont());
    chkPreview->setObjectName(QStringLiteral("chkPreview"));
    lblEsportazione = new QLabel(picCont());
    lblEsportazione->setObjectName(QStringLiteral("lblEsportazione"));
    top->addWidget(new QLabel(QStringLiteral("Tipo"), picCont()));
    top->addWidget(cmbTipo, 1);
    top->addWidget(new QLabel(QStringLiteral("Anno"), picCont()));
    top->addWidget(lblAnno);
    top->addWidget(chkPreview);
    cmdAltro = new QPushButton(QStringLiteral("Altro..."), picCont());
    cmdAltro->setObjectName(QStringLiteral("cmdAltro"));
    connect(cmdAltro, &QPushButton::clicked, this, [this] { cmdAltro_Click(); });
    top->addWidget(cmdAltro);
    cmdWizard = new QPushButton(QStringLiteral("Genera documento"), picCont());
    cmdWizard->setObjectName(QStringLiteral("cmdWizard"));
    connect(cmdWizard, &QPushButton::clicked, this, [this] { cmdWizard_Click(); });
    top->addWidget(cmdWizard);
    top->addWidget(lblEsportazione);
    // Index 1 places this line after the first item already in the content layout.
    content->insertLayout(1, top);

    // The header in two columns above the line entry, so the window's design size holds it.
    auto *frame = new QVBoxLayout(fraMain());
    // The columns join the frame's layout before any row is added, so that line() finds a parent
    // widget through the form layout.
    auto *columns = new QHBoxLayout;
    frame->addLayout(columns);
    auto *header = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(header, 1);
    columns->addLayout(right, 1);
    auto *numberLine = new QHBoxLayout;
    txtNumero = new QLineEdit(fraMain());
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    kt::setCharacterCap(txtNumero, kNumberCharacters);
    // The minimum width leaves two characters beyond the cap: 12 + 2 = 14 average characters,
    // which at 7 pixels each makes 98 pixels.
    txtNumero->setMinimumWidth(txtNumero->fontMetrics().averageCharWidth() * (kNumberCharacters + 2));
    dtpDataDocumento = new DatePicker(QStringLiteral("dtpDataDocumento"), QStringLiteral("dd/MM/yyyy"), fraMain());
    lblAllegato = new QLabel(fraMain());
    lblAllegato->setObjectName(QStringLiteral("lblAllegato"));
    cmdAllegato = new QPushButton(fraMain());
    cmdAllegato->setObjectName(QStringLiteral("cmdAllegato"));
    // Starts disabled and without a caption; addFileToDocumento sets "Visualizza" once a file is
    // stored. The click decides between scanning and opening by whether lblAllegato has text, not
    // by this caption, so the label must hold nothing but the stored path.
    cmdAllegato->setEnabled(false);
    numberLine->addWidget(txtNumero, 1);
    numberLine->addWidget(new QLabel(QStringLiteral("Data"), fraMain()));
    numberLine->addWidget(dtpDataDocumento);
    numberLine->addWidget(lblAllegato);
    numberLine->addWidget(cmdAllegato);
    header->addRow(QStringLiteral("Numero"), numberLine);

    m_anagrafe = lookupRow(header, QStringLiteral("Anagrafica"), "txtAnagrafe", "lblAnagrafe", 1, validaContatto);
    auto *flags = new QHBoxLayout;
    // The boxes get fraMain as their parent explicitly, because the flags row belongs to no widget
    // until it is added to the header after the third box.
    const auto check = [&](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, fraMain());
        box->setObjectName(QLatin1String(name));
        flags->addWidget(box);
        return box;
    };
    chkFornitura = check("chkFornitura", QStringLiteral("Fornitura"));
    chkPosa = check("chkPosa", QStringLiteral("Posa"));
    chkDisdetto = check("chkDisdetto", QStringLiteral("Disdetto"));
    header->addRow(flags);

    // Builds a number and date pair on one row and returns only the date picker. The number edit
    // is kept under its object name alone, which is how fillGenerated finds "txtRifNumInterno" and
    // "txtRifNumEsterno".
    const auto reference = [&](const char *number, const char *date, const QString &caption) {
        auto *row = new QHBoxLayout;
        auto *edit = new QLineEdit(fraMain());
        edit->setObjectName(QLatin1String(number));
        auto *picker = new DatePicker(QLatin1String(date), QStringLiteral("dd/MM/yyyy"), fraMain());
        row->addWidget(edit, 1);
        row->addWidget(picker);
        header->addRow(caption, row);
        return picker;
    };
    dtpRifDataInterno = reference("txtRifNumInterno", "dtpRifDataInterno", QStringLiteral("Rif. Interno"));
    dtpRifDataEsterno = reference("txtRifNumEsterno", "dtpRifDataEsterno", QStringLiteral("Rif. Esterno"));
    line(header, "txtOggetto", QStringLiteral("Oggetto"));
    line(header, "txtReferente", QStringLiteral("Referente"));
    line(header, "txtReferenteEst", QStringLiteral("Referente Est."));
    // The numbers passed to lookupRow follow the cases of lookupSearch, not the order on screen: 5
    // lists sites, 2 payment terms, 7 and 8 banks. Changing one here without its case would open
    // the wrong list.
    m_cantiere = lookupRow(right, QStringLiteral("Cantiere"), "txtCantiere", "lblCantiere", 5, validaCantiere);
    dtpDataScadenza = new DatePicker(QStringLiteral("dtpDataScadenza"), QStringLiteral("dd/MM/yyyy"), fraMain());
    right->addRow(QStringLiteral("Scadenza"), dtpDataScadenza);
    m_pagamento = lookupRow(right, QStringLiteral("Pagamento"), "txtPagamento", "lblPagamento", 2, validaPagamento);
    // Both bank fields use the contact validator, since a bank is itself a contact; they differ in
    // their search, where 7 leaves out the firm's own accounts and 8 lists only those.
    m_banca = lookupRow(right, QStringLiteral("Banca"), "txtBanca", "lblBanca", 7, validaContatto);
    m_bancaAppoggio =
        lookupRow(right, QStringLiteral("Banca d'appoggio"), "txtBancaAppoggio", "lblBancaAppoggio", 8, validaContatto);

    // The two job references: a tender or a private work each, one box shown.
    const auto pair = [&](int index, QRadioButton *&gara, QRadioButton *&lavoro, LookupField *&tender,
                          LookupField *&work) {
        // The first pair has plain names and the second a trailing 2, so index 2 gives "optGara2"
        // and "txtRifGara2".
        const QString suffix = index == 1 ? QString() : QStringLiteral("2");
        // Radio buttons with the same parent exclude one another, so each pair gets a widget of
        // its own. With fraMain as the common parent, choosing a kind in the second reference
        // would uncheck the first.
        auto *choice = new QWidget(fraMain());
        auto *options = new QHBoxLayout(choice);
        options->setContentsMargins(0, 0, 0, 0);
        gara = new QRadioButton(QStringLiteral("Gara"), choice);
        gara->setObjectName(QStringLiteral("optGara") + suffix);
        lavoro = new QRadioButton(QStringLiteral("Lavoro privato"), choice);
        lavoro->setObjectName(QStringLiteral("optLavoro") + suffix);
        options->addWidget(gara);
        options->addWidget(lavoro);
        // 6 and 9 only name the buttons. lookupSearch has no case for them, as these searches come
        // from jobSearch.
        const int button = index == 1 ? 6 : 9;
        right->addRow(QStringLiteral("Rif. ") + QString::number(index), choice);
        // The boxes and labels of both kinds share this row; showJobKind hides one set, and the
        // other takes up the space.
        auto *row = new QHBoxLayout;
        const auto box = [&](const QString &name, const QString &labelName) {
            auto *edit = new QLineEdit(fraMain());
            edit->setObjectName(name);
            kt::setCharacterCap(edit, kCodeCharacters);
            auto *label = new QLabel(fraMain());
            label->setObjectName(labelName);
            row->addWidget(edit);
            row->addWidget(label, 1);
            return std::pair{edit, label};
        };
        const auto [garaBox, garaLabel] =
            box(QStringLiteral("txtRifGara") + suffix, QStringLiteral("lblRifGara") + suffix);
        const auto [workBox, workLabel] =
            box(QStringLiteral("txtRifLavoriPrivati") + suffix, QStringLiteral("lblRifLavoriPrivati") + suffix);
        auto *browse = new QPushButton(QStringLiteral("..."), fraMain());
        browse->setObjectName(QStringLiteral("cmdSfoglia_") + QString::number(button));
        row->addWidget(browse);
        right->addRow(row);
        // Each field passes its own kind to jobSearch, 0 for tenders and 1 for private works. Both
        // pointers must be set before the connect below, whose lambda copies them.
        tender = new LookupField(garaBox, garaLabel, nullptr, validaGara, [this] { return jobSearch(0); });
        work = new LookupField(workBox, workLabel, nullptr, validaLavoroPrivato, [this] { return jobSearch(1); });
        // One browse button serves the pair: the search of the kind chosen.
        connect(browse, &QPushButton::clicked, this, [this, lavoro, tender, work] {
            // The kind is read at the moment of the click, so a changed option needs no new
            // connection. With neither option checked the tender search opens, and outside editing
            // the click does nothing.
            if (isEditing())
                (lavoro->isChecked() ? work : tender)->openSearch();
        });
    };
    // The calls fill the members through pair's reference parameters; connectReferences and
    // showJobKind use these pointers without a check.
    pair(1, optGara, optLavoro, m_rifGara, m_rifLavoriPrivati);
    pair(2, optGara2, optLavoro2, m_rifGara2, m_rifLavoriPrivati2);
}
