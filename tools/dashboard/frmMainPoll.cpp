// The poll: the write-back of ticked items, the call of p_Cruscotto_Select and the list.

#include "frmMain.h"

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <Settings.h>
#include <VbNumbers.h>

#include <QDateTime>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

#include <cmath>

namespace cruscotto {

namespace {

// Each poll in execIdle starts a connection if the link is down, writes the ticked rows back, runs
// the query and rebuilds the list around the red rows, which stay. A row is known by its key, the
// type code followed by the RID, and m_items maps that key to the row in the tree, so the two have
// to change together. formattaListView has to run first, since it sets the columns and the header
// keys that sorting reads. m_bPolling keeps polls from nesting, and m_bFilling keeps changes made
// by the code from counting as ticks of the user.
const QColor kRed(255, 0, 0);
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1; // the key of the item's image

qint32 leadingNumber(const QString &text)
{
    // nearbyint rounds halves to the even number in the default mode: 2.5 gives 2 and 3.5 gives 4.
    return zelmor::vb::CLng(std::nearbyint(zelmor::vb::Val(text)));
}

// A count of 3 gives "?, ?, ?". Zero gives an empty text, and IN() is not valid SQL, so
// writeBackStatements leaves out a statement that has no ids.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// "DD/MM/YYYY Hh:Nn:Ss"; a Null shows empty. The file database's text form is read by
// hand: a poll shows thousands of them.
QString itemDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    QDate day;
    QTime time;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const QStringView v(text);
        // Text that does not start like 2024-03-05 is shown as it came.
        if (v.size() < 10 || v.at(4) != u'-' || v.at(7) != u'-')
            return text;
        day = QDate(v.mid(0, 4).toInt(), v.mid(5, 2).toInt(), v.mid(8, 2).toInt());
        // Without a full time the item gets midnight: 2024-03-05 shows as 05/03/2024 00:00:00.
        time = v.size() >= 19 ? QTime(v.mid(11, 2).toInt(), v.mid(14, 2).toInt(), v.mid(17, 2).toInt()) : QTime(0, 0);
    } else {
        const QDateTime moment = value.toDateTime();
        day = moment.date();
        time = moment.time();
    }
    // Parts that are not numbers become 0 or make an impossible date, such as month 13; the
    // original text is shown then.
    if (!day.isValid() || !time.isValid())
        return value.toString();
    return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", day.day(), day.month(), day.year(), time.hour(),
                             time.minute(), time.second());
}

// The image list imlCruscotto: "I1" to "I13", one tile per type.
QIcon itemIcon(qint16 tipo)
{
    static QHash<qint16, QIcon> images;
    if (!images.contains(tipo)) {
        QPixmap tile(16, 16);
        // The hues are spread by integer division: type 1 gets 27, type 2 gets 55, and type 13
        // comes to 360, which wraps to 0.
        tile.fill(QColor::fromHsv((tipo * 360 / 13) % 360, 160, 220));
        QPainter painter(&tile);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, 15, 15);
        painter.drawText(tile.rect(), Qt::AlignCenter, QString::number(tipo));
        images.insert(tipo, QIcon(tile));
    }
    return images.value(tipo);
}

// The colour of column 0 is the only record that an item was notified; clearListView relies on it
// to decide what stays.
bool isRed(const QTreeWidgetItem *item)
{
    return item->foreground(0).color() == kRed;
}

} // namespace

// The position in the table is the type number less one, so the order must not change. Codes must
// keep three letters, because writeBackStatements cuts the key after the third. A further type
// also needs the upper bound raised here.
ItemType getDescrizioneTipo(qint16 tipo)
{
    static const ItemType types[] = {
        {QStringLiteral("APP"), QStringLiteral("Scad. Appuntamento")},
        {QStringLiteral("ATP"), QStringLiteral("Scad. Attività Pers.")},
        {QStringLiteral("NAP"), QStringLiteral("Nuovo Appuntamento")},
        {QStringLiteral("SPG"), QStringLiteral("Scad. Presentazione Gara")},
        {QStringLiteral("SSP"), QStringLiteral("Scad. Sopralluogo")},
        {QStringLiteral("SAP"), QStringLiteral("Scad. Apertura Plichi")},
        {QStringLiteral("NCM"), QStringLiteral("Notifica Consegna Merce")},
        {QStringLiteral("SPO"), QStringLiteral("Scad. Presentazione Offerta")},
        {QStringLiteral("SPC"), QStringLiteral("Scad. Polizza CAR")},
        {QStringLiteral("SPD"), QStringLiteral("Scad. Polizza Definitiva")},
        {QStringLiteral("SPP"), QStringLiteral("Scad. Polizza Provvisoria")},
        {QStringLiteral("SPS"), QStringLiteral("Scad. Polizza Stato")},
        {QStringLiteral("SIT"), QStringLiteral("Scad. Intervento Temporale")},
    };
    if (tipo < 1 || tipo > 13)
        return {};
    return types[tipo - 1];
}

