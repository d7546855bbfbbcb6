// The scanner hand-off shows its advice in the common advice box (frmAdvise) until the
// user silences it, and the record toolbar's pictures come from the shared icon set.

#include <Globals.h>
#include <ScanHandOff.h>
#include <Settings.h>
#include <ShellIcons.h>
#include <WindowRegistry.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// A scanner window that opens and does nothing else.
class ScanEditStandIn : public QWidget, public OpenableWindow, public ScanNotices {
    Q_OBJECT
public:
    bool startMe(const OpenRequest &) override { return true; }
    QMetaObject::Connection onRelease(QObject *context, std::function<void(const QString &)> handler) override
    {
        return connect(this, &ScanEditStandIn::evtRelase, context, std::move(handler));
    }
signals:
    void evtRelase(const QString &sFileName);
};

// Starts a scan and answers the advice box, ticking "do not show again" or not; the
// text shown, empty when no advice came up.
QString scanAndAnswer(ScanHandOff &scan, bool dontShowAgain)
{
    QString shown;
    QObject answerLife;
    QTimer::singleShot(100, &answerLife, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        shown = box->findChild<QLabel *>(QStringLiteral("lblInfo"))->text();
        box->findChild<QCheckBox *>(QStringLiteral("chkDontShow"))->setChecked(dontShowAgain);
        box->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    if (!scan.start())
        return QStringLiteral("<not started>");
    return shown;
}

} // namespace

class tst_ScanAdvice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        zelmor::settings::DeleteSetting(APP_TITLE, QStringLiteral("Advise"));
        WindowRegistry::instance().registerWindow(ScanHandOff::WindowType, [] { return new ScanEditStandIn; });
    }
    void cleanupTestCase() { WindowRegistry::instance().unregisterWindow(ScanHandOff::WindowType); }
    // The scanner windows are the user's to close; what a case left open goes with it.
    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<ScanEditStandIn *>(window))
                delete window;
    }

    void adviceShowsUntilSilenced()
    {
        QWidget owner;
        ScanHandOff scan([](const QString &) {}, &owner);
        QCOMPARE(scanAndAnswer(scan, false), ScanHandOff::adviceText());
        QCOMPARE(scanAndAnswer(scan, true), ScanHandOff::adviceText());
        QCOMPARE(scanAndAnswer(scan, false), QString());
        QVERIFY(scan.window());
    }

    void recordToolbarPicturesDraw()
    {
        for (const char *key : {"salva", "annulla", "nuovo", "trova"})
            QVERIFY2(!shellIcon(QString::fromLatin1(key)).pixmap(16, 16).isNull(), key);
    }
};

QTEST_MAIN(tst_ScanAdvice)
#include "tst_scanadvice.moc"
