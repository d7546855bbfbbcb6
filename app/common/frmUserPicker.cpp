/*
 * Fills a one-column list with the users from the database and lets one be picked. getUtente
 * resets the result, loads the rows and blocks in exec; choose, reached by OK or a double click,
 * puts the picked RID in m_id, where the caller reads it through IDutente. Leaving in another way
 * keeps -1.
 */
#include "frmUserPicker.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <VbFormat.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace norv {

frmElencoUtenti::frmElencoUtenti(QWidget *parent) : QDialog(parent)
{
    // m_name has its value already, since member initialisers run before the constructor body.
    setObjectName(m_name);
    setWindowTitle(QStringLiteral("Elenco Utenti"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwElencoUtenti"));
    m_list->setRootIsDecorated(false);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(300, 320);
    connect(ok, &QPushButton::clicked, this, &frmElencoUtenti::choose);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &frmElencoUtenti::choose);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_id = -1;
        reject();
    });
}

void frmElencoUtenti::getUtente()
{
    // Reset before anything can fail, so an error or a window closed by its frame does not return
    // the user of an earlier call.
    m_id = -1;
    try {
        m_list->clear();
        m_list->setColumnCount(1);
        m_list->setHeaderLabels({QStringLiteral("Utenti")});
        // The integer division gives 23, so a list 280 wide gets a column of 257; qMax keeps a
        // very narrow list from a negative width.
        m_list->setColumnWidth(0, qMax(0, m_list->width() - 350 / 15));
        if (!mAdo)
            throw zelmor::PlatformError(91, QStringLiteral("Variabile oggetto non impostata"), m_name);
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT RID, DESCRIZIONE FROM UTENTE ORDER BY DESCRIZIONE"), m_name + QStringLiteral(".getUtente"));
        // Without a recordset the list stays empty and the window still opens.
        if (rs) {
            for (; !rs->eof(); rs->MoveNext()) {
                auto *item = new QTreeWidgetItem(m_list, {zelmor::vb::AsText(rs->value(1))});
                item->setData(0, Qt::UserRole, QStringLiteral("U") + zelmor::vb::AsText(rs->value(0)));
            }
            rs->Close();
        }
        CFunctions::instance().centerForm(this);
    } catch (const std::exception &e) {
        // A failed load is logged and the window is not shown; the caller sees -1.
        logError(e, m_name, QStringLiteral("getUtente"));
        return;
    }
    exec();
}

void frmElencoUtenti::choose()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // With no selected row, OK still accepts and m_id stays -1. The stored key has a letter in
    // front, so mid(1) turns "U12" into 12.
    if (item && item->isSelected())
        m_id = item->data(0, Qt::UserRole).toString().mid(1).toInt();
    accept();
}

} // namespace norv
