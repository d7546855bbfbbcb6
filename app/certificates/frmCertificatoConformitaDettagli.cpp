// The component rows of a certificate ("Relazione con Tipologia Materiali"): the list
// lswElenco over CertificatoConformitaDettagli and its row editor. A row marked deleted
// stays in the list, greyed, until the save removes it; a double click offers to bring
// it back.

#include "frmCertificatoConformita.h"

#include <ChildGrid.h>
#include <ChildTable.h>
#include <Dialogs.h>
#include <LookupField.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The list's columns: the shown ones, then the hidden data of the save and the editor.
enum Column { kPos, kIDCorpo, kIDMarca, kCodMarca, kTipo, kMarca, kC, kM, kAR, kKey, kDeleted, kColumns };

const QString kMark = QStringLiteral("*");
// The letter itself is not compared anywhere here: any text in the kDeleted cell makes the row a
// deleted one.
const QString kDeletedMark = QStringLiteral("E");
const QColor kGrey(192, 192, 192);

QString mark(const QCheckBox *box)
{
    return box->isChecked() ? kMark : QString();
}

} // namespace

void frmCertificatoConformita::declareDettagli()
{
    const QString table = QStringLiteral("CertificatoConformitaDettagli");
    ChildTable &rows = addChild({table, QStringLiteral("FK_CertificatoConformita")}).bind(lswElenco);
    // RID settles the order of rows that share the same Pos.
    rows.orderBy(table + QStringLiteral(".Pos, ") + table + QStringLiteral(".RID"));
    // Stored: the live row's place; shown: the place among all rows.
    rows.computed(QStringLiteral("Pos"), -1, FieldKind::Integer, [](const QStringList &, int place) { return place; });
    rows.computed(
            {}, kPos, FieldKind::Integer, [](const QStringList &, int place) { return place; }, true)
        .format(QStringLiteral("000"));
    rows.text(QStringLiteral("TipoComponente"), kTipo);
    rows.lookup(QStringLiteral("FK_Marca"), kIDMarca, QStringLiteral("Marche"), kCodMarca, kMarca);
    rows.flag(QStringLiteral("RegolaC"), kC, 1).marked(kMark);
    rows.flag(QStringLiteral("RegolaM"), kM, 1).marked(kMark);
    rows.flag(QStringLiteral("RegolaAR"), kAR, 1).marked(kMark);
    // Loaded rows draw their keys from the same counter as rows added in the editor, so the two
    // cannot collide within the window.
    rows.computed({}, kKey, FieldKind::Text, [this](const QStringList &, int) { return getNewKey(); });
    // The same test as isGrey, so the rows shown grey are the ones the save treats as deleted.
    rows.markedDeleted([](const QStringList &cells) { return !cells.value(kDeleted).isEmpty(); });

    // A press is the item click (a double click presses once).
    connect(lswElenco, &ChildGrid::cellPressed, this, [this] { lswElenco_Click(); });
    connect(lswElenco, &ChildGrid::cellDoubleClicked, this, [this](int row) {
        // The signal counts data rows from 0, while the grid's own row numbers give 0 to the
        // heading: the first data row arrives as 0 and becomes 1.
        lswElenco->setRow(row + 1);
        lswElenco_DblClick();
    });
}

void frmCertificatoConformita::formattaLista()
{
    // The headings must stay in the order of the Column enum, since cells are addressed by those
    // numbers.
    lswElenco->setFormatString(
        QStringLiteral("<Pos.|<IDCorpo|<IDMarca|<CodMarca|<Tipi di Componente|<Marca|^C|^M|^A/R|<Key|<Eliminata"));
    // Width 0 hides the IDs, the brand code, the key and the deleted mark, which the editor and
    // the save still read.
    const int widths[kColumns] = {600, 0, 0, 0, 4300, 1650, 500, 500, 500, 0, 0};
    for (int col = 0; col < kColumns; ++col)
        lswElenco->setColWidth(col, widths[col]);
    // One row is the heading alone; data rows start at 1, hence the tests for row < 1 elsewhere.
    lswElenco->setRows(1);
}

