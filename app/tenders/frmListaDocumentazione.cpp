/*
 * Edits a list of document descriptions kept in one of five tables, in a dialog that serves two
 * editors. startMe checks the rights, settles the table and loads it through showData; from then
 * on additions and removals live only in the list widget until saveData writes them. Each item
 * carries the RID of its row, 0 while unwritten, and m_stored holds the RIDs last read or saved,
 * so that comparing the two tells what to delete and what to insert. Every change sets m_modified,
 * which makes done ask before closing.
 */
#include "frmListaDocumentazione.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <Vbrt.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

using namespace zelmor::ui;

namespace {

// What sets one list apart from another. The table name goes straight into SQL text, so it is
// taken from these constants and never from input.
struct ListKind {
    const char *table;
    const char *info;
    QColor colour;
};

// The colours stand before kKinds, which copies them: objects in one source file are initialised
// in the order they are declared.
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

// The position is the kind number that callers send, so rows must not be reordered and new ones
// belong at the end. Kind 3, for example, is DocumentiDaProdurre and kind 4
// DocumentiDaProdurreOfferta.
const ListKind kKinds[] = {
    {"DocumentiGare", "Documenti necessari per la partecipazione alle gare", kNavy},
    {"DocumentiGareAfter", "Documenti necessari per la realizzazione delle gare", kMaroon},
    {"DocumentiForniti", "Lista documenti forniti dal cliente", kNavy},
    {"DocumentiDaProdurre", "Documentazione da produrre per il lavoro", kMaroon},
    {"DocumentiDaProdurreOfferta", "Documentazione da produrre per l'offerta", kMaroon},
};

constexpr int kAfterKind = 1;
constexpr int kRidRole = Qt::UserRole;

// The editor's own RID of an item: 0 until the item is written.
qint32 ridOf(const QListWidgetItem *item)
{
    return item->data(kRidRole).toInt();
}

void setInfoColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

// Builds the window without reading any data. The After editor has a fixed kind and gets its table
// here; the general one learns its kind only in startMe.
frmListaDocumentazione::frmListaDocumentazione(Editor editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(typeName());
    setWindowTitle(editor == Editor::After ? QStringLiteral("Lista Documentazione da produrre")
                                           : QStringLiteral("Lista Documentazione"));
    m_info = new QLabel(this);
    m_info->setObjectName(editor == Editor::After ? QStringLiteral("Label2") : QStringLiteral("lblInfoLista"));
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    m_info->setFont(font);
    auto *caption = new QLabel(QStringLiteral("Descrizione:"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    txtDescrizione = new QLineEdit(this);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    lstDocumentazione = new QListWidget(this);
    lstDocumentazione->setObjectName(QStringLiteral("lstDocumentazione"));
    lstDocumentazione->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDocumentazione->setUniformItemSizes(true);
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileIcon, QStyle::SP_DialogSaveButton, QStyle::SP_ArrowDown,
                                               QStyle::SP_TrashIcon};
    // The index fixes the action: 0 empties the list, 1 saves, 2 adds the typed text, 3 removes
    // the selected item. The pictures above follow the same order.
    for (int i = 0; i < 4; ++i) {
        cmdAction[i] = new QPushButton(this);
        cmdAction[i]->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        cmdAction[i]->setIcon(style()->standardIcon(pictures[i]));
        // In a dialog, push buttons are auto-default, and Enter in the text field would click one
        // of them; here Enter must add the typed text instead.
        cmdAction[i]->setAutoDefault(false);
    }
    auto *entry = new QHBoxLayout;
    entry->addWidget(txtDescrizione, 1);
    entry->addWidget(cmdAction[2]);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i : {0, 1, 3})
        buttons->addWidget(cmdAction[i]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_info);
    layout->addWidget(caption);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->addWidget(lstDocumentazione, 1);
    resize(400, 420);

    if (editor == Editor::After) {
        m_info->setText(QString::fromUtf8(kKinds[kAfterKind].info));
        setInfoColour(m_info, kMaroon);
        m_table = QString::fromUtf8(kKinds[kAfterKind].table);
    }

    connect(cmdAction[0], &QPushButton::clicked, this, &frmListaDocumentazione::nuovaLista);
    connect(cmdAction[1], &QPushButton::clicked, this, [this] { saveData(); });
    connect(cmdAction[2], &QPushButton::clicked, this, &frmListaDocumentazione::addElement);
    connect(cmdAction[3], &QPushButton::clicked, this, &frmListaDocumentazione::delElement);
    // Enter follows the state of the add button, so it does nothing where the button is disabled.
    connect(txtDescrizione, &QLineEdit::returnPressed, this, [this] {
        if (cmdAction[2]->isEnabled())
            addElement();
    });
    connect(lstDocumentazione, &QListWidget::itemDoubleClicked, this, &frmListaDocumentazione::doubleClicked);
}

frmListaDocumentazione::~frmListaDocumentazione() = default;

// Also the name under which the permissions are looked up, so the two editors can have different
// rights.
QString frmListaDocumentazione::typeName() const
{
    return m_editor == Editor::After ? QStringLiteral("frmListaDocumentazioneAfter")
                                     : QStringLiteral("frmListaDocumentazione");
}

QString frmListaDocumentazione::label(const char *procedure) const
{
    return callerLabel(typeName(), procedure);
}

// A kind outside 0 to 4 gives an empty name, which startMe takes as a refusal.
QString frmListaDocumentazione::tableOfKind(int kind)
{
    return kind >= 0 && kind < int(std::size(kKinds)) ? QString::fromUtf8(kKinds[kind].table) : QString();
}

bool frmListaDocumentazione::startMe(const OpenRequest &request)
{
    return guarded(typeName(), "startMe", [&] {
        const int kind = m_editor == Editor::After ? kAfterKind : request.kind;
        // Must come before kKinds is indexed further down, as the kind of the general editor comes
        // from the caller.
        if (tableOfKind(kind).isEmpty())
            return false;
        const QString rights = mSec ? mSec->getPermissions(typeName()) : QString();
        // Without a security object nobody gets in, just as without the right to view.
        if (!mSec || !mSec->getVisualizza(rights)) {
            CFunctions::instance().msgNoAble();
            return false;
        }
        m_canWrite = mSec->getScrivi(rights);
        m_canDelete = mSec->getElimina(rights);
        cmdAction[1]->setEnabled(m_canWrite);
        cmdAction[2]->setEnabled(m_canWrite);
        cmdAction[3]->setEnabled(m_canDelete);
        // Emptying the list needs the right to delete, as removing a single item does.
        cmdAction[0]->setEnabled(m_canDelete);
        // Made once and kept, so starting the same dialog again does not attach a second helper to
        // the field.
        if (!m_descrizione) {
            m_descrizione = new CTextBox(this);
            m_descrizione->setTextBoxRef(txtDescrizione);
            m_descrizione->setNoTabSend(true);
        }
        if (m_editor == Editor::General) {
            m_info->setText(QString::fromUtf8(kKinds[kind].info));
            setInfoColour(m_info, kKinds[kind].colour);
            m_table = tableOfKind(kind);
            // 0 means that the list was not opened for picking, and doubleClicked then sends
            // nothing.
            m_pickCode = request.pickCode ? request.pickCodeValue : 0;
        }
        showData();
        // Reset after loading, so that a freshly opened list closes without a question.
        m_modified = false;
        return true;
    });
}

bool frmListaDocumentazione::showData()
{
    // Both are emptied before the query: if the read fails, no old RID remains that saveData would
    // take for a removed row and delete.
    lstDocumentazione->clear();
    m_stored.clear();
    return guarded(typeName(), "showData", [&] {
        const AdoRecordset rs =
            mAdo ? mAdo->getNewRecordset(
                       QStringLiteral("SELECT RID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE").arg(m_table), {},
                       label("showData"))
                 : AdoRecordset();
        // The rows are read in full first, into two lists where the same index means the same row,
        // so the widget is filled in one go.
        QStringList texts;
        QList<qint32> rids;
        for (; rs && !rs->eof(); rs->MoveNext()) {
            texts << zelmor::vb::AsText(rs->value(1));
            rids << zelmor::vb::CLng(rs->value(0));
        }
        lstDocumentazione->setUpdatesEnabled(false);
        lstDocumentazione->addItems(texts);
        // The RIDs are the editor's own, never shown: the view need not hear of them.
        const QSignalBlocker quiet(lstDocumentazione->model());
        // Item i belongs to rids[i] because the list was empty and the widget does not sort by
        // itself. Switching sorting on would break this pairing.
        for (int i = 0; i < rids.size(); ++i) {
            lstDocumentazione->item(i)->setData(kRidRole, rids.at(i));
            m_stored.insert(rids.at(i));
        }
        lstDocumentazione->setUpdatesEnabled(true);
        if (lstDocumentazione->count() > 0)
            lstDocumentazione->setCurrentRow(0);
        return true;
    });
}

// Ignores case and outer spaces, so " planimetria" matches "Planimetria". It looks at the list on
// screen and not at the table, so rows that others added since loading are not noticed.
bool frmListaDocumentazione::verificaElemento(const QString &text) const
{
    const QString wanted = text.trimmed().toUpper();
    for (int i = 0; i < lstDocumentazione->count(); ++i)
        if (lstDocumentazione->item(i)->text().trimmed().toUpper() == wanted)
            return true;
    return false;
}

// Shared ending of each edit: the field is ready for the next entry, and done will ask about
// saving.
void frmListaDocumentazione::afterChange()
{
    txtDescrizione->clear();
    txtDescrizione->setFocus();
    m_modified = true;
}

void frmListaDocumentazione::addElement()
{
    if (!m_canWrite)
        return;
    guarded(typeName(), "addElement", [&] {
        const QString text = txtDescrizione->text();
        if (text.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Digitare la Descrizione per i documento da aggiungere!"), vbExclamation, APP_TITLE);
            return false;
        }
        if (verificaElemento(text)) {
            MsgBox(QStringLiteral("Il Documento: ") + text + QStringLiteral("\nè gia' presente nella lista."),
                   vbInformation, APP_TITLE);
            return false;
        }
        // Giving the list to the constructor already appends the item. The text is kept as typed,
        // outer spaces included; RID 0 marks it for insertion at the next save.
        auto *item = new QListWidgetItem(text, lstDocumentazione);
        item->setData(kRidRole, 0);
        afterChange();
        return true;
    });
}

void frmListaDocumentazione::delElement()
{
    if (!m_canDelete)
        return;
    guarded(typeName(), "delElement", [&] {
        QListWidgetItem *item = lstDocumentazione->currentItem();
        // The current item must also be selected, because after a removal nothing is, and the user
        // has to choose again.
        if (lstDocumentazione->count() == 0 || !item || !item->isSelected())
            return false;
        if (MsgBox(QStringLiteral("Rimuovere l'elemento selezionato?\n") + item->text(), vbYesNo | vbQuestion,
                   APP_TITLE) != vbYes)
            return false;
        // Deleting an item also takes it out of its list. Its RID stays in m_stored, which is how
        // saveData finds the row to delete.
        delete item;
        // Qt moves the current item to a neighbour after a removal; clearing it keeps a second
        // click from removing that one too.
        lstDocumentazione->setCurrentItem(nullptr);
        lstDocumentazione->clearSelection();
        afterChange();
        return true;
    });
}

void frmListaDocumentazione::nuovaLista()
{
    if (!m_canDelete)
        return;
    guarded(typeName(), "nuovaLista", [&] {
        if (lstDocumentazione->count() == 0)
            return false;
        if (MsgBox(QStringLiteral("Rimuovere tutti gli elementi dalla lista?"), vbYesNo | vbQuestion, APP_TITLE) !=
            vbYes)
            return false;
        // Nothing is deleted in the database yet: m_stored keeps its RIDs, and the next save
        // removes those rows. Closing with No leaves the table as it was.
        lstDocumentazione->clear();
        afterChange();
        return true;
    });
}

// Writes only what the user changed: the stored rows no longer listed are deleted by
// RID, the added items inserted; every other row (its RID, its code, rows that other
// users added meanwhile) stays as it is.
bool frmListaDocumentazione::saveData()
{
    if (!m_canWrite || !mAdo)
        return false;
    // Override cursors are stacked, so this call needs its restore. The returns inside the lambda
    // leave only the lambda and still reach it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // New RIDs wait here until the commit has succeeded. After a failed save the items still carry
    // 0, so the next attempt inserts them again.
    QList<std::pair<QListWidgetItem *, qint32>> inserted;
    const bool saved = guarded(typeName(), "saveData", [&] {
        AdoTransaction transaction(*mAdo, label("saveData"));
        if (!transaction)
            return false;
        // With 4, 7 and 9 stored, and 4, 9 and a new item listed, this set is {4, 9, 0}: row 7 is
        // deleted, the new item inserted, and 4 and 9 are not touched.
        QSet<qint32> listed;
        for (int i = 0; i < lstDocumentazione->count(); ++i)
            listed.insert(ridOf(lstDocumentazione->item(i)));
        for (const qint32 rid : std::as_const(m_stored)) {
            if (listed.contains(rid))
                continue;
            if (!mAdo->executeSQL(QStringLiteral("DELETE FROM %1 WHERE RID = ?").arg(m_table), {rid},
                                  label("saveData")))
                return false;
        }
        for (int i = 0; i < lstDocumentazione->count(); ++i) {
            QListWidgetItem *item = lstDocumentazione->item(i);
            if (ridOf(item) > 0)
                continue;
            const qint32 rid =
                mAdo->getIDByInsert(QStringLiteral("INSERT INTO %1 (Descrizione) VALUES (?)").arg(m_table),
                                    {item->text()}, label("saveData"), QStringLiteral("RID"), m_table);
            // An id below 1 counts as a failed insert and leaves before the commit, as a failed
            // delete does.
            if (rid < 1)
                return false;
            inserted.append({item, rid});
        }
        return transaction.commit();
    });
    QApplication::restoreOverrideCursor();
    if (!saved) {
        MsgBox(QStringLiteral("Salvataggio non effettuato!"), vbCritical, APP_TITLE);
        return false;
    }
    for (const auto &[item, rid] : std::as_const(inserted))
        item->setData(kRidRole, rid);
    // Rebuilt from the list, where every item now has its RID, so saving again at once deletes and
    // inserts nothing.
    m_stored.clear();
    for (int i = 0; i < lstDocumentazione->count(); ++i)
        m_stored.insert(ridOf(lstDocumentazione->item(i)));
    m_modified = false;
    MsgBox(QStringLiteral("Salvataggio effettuato!"), vbInformation, APP_TITLE);
    txtDescrizione->clear();
    txtDescrizione->setFocus();
    return true;
}

// QDialog brings accept, reject and the window's close button here, so the question covers each
// way out. Returning without the base call keeps the dialog open; No drops the changes.
void frmListaDocumentazione::done(int result)
{
    if (m_modified) {
        const VbMsgBoxResult answer =
            MsgBox(QStringLiteral("Si desidera salvare le modifiche?"), vbYesNoCancel | vbQuestion, APP_TITLE);
        if (answer == vbCancel)
            return;
        // Without the write right Yes writes nothing and closes; a save that fails keeps
        // the list open with the changes.
        if (answer == vbYes && m_canWrite && !saveData())
            return;
        m_modified = false;
    }
    QDialog::done(result);
}

// Only pick codes 3 and 4 send the text on; with any other code a double click does nothing. The
// dialog does not close itself here, so that is left to the receiver of the signal.
void frmListaDocumentazione::doubleClicked()
{
    QListWidgetItem *item = lstDocumentazione->currentItem();
    if (!item || (m_pickCode != 3 && m_pickCode != 4))
        return;
    emit evtDblClick(item->text(), m_pickCode);
}
