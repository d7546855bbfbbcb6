/*
 * Fills a tree with the chart of accounts and hands back the RID of the node picked. startMe keeps
 * the RID it is given, puts in the root and has getData read the accounts; addNode hangs each one
 * under the node whose key comes from the start of its code, found through m_nodes. m_ridConto is
 * first the account to preselect and then the result, so closing without a choice leaves the given
 * RID in place. OK, Return and a double click all end in cmdOK_Click, while Chiudi and Escape
 * close the window.
 */
#include "frmRicercaConto.h"

#include <CAdoSqlServer.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <PlatformError.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmRicercaConto");
// The root's key is this prefix alone; the other keys append the account's code to their prefix,
// as in "MAS_01".
const QString kRoot = QStringLiteral("ROT_");
constexpr int kKeyRole = Qt::UserRole;
constexpr int kRidRole = Qt::UserRole + 1;
// The tree control's "element not found".
constexpr long kElementNotFound = 35601;

QIcon pictureOf(const QString &prefix)
{
    QStyle *style = QApplication::style();
    if (prefix == kRoot)
        return style->standardIcon(QStyle::SP_ComputerIcon);
    if (prefix == QLatin1String("SOT_"))
        return style->standardIcon(QStyle::SP_FileIcon);
    return style->standardIcon(prefix == QLatin1String("MAS_") ? QStyle::SP_DirIcon : QStyle::SP_DirOpenIcon);
}

} // namespace

frmRicercaConto::frmRicercaConto(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Struttura del Piano dei Conti"));
    resize(6000 / 15, 6600 / 15);
    auto *layout = new QVBoxLayout(this);
    TreeConti = new QTreeWidget(this);
    TreeConti->setObjectName(QStringLiteral("TreeConti"));
    TreeConti->setHeaderHidden(true);
    TreeConti->setFont(QFont(QStringLiteral("Liberation Mono")));
    layout->addWidget(TreeConti);
    auto *pctPulsanti = new QWidget(this);
    pctPulsanti->setObjectName(QStringLiteral("pctPulsanti"));
    auto *buttons = new QHBoxLayout(pctPulsanti);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), pctPulsanti);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // With auto-default off on both buttons, Return is left to keyPressEvent, where it means OK.
    cmdOK->setAutoDefault(false);
    cmdChiudi = new QPushButton(QStringLiteral("&Chiudi"), pctPulsanti);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdChiudi);
    layout->addWidget(pctPulsanti);
    connect(cmdOK, &QPushButton::clicked, this, &frmRicercaConto::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmRicercaConto::cmdChiudi_Click);
    // cmdOK_Click reads the tree's current item, so the node double-clicked is made current first.
    connect(TreeConti, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        TreeConti->setCurrentItem(item);
        cmdOK_Click();
    });
}

// accept() hides the dialog without a close event, so after OK it is here that evtClose is raised;
// m_unloaded prevents a second one after a normal close.
frmRicercaConto::~frmRicercaConto()
{
    if (!m_unloaded)
        emit evtClose();
}

bool frmRicercaConto::startMe(const OpenRequest &request)
{
    m_ridConto = request.rid;
    TreeConti->clear();
    // Clearing the tree deletes its items, so the pointers kept here must go with them before a
    // second start.
    m_nodes.clear();
    auto *root = new QTreeWidgetItem(TreeConti, {QStringLiteral("Piano dei Conti")});
    root->setData(0, kKeyRole, kRoot);
    root->setIcon(0, pictureOf(kRoot));
    m_nodes.insert(kRoot, root);
    // A RID that is not in the chart thus starts with no account preselected.
    TreeConti->setCurrentItem(nullptr);
    getData();
    return true;
}

// The rows come in code order, so a parent is added before its children.
void frmRicercaConto::getData()
{
    guarded(kName, "getData", [&] {
        if (!mAdo)
            return false;
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM PianoConti ORDER BY CODICE"), {},
                                  callerLabel(kName, "getData"));
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const qint32 rid = zelmor::vb::CLng(rs->value(0));
            const QString code = rs->value(1).isNull() ? QString() : rs->value(1).toString();
            const QString description = rs->value(2).isNull() ? QString() : rs->value(2).toString();
            // The code's length gives the level, and its first characters the parent: "01.02.03"
            // (8) becomes SOT_01.02.03 under CON_01.02, and "01.02" (5) goes under MAS_01. Codes
            // of other lengths are skipped without a message.
            switch (code.size()) {
            case 2:
                addNode(rid, code, description, kRoot, QStringLiteral("MAS_"));
                break;
            case 5:
                addNode(rid, code, description, QStringLiteral("MAS_") + code.left(2), QStringLiteral("CON_"));
                break;
            case 8:
                addNode(rid, code, description, QStringLiteral("CON_") + code.left(5), QStringLiteral("SOT_"));
                break;
            default:
                break;
            }
        }
        return true;
    });
}

// An account whose parent is not in the tree is reported and left out.
void frmRicercaConto::addNode(qint32 rid, const QString &code, const QString &description, const QString &parentKey,
                              const QString &prefix)
{
    guarded(kName, "addNode", [&] {
        // value() gives null for an unknown key. A node left out never enters m_nodes, so the
        // accounts below it fail this test too.
        QTreeWidgetItem *parent = m_nodes.value(parentKey);
        if (!parent)
            throw zelmor::PlatformError(kElementNotFound, QStringLiteral("Elemento non trovato"), kName);
        auto *node = new QTreeWidgetItem(parent, {code + u' ' + description});
        node->setData(0, kKeyRole, prefix + code);
        node->setData(0, kRidRole, rid);
        node->setIcon(0, pictureOf(prefix));
        m_nodes.insert(prefix + code, node);
        if (rid == m_ridConto) {
            TreeConti->scrollToItem(node);
            // Opens the whole branch from the parent up to the root, whose own parent() is null.
            for (QTreeWidgetItem *up = parent; up; up = up->parent())
                up->setExpanded(true);
            TreeConti->setCurrentItem(node);
        }
        return true;
    });
}

void frmRicercaConto::cmdOK_Click()
{
    const QTreeWidgetItem *node = TreeConti->currentItem();
    // A current item may have been deselected, and the root carries no RID; in both cases
    // m_ridConto stays as it was and the dialog is still accepted.
    if (node && node->isSelected() && node->data(0, kKeyRole).toString() != kRoot) {
        m_ridConto = node->data(0, kRidRole).toInt();
        emit evtContoSelezionato(m_ridConto);
    }
    accept();
}

void frmRicercaConto::cmdChiudi_Click()
{
    close();
}

void frmRicercaConto::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdOK_Click();
        return;
    case Qt::Key_Escape:
        // Escape goes through close(), so that closeEvent raises evtClose; QDialog's own handling
        // would reject without a close event.
        cmdChiudi_Click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void frmRicercaConto::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        emit evtClose();
    }
    QDialog::closeEvent(event);
}