void frmCertificatoConformita::clearDettaglio()
{
    m_marca->clear();
    txtTipoComponente->clear();
    for (QCheckBox *rule : {chkRegolaAR, chkRegolaM, chkRegolaC})
        rule->setChecked(false);
    // An empty key puts the editor in "new row" state: the next confirm appends instead of
    // overwriting.
    lblKey->clear();
}

QString frmCertificatoConformita::getNewKey()
{
    return QStringLiteral("N_") + QString::number(++m_keyCounter);
}

bool frmCertificatoConformita::controllaInsDettagli()
{
    QString message;
    if (txtTipoComponente->text().isEmpty())
        message += QStringLiteral(" - Campo [Tipo Componente] Obbligatorio.\n");
    // A typed brand code is not enough: the lookup must hold a positive ID, as that is what goes
    // into FK_Marca.
    if (m_marca->id() <= 0)
        message += QStringLiteral(" - Campo [Marca] Obbligatorio.\n");
    if (message.isEmpty())
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione:\n") + message, zelmor::ui::vbExclamation);
    return false;
}

bool frmCertificatoConformita::isGrey(int row) const
{
    return !lswElenco->textMatrix(row, kDeleted).isEmpty();
}

void frmCertificatoConformita::paintRow(int row, bool grey)
{
    // Mark and colour change together here, so a row cannot look live and count as deleted. An
    // empty QVariant gives the cell its default colour back.
    lswElenco->setTextMatrix(row, kDeleted, grey ? kDeletedMark : QString());
    for (int col = 0; col < lswElenco->cols(); ++col)
        lswElenco->setCellData(row, col, Qt::ForegroundRole, grey ? QVariant(kGrey) : QVariant());
}

// The editor into the row's cells 2 to 8.
void frmCertificatoConformita::writeEditor(int row)
{
    // ID, code and name of the brand are all stored, so a double click can refill the lookup from
    // the row. Position, stored ID, key and deleted mark are left alone, which keeps the row's
    // identity on a change.
    lswElenco->setTextMatrix(row, kIDMarca, QString::number(m_marca->id()));
    lswElenco->setTextMatrix(row, kCodMarca, m_marca->box()->text());
    lswElenco->setTextMatrix(row, kTipo, txtTipoComponente->text());
    lswElenco->setTextMatrix(row, kMarca, m_marca->label()->text());
    lswElenco->setTextMatrix(row, kC, mark(chkRegolaC));
    lswElenco->setTextMatrix(row, kM, mark(chkRegolaM));
    lswElenco->setTextMatrix(row, kAR, mark(chkRegolaAR));
}

void frmCertificatoConformita::cmdDett_Click(int index)
{
    guarded("cmdDett_Click", [&] {
        // Index 0 matches neither branch and goes straight to the clearing at the end, which is
        // all that a new row needs.
        if (index == 1) {
            if (!controllaInsDettagli()) {
                if (txtTipoComponente->isEnabled())
                    txtTipoComponente->setFocus();
                return false;
            }
            int row = lswElenco->row();
            // lblKey only tells new from existing; the row overwritten is the grid's current one.
            if (lblKey->text().trimmed().isEmpty()) {
                // The count before the insert is the new row's number: with the heading and two
                // data rows it is 3, shown as "003".
                row = lswElenco->rows();
                // Ten tabs separate eleven empty cells, one for each column.
                lswElenco->addItem(QString(kColumns - 1, u'\t'));
                lswElenco->setTextMatrix(row, kPos, zelmor::vb::Format(row, QStringLiteral("000")));
                lswElenco->setTextMatrix(row, kKey, getNewKey());
                writeEditor(row);
            } else if (row >= 1) {
                writeEditor(row);
            }
            if (row >= 1) {
                lswElenco->setRow(row);
                lswElenco->scrollToCell(row, kPos);
            }
            lswElenco->applyHighlight();
        } else if (index == 2) {
            const int row = lswElenco->row();
            if (row < 1)
                return true;
            if (zelmor::ui::MsgBox(QStringLiteral("Eliminare la riga selezionata?"),
                                   zelmor::ui::vbYesNo + zelmor::ui::vbExclamation) != zelmor::ui::vbYes)
                return true;
            paintRow(row, true);
            // Empties the editor, so that a later confirm cannot write into the row just marked.
            lswElenco_Click();
            return true;
        }
        clearDettaglio();
        if (txtTipoComponente->isEnabled())
            txtTipoComponente->setFocus();
        cmdDett[2]->setEnabled(false);
        return true;
    });
}

