/*
 * Manages user groups in a modal window with two lists: the groups above, and below them the users
 * of the current group. startMe checks the rights, fills the groups and loads the first group's
 * users; lswGruppi_ItemClick is the one place that refills the user list, both on a click and
 * after changes. The dialogs hand their input back through signals, whose handlers call
 * SecurityStore and then adjust the rows. Item keys hold the RIDs, and the current rows tell the
 * handlers what they act on.
 */
#include "frmGruppi.h"

#include "CSecurity.h"
#include "SecurityErrors.h"
#include "SecurityShared.h"
#include "SecurityStore.h"
#include "frmElencoUtenti.h"
#include "frmInput.h"
#include "frmPermessi.h"
#include "frmUserInput.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <Dialogs.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using zelmor::security::SecurityStore;
namespace ui = zelmor::ui;

namespace {

QTreeWidget *listView(const QString &name, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(true);
    return list;
}

// Both key prefixes, "GRP_" and "USR_", are four characters long, so one cut serves the two lists:
// "GRP_7" gives 7. No item gives 0, which callers treat as no selection.
qint32 idOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString().mid(4).toInt() : 0;
}

QString appName()
{
    return SecurityShared::instance().appName;
}

} // namespace

frmGruppi::frmGruppi(QWidget *parent)
    : QDialog(parent), m_groups(listView(QStringLiteral("lswGruppi"), this)),
      m_users(listView(QStringLiteral("lswUtenti"), this)), m_groupMenu(new QMenu(this)), m_userMenu(new QMenu(this))
{
    setObjectName(m_objectName);
    setWindowTitle(QStringLiteral("Gestione gruppi di utenti"));
    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("pctGrp"));
    auto *buttons = new QHBoxLayout;
    // The list order is the order on screen and in made; the number is just for the object name.
    // made.at(0) is therefore cmdAction_2, and made.at(3) is cmdAction_1, the close button.
    const QList<QPair<int, QString>> texts{{2, QStringLiteral("&Nuovo gruppo")},
                                           {3, QStringLiteral("&Permessi")},
                                           {4, QStringLiteral("&Elenco utenti")},
                                           {1, QStringLiteral("&Chiudi")}};
    QList<QPushButton *> made;
    for (const auto &[index, text] : texts) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QStringLiteral("cmdAction_%1").arg(index));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        made << button;
    }
    // These two are kept as members because startMe enables them according to the write right.
    m_newGroup = made.at(0);
    m_rights = made.at(1);
    connect(m_newGroup, &QPushButton::clicked, this, &frmGruppi::nuovoGruppoDialog);
    connect(m_rights, &QPushButton::clicked, this, &frmGruppi::permessi);
    connect(made.at(2), &QPushButton::clicked, this, &frmGruppi::showElencoUtenti);
    connect(made.at(3), &QPushButton::clicked, this, &QDialog::accept);
    buildMenus();
    connect(m_groups, &QTreeWidget::itemClicked, this, &frmGruppi::lswGruppi_ItemClick);
    connect(m_groups, &QTreeWidget::itemDoubleClicked, this, &frmGruppi::modificaGruppoDialog);
    connect(m_users, &QTreeWidget::itemDoubleClicked, this, &frmGruppi::modificaUser);
    // Keys reach the list itself and mouse events reach its viewport, so the groups need a filter
    // on both: one for Delete, one for the context menu. The users have just the menu.
    m_groups->installEventFilter(this);
    m_groups->viewport()->installEventFilter(this);
    m_users->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_groups);
    layout->addWidget(m_users);
    layout->addLayout(buttons);
    resize(560, 420);
}

