/*
 * Fills two tree widgets with the Protocollo and TestataDocumenti rows that refer to one record,
 * and opens a double-clicked row in a new window. A refresh empties its list, runs one query with
 * the record's ID bound, builds all the items and hands them to the widget together. Each item
 * keeps its row's ID and year and answers them through custom roles, which the open methods read
 * back, so filling and opening depend on the same role numbers. Without a positive ID, a
 * connection or a record set, the refreshed list stays empty.
 */
#include "LinkedRecordLists.h"

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <OpenRequest.h>
#include <ShellIcons.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <WindowRegistry.h>

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>

namespace {

struct Column {
    const char *caption;
    int twips;
};
// The order must match the texts built in refreshProtocols, since captions and cells are paired by
// position only.
const Column kProtocolColumns[] = {{"Numero", 1200},  {"Tipo", 1200},     {"Data", 1000},
                                   {"Oggetto", 2000}, {"Mittente", 2500}, {"Destinatario", 2500}};
// Captions only: the widths come from the settings, one for each of these four, and the cells in
// refreshDocuments follow this order.
const char *const kDocumentColumns[] = {"Tipo Documento", "Numero", "Data", "Contropartita"};

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The labels go in before the widths because setting them creates the columns that resizeSection
// then addresses. Fifteen twips make one pixel at 96 dpi, so 1200 becomes 80 and 2500 becomes 166,
// the fraction dropped.
void setHeaders(QTreeWidget *list, const QStringList &captions, const QList<int> &twips)
{
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    for (int i = 0; i < twips.size(); ++i)
        list->header()->resizeSection(i, twips.at(i) / 15);
}

// A row of either list. Its texts, key, icon, ID, year and number alignment are answered
// from the row rather than stored as item data, role by role and column by column: the
// lists hold thousands of rows, and each stored value costs the fill more than reading
// it from the database. The rows are read-only.
class LinkedItem : public QTreeWidgetItem {
public:
    // Both refresh methods fill this by position in braces, so reordering or inserting a field
    // here silently changes what their values mean.
    struct Row {
        QString keyPrefix;
        qint32 rid;
        QVariant year;
        QString iconKey;
        QIcon icon;
        Qt::Alignment numberAlignment;
    };
    LinkedItem(QStringList texts, Row row) : m_texts(std::move(texts)), m_row(std::move(row)) {}

