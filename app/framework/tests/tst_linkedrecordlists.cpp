// The lists of the records that name a tender, on both engines: its protocol entries and
// its documents, their columns, keys, icons, order and widths, and what a double click opens.

#include "RecordingWindow.h"
#include "TestSession.h"

#include <Formatting.h>
#include <LinkedRecordLists.h>
#include <TestResponder.h>

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Tender 57 with entries 5/2023 (outgoing) and 5/2024, 15/2024 (incoming); documents of
// 2023 numbered 7 (a private counterpart of another user), one without counterpart, one
// without date.
void seed(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (57, 57, 'Argini'), (58, 58, 'Altra')"));
    // Entry 1 is number 15 and entries 2 and 3 share number 5, so the expected list (RID 3, 2, 1)
    // follows neither the insertion order nor the dates. Entry 4 belongs to tender 58 and must
    // stay out of the list of 57.
    s.exec(QStringLiteral("INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, Mittente, Destinatario1, "
                          "FK_Gara) VALUES (1, 15, 2024, 1, '2024-02-01 09:30:00', 'Offerta', 'Comune', NULL, 57), "
                          "(2, 5, 2023, 2, '2023-05-10 10:00:00', 'Richiesta', NULL, 'Regione', 57), "
                          "(3, 5, 2024, 1, '2024-01-10 11:00:00', 'Verbale', 'ANAS', NULL, 57), "
                          "(4, 1, 2024, 1, '2024-01-01 08:00:00', 'Estranea', NULL, NULL, 58)"));
    s.exec(QStringLiteral("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE) VALUES (1, 'FT', 'Fattura')"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                          "VALUES (9, 90, 0, 'Privato di altri', 1, 5)"));
    // Document 21 points to the private contact 9 and document 22 has no contact; both are
    // expected with an empty last column, so the private name must not appear.
    s.exec(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, "
                          "FK_RifGara) VALUES (21, 1, 7, '2023', '2023-03-04 00:00:00', 9, 57), "
                          "(22, 1, 12, '2023', '2023-01-02 00:00:00', NULL, 57), "
                          "(23, 1, 3, '2024', NULL, NULL, 57)"));
}

