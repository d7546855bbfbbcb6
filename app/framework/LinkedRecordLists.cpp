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
const Column kProtocolColumns[] = {{"Numero", 1200},  {"Tipo", 1200},     {"Data", 1000},
                                   {"Oggetto", 2000}, {"Mittente", 2500}, {"Destinatario", 2500}};
const char *const kDocumentColumns[] = {"Tipo Documento", "Numero", "Data", "Contropartita"};

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

void setHeaders(QTreeWidget *list, const QStringList &captions, const QList<int> &twips)
{
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    for (int i = 0; i < twips.size(); ++i)
        list->header()->resizeSection(i, twips.at(i) / 15);
}

} // namespace

LinkedRecordLists::Settings LinkedRecordLists::Settings::tenders()
{
    return {QStringLiteral("frmGare"),
            QStringLiteral("FK_Gara"),
            QStringLiteral("FK_RifGara"),
            {2500, 900, 1100, 3550},
            Qt::AlignLeft};
}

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
    m_protocols->clear();
    if (rid <= 0 || !mAdo)
        return;
    const zelmor::ado::Dialect dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT RID, Numero, Anno, Tipo, DataOra, Oggetto, Mittente, Destinatario1 FROM Protocollo "
                       "WHERE ") +
            m_settings.protocolColumn + QStringLiteral(" = ? ORDER BY ") + dialect.orderBy(QStringLiteral("Numero")) +
            QStringLiteral(", ") + dialect.orderBy(QStringLiteral("DataOra"), true),
        {rid}, label(QStringLiteral("fillProtocolloByAnno")));
    // The two pictures once: each look-up of a themed icon searches the disk.
    const QIcon incomingIcon = shellIcon(QStringLiteral("PTA_"));
    const QIcon outgoingIcon = shellIcon(QStringLiteral("PTU_"));
    QList<QTreeWidgetItem *> items;
    for (; rs && !rs->eof(); rs->MoveNext()) {
        const bool incoming = rs->value(QStringLiteral("Tipo")).toInt() == 1;
        const QVariant when = rs->value(QStringLiteral("DataOra"));
        auto *item = new QTreeWidgetItem(QStringList{
            formattaSetteCifre(rs->value(QStringLiteral("Numero")).toInt()),
            incoming ? QStringLiteral("ARRIVO") : QStringLiteral("USCITA"),
            when.isNull() ? QString() : formattaDataOra(when), textOf(rs->value(QStringLiteral("Oggetto"))),
            textOf(rs->value(QStringLiteral("Mittente"))), textOf(rs->value(QStringLiteral("Destinatario1")))});
        const QString rowId = rs->value(QStringLiteral("RID")).toString();
        const QString icon = incoming ? QStringLiteral("PTA_") : QStringLiteral("PTU_");
        item->setData(0, KeyRole, QStringLiteral("PRT_") + rowId);
        item->setData(0, IconRole, icon);
        item->setData(0, RidRole, rs->value(QStringLiteral("RID")).toInt());
        item->setData(0, YearRole, rs->value(QStringLiteral("Anno")));
        item->setIcon(0, incoming ? incomingIcon : outgoingIcon);
        items << item;
    }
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
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT d.RID, t.Descrizione AS TipoDocumento, d.Numero, d.Data, c.Denominazione AS "
                       "DESCANAGRAFE FROM TestataDocumenti d LEFT JOIN TipoDocumenti t ON d.FK_TipoDocumento = t.RID "
                       "LEFT JOIN Contatti c ON d.FK_Contatto = c.RID AND ") +
            visible.sql + QStringLiteral(" WHERE d.") + m_settings.documentColumn + QStringLiteral(" = ? ORDER BY ") +
            dialect.orderBy(QStringLiteral("d.Data")),
        SqlValues(visible.values) << QVariant(rid), label(QStringLiteral("refreshDocumentiAllegati")));
    QList<QTreeWidgetItem *> items;
    for (; rs && !rs->eof(); rs->MoveNext()) {
        const QVariant date = rs->value(QStringLiteral("Data"));
        const QVariant number = rs->value(QStringLiteral("Numero"));
        auto *item = new QTreeWidgetItem(QStringList{
            textOf(rs->value(QStringLiteral("TipoDocumento"))),
            number.isNull() ? QString() : zelmor::vb::Format(number, QStringLiteral("0000")),
            date.isNull() ? QString() : formattaData(date), textOf(rs->value(QStringLiteral("DESCANAGRAFE")))});
        item->setTextAlignment(1, m_settings.numberAlignment | Qt::AlignVCenter);
        item->setData(0, KeyRole, QStringLiteral("D_") + rs->value(QStringLiteral("RID")).toString());
        item->setData(0, RidRole, rs->value(QStringLiteral("RID")).toInt());
        item->setData(0, YearRole, date.isNull() ? QVariant() : QVariant(zelmor::vb::CDate(date).date().year()));
        items << item;
    }
    m_documents->addTopLevelItems(items);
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
        if (item->data(0, YearRole).isNull()) {
            zelmor::ui::MsgBox(QStringLiteral("Il documento selezionato non ha una data: impossibile aprirlo."),
                               zelmor::ui::vbExclamation, MSG_TITLE);
            return false;
        }
        OpenRequest request;
        request.documentType = item->text(0);
        request.rid = item->data(0, RidRole).toInt();
        request.year = qint16(item->data(0, YearRole).toInt());
        return WindowRegistry::instance().open(QStringLiteral("frmDocumento"), WindowRegistry::New, request);
    });
}
