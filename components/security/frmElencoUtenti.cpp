/*
 * Lists the users with their groups in a modal window and lets a holder of the write right change
 * them. Rows carry the user's RID as a "USR_" key and the group's RID in a hidden column, and the
 * handlers read both back instead of querying again. Add and edit open a frmUserInput whose signal
 * leads to a SecurityStore call; on success the list is rebuilt and refresh is emitted, while a
 * deletion just removes the row and emits it.
 */
#include "frmElencoUtenti.h"

#include "CSecurity.h"
#include "SecurityErrors.h"
#include "SecurityShared.h"
#include "SecurityStore.h"
#include "frmUserInput.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <Dialogs.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using zelmor::security::SecurityStore;
namespace ui = zelmor::ui;

frmElencoUtenti::frmElencoUtenti(QWidget *parent)
    : QDialog(parent), m_list(new QTreeWidget(this)), m_menu(new QMenu(this))
{
    setObjectName(m_objectName);
    setWindowTitle(QStringLiteral("Elenco utenti"));
    m_list->setObjectName(QStringLiteral("lswUtenti"));
    m_list->setRootIsDecorated(false);
    m_list->setSortingEnabled(true);
    // An item view receives its mouse events on the viewport, so a filter on the list itself would
    // miss the right click.
    m_list->viewport()->installEventFilter(this);
    m_menu->setObjectName(QStringLiteral("menupopuser"));
    connect(m_menu->addAction(QStringLiteral("&Aggiungi utente")), &QAction::triggered, this,
            &frmElencoUtenti::aggiungiUser);
    connect(m_menu->addAction(QStringLiteral("&Modifica utente")), &QAction::triggered, this,
            &frmElencoUtenti::modificaUser);
    connect(m_menu->addAction(QStringLiteral("&Elimina utente")), &QAction::triggered, this,
            &frmElencoUtenti::deleteUtente);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &frmElencoUtenti::modificaUser);
    auto *close = new QPushButton(QStringLiteral("&Chiudi"), this);
    close->setObjectName(QStringLiteral("cmdAction_1"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(500, 300);
}

// The permission string has to be kept before exec, because canWrite looks it up again at each
// action.
void frmElencoUtenti::startMe(const QString &m_sPermission)
{
    m_permission = m_sPermission;
    CFunctions::instance().centerForm(this);
    fillListView();
    exec();
}

void frmElencoUtenti::fillListView()
{
    m_list->clear();
    m_list->setHeaderLabels({QStringLiteral("Nome Utente"), QStringLiteral("Descrizione Utente"),
                             QStringLiteral("Gruppo"), QStringLiteral("IDGruppo")});
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 147);
    m_list->setColumnWidth(2, 100);
    // Column 3 holds the group's RID for aggiungiUser and modificaUser; it is data, not display.
    m_list->setColumnHidden(3, true);
    refreshElenco();
}

// Rebuilds the list from the database and makes the row whose key equals the given one current.
// The default empty key matches no row, since row keys start with "USR_". Existing item pointers
// are invalid after this call, because clear deletes the items.
void frmElencoUtenti::refreshElenco(const QString &key)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->clear();
    // With sorting on, rows could move while their texts are being set. Switching it on again
    // below sorts by the header's current column and order, which then replaces the order of the
    // query.
    m_list->setSortingEnabled(false);
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    try {
        const AdoRecordset rs = ado->getNewRecordset(
            QStringLiteral("SELECT U.RID, U.USERNAME, U.DESCRIZIONE, G.RID AS ID_GRUPPO, G.NOME AS NOME_GRUPPO "
                           "FROM Utente U, GruppoUtenti G WHERE U.FK_GRUPPOUTENTI = G.RID ORDER BY U.USERNAME"),
            m_objectName + QStringLiteral(".refreshElenco"));
        const QIcon user = style()->standardIcon(QStyle::SP_FileIcon);
        // A null recordset is skipped and leaves the list empty.
        for (; rs && !rs->eof(); rs->MoveNext()) {
            auto *item = new QTreeWidgetItem(m_list);
            item->setIcon(0, user);
            item->setData(0, Qt::UserRole, QStringLiteral("USR_%1").arg(rs->value(QStringLiteral("RID")).toInt()));
            item->setText(0, rs->value(QStringLiteral("USERNAME")).toString());
            item->setText(1, rs->value(QStringLiteral("DESCRIZIONE")).toString());
            item->setText(2, rs->value(QStringLiteral("NOME_GRUPPO")).toString());
            item->setText(3, QString::number(rs->value(QStringLiteral("ID_GRUPPO")).toInt()));
            if (item->data(0, Qt::UserRole).toString() == key)
                m_list->setCurrentItem(item);
        }
        if (rs)
            rs->Close();
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, m_objectName, QStringLiteral("refreshElenco"), QStringLiteral("Key=") + key);
    }
    m_list->setSortingEnabled(true);
    // Reached after a reported exception as well, so the job connection is ended and the wait
    // cursor removed on both paths.
    ado->JobConnectionEnd();
    QApplication::restoreOverrideCursor();
}

