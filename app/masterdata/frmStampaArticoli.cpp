/*
 * Collects up to three restrictions for the article print and opens the report preview with them.
 * Two lookup fields hold the IDs of the article and the brand, and a plain text box holds the
 * beginning of the description. On OK, printRecord checks the print right, stores the bar code,
 * and then asks selectionFormula and headings for the texts that travel in the request to
 * frmPreview. Both read the fields at that moment and keep no state of their own.
 */
#include "frmStampaArticoli.h"

#include <CharacterCap.h>
#include <BarCode.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <Folders.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <ReportFormulas.h>
#include <WindowRegistry.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmStampaArticoli");
const QString kCaption = QStringLiteral("Stampa Articoli");
constexpr int kTwipsPerPixel = 15;
// textBox applies this cap to all three boxes, so the beginning of a description is limited to ten
// characters as well.
constexpr int kCodeLength = 10;

QLineEdit *textBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    kt::setCharacterCap(box, kCodeLength);
    (new CTextBox(box))->setTextBoxRef(box);
    return box;
}

QLabel *descriptionLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Keeps Enter in a text box from clicking a button of the dialog, which for OK would start the
    // print.
    b->setAutoDefault(false);
    return b;
}

// The left join keeps articles without a brand in the list, with an empty Marca column.
BrowseRequest articleSearch()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT a.RID, a.Codice, a.Descrizione, m.Descrizione AS Marca FROM Articoli a "
                                 "LEFT JOIN Marche m ON a.FK_Marca = m.RID ORDER BY a.Descrizione");
    return request;
}

BrowseRequest brandSearch()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM Marche ORDER BY Descrizione");
    return request;
}

// The heading of a chosen record: its code, " - " and its description.
QString chosenText(const LookupField &field)
{
    return field.box()->text() + QStringLiteral(" - ") + field.label()->text();
}

} // namespace

frmStampaArticoli::frmStampaArticoli(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(kCaption);
    // 6300 / 15 by 2430 / 15 gives 420 by 162 pixels.
    resize(6300 / kTwipsPerPixel, 2430 / kTwipsPerPixel);

    QLineEdit *txtCodice = textBox(QStringLiteral("txtCodice"), this);
    QLineEdit *txtMarca = textBox(QStringLiteral("txtMarca"), this);
    m_txtDescrizione = textBox(QStringLiteral("txtDescrizione"), this);
    QLabel *lblCodice = descriptionLabel(QStringLiteral("lblCodice"), this);
    QLabel *lblMarca = descriptionLabel(QStringLiteral("lblMarca"), this);
    QPushButton *cmdSfoglia1 = button(QStringLiteral("cmdSfoglia_1"), QStringLiteral("..."), this);
    QPushButton *cmdSfoglia2 = button(QStringLiteral("cmdSfoglia_2"), QStringLiteral("..."), this);
    QPushButton *cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    QPushButton *cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Annulla"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    grid->addWidget(txtCodice, 0, 1);
    grid->addWidget(cmdSfoglia1, 0, 2);
    grid->addWidget(lblCodice, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Marca"), this), 1, 0);
    grid->addWidget(txtMarca, 1, 1);
    grid->addWidget(cmdSfoglia2, 1, 2);
    grid->addWidget(lblMarca, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 2, 0);
    grid->addWidget(m_txtDescrizione, 2, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // Each LookupField ties together a code box, its description label, its browse button, the
    // check of a typed code and the search list. From here on the IDs are read from these objects,
    // not from the boxes.
    m_articolo = new LookupField(txtCodice, lblCodice, cmdSfoglia1, validaArticolo, articleSearch);
    m_marca = new LookupField(txtMarca, lblMarca, cmdSfoglia2, validaMarca, brandSearch);
    // A field never filled holds 0 (the bar code tells it from an emptied one, -1).
    m_articolo->setFromRow({}, {}, {});
    m_marca->setFromRow({}, {}, {});

    connect(cmdOK, &QPushButton::clicked, this, &frmStampaArticoli::printRecord);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmStampaArticoli::~frmStampaArticoli() = default;

// Asks for the view right only, so the dialog can be open for a user whose print right is then
// refused in printRecord. A missing mSec counts as no right.
bool frmStampaArticoli::startMe(const OpenRequest &request)
{
    Q_UNUSED(request)
    if (!mSec || !mSec->getVisualizza(mSec->getPermissions(kName))) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    setWindowTitle(kCaption);
    return true;
}

// The indexes follow the button names cmdSfoglia_1 and cmdSfoglia_2; another index does nothing.
void frmStampaArticoli::cmdSfoglia_Click(int index)
{
    if (index == 1)
        m_articolo->openSearch();
    else if (index == 2)
        m_marca->openSearch();
}

// Joins the active restrictions with AND. Article 12 with brand 3 and no description gives
// "{Articoli.RID}=12 AND {Articoli.FK_Marca}=3". With nothing chosen the result is an empty text,
// which carries no restriction.
QString frmStampaArticoli::selectionFormula() const
{
    QStringList conditions;
    // Testing for more than 0 leaves out both the never filled field (0) and the emptied one (-1).
    if (m_articolo->id() > 0)
        conditions << QStringLiteral("{Articoli.RID}=") + QString::number(m_articolo->id());
    if (m_marca->id() > 0)
        conditions << QStringLiteral("{Articoli.FK_Marca}=") + QString::number(m_marca->id());
    const QString description = m_txtDescrizione->text();
    // Blanks alone do not count as a restriction, but the text is passed on untrimmed.
    // formulaString turns it into a literal for the formula.
    if (!description.trimmed().isEmpty())
        conditions << QStringLiteral("{ArticoliRidotto.DescrizioneCorta} startswith ") + formulaString(description);
    return conditions.join(QStringLiteral(" AND "));
}

// Applies the same three tests as selectionFormula, so the headings name exactly the restrictions
// in force. A condition changed in one method must be changed in the other.
QString frmStampaArticoli::headings() const
{
    QString list;
    if (m_articolo->id() > 0)
        list += formulaItem(QStringLiteral("ARTICOLO"), chosenText(*m_articolo));
    if (m_marca->id() > 0)
        list += formulaItem(QStringLiteral("MARCA"), chosenText(*m_marca));
    const QString description = m_txtDescrizione->text();
    if (!description.trimmed().isEmpty())
        list += formulaItem(QStringLiteral("DESCRIZIONE"), description);
    return list;
}

// The order matters: the right is checked first, the bar code is stored next, and the preview is
// opened only once both have succeeded. Every early return leaves the dialog open with its fields
// intact.
void frmStampaArticoli::printRecord()
{
    // Permissions are read again at each print and not remembered from the opening.
    if (!mSec || !mSec->getStampa(mSec->getPermissions(kName))) {
        CFunctions::instance().msgNoAble();
        return;
    }
    const qint32 article = m_articolo->id();
    // Article 12 and brand 3 give "SAR-12-3". Two fields never filled give "SAR-0-0", and an
    // emptied brand shows its -1, as in "SAR-12--1".
    const QString code = QStringLiteral("SAR-%1-%2").arg(article).arg(m_marca->id());
    if (!setBarCodeToPrint(code, article, kCaption, QString()))
        return;
    OpenRequest request;
    request.text = folderPath(PathReports) + QStringLiteral("/StampaArticoli.rpt");
    request.caption = kCaption;
    request.selection = selectionFormula();
    request.formulas = headings();
    WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
    // Comes last, because the request is built from the fields of this dialog before it closes.
    accept();
}
