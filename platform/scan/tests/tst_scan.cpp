// Scanning from SANE's test backend: the devices, a flatbed page, the pages of a feeder
// until it is empty, each kind of page, and a device's failures in our words.

#include <SaneTestConfig.h>
#include <ScanProgress.h>
#include <Scanner.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::scan;

// Each test runs with the settings written through m_sane, calls the scanning functions and checks
// what comes back. A slot ending in _data fills the rows for the slot of the same name, which runs
// once for each row.
class TstScan : public QObject {
    Q_OBJECT
private:
    // Built with the test object, before the first slot runs, so SANE_CONFIG_DIR is already set at
    // the first scan.
    sanetest::SaneTestConfig m_sane;
    // Stays false in every test; cancelling is tested through the progress box instead.
    std::atomic_bool m_noCancel{false};

private slots:
    // Qt Test calls this before each test function and each data row, so changed settings or a
    // removed backend do not carry over to the next one.
    void init() { m_sane.set(); }

    void devicesOfTheTestBackend()
    {
        const DeviceList list = devices();
        QVERIFY(list.error.isEmpty());
        QCOMPARE(list.devices.size(), 2);
        QCOMPARE(list.devices.at(0).name, QStringLiteral("test:0"));
        QCOMPARE(list.devices.at(1).name, QStringLiteral("test:1"));
        QVERIFY(list.devices.at(0).label().endsWith(QStringLiteral("(test:0)")));
    }

