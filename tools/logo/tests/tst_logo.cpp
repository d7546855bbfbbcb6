// The default company logo lies in the program folder, shows the suite's name on a
// plain ground, and is the picture the shipped report designs put in their headers.

#include <DesignReader.h>
#include <ReportLayout.h>

#include <QDir>
#include <QImage>
#include <QtTest>

using namespace zelmor::report;

namespace {

const QString programDir = QStringLiteral(ZELMOR_PROGRAM_DIR);

QString logoFile()
{
    return programDir + QStringLiteral("/logoazienda.bmp");
}

} // namespace

class TstLogo : public QObject {
    Q_OBJECT
private slots:
    void shippedBesideThePrograms();
    void reportsShowIt();
};

void TstLogo::shippedBesideThePrograms()
{
    const QImage logo(logoFile());
    QVERIFY2(!logo.isNull(), qPrintable(logoFile()));
    QCOMPARE(logo.size(), QSize(320, 144));
    const QRgb ground = logo.pixel(1, 1);
    QCOMPARE(logo.pixel(logo.width() - 2, logo.height() - 2), ground);
    // The name is drawn across the middle in a dark ink.
    int ink = 0;
    for (int x = 0; x < logo.width(); ++x)
        ink += qGray(logo.pixel(x, logo.height() / 2)) < 128;
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
}

void TstLogo::reportsShowIt()
{
    const QDir reports(programDir + QStringLiteral("/reports"));
    const QStringList files = reports.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    const QImage logo(logoFile());
    int withLogo = 0;
    for (const QString &file : files) {
        const auto design = readDesignFile(reports.filePath(file));
        const DataTable noRows;
        LayoutInput input;
        input.design = design.get();
        input.table = &noRows;
        const LaidOutReport laid = layoutReport(input);
        for (const LaidItem &item : laid.pages.first().items)
            if (item.kind == LaidItem::Kind::Picture) {
                QVERIFY2(item.image == logo.convertToFormat(item.image.format()), qPrintable(file));
                ++withLogo;
            }
    }
    QVERIFY(withLogo >= 4); // the four designs with a company header
}

QTEST_MAIN(TstLogo)
#include "tst_logo.moc"
