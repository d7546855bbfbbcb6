/*
 * Checks an advice window that can be silenced for good, one setting per advice key. A helper
 * shows the window and answers it from a timer, because the call that shows it returns only after
 * the answer. The tests then compare the text seen on screen with the value kept in the "Advise"
 * settings section, which is emptied before each test.
 */
#include <Globals.h>
#include <Settings.h>
#include <frmAdvise.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Shows the advice once; the answer ticks "do not show again" or not. Returns the
// text shown, empty when nothing showed up (the answer dies with the call).
QString showAdvice(const QString &key, const QString &message, bool dontShowAgain)
{
    QString shown;
    // Context of the timer below. If no window shows, starMe returns before the 100 ms are over;
    // destroying this object then cancels the shot, which would otherwise write to locals that are
    // gone.
    QObject answerLife;
    // Has to be set before starMe, since only the window's own event loop lets the timer fire
    // while that call is waiting.
    QTimer::singleShot(100, &answerLife, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        // The text and the tick are handled before the click, because the click ends the dialog.
        shown = d->findChild<QLabel *>(QStringLiteral("lblInfo"))->text();
        d->findChild<QCheckBox *>(QStringLiteral("chkDontShow"))->setChecked(dontShowAgain);
        d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    frmAdvise advise;
    advise.starMe(key, message);
    return shown;
}

} // namespace

class TstFrmAdvise : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so an advice silenced by one does not stay hidden
    // in the next.
    void init() { zelmor::settings::DeleteSetting(APP_TITLE, QStringLiteral("Advise")); }

    void showsUntilSilenced()
    {
        QCOMPARE(showAdvice(QStringLiteral("Trova"), QStringLiteral("Primo avviso"), false),
                 QStringLiteral("Primo avviso"));
        QCOMPARE(showAdvice(QStringLiteral("Trova"), QStringLiteral("Ancora"), true), QStringLiteral("Ancora"));
        QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Advise"), QStringLiteral("Trova")),
                 QStringLiteral("0"));
        // The "0" saved by the previous answer keeps the window away, so the helper gives back its
        // untouched empty text.
        QCOMPARE(showAdvice(QStringLiteral("Trova"), QStringLiteral("Taciuto"), false), QString());
        // Another advice keeps its own setting.
        QCOMPARE(showAdvice(QStringLiteral("Stampa"), QStringLiteral("Altro"), false), QStringLiteral("Altro"));
    }

    void onlyOneShows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shows");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        // The stored text is compared by its numeric value, not letter by letter, so "1.0" counts
        // as 1.
        QTest::newRow("1.0 reads 1") << "1.0" << true;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("text") << "si" << false;
    }

    void onlyOneShows()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shows);
        zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Advise"), QStringLiteral("Key"), stored);
        // The saved value is in place before the call; a text that is not empty means the window
        // did appear.
        QCOMPARE(!showAdvice(QStringLiteral("Key"), QStringLiteral("Avviso"), false).isEmpty(), shows);
    }
};

QTEST_MAIN(TstFrmAdvise)
#include "tst_frmadvise.moc"