    void pagesOfEachKind_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<int>("format");
        QTest::newRow("bilevel") << "Gray" << "1" << int(QImage::Format_Mono);
        QTest::newRow("grey") << "Gray" << "8" << int(QImage::Format_Grayscale8);
        // A 16 bit scan is expected back as an 8 bit image.
        QTest::newRow("grey 16 bit") << "Gray" << "16" << int(QImage::Format_Grayscale8);
        QTest::newRow("colour") << "Color" << "8" << int(QImage::Format_RGB888);
    }

    void pagesOfEachKind()
    {
        QFETCH(QString, mode);
        QFETCH(QString, depth);
        QFETCH(int, format);
        // At 100 dpi the default page comes to 40 / 25.4 * 100 = 157 by 50 / 25.4 * 100 = 196
        // dots, the size checked below with two dots to spare.
        m_sane.set({{QStringLiteral("mode"), mode}, {QStringLiteral("depth"), depth},
                    {QStringLiteral("resolution"), QStringLiteral("100")}});
        const ScanResult result = scanPages(QStringLiteral("test:0"), m_noCancel);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.pages.size(), 1);
        const QImage page = result.pages.first();
        QCOMPARE(int(page.format()), format);
        // 40 x 50 mm at 100 dpi.
        QVERIFY2(qAbs(page.width() - 157) <= 2 && qAbs(page.height() - 196) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        // 100 dots in 0.0254 m make 3937.007 per metre, held as a whole number.
        QCOMPARE(page.dotsPerMeterX(), 3937);
        // The grid has black and white squares.
        const QImage seen = page.convertToFormat(QImage::Format_Grayscale8);
        // The loop relies on the 8 bit copy having one byte per pixel; a bilevel page packs eight
        // pixels into each byte.
        int dark = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                dark += seen.constScanLine(y)[x] < 128;
        const int all = seen.width() * seen.height();
        // A page of 157 x 196 has 30772 dots, so between 6155 and 24616 of them must be dark. A
        // blank or an all black page fails.
        QVERIFY2(dark > all / 5 && dark < all * 4 / 5, qPrintable(QString::number(dark)));
    }

    void firstDeviceServesWithoutAName()
    {
        const ScanResult result = scanPages(QString(), m_noCancel);
        QVERIFY(result.ok());
        QCOMPARE(result.pages.size(), 1);
    }

    void feederGivesPagesUntilEmpty()
    {
        m_sane.set({{QStringLiteral("scan-source"), QStringLiteral("Automatic Document Feeder")}});
        const ScanResult result = scanPages(QStringLiteral("test:0"), m_noCancel);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // An emptied feeder must end the scan as a success that keeps its pages, not as an error.
        // The test backend's feeder gives ten.
        QCOMPARE(result.pages.size(), 10);
    }

    void failuresInOurWords_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("feeder");
        QTest::addColumn<QString>("error");
        // The error column is compared whole, so a change of wording in the scanner code has to be
        // made here too.
        QTest::newRow("jammed") << "test:0" << "SANE_STATUS_JAMMED" << false << "carta inceppata nell'alimentatore";
        QTest::newRow("jammed feeder") << "test:0" << "SANE_STATUS_JAMMED" << true << "carta inceppata nell'alimentatore";
        QTest::newRow("cover open") << "test:1" << "SANE_STATUS_COVER_OPEN" << false << "il coperchio dello scanner è aperto";
        QTest::newRow("input/output") << "test:0" << "SANE_STATUS_IO_ERROR" << false << "errore di comunicazione con la periferica";
        // The defaults offer test:0 and test:1 only, so this name matches no device, while Default
        // forces no status on the backend.
        QTest::newRow("no such device") << "test:9" << "Default" << false << "nessuna periferica di scansione trovata";
    }

    void failuresInOurWords()
    {
        QFETCH(QString, device);
        QFETCH(QString, status);
        QFETCH(bool, feeder);
        QFETCH(QString, error);
        m_sane.set({{QStringLiteral("read-status-code"), status},
                    {QStringLiteral("scan-source"), feeder ? QStringLiteral("Automatic Document Feeder") : QStringLiteral("Flatbed")}});
        const ScanResult result = scanPages(device, m_noCancel);
        QVERIFY(!result.ok());
        // A failure must be distinct from a cancelled scan, and it must not hand over pages.
        QVERIFY(!result.cancelled);
        QCOMPARE(result.error, error);
        QVERIFY(result.pages.isEmpty());
    }

    void noDeviceAtAll()
    {
        // init() writes dll.conf again before the next test, which brings the backend back.
        m_sane.noBackend();
        const ScanResult result = scanPages(QString(), m_noCancel);
        QCOMPARE(result.error, noDeviceText());
        QVERIFY(devices().devices.isEmpty());
    }

    // "Annulla" pressed as the box shows: the scan ends cancelled, with no error and no page.
    void progressBoxCancels()
    {
        // The test has no pointer to the box, and scanWithProgress() returns only when the scan is
        // over, so the button has to be pressed from an event filter on the whole application.
        struct Press : QObject {
            QString label;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                auto *box = qobject_cast<QProgressDialog *>(watched);
                // label also marks the box as handled: once it is filled, a second Show event
                // presses nothing. It is read before the click, which may close the box.
                if (box && event->type() == QEvent::Show && label.isEmpty()) {
                    label = box->labelText();
                    if (auto *button = box->findChild<QPushButton *>())
                        if (button->text() == u"Annulla")
                            button->click();
                }
                // False lets the event go on to its receiver, so the box still shows as usual.
                return false;
            }
        } press;
        qApp->installEventFilter(&press);
        const ScanResult result = scanWithProgress(nullptr, QStringLiteral("test:0"));
        qApp->removeEventFilter(&press);
        // The label is still empty if no box was shown, and the test then fails here.
        QCOMPARE(press.label, QStringLiteral("Scansione in corso..."));
        QVERIFY(result.cancelled);
        QVERIFY(result.error.isEmpty());
        QVERIFY(result.pages.isEmpty());
    }

    void progressBoxScans()
    {
        const ScanResult result = scanWithProgress(nullptr, QStringLiteral("test:1"));
        QVERIFY(result.ok());
        QCOMPARE(result.pages.size(), 1);
    }
};

// The progress box tests need a QApplication, which this main() creates before the test object.
QTEST_MAIN(TstScan)
#include "tst_scan.moc"
