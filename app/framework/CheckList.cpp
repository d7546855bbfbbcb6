#include "CheckList.h"

#include "BrowseDialog.h"

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The mark the list last accepted, to set back a change made while not editing.
constexpr int kKeptMark = Qt::UserRole + 1;

QString orderedBy(const QString &column)
{
    return zelmor::ado::Dialect::forServerType(mAdo->TipoServer()).orderBy(column);
}

bool isMarked(const QListWidgetItem *item)
{
    return item->checkState() == Qt::Checked;
}

} // namespace

CheckList::CheckList(QListWidget *list, const QString &module, const Storage &storage)
    : QObject(list), m_list(list), m_module(module), m_storage(storage)
{
    connect(m_list, &QListWidget::itemChanged, this, &CheckList::markChanged);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CheckList::updateButtons);
    updateButtons();
}

void CheckList::setButtons(QPushButton *add, QPushButton *clear, QPushButton *remove)
{
    m_add = add;
    m_clear = clear;
    m_remove = remove;
    if (add)
        connect(add, &QPushButton::clicked, this, &CheckList::add);
    if (clear)
        connect(clear, &QPushButton::clicked, this, &CheckList::clearList);
    if (remove)
        connect(remove, &QPushButton::clicked, this, &CheckList::removeSelected);
    updateButtons();
}

void CheckList::setCatalogue(const Catalogue &catalogue)
{
    m_catalogue = catalogue;
}

void CheckList::setTextEntry(QLineEdit *box)
{
    m_box = box;
    connect(box, &QLineEdit::returnPressed, this, [this] {
        if (m_add ? m_add->isEnabled() : m_editing)
            add();
    });
}

void CheckList::setClearQuestion(const QString &question, bool askWhenEmpty)
{
    m_clearQuestion = question;
    m_clearAsksWhenEmpty = askWhenEmpty;
}

QString CheckList::label(const QString &procedure) const
{
    return callerLabel(m_module, procedure);
}

bool CheckList::guarded(const QString &procedure, const std::function<bool()> &step)
{
    try {
        return step();
    } catch (const std::exception &e) {
        m_filling = false;
        logError(e, m_module, procedure);
        return false;
    }
}

// --- mode and buttons ---

void CheckList::setEditing(bool editing)
{
    m_editing = editing;
    updateButtons();
}

void CheckList::updateButtons()
{
    if (m_add)
        m_add->setEnabled(m_editing);
    if (m_clear)
        m_clear->setEnabled(m_editing);
    if (m_remove)
        m_remove->setEnabled(m_editing && selectedItem());
}

