// The document's lines: the list lswElenco over CorpoDocumenti (the exact quantity and
// price behind the two-decimal texts, rows marked deleted kept greyed until the save),
// the entry of one line with its article and VAT lookups, the five line buttons and the
// totals per VAT rate.

#include "frmDocumento.h"

#include <CharacterCap.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ChildTable.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <MoneyText.h>
#include <NewRecordEditor.h>
#include <ScadenzePiano.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using zelmor::vb::CCur;
using zelmor::vb::IsNumeric;
using zelmor::vb::Money;

namespace {

// The list's columns: caption, width in twips (0 hidden), alignment.
struct LineColumn {
    const char *caption;
    int width;
    // '<' or '>', put in front of the caption when buildLines joins the grid's format string.
    char align;
};
// The order must match Col: widths are set by position here, while cells are bound and read by Col
// number. Columns of width 0 are working data, not leftovers: they carry the IDs, the flag and the
// VAT rate that the totals and the save read back from the grid.
const LineColumn kColumns[] = {
    {"Codice", 1200, '<'}, {"IDCorpo", 0, '<'},    {"IDArticolo", 0, '<'},     {"IDIVA", 0, '<'},   {"IDUM", 0, '<'},
    {"Flag", 0, '<'},      {"ValIVA", 0, '<'},     {"Descrizione", 3500, '<'}, {"UM", 600, '<'},    {"Q.tà", 800, '>'},
    {"Prezzo", 1200, '>'}, {"Importo", 1200, '>'}, {"C.IVA", 800, '<'},        {"DescIVA", 0, '<'},
};
// frmDocumentoSalva.cpp repeats four of these positions as constants of its own (article 2, VAT 3,
// flag 5, price 10), so a column added or moved before them must be changed there too.
enum Col {
    kCodice = 0,
    kIDCorpo,
    kIDArticolo,
    kIDIVA,
    kIDUM,
    kFlag,
    kValIVA,
    kDescrizione,
    kUM,
    kQta,
    kPrezzo,
    kImporto,
    kCodIVA,
    kDescIVA
};

// A tag that was never set reads as an empty string, the same as one that was cleared.
QString tagOf(const QWidget *widget)
{
    return widget->property("tag").toString();
}

// The record ID a box keeps in its tag; -1 when the tag is no number.
qint32 idOf(const QWidget *widget)
{
    const QString tag = tagOf(widget);
    return IsNumeric(tag) ? zelmor::vb::CLng(tag) : -1;
}

// The tags hold what the texts can't show: the record ID on txtArticolo, txtIVA and lblUM, the VAT
// rate on lblIVA, and on txtDescArticolo the article code that was looked up last.
void setTag(QWidget *widget, const QString &tag)
{
    widget->setProperty("tag", tag);
}

// For display only. Sums and products start from the exact four-decimal values, not from this
// text.
QString amount(const QVariant &value)
{
    return formattaImporto(value, 2);
}

// A number typed into the entry, to four decimals (a fifth rounds half away from
// zero); empty when it is no number.
QString exactOf(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || !IsNumeric(text))
        return {};
    return zelmor::vb::CStr(CCur(text).toVariant());
}

// The amount of a row: quantity times price, rounded once to cents; none when either
// is no number.
std::optional<Money> amountOf(const QString &quantity, const QString &price)
{
    const std::optional<Money> q = zelmor::vb::readAmount(quantity.trimmed());
    // The price is read only once the quantity proved readable, so the single test below covers
    // both.
    const std::optional<Money> p = q ? zelmor::vb::readAmount(price.trimmed()) : std::nullopt;
    if (!p)
        return std::nullopt;
    // 3 at 0.3333 is 0.9999 and comes out as 1.00. calcolaTotali uses the same function on the
    // rows, so the totals add up the same cents the list shows.
    return Money::productInCents(*q, *p);
}

} // namespace

