// The scanned image of an accounting protocol entry on both engines: the blank working
// copy, pages dropped into it and into the stored image, deleting pages, a file that
// is no TIFF, the scanner's release, removing the attachment, and the checks on
// unsaved entries and on stored names that leave the folder.

#include "ProtocolloContabileFixture.h"

#include <ProtocolloContabileImmagine.h>
#include <ScanEditStandIn.h>
#include <ScanHandOff.h>
#include <TiffFile.h>
#include <TiffFixture.h>
#include <WindowRegistry.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Drives the attachment part of the register window through its widgets and compares three places
// after each step: the ALLEGATO column, the files on disk and the page strip. Two temporary
// folders stand for the temp folder, where working copies live, and the protocol folder, whose
// Contabile subfolder takes the stored files. A stored file is named after the entry's RID plus
// the name in the column, so 17 and Offerta.pdf give 17_Offerta.pdf. Answers to message boxes are
// queued before the action that asks, and the recorded texts are compared afterwards.
const QSize kOnePage(125, 176);
// Both sizes keep the proportions of the 170 by 240 blank page: 125 * 240 / 170 is 176.5 and 70 *
// 240 / 170 is 98.8. The larger one applies to a single page, this one from two pages on.
const QSize kPages(70, 99);
// Anchored at both ends, so nothing may precede "em" or follow ".tif", and exactly twelve digits
// must stand between them.
const QRegularExpression kWorkingCopy(QStringLiteral("^em\\d{12}\\.tif$"));

QStringList workingCopies(const QString &folder)
{
    // The pattern is wider than kWorkingCopy on purpose of counting: a working copy with a
    // malformed name is still found here and then fails the stricter check.
    return QDir(folder).entryList({QStringLiteral("em*.tif")}, QDir::Files);
}

// Drops the pages on the strip as a drag from another page strip does.
bool dropOn(QListWidget *strip, const QList<zelmor::tiff::DraggedPage> &pages)
{
    // The events carry a bare pointer to this data. sendEvent returns after the handler has run,
    // so the data outlives both events.
    std::unique_ptr<QMimeData> data(zelmor::tiff::pageMimeData(pages));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The events go to the viewport because a scroll area such as QListWidget receives its drag
    // and drop events there, not on its outer frame.
    QApplication::sendEvent(strip->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip->viewport(), &drop);
    // Tells whether the strip accepted the drag on entry. It says nothing about the drop itself,
    // which is sent in either case, so callers check the outcome separately.
    return enter.isAccepted();
}

// Replaces the selection by the given zero-based rows. Each row must exist, since item() returns
// null outside the list and the result is used at once.
void selectRows(QListWidget *strip, std::initializer_list<int> rows)
{
    strip->clearSelection();
    for (int row : rows)
        strip->item(row)->setSelected(true);
}

} // namespace

// Each test has an engine table as its data, so it runs again for every row with a new database
// and session. The temporary folders are shared by all runs and tidied in init().
class tst_frmProtocolloContabileImmagine : public QObject {
    Q_OBJECT
private:
    // Holds empty.tif, the source pages and the PDF, all of them inputs. It lies apart from the
    // folders whose contents are counted.
    QTemporaryDir m_program;
    QTemporaryDir m_temp;
    QTemporaryDir m_folder;
    // A TIFF of three numbered pages. DraggedPage counts from zero, so {m_source, 1} is the page
    // numbered 2.
    QString m_source;

