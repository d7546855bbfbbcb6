/*
 * Lets the user pick one row from the result of a statement and hands it back as one string.
 * startMe fills the list and blocks in exec(); the caller reads Risultato() after it returns.
 * Confirming goes through userSelected, which builds the string, and leaving goes through reject
 * to esci, which empties it, so a result from an earlier run does not survive either way.
 */
#include "frmElencoIndirizzi.h"

#include <CAdoSqlServer.h>
#include <Globals.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmElencoIndirizzi");

} // namespace

frmElencoIndirizzi::frmElencoIndirizzi(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    lswElenco = new QTreeWidget(this);
    lswElenco->setObjectName(QStringLiteral("lswElenco"));
    lswElenco->setRootIsDecorated(false);
    lswElenco->setSelectionMode(QAbstractItemView::SingleSelection);
    lswElenco->installEventFilter(this);
    layout->addWidget(lswElenco);
    connect(lswElenco, &QTreeWidget::itemDoubleClicked, this, [this] { userSelected(); });
    resize(640, 300);
}

// Sets up the nine columns; startMe runs it before filling, so rows of an earlier call are gone.
void frmElencoIndirizzi::formattaElenco()
{
    lswElenco->clear();
    lswElenco->setHeaderLabels({QStringLiteral("Deniminazione"), QStringLiteral("Indirizzo"), QStringLiteral("CAP"),
                                QStringLiteral("Citta"), QStringLiteral("Provincia"), QStringLiteral("IDNazione"),
                                QStringLiteral("Nazione"), QStringLiteral("DescrizioneNazione"),
                                QStringLiteral("EMail")});
    // A width of 0 hides the column, -1 leaves its width alone, and a positive number is set in
    // pixels. Columns 5 and 7 are hidden but still filled, and so still part of the result.
    const int widths[] = {133, -1, 60, -1, -1, 0, 60, 0, 67};
    for (int column = 0; column < 9; ++column) {
        lswElenco->setColumnHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            lswElenco->setColumnWidth(column, widths[column]);
    }
}

void frmElencoIndirizzi::startMe(const BoundSql &statement, const QString &caption)
{
    formattaElenco();
    setWindowTitle(caption + QStringLiteral(" [INVIO per confermare - ESC per uscire]"));
    const AdoRecordset rs = mAdo ? mAdo->getNewRecordset(statement.sql, statement.values, kName + QStringLiteral(".startMe"))
                                 : nullptr;
    int position = 0;
    for (; rs && !rs->eof(); rs->MoveNext()) {
        auto *item = new QTreeWidgetItem(lswElenco);
        // A statement with fewer than nine fields leaves the remaining columns empty, and fields
        // beyond the ninth are ignored. Without a connection the list opens empty.
        for (int column = 0; column < 9 && column < rs->fieldCount(); ++column) {
            const QVariant value = rs->value(column);
            item->setText(column, value.isNull() ? QString() : value.toString());
        }
        item->setData(0, Qt::UserRole, QStringLiteral("F_") + QString::number(++position));
    }
    if (lswElenco->topLevelItemCount() > 0)
        lswElenco->setCurrentItem(lswElenco->topLevelItem(0));
    lswElenco->setFocus();
    exec();
}

void frmElencoIndirizzi::userSelected()
{
    m_risultato.clear();
    // The current item may have been deselected, so both are checked. With nothing selected the
    // dialog still closes, with an empty result.
    if (const QTreeWidgetItem *item = lswElenco->currentItem(); item && item->isSelected())
        for (int column = 0; column < lswElenco->columnCount(); ++column)
            m_risultato += item->text(column) + SEP_SQL;
    hide();
    accept();
}

void frmElencoIndirizzi::esci()
{
    m_risultato.clear();
    // The base class is named because the plain reject() is overridden to call esci, which would
    // recurse without end.
    QDialog::reject();
}

void frmElencoIndirizzi::reject()
{
    esci();
}

bool frmElencoIndirizzi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lswElenco && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            userSelected();
            // Returning true keeps the key from the list and from further handling, now that the
            // dialog is already closing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
