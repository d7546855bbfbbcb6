#pragma once
// The read-only lists of the records that name the one a window shows: its protocol
// entries and its documents, over two list views of the window. A double click opens
// the entry or the document in a new window of its own through the registry.
//
//   m_links = new LinkedRecordLists(lswProtocollo, lswDocumenti, LinkedRecordLists::Settings::tenders(), this);
//   m_links->refreshProtocols(shownRID());

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QTreeWidget;
class QTreeWidgetItem;

class LinkedRecordLists : public QObject {
    Q_OBJECT
public:
    struct Settings {
        // The first part of every caller label.
        QString owner;
        // The columns of Protocollo and of TestataDocumenti that name the record.
        QString protocolColumn;
        QString documentColumn;
        // The widths of the four document columns, in twips.
        std::array<int, 4> documentWidths{2500, 900, 1100, 3550};
        Qt::Alignment numberAlignment = Qt::AlignLeft;

        // The tender window's: FK_Gara, FK_RifGara, the number left-aligned.
        static Settings tenders();
    };
    // Item data of column 0: the item's key ("PRT_" + RID, "D_" + RID), its icon key,
    // the record's ID and its year.
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int IconRole = Qt::UserRole + 2;
    static constexpr int RidRole = Qt::UserRole + 3;
    static constexpr int YearRole = Qt::UserRole + 4;

    LinkedRecordLists(QTreeWidget *protocols, QTreeWidget *documents, Settings settings, QObject *parent = nullptr);

    // The entries naming rid, by number, then date and time descending; none selected.
    void refreshProtocols(qint32 rid);
    // The documents naming rid, by date; the first one selected.
    void refreshDocuments(qint32 rid);
    void clear();

    // What a double click opens.
    void openProtocol();
    void openDocument();

private:
    QString label(const QString &procedure) const;

    QPointer<QTreeWidget> m_protocols;
    QPointer<QTreeWidget> m_documents;
    Settings m_settings;
};