// The keys NAP7, ATP3 and ATP9 for user 5 give two statements: first ATP with the values 3 and 9,
// then NAP with "|5|" and 7. Keys of other types produce nothing.
QList<WriteBack> writeBackStatements(const QStringList &tickedKeys, qint32 user, int serverType)
{
    QHash<QString, QVariantList> ids;
    for (const QString &key : tickedKeys) {
        const QString code = key.left(3);
        if (code == u"ATP" || code == u"APP" || code == u"NAP")
            ids[code] << QVariant(key.mid(3).toInt());
    }
    QList<WriteBack> out;
    if (const QVariantList &atp = ids.value(QStringLiteral("ATP")); !atp.isEmpty()) {
        out << WriteBack{QStringLiteral("UPDATE AttivitaPersonali SET DataFine = GetDate() WHERE RID IN(%1)")
                             .arg(placeholders(atp.size())),
                         atp};
    }
    if (const QVariantList &app = ids.value(QStringLiteral("APP")); !app.isEmpty()) {
        out << WriteBack{QStringLiteral("UPDATE DIARIO SET HIDE = 1 WHERE RID IN(%1)").arg(placeholders(app.size())), app};
    }
    if (const QVariantList &nap = ids.value(QStringLiteral("NAP")); !nap.isEmpty()) {
        const zelmor::ado::Dialect dialect = zelmor::ado::Dialect::forServerType(serverType);
        // The user's text goes first among the values because its placeholder stands before those
        // of IN. The bars keep numbers apart once several are joined: |5||15|. Unlike HIDE for
        // APP, this adds one user's mark to what the row already holds.
        out << WriteBack{QStringLiteral("UPDATE DIARIO SET HideString = %1 WHERE RID IN(%2)")
                             .arg(dialect.concat({QStringLiteral("HideString"), QStringLiteral("?")}),
                                  placeholders(nap.size())),
                         QVariantList{QStringLiteral("|%1|").arg(user)} + nap};
    }
    return out;
}

void frmMain::formattaListView()
{
    try {
        lswCruscotto->clear();
        // clear() deletes the items, so the pointers in m_items would dangle if they stayed.
        m_items.clear();
        lswCruscotto->setColumnCount(4);
        lswCruscotto->setHeaderLabels({QStringLiteral("Pos"), QStringLiteral("Descrizione"), QStringLiteral("Data"),
                                       QStringLiteral("Oggetto")});
        const int widths[] = {1000, 2500, 1200, 2500};
        const char *keys[] = {"DN", "A", "B", "C"};
        for (int i = 0; i < 4; ++i) {
            // Integer division: 1000 becomes 66 pixels, 2500 becomes 166 and 1200 becomes 80.
            lswCruscotto->setColumnWidth(i, widths[i] / 15);
            lswCruscotto->headerItem()->setData(i, kKeyRole, QString::fromLatin1(keys[i]));
        }
        lswCruscotto->setProperty("SortOrder", 0);
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("formattaListView"));
    }
}

SelectValues frmMain::pollValues() const
{
    const qint32 ore = leadingNumber(
        zelmor::settings::GetSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("OrePrecedenti"),
                                     QStringLiteral("24")));
    const auto option = [](const QString &name, qint32 fallback) {
        const qint32 hours = leadingNumber(BCruscotto::getGlobalSetting(name));
        // Zero, which is also what an option without a number gives, means the fallback; such an
        // option therefore cannot be set to 0 hours.
        return hours == 0 ? fallback : hours;
    };
    // Hours are sent negated: a setting of 36 goes out as -36.
    return {m_lIDUtente, -ore, -option(QStringLiteral("ScadPresGare"), 24), -option(QStringLiteral("ScadSopra"), 24),
            -option(QStringLiteral("ScadInterv"), 240)};
}