// The menu entries lead to the same methods as the buttons and double clicks, and those check the
// write right themselves, so the entries need no enabling or disabling.
void frmGruppi::buildMenus()
{
    m_groupMenu->setObjectName(QStringLiteral("menupop"));
    m_userMenu->setObjectName(QStringLiteral("menupopuser"));
    connect(m_groupMenu->addAction(QStringLiteral("&Nuovo Gruppo")), &QAction::triggered, this,
            &frmGruppi::nuovoGruppoDialog);
    connect(m_groupMenu->addAction(QStringLiteral("&Modifica Gruppo")), &QAction::triggered, this,
            &frmGruppi::modificaGruppoDialog);
    connect(m_groupMenu->addAction(QStringLiteral("&EliminaGruppo")), &QAction::triggered, this,
            &frmGruppi::deleteGruppo);
    m_groupMenu->addSeparator();
    connect(m_groupMenu->addAction(QStringLiteral("&Imposta Permessi")), &QAction::triggered, this,
            &frmGruppi::permessi);
    connect(m_groupMenu->addAction(QStringLiteral("&Aggiungi Utente")), &QAction::triggered, this,
            &frmGruppi::aggiungiUser);
    connect(m_userMenu->addAction(QStringLiteral("&Aggiungi Utente")), &QAction::triggered, this,
            &frmGruppi::aggiungiUser);
    connect(m_userMenu->addAction(QStringLiteral("&Modifica Utente")), &QAction::triggered, this,
            &frmGruppi::modificaUser);
    connect(m_userMenu->addAction(QStringLiteral("&Elimina Utente")), &QAction::triggered, this,
            &frmGruppi::deleteUtente);
}

void frmGruppi::startMe(CSecurity *m_CSec)
{
    SecurityShared &shared = SecurityShared::instance();
    // Stored before anything else, because canWrite and the user list window take the security
    // object from here.
    shared.security = m_CSec;
    m_permission = m_CSec->getPermissions(m_objectName);
    // Without the view right the user gets a message and the window is not opened.
    if (!m_CSec->getVisualizza(m_permission)) {
        CFunctions::instance().msgNoAble();
        return;
    }
    const bool write = m_CSec->getScrivi(m_permission);
    m_newGroup->setEnabled(write);
    m_rights->setEnabled(write);
    fillListView();
    // itemClicked comes from the mouse, not from setCurrentItem, so the users of the group that
    // fillListView selected are loaded by hand.
    if (m_groups->currentItem())
        lswGruppi_ItemClick();
    if (shared.ado)
        shared.marker = shared.ado->getSQLSeparator();
    CFunctions::instance().centerForm(this);
    exec();
}

// Asked anew at each action rather than remembered from startMe; false without a security object.
bool frmGruppi::canWrite() const
{
    CSecurity *security = SecurityShared::instance().security;
    return security && security->getScrivi(m_permission);
}

QTreeWidgetItem *frmGruppi::selectedGroup() const
{
    return m_groups->currentItem();
}

QTreeWidgetItem *frmGruppi::selectedUser() const
{
    return m_users->currentItem();
}

qint32 frmGruppi::selectedGroupId() const
{
    return idOf(selectedGroup());
}

// Shared by loading, adding and editing so that the rows look alike. The "Si" in column 2 is also
// data: modificaGruppoDialog reads the administrator flag back from it.
void frmGruppi::setGroupRow(QTreeWidgetItem *item, const QString &name, const QString &description,
                            bool administrator)
{
    item->setText(0, name);
    item->setText(1, description);
    item->setText(2, administrator ? QStringLiteral("Si") : QString());
}

