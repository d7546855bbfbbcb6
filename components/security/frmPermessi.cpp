/*
 * Shows one group's rights as a grid of ticks and writes the changed rows back. setInfo loads the
 * grid and runs the dialog, clicks flip ticks in memory and mark their row, and OK writes just the
 * marked rows. Between load and save the grid is the only store: hidden columns carry each row's
 * key and change mark, and a right sits in its cell as data beside a matching icon. The methods
 * share fixed column positions, so these must be changed everywhere at once.
 */
#include "frmPermessi.h"

#include "SecurityErrors.h"
#include "SecurityShared.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <CFunctions.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The right is kept as a boolean under this role; the icon only displays it and is not read back.
constexpr int kRightRole = Qt::UserRole;

QIcon boxIcon(bool ticked)
{
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // With a one-pixel pen, a 12 x 12 outline covers pixels 0 to 12 and so reaches the edges of
    // the 13-pixel square.
    painter.drawRect(0, 0, 12, 12);
    if (ticked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(3, 6, 5, 9);
        painter.drawLine(5, 9, 10, 3);
    }
    return QIcon(pixmap);
}

} // namespace

frmPermessi::frmPermessi(QWidget *parent)
    : QDialog(parent), m_group(new QLabel(this)), m_grid(new QTableWidget(this)), m_check(boxIcon(true)),
      m_noCheck(boxIcon(false))
{
    setObjectName(m_objectName);
    setWindowTitle(QStringLiteral("Gestione permessi dei gruppi"));
    m_group->setObjectName(QStringLiteral("lblGrp"));
    QFont bold = m_group->font();
    bold.setBold(true);
    m_group->setFont(bold);
    m_group->setStyleSheet(QStringLiteral("color: darkblue"));
    m_grid->setObjectName(QStringLiteral("flxPermessi"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QTableWidget::cellClicked, this, &frmPermessi::cellClicked);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("&Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    // With autoDefault off on both buttons, Enter pressed in the grid neither saves nor cancels.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmPermessi::savePermessi);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("Gruppo:"), this));
    band->addWidget(m_group, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(band);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(640, 420);
}

// The modal run starts only after the wait cursor is gone. Query errors are handled inside
// fillGrid, after which the dialog opens with the rows read so far; an exception that reaches this
// method keeps it from opening.
void frmPermessi::setInfo(qint32 lIDGruppo, const QString &sGrpDesc)
{
    try {
        m_group->setText(sGrpDesc);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fillGrid(lIDGruppo);
        QApplication::restoreOverrideCursor();
        CFunctions::instance().centerForm(this);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        zelmor::security::reportException(e, m_objectName, QStringLiteral("setInfo"));
        return;
    }
    exec();
}

void frmPermessi::fillGrid(qint32 groupId)
{
    // clear() drops the headings along with the cells but keeps the row count, so both rows and
    // headings are set anew.
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(10);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("RID"), QStringLiteral("EDIT"), QStringLiteral("FKT"),
                                       QStringLiteral("Codice"), QStringLiteral("Tabella"), QStringLiteral("V"),
                                       QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("P")});
    m_grid->setColumnWidth(0, 23);
    // Columns 1 to 3 hold the key of the GruppoPermessi row, the change mark and FK_TABELLE: data
    // for the code, not for the user.
    for (int c = 1; c <= 3; ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->setColumnWidth(4, 160);
    m_grid->setColumnWidth(5, 300);
    for (int c = kFirstRight; c < kFirstRight + 4; ++c)
        m_grid->setColumnWidth(c, 28);
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    try {
        const AdoRecordset rs = ado->getNewRecordset(
            QStringLiteral("SELECT GP.RID, GP.FK_TABELLE, ET.RIFFORM, ET.NOME, GP.VISUALIZZA, GP.SCRIVI, GP.ELIMINA, "
                           "GP.STAMPA FROM GruppoPermessi GP, ELENCOTABELLE ET WHERE GP.FK_GRUPPOUTENTI = %1 AND "
                           "GP.FK_TABELLE = ET.RID ORDER BY NOME")
                .arg(groupId),
            m_objectName + QStringLiteral(".fillGrid"));
        // A recordset that tests false simply leaves the grid empty.
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            // The order must follow columns 0 to 5. Column 2 gets an item even though it is blank,
            // because cellClicked and savePermessi use that item directly.
            const QStringList cells{QString(), QString::number(rs->value(0).toInt()), QString(),
                                    QString::number(rs->value(1).toInt()), rs->value(2).toString(),
                                    rs->value(3).toString()};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
            // Fields 4 to 7 are in the order of columns 6 to 9: for r = 2, field 6 (ELIMINA) goes
            // to column 8, headed E. Any nonzero value counts as granted.
            for (int r = 0; r < 4; ++r)
                setRight(row, kFirstRight + r, rs->value(4 + r).toInt() != 0);
        }
        if (rs)
            rs->Close();
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, m_objectName, QStringLiteral("fillGrid"));
    }
    // Stands after the try block, so it also runs when a query error was caught and reported.
    ado->JobConnectionEnd();
}

void frmPermessi::setRight(int row, int column, bool granted)
{
    auto *item = m_grid->item(row, column);
    // fillGrid's call creates the cell; later calls from cellClicked reuse it. Data and icon are
    // set together so that the tick shown matches the value saved.
    if (!item) {
        item = new QTableWidgetItem;
        m_grid->setItem(row, column, item);
    }
    item->setData(kRightRole, granted);
    item->setIcon(granted ? m_check : m_noCheck);
}

bool frmPermessi::granted(int row, int column) const
{
    const auto *item = m_grid->item(row, column);
    return item && item->data(kRightRole).toBool();
}

void frmPermessi::cellClicked(int row, int column)
{
    // Only columns 6 to 9 react; a click on the code or the name changes nothing.
    if (column < kFirstRight || column >= kFirstRight + 4)
        return;
    setRight(row, column, !granted(row, column));
    // The mark records a click, not a difference: two clicks restore the tick, but the row is
    // still written, with its former values.
    m_grid->item(row, 2)->setText(QStringLiteral("#"));
}

void frmPermessi::savePermessi()
{
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    const QString source = m_objectName + QStringLiteral(".savePermessi");
    try {
        AdoTransaction transaction(*ado, source);
        if (!transaction)
            return;
        for (int row = 0; row < m_grid->rowCount(); ++row) {
            if (m_grid->item(row, 2)->text().isEmpty())
                continue;
            // Granted is stored as -1 and refused as 0; fillGrid tests only for nonzero, so -1
            // comes back as a tick.
            auto value = [&](int r) { return granted(row, kFirstRight + r) ? -1 : 0; };
            // The values must follow the order of the SET list, with the key from hidden column 1
            // last. A failed update returns before commit() and leaves the dialog open.
            if (!ado->executeSQL(QStringLiteral("UPDATE GRUPPOPERMESSI SET VISUALIZZA = ?, SCRIVI = ?, ELIMINA = ?, "
                                                "STAMPA = ? WHERE RID = ?"),
                                 {value(0), value(1), value(2), value(3), m_grid->item(row, 1)->text().toInt()}, source))
                return;
        }
        // The dialog closes only when commit() reports success; otherwise the ticks and marks
        // remain for another OK.
        if (transaction.commit())
            accept();
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, m_objectName, QStringLiteral("savePermessi"));
    }
}