void frmMain::execIdle()
{
    if (m_bPolling)
        return; // a tick or a connect during a poll: polls never nest
    m_bPolling = true;
    lswCruscotto->setUpdatesEnabled(false);
    m_textColour = lswCruscotto->palette().color(QPalette::Text);
    try {
        if (m_link == LinkState::Down)
            connectSocket();
        const SelectValues values = pollValues();
        // Written back before the query, so that the query already sees the result. It also
        // deletes rows, so the current item is read only afterwards.
        controllaHide();
        QTreeWidgetItem *selected = lswCruscotto->currentItem();
        // Kept as text, because clearListView may delete the item itself.
        const QString selectedKey = selected ? selected->data(0, kKeyRole).toString() : QString();
        if (m_Ado) {
            const AdoCommand cmd = newSelectCommand(*m_Ado, m_iTipoServer, values);
            const AdoRecordset rs = cmd ? m_Ado->getNewRecordsetByCmd(cmd, nomeForm + QStringLiteral(".execIdle")) : nullptr;
            // Without a recordset, or with no rows in it, the present rows stay as they are.
            if (rs && !rs->eof()) {
                clearListView();
                m_bFilling = true;
                const int tipoField = rs->fieldIndex(QStringLiteral("Tipo"));
                const int ridField = rs->fieldIndex(QStringLiteral("RID"));
                const int notificaField = rs->fieldIndex(QStringLiteral("Notifica"));
                const int dataField = rs->fieldIndex(QStringLiteral("Data"));
                const int oggettoField = rs->fieldIndex(QStringLiteral("Oggetto"));
                QList<QTreeWidgetItem *> added;
                // row also counts the records newItem refuses: if the second one is already
                // listed, the new positions run 0001, 0003.
                for (int row = 1; !rs->eof(); rs->MoveNext(), ++row) {
                    if (QTreeWidgetItem *item = newItem(row, qint16(rs->value(tipoField).toInt()),
                                                        rs->value(ridField).toInt(),
                                                        rs->value(notificaField).toInt() != 0, rs->value(dataField),
                                                        rs->value(oggettoField).toString()))
                        added << item;
                }
                lswCruscotto->addTopLevelItems(added); // one insertion for the whole poll
                m_bFilling = false;
            }
        }
        // Looked up again by key: the row may now be a new item, or be gone.
        if (QTreeWidgetItem *again = m_items.value(selectedKey)) {
            lswCruscotto->scrollToItem(again);
            lswCruscotto->setCurrentItem(again);
        }
        // The new rows were appended at the end, so the chosen order has to be applied again.
        orderListView();
    } catch (const std::exception &e) {
        // An exception skips the reset above; left set, the flag would make lswCruscotto_ItemCheck
        // ignore every tick.
        m_bFilling = false;
        BCruscotto::logError(e, nomeForm, QStringLiteral("execIdle"));
    }
    lswCruscotto->setUpdatesEnabled(true);
    m_bPolling = false;
}