QListWidgetItem *CheckList::selectedItem() const
{
    QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void CheckList::markChanged(QListWidgetItem *item)
{
    if (m_filling || !hasMarks())
        return;
    const bool kept = item->data(kKeptMark).toBool();
    if (isMarked(item) == kept)
        return;
    if (m_editing) {
        item->setData(kKeptMark, isMarked(item));
        return;
    }
    m_filling = true;
    item->setCheckState(kept ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

// --- items ---

QListWidgetItem *CheckList::append(const QString &text, qint32 id, bool marked)
{
    m_filling = true;
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, id);
    if (hasMarks()) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
        item->setData(kKeptMark, marked);
    }
    m_list->addItem(item);
    m_filling = false;
    return item;
}

QListWidgetItem *CheckList::addStored(const QString &text, qint32 rid, bool marked)
{
    QListWidgetItem *item = append(text, rid, marked);
    updateButtons();
    return item;
}

bool CheckList::contains(const QString &text) const
{
    const auto key = [this](const QString &t) { return (m_trimmed ? t.trimmed() : t).toUpper(); };
    const QString wanted = key(text);
    for (int i = 0; i < m_list->count(); ++i) {
        if (key(m_list->item(i)->text()) == wanted)
            return true;
    }
    return false;
}

void CheckList::clear()
{
    m_list->clear();
    updateButtons();
}

void CheckList::resetTextEntry()
{
    if (!m_box)
        return;
    m_box->clear();
    m_box->setFocus();
}

// --- the buttons ---

void CheckList::add()
{
    guarded(m_procedures.add, [this] {
        if (m_box)
            addTypedText();
        else
            addFromCatalogue();
        updateButtons();
        return true;
    });
}

void CheckList::addFromCatalogue()
{
    if (m_catalogue.table.isEmpty())
        return;
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM ") + m_catalogue.table +
                  QStringLiteral(" order by Descrizione");
    request.showNew = true;
    request.filterColumn = 2;
    qint32 rid = runBrowseDialog(request);
    if (rid < 0) {
        if (m_catalogue.newEntry)
            m_catalogue.newEntry();
        return;
    }
    if (rid == 0 || !m_catalogue.validator)
        return;
    QString code, description;
    m_catalogue.validator(code, description, rid);
    if (rid < 1)
        return;
    if (contains(description)) {
        zelmor::ui::MsgBox(QStringLiteral("Il Documento selezionato è gia' presente nell'elenco!"),
                           zelmor::ui::vbInformation, MSG_TITLE);
        return;
    }
    append(description, rid, false);
}

void CheckList::addTypedText()
{
    const QString text = m_box->text();
    if (text.trimmed().isEmpty()) {
        zelmor::ui::MsgBox(QStringLiteral("Digitare la Descrizione per i documento da aggiungere!"),
                           zelmor::ui::vbExclamation, MSG_TITLE);
        return;
    }
    if (contains(text)) {
        zelmor::ui::MsgBox(QStringLiteral("Il Documento: ") + text + QStringLiteral("\nè gia' presente nella lista."),
                           zelmor::ui::vbInformation, MSG_TITLE);
        return;
    }
    append(text, -1, false);
    resetTextEntry();
}

void CheckList::removeSelected()
{
    guarded(m_procedures.remove, [this] {
        QListWidgetItem *item = selectedItem();
        if (!item)
            return false;
        if (zelmor::ui::MsgBox(m_removeQuestion + item->text(), zelmor::ui::vbYesNo + zelmor::ui::vbQuestion,
                               MSG_TITLE) != zelmor::ui::vbYes)
            return false;
        delete item;
        updateButtons();
        resetTextEntry();
        return true;
    });
}

void CheckList::clearList()
{
    guarded(m_procedures.clear, [this] {
        if (m_list->count() == 0 && !m_clearAsksWhenEmpty)
            return false;
        if (zelmor::ui::MsgBox(m_clearQuestion, zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, MSG_TITLE) !=
            zelmor::ui::vbYes)
            return false;
        clear();
        resetTextEntry();
        return true;
    });
}

// --- database ---

bool CheckList::fillFromCatalogue()
{
    return guarded(m_procedures.fill, [this] {
        clear();
        if (m_catalogue.table.isEmpty() || !mAdo)
            return false;
        const AdoRecordset rs = mAdo->getNewRecordset(QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM ") +
                                                          m_catalogue.table + QStringLiteral(" ORDER BY ") +
                                                          orderedBy(QStringLiteral("DESCRIZIONE")),
                                                      label(m_procedures.fill));
        if (!rs)
            return false;
        for (; !rs->eof(); rs->MoveNext())
            append(rs->value(QStringLiteral("DESCRIZIONE")).toString(), rs->value(QStringLiteral("RID")).toInt(), false);
        updateButtons();
        return true;
    });
}

bool CheckList::load(qint32 rid)
{
    return guarded(m_procedures.load, [&] {
        clear();
        if (!mAdo)
            return false;
        const QString mark = hasMarks() ? QStringLiteral(", ") + m_storage.markColumn : QString();
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT RID, ") + m_storage.textColumn + mark + QStringLiteral(" FROM ") + m_storage.table +
                QStringLiteral(" WHERE ") + m_storage.ownerColumn + QStringLiteral(" = ? ORDER BY ") +
                orderedBy(m_storage.textColumn),
            SqlValues{rid}, label(m_procedures.load));
        if (!rs)
            return false;
        for (; !rs->eof(); rs->MoveNext()) {
            const bool marked = hasMarks() && rs->value(m_storage.markColumn).toLongLong() != 0;
            append(rs->value(m_storage.textColumn).toString(), rs->value(QStringLiteral("RID")).toInt(), marked);
        }
        if (m_selectsFirst && m_list->count() > 0)
            m_list->setCurrentRow(0);
        updateButtons();
        return true;
    });
}

bool CheckList::save(qint32 rid)
{
    return guarded(m_procedures.save, [&] {
        if (!mAdo)
            return false;
        const QString source = label(m_procedures.save);
        if (!mAdo->executeSQL(QStringLiteral("DELETE FROM ") + m_storage.table + QStringLiteral(" WHERE ") +
                                  m_storage.ownerColumn + QStringLiteral(" = ?"),
                              SqlValues{rid}, source))
            return false;
        QString insert = QStringLiteral("INSERT INTO ") + m_storage.table + QStringLiteral(" (") +
                         m_storage.ownerColumn + QStringLiteral(", ") + m_storage.textColumn;
        insert += hasMarks() ? QStringLiteral(", ") + m_storage.markColumn + QStringLiteral(") VALUES (?, ?, ?)")
                             : QStringLiteral(") VALUES (?, ?)");
        for (int i = 0; i < m_list->count(); ++i) {
            const QListWidgetItem *item = m_list->item(i);
            SqlValues values{rid, item->text()};
            if (hasMarks())
                values << (isMarked(item) ? 1 : 0);
            if (!mAdo->executeSQL(insert, values, source))
                return false;
        }
        return true;
    });
}