// Builds the entry, the list and the totals, then wires them. The order counts: the lookups take
// boxes that must already exist, m_righe takes the grid, and the table's columns are declared last
// on top of m_righe. fraMain() and picCont() must already have a QVBoxLayout, as both are cast and
// used without a test.
void frmDocumento::buildLines()
{
    auto *dettagli = new QGroupBox(QStringLiteral("Dettagli"), fraMain());
    dettagli->setObjectName(QStringLiteral("fraDettagli"));
    auto *grid = new QGridLayout(dettagli);
    const auto edit = [&](const char *name) {
        auto *box = new QLineEdit(dettagli);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto label = [&](const char *name) {
        auto *text = new QLabel(dettagli);
        text->setObjectName(QLatin1String(name));
        return text;
    };
    txtArticolo = edit("txtArticolo");
    cmdArticolo = new QPushButton(QStringLiteral("..."), dettagli);
    cmdArticolo->setObjectName(QStringLiteral("cmdSfoglia_3"));
    lblRidArticolo = label("lblRidArticolo");
    // -1 means no article yet. articleChecked compares the ID it finds with this hidden text to
    // tell a new article from the same one looked up again.
    lblRidArticolo->setText(QStringLiteral("-1"));
    lblRidArticolo->hide();
    txtDescArticolo = edit("txtDescArticolo");
    lblUM = label("lblUM");
    txtQta = edit("txtQta");
    txtPrezzo = edit("txtPrezzo");
    txtIVA = edit("txtIVA");
    // The entry's boxes take codes and numbers of their own widths.
    for (QLineEdit *box : {txtArticolo, txtQta, txtPrezzo, txtIVA})
        kt::setCharacterCap(box, 10);
    cmdIVA = new QPushButton(QStringLiteral("..."), dettagli);
    cmdIVA->setObjectName(QStringLiteral("cmdSfoglia_4"));
    lblIVA = label("lblIVA");
    lblKey = label("lblKey");
    // Holds the key of the row opened in the entry and is empty for a new line; the kFlag binding
    // below depends on that difference.
    lblKey->hide();
    chkAddPrev = new QCheckBox(QStringLiteral("Aggiungi alla riga precedente"), dettagli);
    chkAddPrev->setObjectName(QStringLiteral("chkAddPrev"));
    grid->addWidget(new QLabel(QStringLiteral("Articolo"), dettagli), 0, 0);
    grid->addWidget(txtArticolo, 0, 1);
    grid->addWidget(cmdArticolo, 0, 2);
    grid->addWidget(txtDescArticolo, 0, 3, 1, 3);
    grid->addWidget(lblUM, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("Q.tà"), dettagli), 1, 0);
    grid->addWidget(txtQta, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prezzo"), dettagli), 1, 2);
    grid->addWidget(txtPrezzo, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("€"), dettagli), 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("IVA"), dettagli), 1, 5);
    grid->addWidget(txtIVA, 1, 6);
    grid->addWidget(cmdIVA, 1, 7);
    grid->addWidget(lblIVA, 1, 8);
    grid->addWidget(chkAddPrev, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    const char *pictures[] = {"document-new", "document-edit", "document-save", "edit-undo", "edit-delete"};
    for (int i = 0; i < 5; ++i) {
        cmdDett[i] = new QPushButton(dettagli);
        cmdDett[i]->setObjectName(QStringLiteral("cmdDett_") + QString::number(i));
        cmdDett[i]->setIcon(QIcon::fromTheme(QLatin1String(pictures[i])));
        cmdDett[i]->setEnabled(false);
        // The index captured here is the case number in cmdDett_Click, so reordering the pictures
        // means reordering the cases.
        connect(cmdDett[i], &QPushButton::clicked, this, [this, i] { cmdDett_Click(i); });
        buttons->addWidget(cmdDett[i]);
    }
    grid->addLayout(buttons, 2, 3, 1, 6);
    qobject_cast<QVBoxLayout *>(fraMain()->layout())->addWidget(dettagli);

    // The list and the totals lie outside the frame: they scroll and open in view too.
    auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout());
    // The list goes right below the frame and the totals one place further, so whatever the layout
    // already holds after the frame moves down.
    const int below = content->indexOf(fraMain()) + 1;
    lswElenco = new ChildGrid(QStringLiteral("lswElenco"), picCont());
    QStringList captions;
    for (const LineColumn &column : kColumns)
        captions << QLatin1Char(column.align) + QLatin1String(column.caption);
    lswElenco->setFormatString(captions.join(u'|'));
    for (int col = 0; col < int(std::size(kColumns)); ++col)
        lswElenco->setColWidth(col, kColumns[col].width);
    lswElenco->setFont(QFont(QStringLiteral("Liberation Mono")));
    // In a Qt scroll area the keys go to the widget itself while mouse and drop events go to its
    // viewport, so the filter is needed on both.
    lswElenco->installEventFilter(this);
    lswElenco->viewport()->installEventFilter(this);
    lswElenco->viewport()->setAcceptDrops(true);
    content->insertWidget(below, lswElenco, 1);
    auto *totals = new QHBoxLayout;
    const auto total = [&](const char *name, const QString &caption) {
        auto *value = new QLabel(picCont());
        value->setObjectName(QLatin1String(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(new QLabel(caption, picCont()));
        totals->addWidget(value, 1);
        return value;
    };
    lblTotImponibile = total("lblTotImponibile", QStringLiteral("Totale Imponibile"));
    lblTotIVA = total("lblTotIVA", QStringLiteral("Totale IVA"));
    lblTotDocumento = total("lblTotDocumento", QStringLiteral("Totale Documento"));
    content->insertLayout(below + 1, totals);

    // The entry's lookups.
    m_articolo = new LookupField(
        txtArticolo, nullptr, cmdArticolo,
        [this](QString &code, QString &description, qint32 &rid) {
            // Starting from an empty result keeps the unit, VAT or price of the previous article
            // from surviving into this one.
            m_article = {};
            // Must be settled before the call below, which may fill in code: afterwards a lookup
            // by record ID could no longer be told from one by typed code. articleChecked treats
            // the two differently.
            m_article.byId = code.isEmpty() && rid > 0;
            validaArticoloEsteso(code, description, rid, m_article.unit, m_article.vatId, m_article.unitId,
                                 m_article.vatCode, m_article.vatDescription, m_article.vatRate, m_article.price,
                                 idOf(m_anagrafe->box()));
            m_article.looked = true;
            m_article.code = code;
            m_article.description = description;
            m_article.rid = rid;
        },
        [this] { return lookupSearch(3); });
    m_articolo->setKeepsFocusOnUnknown(true);
    // Leaving the code looked up last (or of the row opened) looks nothing up.
    m_articolo->setLeaveSkip([this] { return txtArticolo->text() == tagOf(txtDescArticolo); });
    connect(m_articolo, &LookupField::checked, this, [this] { articleChecked(); });
    m_iva = new LookupField(
        txtIVA, lblIVA, cmdIVA,
        [this](QString &code, QString &description, qint32 &rid) {
            Money rate;
            m_vatRate.clear();
            validaIVA(code, description, rid, rate);
            // The rate is kept as text so that empty can mean no record found, which a Money of
            // zero could not tell apart from a real rate of zero.
            if (rid > 0)
                m_vatRate = zelmor::vb::CStr(rate.toVariant());
        },
        [this] { return lookupSearch(4); });
    m_iva->setKeepsFocusOnUnknown(true);
    connect(m_iva, &LookupField::checked, this, [this] {
        if (txtIVA->text().isEmpty())
            return;
        // An unknown code empties the rate, so a line confirmed with it counts in the taxable but
        // brings no VAT.
        setTag(lblIVA, m_iva->id() > 0 ? m_vatRate : QString());
    });
    m_frmArticoli = new NewRecordEditor(this);
    m_frmIva = new NewRecordEditor(this);
    connect(m_articolo, &LookupField::newRequested, this,
            [this] { m_frmArticoli->open(QStringLiteral("frmArticoli"), OpenRequest{}); });
    connect(m_iva, &LookupField::newRequested, this,
            [this] { m_frmIva->open(QStringLiteral("frmIVA"), OpenRequest{}); });
    connect(m_frmArticoli, &NewRecordEditor::recordCreated, this,
            [this](const QString &key, qint32 id, qint32, bool sameEntry) {
                if (sameEntry)
                    m_frmArticoli_evtUnloadWithRecord(key, id);
            });
    connect(m_frmIva, &NewRecordEditor::recordCreated, this,
            [this](const QString &key, qint32 id, qint32, bool sameEntry) {
                if (sameEntry)
                    m_frmIva_evtUnloadWithRecord(key, id);
            });
    for (QLineEdit *entry : {txtArticolo, txtQta, txtPrezzo})
        entry->installEventFilter(this);
    addLeaveCheck(
        txtPrezzo,
        [this] {
            // The answer is true whatever the confirmation did; a refused line is dealt with in
            // cmdDett_Click, which moves the focus back to the article.
            leavePrezzo();
            return true;
        },
        false);
    connect(txtQta, &QLineEdit::textEdited, this, [this] { setModified(); });
    connect(txtPrezzo, &QLineEdit::textEdited, this, [this] { setModified(); });

    // The list over CorpoDocumenti.
    m_righe = new ChildList(QStringLiteral("frmDocumento"), lswElenco, this);
    // Each bind says what text a column takes from the entry. The functions for the way back are
    // empty because rowOpened fills the boxes and their tags together; only quantity and price,
    // bound with bindExact, are left out of rowOpened.
    m_righe->bind(
        kCodice, [this] { return txtArticolo->text(); }, [this](const QString &) {}, {});
    m_righe->bind(
        kIDArticolo, [this] { return tagOf(txtArticolo); }, [](const QString &) {}, {});
    m_righe->bind(
        kIDIVA, [this] { return tagOf(txtIVA); }, [](const QString &) {}, {});
    m_righe->bind(
        kIDUM, [this] { return tagOf(lblUM); }, [](const QString &) {}, {});
    // E marks a line confirmed while a row was open in the entry, N a new one. aggiornaPrezzi
    // reads this flag to find the loaded rows that were changed and whose price must go to the
    // price list.
    m_righe->bind(
        kFlag, [this] { return lblKey->text().trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("E"); },
        [](const QString &) {}, {});
    m_righe->bind(
        kValIVA, [this] { return tagOf(lblIVA); }, [](const QString &) {}, {});
    m_righe->bind(
        kDescrizione, [this] { return txtDescArticolo->text(); }, [](const QString &) {}, {});
    m_righe->bind(
        kUM, [this] { return lblUM->text(); }, [](const QString &) {}, {});
    // A new quantity shows as typed, a price with two decimals; both keep the exact value.
    m_righe->bindExact(
        kQta, txtQta, [](const QString &typed) { return typed; }, exactOf);
    m_righe->bindExact(
        kPrezzo, txtPrezzo,
        [](const QString &typed) {
            // exactOf is asked first so that CCur runs only on a text known to be a number;
            // anything else is formatted from a null value.
            return amount(exactOf(typed).isEmpty() ? QVariant() : QVariant(CCur(typed.trimmed()).toVariant()));
        },
        exactOf);
    m_righe->bind(
        kImporto,
        [this] {
            // Worked out from the exact texts, not from the price as shown: 100 at 1.2345 gives
            // 123.45, while the displayed 1.23 would give 123.00.
            const std::optional<Money> value = amountOf(exactOf(txtQta->text()), exactOf(txtPrezzo->text()));
            return value ? amount(value->toVariant()) : QString();
        },
        [](const QString &) {}, {});
    m_righe->bind(
        kCodIVA, [this] { return txtIVA->text(); }, [](const QString &) {}, {});
    m_righe->bind(
        kDescIVA, [this] { return lblIVA->text(); }, [](const QString &) {}, {});
    m_righe->addCheck([this] { return controllaInsDettagli(); });
    m_righe->setKeptRows(QStringLiteral("Eliminare la riga selezionata?"), zelmor::ui::vbExclamation,
                         QStringLiteral("Riga Eliminata! Ripristinare?"), zelmor::ui::vbInformation);
    m_righe->setRowKeys([this] { return getNewKey(); });
    m_righe->setAddBefore(chkAddPrev);
    m_righe->setTotals([this] { calcolaTotali(); });
    m_righe->setDoubleClickAlways(true);
    m_righe->setFirstField(txtArticolo);
    // The reset passes false because emptying the entry must not by itself pull the focus to the
    // article box, for instance when the user has just clicked in the list.
    m_righe->setReset([this] { clearEntry(false); });
    connect(lswElenco, &ChildGrid::cellClicked, this, [this] { rowClicked(); });
    connect(m_righe, &ChildList::rowTaken, this, [this](int row) { rowOpened(row); });

    // Lines come back in the order of their saved place; the record ID settles the order where two
    // places are equal.
    ChildTable &corpo = addChild({QStringLiteral("CorpoDocumenti"), QStringLiteral("FK_TestataDocumento")})
                            .bind(m_righe)
                            .orderBy(QStringLiteral("CorpoDocumenti.Pos, CorpoDocumenti.RID"))
                            .idCell(kIDCorpo);
    // -1 stands for a line without an article, which controllaInsDettagli allows as long as it has
    // a description. aggiornaPrezzi skips IDs that are not above zero, so such lines never reach
    // the price list.
    corpo.integer(QStringLiteral("FK_Articolo"), kIDArticolo).defaultValue(-1);
    corpo.text(QStringLiteral("Codice"), kCodice);
    corpo.text(QStringLiteral("Descrizione"), kDescrizione);
    corpo.lookup(QStringLiteral("FK_UnitaMisura"), kIDUM, QStringLiteral("UnitaMisura"), kUM, -1);
    // The join also brings the rate into the hidden kValIVA, the cell by which calcolaTotali
    // groups the rows.
    corpo.lookup(QStringLiteral("FK_IVA"), kIDIVA, QStringLiteral("IVA"), kCodIVA, kDescIVA)
        .joinedValue(QStringLiteral("Valore"), kValIVA, FieldKind::Money);
    corpo.number(QStringLiteral("Quantita"), kQta, QStringLiteral("###,##0.00")).exact();
    corpo.money(QStringLiteral("Prezzo"), kPrezzo).format(QStringLiteral("###,##0.00")).exact();
    corpo.product(QStringLiteral("Importo"), kImporto, kQta, kPrezzo).format(QStringLiteral("###,##0.00"));
    // A line's place counts the grey lines above it (A 1, grey B, C 3).
    corpo.place(QStringLiteral("Pos"), -1, true);
}

// Makes the key of a row. The leading N matters: aggiornaPrezzi takes a key that starts with it as
// a row the save inserts.
QString frmDocumento::getNewKey()
{
    // The rows of a document being shown are numbered from 1 in list order.
    if (m_contatoreRighe == 0 && lswElenco->rows() > 1 && !loading())
        m_contatoreRighe = lswElenco->rows() - 1;
    // With three rows shown and the counter still at 0, the step above sets it to 3 and the key is
    // N_4. During a load that step is skipped and the first key is N_1. The counter only goes up
    // here, so removing a row does not free its key.
    ++m_contatoreRighe;
    return QStringLiteral("N_") + QString::number(m_contatoreRighe);
}

// Button 4 is left off on purpose: rowOpened turns it on when there is a row to delete, and
// clearEntry and cmdDett_Click turn it off again.
void frmDocumento::abilitaDettagli()
{
    for (int i = 0; i < 5; ++i)
        cmdDett[i]->setEnabled(i == 0 || i == 2 || i == 3);
}

void frmDocumento::disabilitaDettagli()
{
    for (QPushButton *button : cmdDett)
        button->setEnabled(false);
}

// Taxable: the live rows' amounts; VAT per rate (its rows' amounts, rounded once),
// rows without a rate in the taxable only.
void frmDocumento::calcolaTotali()
{
    Money taxable;
    QMap<Money, Money> byRate;
    for (int row = 1; row < lswElenco->rows(); ++row) {
        if (lswElenco->isRowDeleted(row))
            continue;
        // The amounts kept from the load, or read from the cells' texts.
        const std::optional<Money> quantity = lswElenco->exactAmount(row, kQta);
        // A row whose quantity or price can't be read is left out of both the taxable and the VAT.
        const std::optional<Money> price = quantity ? lswElenco->exactAmount(row, kPrezzo) : std::nullopt;
        if (!price)
            continue;
        const Money value = Money::productInCents(*quantity, *price);
        taxable += value;
        // Gathering by rate first keeps the rounding to one per rate. Two rows of 0.30 at 22% make
        // 0.60 and a VAT of 0.13; rounded row by row they would give 0.07 twice, 0.14.
        if (const std::optional<Money> rate = lswElenco->exactAmount(row, kValIVA))
            byRate[*rate] += value;
    }
    Money vat;
    for (auto it = byRate.cbegin(); it != byRate.cend(); ++it)
        vat += zelmor::common::quotaPercentuale(it.value(), it.key());
    // writeDetails posts these two members as the document's total and VAT, so the exact sums must
    // be stored here and not read back from the labels.
    m_imponibile = taxable;
    m_totaleIva = vat;
    lblTotImponibile->setText(amount(taxable.toVariant()));
    lblTotIVA->setText(amount(vat.toVariant()));
    lblTotDocumento->setText(amount((taxable + vat).toVariant()));
}

// Gathers every missing field before showing one message. The article code and the VAT are not
// asked for, so a line may consist of description, quantity and price alone.
bool frmDocumento::controllaInsDettagli()
{
    QString lines;
    if (txtDescArticolo->text().isEmpty())
        lines += QStringLiteral(" - Campo [Descrizione Articolo] Obbligatorio.\n");
    // Tested through exactOf, so a text that is no number counts as missing, while a typed 0
    // passes.
    if (exactOf(txtQta->text()).isEmpty())
        lines += QStringLiteral(" - Campo [Quantità] Obbligatorio.\n");
    if (exactOf(txtPrezzo->text()).isEmpty())
        lines += QStringLiteral(" - Campo [Prezzo] Obbligatorio.\n");
    if (lines.isEmpty())
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione:\n") + lines, zelmor::ui::vbExclamation);
    return false;
}

// Runs for the five buttons and also from leavePrezzo, which passes 2 to confirm the line without
// a click.
void frmDocumento::cmdDett_Click(int index)
{
    guarded("cmdDett_Click", [&] {
        switch (index) {
        case 0:
            m_righe->newLine();
            break;
        case 2:
            // A refused line stays in the entry with the focus on its first box, and the document
            // is not marked as modified for it.
            if (!m_righe->confirm()) {
                txtArticolo->setFocus();
                break;
            }
            setModified();
            break;
        case 4:
            // Marks the document modified only if the list reports a change; a deletion the user
            // declines should leave it as it was.
            if (m_righe->removeLine())
                setModified();
            break;
        default:
            chkAddPrev->setChecked(false);
            break;
        }
        // Whatever the branch did, deleting needs a row to be opened again first.
        cmdDett[4]->setEnabled(false);
        return true;
    });
}

// The entry emptied (the list's reset, button 0 and a click on a row); the focus moves
// only where asked.
void frmDocumento::clearEntry(bool focus)
{
    m_articolo->clear();
    // Back to -1 so that the next article found counts as new and its description is taken over.
    lblRidArticolo->setText(QStringLiteral("-1"));
    txtDescArticolo->clear();
    // Code and tag are now both empty, so leaving the empty code box looks nothing up.
    setTag(txtDescArticolo, QString());
    lblUM->clear();
    setTag(lblUM, QString());
    m_iva->clear();
    // The rate is kept by this form beside the lookup field, so it has to be emptied separately; a
    // rate left behind would be written into the next line.
    setTag(lblIVA, QString());
    txtPrezzo->clear();
    txtQta->clear();
    lblKey->clear();
    cmdDett[4]->setEnabled(false);
    if (focus && isEditing())
        txtArticolo->setFocus();
}

void frmDocumento::rowClicked()
{
    m_righe->clearEntry();
    // Set after the clearing because the reset leaves this tag empty; in the other order the -1
    // for no unit would be lost.
    setTag(lblUM, QStringLiteral("-1"));
    setTag(txtIVA, QString());
}

// A row taken back: its key, its hidden values and the exact texts in the entry.
void frmDocumento::rowOpened(int row)
{
    lblKey->setText(lswElenco->rowKey(row));
    txtArticolo->setText(lswElenco->textMatrix(row, kCodice));
    setTag(txtArticolo, lswElenco->textMatrix(row, kIDArticolo));
    setTag(txtIVA, lswElenco->textMatrix(row, kIDIVA));
    setTag(lblIVA, lswElenco->textMatrix(row, kValIVA));
    setTag(lblUM, lswElenco->textMatrix(row, kIDUM));
    txtDescArticolo->setText(lswElenco->textMatrix(row, kDescrizione));
    // The row's code counts as already looked up. Leaving it unchanged therefore keeps the
    // description and price saved in the line, instead of replacing them with the article's
    // current ones.
    setTag(txtDescArticolo, txtArticolo->text());
    lblUM->setText(lswElenco->textMatrix(row, kUM));
    txtIVA->setText(lswElenco->textMatrix(row, kCodIVA));
    lblIVA->setText(lswElenco->textMatrix(row, kDescIVA));
    // A row can also be opened while the document is only being viewed, but then it can't be
    // deleted and the focus stays where it is.
    cmdDett[4]->setEnabled(isEditing());
    if (isEditing())
        txtArticolo->setFocus();
}

// What the article's lookup fills beyond its code: on leaving the code, and after a
// choice in the search.
void frmDocumento::articleChecked()
{
    // Copied and emptied at once, so that a later check for which no lookup ran finds looked false
    // and does not apply this article again.
    const ArticleLookup found = m_article;
    m_article = {};
    // No code, or one not found: what came with the article goes (the VAT code only
    // with a code not found).
    const auto drop = [this](bool vatCode) {
        setTag(txtDescArticolo, QString());
        txtDescArticolo->clear();
        lblUM->clear();
        setTag(lblUM, QStringLiteral("-1"));
        if (vatCode)
            m_iva->clear();
        else
            lblIVA->clear();
        setTag(lblIVA, QString());
        txtPrezzo->clear();
    };
    if (!found.looked) {
        // No lookup ran, either because the code is empty, and then the article's data goes, or
        // because the code was left unchanged, and then the entry stays as it is.
        if (txtArticolo->text().isEmpty())
            drop(false);
        return;
    }
    if (found.rid <= 0) {
        drop(true);
        return;
    }
    // The code as the lookup gave it back; the leave skip compares the box with this tag.
    setTag(txtDescArticolo, found.code);
    // A description edited by hand survives when the same article is found again. The label still
    // holds the previous ID at this point, so it may be updated only after this test.
    if (txtDescArticolo->text().isEmpty() || QString::number(found.rid) != lblRidArticolo->text())
        txtDescArticolo->setText(found.description);
    lblRidArticolo->setText(QString::number(found.rid));
    lblUM->setText(found.unit);
    setTag(lblUM, QString::number(found.unitId));
    // A code that starts with a slash brings its description and unit but neither VAT nor price,
    // unless the article was looked up by record ID.
    const bool plain = !found.code.startsWith(u'/');
    // A VAT code already in the entry is kept, even if the article has a different one.
    if ((plain || found.byId) && txtIVA->text().isEmpty()) {
        txtIVA->setText(found.vatCode);
        setTag(txtIVA, QString::number(found.vatId));
        lblIVA->setText(found.vatDescription);
        setTag(lblIVA, found.vatRate.isEmpty() ? QString() : amount(CCur(found.vatRate).toVariant()));
    }
    const QString price = txtPrezzo->text().trimmed();
    // With 5 in the box, a typed code keeps the 5, while a lookup by record ID replaces it with
    // the article's price. An empty or zero price is replaced for a plain code too.
    if (found.byId || (plain && (price.isEmpty() || (IsNumeric(price) && CCur(price) == Money()))))
        txtPrezzo->setText(amount(found.price.isEmpty() ? QVariant() : QVariant(CCur(found.price).toVariant())));
}

// Leaving the price with something in the entry confirms it, as button 2 does.
void frmDocumento::leavePrezzo()
{
    // An entry without quantity, price and article is left alone, so merely tabbing through the
    // price box does not raise the message about mandatory fields. idOf gives -1 when there is no
    // article.
    if (!txtPrezzo->text().trimmed().isEmpty() || !txtQta->text().trimmed().isEmpty() || idOf(txtArticolo) > 0)
        cmdDett_Click(2);
}

void frmDocumento::m_frmArticoli_evtUnloadWithRecord(const QString &key, qint32 rid)
{
    Q_UNUSED(key)
    if (rid <= 0)
        return;
    QString code;
    QString description;
    qint32 found = rid;
    // The code is still empty here, so the new record is looked up by its ID.
    validaArticolo(code, description, found);
    txtArticolo->setText(code);
    txtDescArticolo->setText(description);
    setTag(txtArticolo, QString::number(found));
    // The tag of txtDescArticolo is not touched above, so leaving this box runs the full lookup
    // when the new code differs from the last one, and articleChecked then adds the unit, VAT and
    // price.
    txtArticolo->setFocus();
}

void frmDocumento::m_frmIva_evtUnloadWithRecord(const QString &key, qint32 rid)
{
    Q_UNUSED(key)
    if (rid <= 0)
        return;
    QString code;
    QString description;
    qint32 found = rid;
    Money rate;
    validaIVA(code, description, found, rate);
    txtIVA->setText(code);
    lblIVA->setText(description);
    // Set straight from the record just created, so the line has its rate for the totals without
    // waiting for another lookup.
    setTag(lblIVA, amount(rate.toVariant()));
    setTag(txtIVA, QString::number(found));
    txtIVA->setFocus();
}

// Up, Down, Page Up and Page Down in the entry drop the line being typed and go to the
// list; Enter in the list opens the current row.
bool frmDocumento::entryKey(QObject *watched, QKeyEvent *key)
{
    if (watched == lswElenco) {
        // Other keys are not consumed, so they are left to the grid's own handling.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        m_righe->takeRow(lswElenco->row());
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Must come before the focus moves: leaving the price box calls leavePrezzo, which finds
        // an empty entry and does nothing. With the two calls swapped, the half-typed line would
        // be confirmed instead of dropped.
        m_righe->newLine();
        lswElenco->setFocus();
        return true;
    default:
        return false;
    }
}