    // Since the texts and the row answer first, a later setText or setData for one of these roles
    // would be stored in the base item but not shown. To change a row, the list is filled again.
    QVariant data(int column, int role) const override
    {
        // Covers QTreeWidgetItem::text() too, which asks for the display role; openDocument relies
        // on this to get the document type from column 0.
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < m_texts.size())
            return m_texts.at(column);
        if (column == 0) {
            switch (role) {
            case LinkedRecordLists::KeyRole:
                return m_row.keyPrefix + QString::number(m_row.rid);
            case LinkedRecordLists::IconRole:
                return m_row.iconKey.isEmpty() ? QVariant() : QVariant(m_row.iconKey);
            case LinkedRecordLists::RidRole:
                return m_row.rid;
            case LinkedRecordLists::YearRole:
                return m_row.year;
            case Qt::DecorationRole:
                // A null icon falls through to the base class.
                if (!m_row.icon.isNull())
                    return m_row.icon;
                break;
            default:
                break;
            }
        } else if (column == 1 && role == Qt::TextAlignmentRole && m_row.numberAlignment.toInt() != 0) {
            // Column 1 holds the number in the document list but the kind in the protocol list.
            // Protocol rows pass an empty alignment, which is 0 and so never gets here.
            return m_row.numberAlignment.toInt();
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    QStringList m_texts;
    Row m_row;
};

} // namespace

LinkedRecordLists::Settings LinkedRecordLists::Settings::tenders()
{
    // The values follow the declaration order of Settings: owner, protocol column, document
    // column, widths, alignment.
    return {QStringLiteral("frmGare"),
            QStringLiteral("FK_Gara"),
            QStringLiteral("FK_RifGara"),
            {2500, 900, 1100, 3550},
            Qt::AlignLeft};
}

// Either list may be null; its headers and double-click connection are then skipped. The other
// methods test the pointers again, because a QPointer also becomes null when its widget is
// destroyed.
LinkedRecordLists::LinkedRecordLists(QTreeWidget *protocols, QTreeWidget *documents, Settings settings, QObject *parent)
    : QObject(parent), m_protocols(protocols), m_documents(documents), m_settings(std::move(settings))
{
    if (m_protocols) {
        QStringList captions;
        QList<int> widths;
        for (const Column &column : kProtocolColumns) {
            captions << QString::fromUtf8(column.caption);
            widths << column.twips;
        }
        setHeaders(m_protocols, captions, widths);
        // The slot takes none of the signal's arguments and works on the current item, which the
        // double click has already set.
        connect(m_protocols, &QTreeWidget::itemDoubleClicked, this, &LinkedRecordLists::openProtocol);
    }
    if (m_documents) {
        QStringList captions;
        for (const char *caption : kDocumentColumns)
            captions << QString::fromUtf8(caption);
        setHeaders(m_documents, captions,
                   QList<int>(m_settings.documentWidths.begin(), m_settings.documentWidths.end()));
        connect(m_documents, &QTreeWidget::itemDoubleClicked, this, &LinkedRecordLists::openDocument);
    }
}

QString LinkedRecordLists::label(const QString &procedure) const
{
    return callerLabel(m_settings.owner, procedure);
}

void LinkedRecordLists::clear()
{
    for (QTreeWidget *list : {m_protocols.data(), m_documents.data()})
        if (list)
            list->clear();
}

void LinkedRecordLists::refreshProtocols(qint32 rid)
{
    if (!m_protocols)
        return;
    // Emptied before the checks, so that a record without an ID does not keep showing the rows of
    // the one before it.
    m_protocols->clear();
    if (rid <= 0 || !mAdo)
        return;
    const zelmor::ado::Dialect dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
    // The column name is joined into the statement as text and must come from the settings, not
    // from input; the ID is bound.
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT RID, Numero, Anno, Tipo, DataOra, Oggetto, Mittente, Destinatario1 FROM Protocollo "
                       "WHERE ") +
            m_settings.protocolColumn + QStringLiteral(" = ? ORDER BY ") + dialect.orderBy(QStringLiteral("Numero")) +
            QStringLiteral(", ") + dialect.orderBy(QStringLiteral("DataOra"), true),
        {rid}, label(QStringLiteral("fillProtocolloByAnno")));
    // The two pictures once: each look-up of a themed icon searches the disk.
    const QString incomingKey = QStringLiteral("PTA_"), outgoingKey = QStringLiteral("PTU_");
    const QIcon incomingIcon = shellIcon(incomingKey);
    const QIcon outgoingIcon = shellIcon(outgoingKey);
    const QString keyPrefix = QStringLiteral("PRT_");
    QList<QTreeWidgetItem *> items;
    if (!rs)
        return;
    // The columns by position, found once: a look-up by name folds the name's case.
    const int ridAt = rs->fieldIndex(QStringLiteral("RID")), numberAt = rs->fieldIndex(QStringLiteral("Numero")),
              yearAt = rs->fieldIndex(QStringLiteral("Anno")), kindAt = rs->fieldIndex(QStringLiteral("Tipo")),
              whenAt = rs->fieldIndex(QStringLiteral("DataOra")), subjectAt = rs->fieldIndex(QStringLiteral("Oggetto")),
              senderAt = rs->fieldIndex(QStringLiteral("Mittente")),
              addresseeAt = rs->fieldIndex(QStringLiteral("Destinatario1"));
    for (; !rs->eof(); rs->MoveNext()) {
        // Only 1 counts as incoming. Any other value, and Null, which toInt turns into 0, shows as
        // USCITA with the outgoing icon.
        const bool incoming = rs->value(kindAt).toInt() == 1;
        const QVariant when = rs->value(whenAt);
        items << new LinkedItem(QStringList{formattaSetteCifre(rs->value(numberAt).toInt()),
                                            incoming ? QStringLiteral("ARRIVO") : QStringLiteral("USCITA"),
                                            when.isNull() ? QString() : formattaDataOra(when),
                                            textOf(rs->value(subjectAt)), textOf(rs->value(senderAt)),
                                            textOf(rs->value(addresseeAt))},
                                {keyPrefix,
                                 rs->value(ridAt).toInt(),
                                 rs->value(yearAt),
                                 incoming ? incomingKey : outgoingKey,
                                 incoming ? incomingIcon : outgoingIcon,
                                 {}});
    }
    // One call inserts all the rows, so the view is told once rather than for each row. The widget
    // owns the items from here on.
    m_protocols->addTopLevelItems(items);
    m_protocols->setCurrentItem(nullptr);
    m_protocols->clearSelection();
}