    // The fixture does not create this folder. Its absence therefore proves that nothing has been
    // stored yet.
    QString contabile() const { return m_folder.path() + QStringLiteral("/Contabile"); }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip the test functions, so none runs with
        // a missing folder.
        QVERIFY(m_program.isValid() && m_temp.isValid() && m_folder.isValid());
        // QDir::tempPath() reads TMPDIR on Unix. Pointing it here keeps working copies of other
        // programs out of the counts.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        ProgramFolder = m_program.path();
        QImage blank(170, 240, QImage::Format_Mono);
        // Index 0 is white in this table, so fill(0) below gives a white page.
        blank.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        blank.fill(0);
        QVERIFY(tifftest::writeTiff(m_program.filePath(QStringLiteral("empty.tif")), {blank}));
        m_source = m_program.filePath(QStringLiteral("source.tif"));
        QVERIFY(tifftest::writeTiff(m_source, {tifftest::numberedPage(1, QImage::Format_Grayscale8),
                                               tifftest::numberedPage(2, QImage::Format_Grayscale8),
                                               tifftest::numberedPage(3, QImage::Format_Grayscale8)}));
        PathProtocollo = m_folder.path();
    }
    void init()
    {
        // The mode is a global that outlives a test, so it is set again before each run.
        ModalitaRemota = 0;
        // Both kinds of files are removed because the engine rows share the folders. A leftover
        // 17_ file would break the comparison with the exact file list.
        QDir(contabile()).removeRecursively();
        for (const QString &name : workingCopies(m_temp.path()))
            QFile::remove(m_temp.filePath(name));
    }

    void pagesIntoTheImage_data() { addEngineRows(); }
    void pagesIntoTheImage()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        addProtocol(session, 17, 1, 2024, QStringLiteral("2024-03-05 00:00:00"));
        Register w(session, kRegister, QStringLiteral("1111"));
        QVERIFY(w.open(onYear(17, 2024)));
        ProtocolloContabileImmagine *image = w.window()->immagine();
        QListWidget *strip = w.child<QListWidget>("ImgThumb");
        // One blank page of 125 by 176, one working copy.
        QCOMPARE(strip->count(), 1);
        QCOMPARE(image->thumbSize(), kOnePage);
        // The name is kept because the same name comes back in the column and, behind the RID, on
        // the stored file.
        QStringList copies = workingCopies(m_temp.path());
        QCOMPARE(copies.size(), 1);
        QVERIFY2(kWorkingCopy.match(copies.at(0)).hasMatch(), qPrintable(copies.at(0)));
        // The strip already shows a page, yet a blank working copy does not count as a shown
        // image.
        QVERIFY(!image->imageShown());

        // A dropped page turns the working copy into the stored image.
        QVERIFY(dropOn(strip, {{m_source, 1}}));
        // The prefix stands on the file name only; the column and the label hold the name without
        // it.
        const QString stored = QStringLiteral("17_") + copies.at(0);
        QCOMPARE(QDir(contabile()).entryList(QDir::Files), QStringList{stored});
        QCOMPARE(w.scalar(QStringLiteral("SELECT ALLEGATO FROM ProtocolloContabile WHERE RID = 17")).toString(),
                 copies.at(0));
        QCOMPARE(w.text("lblDocumento"), copies.at(0));
        QVERIFY(workingCopies(m_temp.path()).isEmpty());
        // One page, not two: the dropped page takes the place of the blank one instead of
        // following it.
        QCOMPARE(zelmor::tiff::pageCount(contabile() + u'/' + stored), 1);
        QCOMPARE(tifftest::seen(zelmor::tiff::TiffFile(contabile() + u'/' + stored).page(0)),
                 tifftest::seen(tifftest::numberedPage(2, QImage::Format_Grayscale8)));
        QVERIFY(image->imageShown());
        QCOMPARE(image->thumbSize(), kOnePage);

        // Two more pages: 70 by 99.
        image->dropPages(2, {{m_source, 0}});
        QCOMPARE(strip->count(), 2);
        QCOMPARE(image->thumbSize(), kPages);
        image->dropPages(1, {{m_source, 2}});
        QCOMPARE(strip->count(), 3);
        QCOMPARE(image->thumbSize(), kPages);
        const QString path = contabile() + u'/' + stored;
        QCOMPARE(zelmor::tiff::pageCount(path), 3);

        // Two of three: asked, No keeps them; one of three with the Delete key.
        selectRows(strip, {0, 1});
        // Two answers for two key presses: No for the pair of pages, Yes for the single page.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        QTest::keyClick(strip, Qt::Key_Delete);
        QCOMPARE(zelmor::tiff::pageCount(path), 3);
        selectRows(strip, {0});
        QTest::keyClick(strip, Qt::Key_Delete);
        // The wording follows the number of selected pages, plural for two and singular for one.
        QCOMPARE(w.messages(), (QStringList{"Eliminare le pagine selezionate?", "Eliminare la pagina selezionata?"}));
        QCOMPARE(w.answers().requests().value(0).style, zelmor::ui::vbYesNo + zelmor::ui::vbQuestion);
        QCOMPARE(zelmor::tiff::pageCount(path), 2);
        QCOMPARE(strip->count(), 2);
        // With 3, 2, 1 in the file, deleting row 0 leaves 2, 1, so page 2 is first again.
        QCOMPARE(tifftest::seen(zelmor::tiff::TiffFile(path).page(0)),
                 tifftest::seen(tifftest::numberedPage(2, QImage::Format_Grayscale8)));

        // Every page: the whole attachment goes, the file stays as it was.
        strip->selectAll();
        // Clearing also drops the recorded messages, which lets the next comparison expect a
        // single text.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        w.child<QPushButton>("cmdSfoglia_6")->click();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminando tutte le pagine dal file si eliminerà l'intero "
                                                          "allegato.\nSi desidera continuare?")});
        // QString() compares equal to an empty string, so this accepts both NULL and '' in the
        // column.
        QCOMPARE(w.scalar(QStringLiteral("SELECT ALLEGATO FROM ProtocolloContabile WHERE RID = 17")).toString(),
                 QString());
        // Deleting all pages detaches the file without rewriting it, so its two pages are still
        // there while the strip is back to one page on a new working copy.
        QCOMPARE(zelmor::tiff::pageCount(path), 2);
        QCOMPARE(workingCopies(m_temp.path()).size(), 1);
        QCOMPARE(strip->count(), 1);
    }

    void otherFilesAndChecks_data() { addEngineRows(); }
    void otherFilesAndChecks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        addProtocol(session, 17, 1, 2024, QStringLiteral("2024-03-05 00:00:00"));
        const QString offerta = m_program.filePath(QStringLiteral("Offerta.pdf"));
        {
            // The inner scope closes the file, which flushes it before the window is asked to
            // attach it.
            QFile pdf(offerta);
            QVERIFY(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n%%EOF\n");
        }
        Register w(session, kRegister, QStringLiteral("1111"));
        // RID -1 opens an entry that has no row yet, so there is no number to store a file under.
        QVERIFY(w.open(onYear(-1, 2024)));
        ProtocolloContabileImmagine *image = w.window()->immagine();
        QListWidget *strip = w.child<QListWidget>("ImgThumb");
        // A new entry: an empty strip; attaching, scanning and dropping ask for a save.
        QCOMPARE(strip->count(), 0);
        // One OK for each of the three refused attempts.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        w.child<QPushButton>("cmdSfoglia_4")->click();
        dropOn(strip, {{m_source, 0}});
        const QString saveFirst = QStringLiteral("Prima di inserire l'allegato è necessario salvare la scheda!");
        QCOMPARE(w.messages(), (QStringList{saveFirst, saveFirst, saveFirst}));
        QCOMPARE(w.answers().requests().value(0).style, zelmor::ui::vbInformation);
        // The refusal comes before any file work: not even the folder is made.
        QVERIFY(!QDir(contabile()).exists());

        // A file attached through the file box is stored under the entry's RID.
        QVERIFY(w.window()->startMe(onYear(17, 2024)));
        w.answers().clear();
        w.answers().answerFile(offerta);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        QCOMPARE(w.scalar(QStringLiteral("SELECT ALLEGATO FROM ProtocolloContabile WHERE RID = 17")).toString(),
                 QStringLiteral("Offerta.pdf"));
        QVERIFY(QFileInfo::exists(contabile() + QStringLiteral("/17_Offerta.pdf")));
        // A PDF still takes one place in the strip, although it has no pages to list.
        QCOMPARE(strip->count(), 1);
        // A page dropped on it: it cannot take pages.
        w.answers().answer(zelmor::ui::vbOK);
        image->dropPages(1, {{m_source, 0}});
        QCOMPARE(w.messages().last(), QStringLiteral("L'immagine non supporta la proprietà multipagina.\n"
                                                     "Utilizzare un'immagine di base del tipo TIFF (*.tif)"));
        QCOMPARE(w.answers().requests().last().style, zelmor::ui::vbCritical);

        // The scanner: an empty release is told, a file is attached; the former file stays.
        WindowRegistry::instance().registerWindow(ScanHandOff::WindowType, [] { return new ScanEditStandIn; });
        QStringList advice;
        ScanHandOff::setAdviser([&](const QString &key, const QString &) { advice << key; });
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        w.child<QPushButton>("cmdSfoglia_4")->click();
        QCOMPARE(advice, QStringList{QStringLiteral("ScanProtocol")});
        QCOMPARE(ScanEditStandIn::opened.size(), 1);
        // An empty path means nothing was scanned. The queued OK answers the message this raises,
        // and the second release below needs none.
        ScanEditStandIn::opened.last()->release(QString());
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Nessun documento selezionato!")});
        w.child<QPushButton>("cmdSfoglia_4")->click();
        ScanEditStandIn::opened.last()->release(m_source);
        QCOMPARE(w.scalar(QStringLiteral("SELECT ALLEGATO FROM ProtocolloContabile WHERE RID = 17")).toString(),
                 QStringLiteral("source.tif"));
        QCOMPARE(strip->count(), 3);
        // Attaching a new file changes the column and leaves the earlier stored file on disk.
        QVERIFY(QFileInfo::exists(contabile() + QStringLiteral("/17_Offerta.pdf")));
        ScanEditStandIn::deleteAll();
        // The adviser refers to the local advice list, so it has to be taken out before that list
        // goes. The registry entry is global as well.
        ScanHandOff::setAdviser({});
        WindowRegistry::instance().unregisterWindow(ScanHandOff::WindowType);

        // Removing the attachment: No keeps it, Yes clears the name and leaves the file.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        w.child<QPushButton>("cmdSfoglia_5")->click();
        QCOMPARE(w.text("lblDocumento"), QStringLiteral("source.tif"));
        w.child<QPushButton>("cmdSfoglia_5")->click();
        QCOMPARE(w.messages(), (QStringList{"Eliminare l'allegato?", "Eliminare l'allegato?"}));
        QCOMPARE(w.scalar(QStringLiteral("SELECT ALLEGATO FROM ProtocolloContabile WHERE RID = 17")).toString(),
                 QString());
        QVERIFY(QFileInfo::exists(contabile() + QStringLiteral("/17_source.tif")));

        // A stored name that leaves the folder is reported; nothing is read or opened.
        session.exec(QStringLiteral("UPDATE ProtocolloContabile SET ALLEGATO = '../x.tif' WHERE RID = 17"));
        w.answers().clear();
        // One OK for the refresh and one for openImage(), which checks the name again and adds the
        // second message.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        w.press(ButtonState::Aggiorna);
        QCOMPARE(w.messages().value(0), QStringLiteral("Percorso dell'allegato non valido: ../x.tif"));
        QCOMPARE(strip->count(), 0);
        image->openImage();
        QCOMPARE(w.messages().size(), 2);

        // Without the write right nothing changes.
        Register view(session, kRegister, QStringLiteral("1000"));
        // The bad name is cleared first. Otherwise its own report would appear on opening and
        // upset the count of one message.
        session.exec(QStringLiteral("UPDATE ProtocolloContabile SET ALLEGATO = '' WHERE RID = 17"));
        QVERIFY(view.open(onYear(17, 2024)));
        QVERIFY(!view.child<QPushButton>("cmdSfoglia_3")->isEnabled());
        view.answers().answer(zelmor::ui::vbOK);
        // Called directly because the button is disabled. This shows that dropPages() checks the
        // right itself and does not rely on the widgets.
        view.window()->immagine()->dropPages(1, {{m_source, 0}});
        QCOMPARE(view.messages().size(), 1);
        QVERIFY(view.messages().value(0).startsWith(QStringLiteral("Accesso negato!")));
        QCOMPARE(view.scalar(QStringLiteral("SELECT ALLEGATO FROM ProtocolloContabile WHERE RID = 17")).toString(),
                 QString());
    }
};

QTEST_MAIN(tst_frmProtocolloContabileImmagine)
#include "tst_frmprotocollocontabile_immagine.moc"