void frmCertificatoConformita::lswElenco_Click()
{
    // A double click presses first, so the editor is emptied here and then filled by
    // lswElenco_DblClick.
    clearDettaglio();
    cmdDett[2]->setEnabled(false);
}

void frmCertificatoConformita::lswElenco_DblClick()
{
    guarded("lswElenco_DblClick", [&] {
        const int row = lswElenco->row();
        if (row < 1)
            return true;
        if (isGrey(row)) {
            // Answering No leaves the row grey and the editor as the press left it, empty.
            if (zelmor::ui::MsgBox(QStringLiteral("Riga Eliminata! Ripristinare?"),
                                   zelmor::ui::vbYesNo + zelmor::ui::vbInformation) != zelmor::ui::vbYes)
                return true;
            paintRow(row, false);
        }
        // From here on a confirm changes this row instead of adding one.
        lblKey->setText(lswElenco->textMatrix(row, kKey));
        const QString id = lswElenco->textMatrix(row, kIDMarca);
        // An ID cell without a number is passed on as a null value, not as 0.
        m_marca->setFromRow(lswElenco->textMatrix(row, kCodMarca), lswElenco->textMatrix(row, kMarca),
                            zelmor::vb::IsNumeric(id) ? QVariant(zelmor::vb::CLng(id)) : QVariant());
        txtTipoComponente->setText(lswElenco->textMatrix(row, kTipo));
        chkRegolaC->setChecked(lswElenco->textMatrix(row, kC) == kMark);
        chkRegolaM->setChecked(lswElenco->textMatrix(row, kM) == kMark);
        chkRegolaAR->setChecked(lswElenco->textMatrix(row, kAR) == kMark);
        if (txtTipoComponente->isEnabled())
            txtTipoComponente->setFocus();
        // The one place that can enable "Elimina": a row must have been loaded by double click,
        // and the first page must be enabled.
        cmdDett[2]->setEnabled(frame(0)->isEnabled());
        return true;
    });
}

void frmCertificatoConformita::modeChanged(Mode mode)
{
    PagedRecordForm::modeChanged(mode);
    // Set after the base has handled the mode, so the button stays off until a row is loaded
    // again.
    cmdDett[2]->setEnabled(false);
}

// The source's live rows as new ones (no stored ID, so the save inserts them), in their
// order and numbered again; their keys turn from "N" to "L".
void frmCertificatoConformita::copyDettagli(const frmCertificatoConformita &source)
{
    lswElenco->setRows(1);
    for (int r = 1; r < source.lswElenco->rows(); ++r) {
        if (source.isGrey(r))
            continue;
        QStringList cells;
        for (int col = 0; col < kColumns; ++col)
            cells << source.lswElenco->textMatrix(r, col);
        // Numbers close up over skipped rows: source rows 1, 2 (deleted) and 3 become 001 and 002.
        const int row = lswElenco->rows();
        cells[kPos] = zelmor::vb::Format(row, QStringLiteral("000"));
        cells[kIDCorpo].clear();
        cells[kDeleted].clear();
        // This window's own counter hands out "N_" keys, so a copied L_1 cannot clash with the N_1
        // of a row added here later.
        cells[kKey].replace(u'N', u'L');
        lswElenco->addItem(cells.join(u'\t'));
    }
    lswElenco->applyHighlight();
}