void LinkedRecordLists::refreshDocuments(qint32 rid)
{
    if (!m_documents)
        return;
    m_documents->clear();
    if (rid <= 0 || !mAdo)
        return;
    // Another user's private counterpart gives no name.
    const BoundSql visible = visibleContacts(QStringLiteral("c"));
    const zelmor::ado::Dialect dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
    // The visibility condition stands in the join, not in the WHERE: a document whose counterpart
    // is hidden still appears, with that cell empty. Its placeholders therefore come before the
    // one for the ID, and the values are bound in that order.
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT d.RID, t.Descrizione AS TipoDocumento, d.Numero, d.Data, c.Denominazione AS "
                       "DESCANAGRAFE FROM TestataDocumenti d LEFT JOIN TipoDocumenti t ON d.FK_TipoDocumento = t.RID "
                       "LEFT JOIN Contatti c ON d.FK_Contatto = c.RID AND ") +
            visible.sql + QStringLiteral(" WHERE d.") + m_settings.documentColumn + QStringLiteral(" = ? ORDER BY ") +
            dialect.orderBy(QStringLiteral("d.Data")),
        SqlValues(visible.values) << QVariant(rid), label(QStringLiteral("refreshDocumentiAllegati")));
    if (!rs)
        return;
    const int ridAt = rs->fieldIndex(QStringLiteral("RID")), kindAt = rs->fieldIndex(QStringLiteral("TipoDocumento")),
              numberAt = rs->fieldIndex(QStringLiteral("Numero")), dateAt = rs->fieldIndex(QStringLiteral("Data")),
              counterpartAt = rs->fieldIndex(QStringLiteral("DESCANAGRAFE"));
    const QString keyPrefix = QStringLiteral("D_");
    QList<QTreeWidgetItem *> items;
    for (; !rs->eof(); rs->MoveNext()) {
        const QVariant date = rs->value(dateAt);
        // Kept to tell a Null number, shown as an empty cell, from a stored one, which is padded
        // to four digits: 7 shows as 0007.
        const QVariant number = rs->value(numberAt);
        // A document without a date gets a Null year, not 0; openDocument tests for exactly that.
        items << new LinkedItem(
            QStringList{textOf(rs->value(kindAt)),
                        number.isNull() ? QString() : zelmor::vb::Format(number, QStringLiteral("0000")),
                        date.isNull() ? QString() : formattaData(date), textOf(rs->value(counterpartAt))},
            {keyPrefix,
             rs->value(ridAt).toInt(),
             date.isNull() ? QVariant() : QVariant(zelmor::vb::Year(date)),
             {},
             {},
             m_settings.numberAlignment | Qt::AlignVCenter});
    }
    m_documents->addTopLevelItems(items);
    // Unlike the protocol list, this one starts with a current row, so openDocument has an item to
    // work on even before a click.
    if (!items.isEmpty())
        m_documents->setCurrentItem(items.first());
}

void LinkedRecordLists::openProtocol()
{
    guarded(m_settings.owner, "lswProtocollo_DblClick", [&] {
        QTreeWidgetItem *item = m_protocols ? m_protocols->currentItem() : nullptr;
        if (!item)
            return false;
        OpenRequest request;
        request.rid = item->data(0, RidRole).toInt();
        // A Null year arrives here as 0; unlike openDocument, this method does not refuse it.
        request.year = qint16(item->data(0, YearRole).toInt());
        request.kind = -1;
        return WindowRegistry::instance().open(QStringLiteral("frmProtocollo"), WindowRegistry::New, request);
    });
}

void LinkedRecordLists::openDocument()
{
    guarded(m_settings.owner, "lswDocumenti_DblClick", [&] {
        QTreeWidgetItem *item = m_documents ? m_documents->currentItem() : nullptr;
        if (!item)
            return false;
        // The year is taken from the date, so a Null year means the date is missing. The user is
        // told and no window is requested.
        if (item->data(0, YearRole).isNull()) {
            zelmor::ui::MsgBox(QStringLiteral("Il documento selezionato non ha una data: impossibile aprirlo."),
                               zelmor::ui::vbExclamation, MSG_TITLE);
            return false;
        }
        OpenRequest request;
        // The type is passed as its displayed description, not as an ID, and is empty when the
        // join found no type. Changing what column 0 shows would change this request.
        request.documentType = item->text(0);
        request.rid = item->data(0, RidRole).toInt();
        request.year = qint16(item->data(0, YearRole).toInt());
        return WindowRegistry::instance().open(QStringLiteral("frmDocumento"), WindowRegistry::New, request);
    });
}