// Reloads the groups and selects the first one. The user list is just emptied; the caller has to
// load it through lswGruppi_ItemClick.
void frmGruppi::fillListView()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_groups->clear();
    m_users->clear();
    m_groups->setHeaderLabels({QStringLiteral("Nome Gruppo"), QStringLiteral("Descrizione Gruppo"),
                               QStringLiteral("Amministratore")});
    m_groups->setColumnWidth(0, 100);
    m_groups->setColumnWidth(1, 147);
    m_users->setHeaderLabels({QStringLiteral("Nome Utente"), QStringLiteral("Descrizione Utente")});
    m_users->setColumnWidth(0, 100);
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    try {
        const AdoRecordset rs = ado->getNewRecordset(
            QStringLiteral("SELECT RID, NOME, DESCRIZIONE, AMMINISTRATORE FROM GruppoUtenti"),
            m_objectName + QStringLiteral(".fillListView"));
        const QIcon users = style()->standardIcon(QStyle::SP_DirIcon);
        // Off while the rows are built, so that they do not move as their texts are set.
        m_groups->setSortingEnabled(false);
        for (; rs && !rs->eof(); rs->MoveNext()) {
            auto *item = new QTreeWidgetItem(m_groups);
            item->setIcon(0, users);
            item->setData(0, Qt::UserRole, QStringLiteral("GRP_%1").arg(rs->value(0).toInt()));
            const QVariant admin = rs->value(3);
            // A null flag in the database counts as not administrator, and any other number than 0
            // as administrator.
            setGroupRow(item, rs->value(1).toString(), rs->value(2).toString(), !admin.isNull() && admin.toInt() != 0);
        }
        m_groups->setSortingEnabled(true);
        if (rs)
            rs->Close();
        // Done after sorting is on again, so the row chosen is the first one shown, not the first
        // one read.
        if (m_groups->topLevelItemCount() > 0)
            m_groups->setCurrentItem(m_groups->topLevelItem(0));
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, m_objectName, QStringLiteral("fillListView"));
    }
    // Runs after an exception too, so the job connection is ended and the cursor restored either
    // way.
    ado->JobConnectionEnd();
    QApplication::restoreOverrideCursor();
}

// Loads the users of the current group. It is the click handler, but it also runs after a group is
// deleted, after a user is added and on the refresh signal of the user list window. Item pointers
// into m_users are invalid afterwards.
void frmGruppi::lswGruppi_ItemClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Hidden while it is emptied and refilled, and shown again at the end even when the query
    // failed.
    m_users->hide();
    m_users->clear();
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    try {
        // The id is an integer taken from the row key; with no group selected it is 0.
        const AdoRecordset rs = ado->getNewRecordset(
            QStringLiteral("SELECT RID, USERNAME, DESCRIZIONE FROM UTENTE WHERE FK_GRUPPOUTENTI = %1")
                .arg(selectedGroupId()),
            m_objectName + QStringLiteral(".lswGruppi_ItemClick"));
        const QIcon user = style()->standardIcon(QStyle::SP_FileIcon);
        m_users->setSortingEnabled(false);
        for (; rs && !rs->eof(); rs->MoveNext()) {
            auto *item = new QTreeWidgetItem(m_users);
            item->setIcon(0, user);
            item->setData(0, Qt::UserRole, QStringLiteral("USR_%1").arg(rs->value(0).toInt()));
            item->setText(0, rs->value(1).toString());
            item->setText(1, rs->value(2).toString());
        }
        m_users->setSortingEnabled(true);
        if (rs)
            rs->Close();
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, m_objectName, QStringLiteral("lswGruppi_ItemClick"));
    }
    ado->JobConnectionEnd();
    QApplication::restoreOverrideCursor();
    m_users->show();
}