// Without a security object the answer is no, so the window is then read-only.
bool frmElencoUtenti::canWrite() const
{
    CSecurity *security = SecurityShared::instance().security;
    return security && security->getScrivi(m_permission);
}

QTreeWidgetItem *frmElencoUtenti::selected() const
{
    return m_list->currentItem();
}

bool frmElencoUtenti::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the casts, which are valid just for mouse events. The menu
    // needs a current row, and the event still goes on to the base class.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && canWrite() && selected())
        m_menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    return QDialog::eventFilter(watched, event);
}

void frmElencoUtenti::aggiungiUser()
{
    if (!canWrite())
        return;
    // The group of the current row is proposed for the new user; 0 when nothing is selected.
    const qint32 group = selected() ? selected()->text(3).toInt() : 0;
    frmUserInput dialog(this);
    // The dialog is a local and is gone when this method returns, so the handler must be connected
    // before setInfo is called.
    connect(&dialog, &frmUserInput::evtsetNewUsrInfo, this, &frmElencoUtenti::mFrmUserInput_evtsetNewUsrInfo);
    dialog.setInfo(QString(), QString(), group, false);
}

void frmElencoUtenti::modificaUser()
{
    QTreeWidgetItem *item = selected();
    if (!canWrite() || !item)
        return;
    frmUserInput dialog(this);
    connect(&dialog, &frmUserInput::evtsetUsrInfo, this, &frmElencoUtenti::mFrmUserInput_evtsetUsrInfo);
    // The texts come from the row, not from a new query, so the dialog starts with what the list
    // shows.
    dialog.setInfo(item->text(0), item->text(1), item->text(3).toInt(), true);
}

void frmElencoUtenti::deleteUtente()
{
    QTreeWidgetItem *item = selected();
    if (!canWrite() || !item)
        return;
    const QString app = SecurityShared::instance().appName;
    // Skips the four characters of "USR_": "USR_12" gives 12.
    const qint32 id = item->data(0, Qt::UserRole).toString().mid(4).toInt();
    CSecurity *security = SecurityShared::instance().security;
    // The logged-in user is refused before the question is asked.
    if (security && id == security->IDUtente()) {
        ui::MsgBox(QStringLiteral("Impossibile eliminare l'utente dallo stesso utente!"), ui::vbExclamation, app);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Eliminare l'utente selezionato?"), ui::vbQuestion + ui::vbYesNo, app) != ui::vbYes)
        return;
    // The row goes once the store confirms the deletion; deleting the item also takes it out of
    // the tree. The signal lets the group window reload its own user list.
    if (eliminaUtente(id)) {
        delete item;
        emit refresh();
    }
}

// Turns an exception into a report and false, so deleteUtente keeps the row.
bool frmElencoUtenti::eliminaUtente(qint32 id)
{
    try {
        return SecurityStore::deleteUser(id, m_objectName + QStringLiteral(".eliminaUtente"));
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, m_objectName, QStringLiteral("eliminaUtente"),
                                          QStringLiteral("IDUsr=%1").arg(id));
        return false;
    }
}

void frmElencoUtenti::mFrmUserInput_evtsetNewUsrInfo(const QString &sUsrName, const QString &sUsrDesc,
                                                     const QString &sPassword, qint32 lIDGruppo)
{
    // A user needs a group: an id of 0 or less is dropped before the store is called, with no
    // message.
    if (lIDGruppo <= 0)
        return;
    const QString app = SecurityShared::instance().appName;
    const qint32 id = SecurityStore::addUser(sUsrName, sUsrDesc, sPassword, lIDGruppo,
                                             m_objectName + QStringLiteral(".mFrmUserInput_evtsetNewUsrInfo"));
    if (id <= 0) {
        ui::MsgBox(QStringLiteral("Impossibile aggiungere l'utente: ") + sUsrName + u'!', ui::vbCritical, app);
        return;
    }
    ui::MsgBox(QStringLiteral("Utente: ") + sUsrName + QStringLiteral(" inserito!"), ui::vbInformation, app);
    // The key is built as refreshElenco builds it, so the new row ends up selected: id 12 gives
    // "USR_12".
    refreshElenco(QStringLiteral("USR_%1").arg(id));
    emit refresh();
}

void frmElencoUtenti::mFrmUserInput_evtsetUsrInfo(const QString &sUsrName, const QString &sUsrDesc,
                                                  const QString &sPassword, qint32 lIDGruppo)
{
    // The signal carries no user id; the row being edited is the list's current one.
    QTreeWidgetItem *item = selected();
    if (!item || lIDGruppo <= 0)
        return;
    // Copied out of the item, because refreshElenco deletes the item and still needs the key to
    // select the same user again.
    const QString key = item->data(0, Qt::UserRole).toString();
    if (SecurityStore::updateUser(key.mid(4).toInt(), sUsrName, sUsrDesc, sPassword, lIDGruppo,
                                  m_objectName + QStringLiteral(".mFrmUserInput_evtsetUsrInfo"))) {
        refreshElenco(key);
        emit refresh();
    }
}