QStringList texts(const QTreeWidget &list)
{
    // Cells are joined with bars and empty ones are kept, so a row always shows its column count:
    // a document with no date and no counterpart reads "Fattura|0003||".
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << item->text(c);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class tst_LinkedRecordLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RecordingWindow::registerTypes({"frmProtocollo", "frmDocumento"}); }
    // The test compares started() with a fixed count, so the windows opened for one engine must
    // not still be there when the next engine's row runs.
    void cleanup() { RecordingWindow::deleteStarted(); }

    void lists_data() { addEngineRows(); }
    void lists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        QTreeWidget protocols;
        QTreeWidget documents;
        LinkedRecordLists::Settings settings = LinkedRecordLists::Settings::tenders();
        // Widths are in twips and the header is checked in pixels at 15 twips each: 3000 gives 200
        // and 1200 gives 80.
        settings.documentWidths = {3000, 600, 1500, 1200};
        settings.numberAlignment = Qt::AlignRight;
        LinkedRecordLists links(&protocols, &documents, settings);
        QCOMPARE(documents.header()->sectionSize(0), 3000 / 15);
        QCOMPARE(documents.header()->sectionSize(3), 1200 / 15);
        // tenders() is asked again after the local copy was changed: the defaults must come back
        // untouched by this list's own widths and alignment.
        QCOMPARE(LinkedRecordLists::Settings::tenders().documentWidths, (std::array<int, 4>{2500, 900, 1100, 3550}));
        QCOMPARE(LinkedRecordLists::Settings::tenders().numberAlignment, Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(protocols.headerItem()->text(5), QStringLiteral("Destinatario"));

        links.refreshProtocols(57);
        // The expected dates go through the same formatter as the cells, so the test fixes which
        // value is shown and not how a date is written.
        const QString d2023 = formattaDataOra(QDateTime(QDate(2023, 5, 10), QTime(10, 0)));
        const QString d2024 = formattaDataOra(QDateTime(QDate(2024, 1, 10), QTime(11, 0)));
        // Numbers are padded to seven digits and ordered as 5, 5, 15; of the two entries numbered
        // 5, the one of 2024 comes first. Tipo 1 reads ARRIVO and 2 reads USCITA, and each fills
        // its own name column, leaving the other empty.
        QCOMPARE(
            texts(protocols),
            (QStringList{
                "0000005|ARRIVO|" + d2024 + "|Verbale|ANAS|", "0000005|USCITA|" + d2023 + "|Richiesta||Regione",
                "0000015|ARRIVO|" + formattaDataOra(QDateTime(QDate(2024, 2, 1), QTime(9, 30))) + "|Offerta|Comune|"}));
        QCOMPARE(protocols.topLevelItem(1)->data(0, LinkedRecordLists::KeyRole).toString(), QStringLiteral("PRT_2"));
        QCOMPARE(protocols.topLevelItem(1)->data(0, LinkedRecordLists::IconRole).toString(), QStringLiteral("PTU_"));
        QCOMPARE(protocols.topLevelItem(0)->data(0, LinkedRecordLists::IconRole).toString(), QStringLiteral("PTA_"));
        QVERIFY(!protocols.topLevelItem(0)->icon(0).isNull());
        // mid(4) drops the "PRT_" prefix, so the number left in the key must equal the one kept
        // under RidRole.
        QCOMPARE(protocols.topLevelItem(2)->data(0, LinkedRecordLists::RidRole).toInt(),
                 protocols.topLevelItem(2)->data(0, LinkedRecordLists::KeyRole).toString().mid(4).toInt());
        // A refresh leaves the protocol list without a selection, while the document list below
        // gets its first row as the current one.
        QVERIFY(protocols.selectedItems().isEmpty());

        links.refreshDocuments(57);
        QCOMPARE(texts(documents),
                 (QStringList{"Fattura|0003||", "Fattura|0012|02/01/2023|", "Fattura|0007|04/03/2023|"}));
        QCOMPARE(documents.topLevelItem(2)->data(0, LinkedRecordLists::KeyRole).toString(), QStringLiteral("D_21"));
        // The mask takes away the vertical bits, which are no part of this setting.
        QCOMPARE(documents.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        QCOMPARE(documents.currentItem(), documents.topLevelItem(0));

        // The entry of 2023 opens with its year; a document of 2023 with its type and year;
        // one without date opens nothing.
        protocols.setCurrentItem(protocols.topLevelItem(1));
        emit protocols.itemDoubleClicked(protocols.topLevelItem(1), 0);
        // The document without date raises one message, which the responder answers. Its request
        // count is read before the next double click, so it belongs to that document alone.
        zelmor::ui::TestResponder responder;
        responder.answer(zelmor::ui::vbOK);
        emit documents.itemDoubleClicked(documents.topLevelItem(0), 0);
        QCOMPARE(responder.requests().size(), 1);
        documents.setCurrentItem(documents.topLevelItem(2));
        emit documents.itemDoubleClicked(documents.topLevelItem(2), 0);
        // Three double clicks were sent but two windows are expected; the undated document must
        // leave no start behind.
        const QList<RecordingWindow::Start> opened = RecordingWindow::started();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).type, QStringLiteral("frmProtocollo"));
        QCOMPARE(opened.at(0).request.rid, 2);
        QCOMPARE(opened.at(0).request.year, qint16(2023));
        QCOMPARE(opened.at(1).type, QStringLiteral("frmDocumento"));
        QCOMPARE(opened.at(1).request.documentType, QStringLiteral("Fattura"));
        QCOMPARE(opened.at(1).request.rid, 21);
        QCOMPARE(opened.at(1).request.year, qint16(2023));

        links.clear();
        QCOMPARE(protocols.topLevelItemCount() + documents.topLevelItemCount(), 0);
        // An empty list opens nothing.
        emit protocols.itemDoubleClicked(nullptr, 0);
        // The two starts are those from before clear(); the null item must add none.
        QCOMPARE(RecordingWindow::started().size(), 2);
    }
};

QTEST_MAIN(tst_LinkedRecordLists)
#include "tst_linkedrecordlists.moc"
