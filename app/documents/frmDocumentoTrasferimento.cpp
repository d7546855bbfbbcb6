// Lines carried between document windows: the selected rows dragged out as the transfer
// text ("¥", CR LF, then each row's fourteen cells each ended by TAB, CR LF), with a
// private type of the same layout carrying the exact quantity and price, which a drop
// prefers; dropped in edit mode they become new lines after the selected row.

#include "frmDocumento.h"

#include <ChildGrid.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace {

const QString kMarker = QString(QChar(0x00A5));
const QString kLineEnd = QStringLiteral("\r\n");
const QString kExactLines = QStringLiteral("application/x-zelmor-document-lines");
constexpr int kCells = 14;
constexpr int kQta = 9;
constexpr int kPrezzo = 10;
constexpr int kImporto = 11;
constexpr int kFlag = 5;

// A field that is not numeric goes to formattaImporto as an empty QVariant; a numeric one passes
// through CCur first and is then written with two decimals.
QString amountText(const QString &field)
{
    const QString text = field.trimmed();
    return formattaImporto(zelmor::vb::IsNumeric(text) ? zelmor::vb::CCur(text).toVariant() : QVariant(), 2);
}

} // namespace

// The object is created without a parent, so it belongs to the caller; transferEvent hands it to
// QDrag::setMimeData, which takes ownership.
QMimeData *frmDocumento::lswElenco_OLEStartDrag() const
{
    QList<int> rows;
    // Model rows count from 0 while the grid's lines count from 1, so model row 0 is grid row 1.
    // The selection comes in no fixed order, hence the sort.
    for (const QModelIndex &index : lswElenco->selectionModel()->selectedRows())
        rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    QString plain = kMarker + kLineEnd;
    QString exact = plain;
    for (int row : std::as_const(rows)) {
        for (int col = 0; col < kCells; ++col) {
            plain += lswElenco->textMatrix(row, col) + u'\t';
            exact += (col == kQta || col == kPrezzo ? lswElenco->exactText(row, col) : lswElenco->textMatrix(row, col)) +
                     u'\t';
        }
        plain += kLineEnd;
        exact += kLineEnd;
    }
    auto *data = new QMimeData;
    data->setText(plain);
    data->setData(kExactLines, exact.toUtf8());
    return data;
}

// A list with rows and none selected takes the rows at its end.
bool frmDocumento::lswElenco_OLEDragDrop(const QMimeData *data)
{
    if (!isEditing()) {
        zelmor::ui::MsgBox(QStringLiteral("Modalità di Modifica/Inserimento non attivata!"), zelmor::ui::vbCritical);
        return false;
    }
    const bool exact = data->hasFormat(kExactLines);
    if (!exact && !data->hasText())
        return false;
    const QString text = exact ? QString::fromUtf8(data->data(kExactLines)) : data->text();
    if (!text.startsWith(kMarker)) {
        zelmor::ui::MsgBox(QStringLiteral("Formato Dati non valido!"), zelmor::ui::vbCritical);
        return false;
    }
    QStringList lines = text.split(kLineEnd);
    // The split gives the marker first and an empty piece after the closing CR LF: two rows make
    // four pieces, and mid(1, 2) keeps the middle two. This relies on the last row ending in CR
    // LF.
    lines = lines.mid(1, lines.size() - 2);
    if (lines.isEmpty())
        return true;
    const int current = lswElenco->row();
    // Row 0 is not a line, so rows() is one more than the lines held. With rows() 4 and row 2
    // current, at is 3; with none current it is 4; an empty list gives 1.
    int at = lswElenco->rows() > 1 ? (current > 0 ? current + 1 : lswElenco->rows()) : 1;
    const int first = at;
    for (const QString &line : std::as_const(lines)) {
        const QStringList fields = line.split(u'\t');
        // A full row splits into fifteen fields, the last empty after its final TAB, and mid cuts
        // it back to fourteen. A shorter row is skipped without moving at, so no gap is left.
        if (fields.size() < kCells)
            continue;
        QStringList cells = fields.mid(0, kCells);
        cells[1].clear();
        cells[kFlag] = QStringLiteral("N");
        cells[kPrezzo] = amountText(fields.at(kPrezzo));
        cells[kImporto] = amountText(fields.at(kImporto));
        lswElenco->addItem(cells.join(u'\t'), at);
        lswElenco->setRowKey(at, getNewKey());
        if (exact) {
            lswElenco->setExactText(at, kQta, fields.at(kQta));
            lswElenco->setExactText(at, kPrezzo, fields.at(kPrezzo));
        }
        ++at;
    }
    // at has moved past the last line added, so at - 1 is that line; if no row was accepted, the
    // current row stays.
    if (at > first) {
        lswElenco->setRow(at - 1);
        lswElenco->scrollToCell(at - 1, 0);
    }
    calcolaTotali();
    cmdDett_Click(0);
    setModified();
    return true;
}

// The drag starts from a move with the left button held; drops are taken over the list.
bool frmDocumento::transferEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press is recorded but reported as not handled, so the list can still select with it;
        // the drag distance below is measured from this point.
        m_dragFrom = static_cast<QMouseEvent *>(event)->position().toPoint();
        return false;
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (!(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - m_dragFrom).manhattanLength() < QApplication::startDragDistance() ||
            !lswElenco->selectionModel()->hasSelection())
            return false;
        auto *drag = new QDrag(lswElenco);
        drag->setMimeData(lswElenco_OLEStartDrag());
        // exec returns once the drag is over, and a drop on this same list can come back into this
        // function meanwhile. Offering just CopyAction fits the drop, which adds lines and leaves
        // the source alone.
        drag->exec(Qt::CopyAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData()->hasText() || drop->mimeData()->hasFormat(kExactLines))
            drop->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        lswElenco_OLEDragDrop(drop->mimeData());
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}