bool frmGruppi::eventFilter(QObject *watched, QEvent *event)
{
    // The type test comes first, because the cast to a mouse event is valid for that type alone.
    if (event->type() == QEvent::MouseButtonRelease && canWrite()
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // The menu acts on the current row, so without one it is not opened.
        if (watched == m_groups->viewport() && selectedGroup())
            m_groupMenu->popup(at);
        else if (watched == m_users->viewport() && selectedUser())
            m_userMenu->popup(at);
    }
    // Delete is consumed when the user may write, even if deleteGruppo then refuses; otherwise the
    // key takes its normal way.
    if (watched == m_groups && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && canWrite()) {
        deleteGruppo();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmGruppi::nuovoGruppoDialog()
{
    if (!canWrite())
        return;
    frmInput dialog(this);
    // The dialog lives on this stack frame, so its signal has to be connected before exec starts.
    connect(&dialog, &frmInput::evtsetNewGrpInfo, this, &frmGruppi::mFrmInput_evtsetNewGrpInfo);
    dialog.exec();
}

// Adds the row without reloading the list. An id of 0 means that nothing was stored, and no row is
// made. The current group is not changed here, so the user list stays as it is.
void frmGruppi::mFrmInput_evtsetNewGrpInfo(const QString &sGrpName, const QString &sGrpDesc, int iAdmin)
{
    const qint32 id =
        SecurityStore::addGroup(sGrpName, sGrpDesc, iAdmin != 0, m_objectName + QStringLiteral(".nuovoGruppo"));
    if (id <= 0)
        return;
    auto *item = new QTreeWidgetItem(m_groups);
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    item->setData(0, Qt::UserRole, QStringLiteral("GRP_%1").arg(id));
    setGroupRow(item, sGrpName, sGrpDesc, iAdmin != 0);
}

void frmGruppi::modificaGruppoDialog()
{
    QTreeWidgetItem *item = selectedGroup();
    if (!canWrite() || !item)
        return;
    frmInput dialog(this);
    connect(&dialog, &frmInput::evtsetGrpInfo, this, &frmGruppi::mFrmInput_evtsetGrpInfo);
    // The flag is recovered from the text that setGroupRow wrote: "Si" becomes 1, an empty cell 0.
    dialog.setInfo(item->text(0), item->text(1), item->text(2) == QStringLiteral("Si") ? 1 : 0);
}

void frmGruppi::mFrmInput_evtsetGrpInfo(const QString &sGrpName, const QString &sGrpDesc, int iAdmin)
{
    // The signal does not say which group was edited; it is the current row, which is looked up
    // again here. The row changes just when the store reports success.
    QTreeWidgetItem *item = selectedGroup();
    if (!item)
        return;
    if (SecurityStore::updateGroup(idOf(item), sGrpName, sGrpDesc, iAdmin != 0,
                                   m_objectName + QStringLiteral(".modificaGruppo")))
        setGroupRow(item, sGrpName, sGrpDesc, iAdmin != 0);
}

// Deletes the current group after three checks in order: it is not the logged-in user's own group,
// it has no users, and the user confirms. Called from the menu and from the Delete key.
void frmGruppi::deleteGruppo()
{
    QTreeWidgetItem *item = selectedGroup();
    if (!canWrite() || !item)
        return;
    const qint32 id = idOf(item);
    CSecurity *security = SecurityShared::instance().security;
    // Applies to the user's own group whatever its administrator flag says.
    if (security && id == security->IDGruppo()) {
        ui::MsgBox(QStringLiteral("Impossibile eliminare un gruppo Amministratore dall'utente appartenente allo stesso "
                                  "gruppo!"),
                   ui::vbExclamation, appName());
        return;
    }
    // Asked of the database and not of the user list, which may be out of date when others work on
    // the same data.
    if (!SecurityStore::groupIsEmpty(id, m_objectName + QStringLiteral(".controllaEliminazioneGruppo"))) {
        ui::MsgBox(QStringLiteral("Impossibile eliminare un gruppo contenente utenti!\n"
                                  "Rimuvere prima gli utenti associati al gruppo."),
                   ui::vbExclamation, appName());
        return;
    }
    if (ui::MsgBox(QStringLiteral("Eliminare il gruppo selezionato?"), ui::vbQuestion + ui::vbYesNo, appName())
        != ui::vbYes)
        return;
    if (SecurityStore::deleteGroup(id, m_objectName + QStringLiteral(".eliminaGruppo"))) {
        delete item;
        // Removing the row makes the tree move its current item, so the user list is reloaded to
        // match the group now selected.
        lswGruppi_ItemClick();
    }
}

void frmGruppi::permessi()
{
    if (!canWrite())
        return;
    QTreeWidgetItem *item = selectedGroup();
    // The button can be pressed with no group selected, so this case gets a message where the
    // other methods return silently.
    if (!item) {
        ui::MsgBox(QStringLiteral("Per impostare i permessi è necessario selezionare un gruppo!"), ui::vbInformation,
                   appName());
        return;
    }
    frmPermessi window(this);
    window.setInfo(idOf(item), item->text(1));
}

void frmGruppi::showElencoUtenti()
{
    // Opens without the write right as well; the window receives the permission string and applies
    // the right to its own actions. Its refresh signal reloads the users of the group selected
    // here, since a change there may concern them.
    frmElencoUtenti window(this);
    connect(&window, &frmElencoUtenti::refresh, this, &frmGruppi::lswGruppi_ItemClick);
    window.startMe(m_permission);
}

void frmGruppi::aggiungiUser()
{
    if (!canWrite())
        return;
    frmUserInput dialog(this);
    connect(&dialog, &frmUserInput::evtsetNewUsrInfo, this, &frmGruppi::mFrmUserInput_evtsetNewUsrInfo);
    // The current group is proposed for the new user; 0 when there is none.
    dialog.setInfo(QString(), QString(), selectedGroupId(), false);
}

void frmGruppi::modificaUser()
{
    QTreeWidgetItem *item = selectedUser();
    if (!canWrite() || !item)
        return;
    frmUserInput dialog(this);
    connect(&dialog, &frmUserInput::evtsetUsrInfo, this, &frmGruppi::mFrmUserInput_evtsetUsrInfo);
    // The rows here have no group column: the users shown belong to the selected group, so its id
    // is passed.
    dialog.setInfo(item->text(0), item->text(1), selectedGroupId(), true);
}

void frmGruppi::deleteUtente()
{
    QTreeWidgetItem *item = selectedUser();
    if (!canWrite() || !item)
        return;
    const qint32 id = idOf(item);
    CSecurity *security = SecurityShared::instance().security;
    // The logged-in user cannot delete their own account; this is tested before the question.
    if (security && id == security->IDUtente()) {
        ui::MsgBox(QStringLiteral("Impossibile eliminare l'utente dallo stesso utente!"), ui::vbExclamation, appName());
        return;
    }
    if (ui::MsgBox(QStringLiteral("Eliminare l'utente selezionato?"), ui::vbQuestion + ui::vbYesNo, appName())
        != ui::vbYes)
        return;
    // No reload is needed: the row is removed once the store has deleted the user.
    if (SecurityStore::deleteUser(id, m_objectName + QStringLiteral(".eliminaUtente")))
        delete item;
}

// Makes the group with this RID current; if it is not in the list, the selection stays. The user
// list is not loaded here, so the caller does that next.
void frmGruppi::selectGroup(qint32 id)
{
    const QString key = QStringLiteral("GRP_%1").arg(id);
    for (int i = 0; i < m_groups->topLevelItemCount(); ++i) {
        if (m_groups->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
            m_groups->setCurrentItem(m_groups->topLevelItem(i));
    }
}

void frmGruppi::mFrmUserInput_evtsetNewUsrInfo(const QString &sUsrName, const QString &sUsrDesc,
                                               const QString &sPassword, qint32 lIDGruppo)
{
    // Without a valid group nothing is stored and no message is shown.
    if (lIDGruppo <= 0)
        return;
    const qint32 id = SecurityStore::addUser(sUsrName, sUsrDesc, sPassword, lIDGruppo,
                                             m_objectName + QStringLiteral(".mFrmUserInput_evtsetNewUsrInfo"));
    if (id <= 0) {
        ui::MsgBox(QStringLiteral("Impossibile aggiungere l'utente: ") + sUsrName + u'!', ui::vbCritical, appName());
        return;
    }
    ui::MsgBox(QStringLiteral("Utente: ") + sUsrName + QStringLiteral(" inserito!"), ui::vbInformation, appName());
    // The user may have been put into another group than the selected one. The window moves to
    // that group first, so that the reload shows the new user.
    selectGroup(lIDGruppo);
    lswGruppi_ItemClick();
}

void frmGruppi::mFrmUserInput_evtsetUsrInfo(const QString &sUsrName, const QString &sUsrDesc,
                                            const QString &sPassword, qint32 lIDGruppo)
{
    QTreeWidgetItem *item = selectedUser();
    if (!item || lIDGruppo <= 0)
        return;
    if (!SecurityStore::updateUser(idOf(item), sUsrName, sUsrDesc, sPassword, lIDGruppo,
                                   m_objectName + QStringLiteral(".mFrmUserInput_evtsetUsrInfo")))
        return;
    // The list shows one group's users, so a user moved from group 3 to group 5 leaves the list of
    // group 3. If the group is unchanged, the two texts are updated in place.
    if (selectedGroup() && lIDGruppo != selectedGroupId()) {
        delete item;
        return;
    }
    item->setText(0, sUsrName);
    item->setText(1, sUsrDesc);
}