QTreeWidgetItem *frmMain::newItem(int row, qint16 tipo, qint32 rid, bool notifica, const QVariant &data,
                                  const QString &oggetto)
{
    const ItemType type = getDescrizioneTipo(tipo);
    if (type.code.isEmpty())
        return nullptr; // not a type of ours
    const QString key = type.code + QString::number(rid);
    // Tested before notificaEvento, so a red row kept from an earlier poll does not sound again.
    // It also stops a key that comes twice in one result, since m_items is filled as the items are
    // made.
    if (BCruscotto::existsInCollection(m_items, key))
        return nullptr;
    QColor colour = m_textColour;
    if (notifica && notificaEvento(key))
        colour = kRed;
    auto *item = new QTreeWidgetItem;
    item->setData(0, kKeyRole, key);
    // Padded because the column sorts as text: 0010 comes after 0009, while 10 would come before
    // 9.
    item->setText(0, QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0')));
    item->setIcon(0, itemIcon(tipo));
    item->setData(0, kIconRole, QStringLiteral("I%1").arg(tipo));
    item->setText(1, type.caption);
    item->setText(2, itemDate(data));
    item->setText(3, oggetto);
    for (int column : {0, 2, 3})
        item->setForeground(column, colour);
    if (m_bCheckBoxes)
        item->setCheckState(0, Qt::Unchecked);
    m_items.insert(key, item);
    return item;
}

void frmMain::clearListView()
{
    try {
        // Taken out and put back whole: one change of the list, not one per item.
        QList<QTreeWidgetItem *> kept;
        for (QTreeWidgetItem *item : lswCruscotto->invisibleRootItem()->takeChildren()) {
            if (isRed(item)) {
                kept << item;
                continue;
            }
            // The key is read from the item, so this has to come before the delete. takeChildren()
            // has handed the items over, and those not kept must be freed here.
            m_items.remove(item->data(0, kKeyRole).toString());
            delete item;
        }
        lswCruscotto->addTopLevelItems(kept);
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("clearListView"));
    }
}

void frmMain::controllaHide()
{
    if (!m_bCheckBoxes || !m_Ado)
        return;
    const QString label = nomeForm + QStringLiteral(".controllaHide");
    QStringList ticked;
    // Backwards, because taking a row out shifts those below it; the indexes still to visit stay
    // right.
    for (int i = lswCruscotto->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = lswCruscotto->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        ticked << item->data(0, kKeyRole).toString();
        m_items.remove(ticked.last());
        delete lswCruscotto->takeTopLevelItem(i);
    }
    if (ticked.isEmpty())
        return;
    // The rows have left the list by now. If the write fails, the database stays as it was and the
    // query that follows in execIdle can bring them back.
    if (!m_Ado->beginTrasaction(label))
        return;
    for (const WriteBack &statement : writeBackStatements(ticked, m_lIDUtente, m_iTipoServer)) {
        if (!m_Ado->executeSQL(statement.sql, statement.values, label)) {
            // All or nothing: a failing NAP statement also undoes the ATP and APP updates before
            // it.
            m_Ado->rollbackTrasaction(label);
            return;
        }
    }
    m_Ado->commitTrasaction(label);
}

void frmMain::orderListView()
{
    try {
        lswCruscotto->setProperty("SortOrder", m_sortOrder);
        lswCruscotto->sortItems(m_sortColumn, m_sortOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("orderListView"));
    }
}

void frmMain::setCheckBoxes(bool on)
{
    m_bCheckBoxes = on;
    // Setting a check state emits the tree's change signal, which must not pass for a tick.
    m_bFilling = true;
    for (int i = 0; i < lswCruscotto->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lswCruscotto->topLevelItem(i);
        if (on)
            item->setCheckState(0, Qt::Unchecked);
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
    m_bFilling = false;
}

void frmMain::lswCruscotto_ColumnClick(int column)
{
    try {
        const bool data = lswCruscotto->headerItem()->data(column, kKeyRole).toString() == u"B";
        // Dates are shown day first and would sort wrongly as text, 05/03/2024 before 31/01/2024,
        // so a click on Data sorts by position instead.
        const int sortBy = data ? 0 : column;
        const Qt::SortOrder order = BCruscotto::orderListView(lswCruscotto, sortBy);
        // Remembered so that orderListView can restore the same order after each poll.
        m_sortColumn = sortBy;
        m_sortOrder = order == Qt::AscendingOrder ? 0 : 1;
        restartTimer();
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("lswCruscotto_ColumnClick"));
    }
}

void frmMain::lswCruscotto_ItemClick()
{
    restartTimer();
}

void frmMain::lswCruscotto_ItemCheck(QTreeWidgetItem *item, int column)
{
    // Only a box being ticked gets through. Nothing is written here: the row waits for
    // controllaHide in the next poll, and can be unticked until then.
    if (m_bFilling || column != 0 || !m_bCheckBoxes || item->checkState(0) != Qt::Checked)
        return;
    restartTimer();
}

} // namespace cruscotto
