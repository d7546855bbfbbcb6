/*
 * Drives the modal window that CWarning opens for an error block, using it as a user would. A test
 * builds a block with errorBlock, registers a handler with onModal, and then calls showWarning, so
 * the handler must be in place before that call. The handler finds widgets by object name, records
 * what it sees in the test's local variables and closes the window. The comparisons come after
 * showWarning has returned, on those recorded values. Signal spies on evtUserCloseApplication
 * count the requests to quit.
 */
#include <CFunctions.h>
#include <CWarning.h>
#include <ModalClicker.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using zelmor::ui::test::onModal;

namespace {

// The fields are joined and split on this character without any escaping, so no field value used
// here may contain it.
const QString Sep = QString(QChar(0x00A6));

// Builds a block of nine fields whose order matters. The first two appear in the window joined by
// a dot, "CAdoSqlServer.executeSQL -> frmGare.save", and the last says whether the user may
// continue: "-1" for yes, "0" for no.
QString errorBlock(const QString &canContinue)
{
    return QStringList{"CAdoSqlServer", "executeSQL -> frmGare.save", "-2147217900", "Sintassi errata",
                       "05/03/2024 14:07:09", "Provider", "valori: 1", "UPDATE T SET A = 1", canContinue}
        .join(Sep);
}

// A name that is not found, or belongs to another widget type, gives null after a warning that
// tells which lookup failed.
template <typename W> W *child(QWidget *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QString::fromLatin1(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

// The indexes follow the object names, not the order on screen: 0 is Avanzate, 1 Ripristina, 2
// Continua and 3 Esci.
QPushButton *button(QWidget *dialog, int index)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("cmdAction_%1").arg(index));
}

// The window's layout: its size and where the panels and buttons are.
QList<QRect> layoutOf(QWidget *dialog)
{
    // The order is part of the contract: advancedAndRestore reads the window's height from entry 0
    // and the top of pctCloseBox from entry 1.
    return {dialog->geometry(),       child<QWidget>(dialog, "pctCloseBox")->geometry(),
            button(dialog, 0)->geometry(), button(dialog, 2)->geometry(), button(dialog, 3)->geometry()};
}

// The window's controls in its own coordinates: every visible named widget that holds
// no other named widget (the two panels are places, not controls).
QList<QPair<QString, QRect>> visibleControls(QWidget *dialog)
{
    // Qt names its own inner widgets with the prefix "qt_", such as the viewport of a text edit.
    // Ignoring them lets a text edit count as one control instead of a container.
    const auto named = [](const QWidget *w) {
        return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
    };
    QList<QPair<QString, QRect>> controls;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        // isVisibleTo leaves out the children of a hidden panel even when they are not hidden
        // themselves.
        if (!named(w) || !w->isVisibleTo(dialog))
            continue;
        const QList<QWidget *> inside = w->findChildren<QWidget *>();
        if (std::any_of(inside.begin(), inside.end(), named))
            continue;
        // Controls sit in different panels, so their positions are mapped to the dialog before
        // they can be compared.
        controls.append({w->objectName(), QRect(w->mapTo(dialog, QPoint(0, 0)), w->size())});
    }
    return controls;
}

// Pairs of controls that overlap, controls that leave the window, captions cut short.
QStringList layoutFaults(QWidget *dialog)
{
    QStringList faults;
    const QList<QPair<QString, QRect>> controls = visibleControls(dialog);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (!dialog->rect().contains(controls.at(i).second))
            faults << controls.at(i).first + QStringLiteral(" outside");
        // Starting at i + 1 reports a pair once and never compares a control with itself. Controls
        // that merely touch are accepted: one at x 0 with width 10 ends at column 9, so a
        // neighbour at x 10 does not intersect it.
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (controls.at(i).second.intersects(controls.at(j).second))
                faults << controls.at(i).first + QStringLiteral(" over ") + controls.at(j).first;
    }
    // The width check covers just the captions named lblInfo_; value labels are not measured.
    for (QLabel *label : dialog->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lblInfo_"))))
        if (label->isVisibleTo(dialog) && label->width() < label->fontMetrics().horizontalAdvance(label->text()))
            faults << label->objectName() + QStringLiteral(" cut");
    return faults;
}

// Calls showWarning with a watchdog: a window that shows up is recorded and rejected.
bool showsWindow(CWarning &warning, const QString &block)
{
    bool shown = false;
    // The timer is started before showWarning because that call does not return while a modal
    // window is open; the window's own event loop then fires the timer and rejects it.
    QTimer::singleShot(300, [&shown] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            modal->reject();
        }
    });
    warning.showWarning(block);
    // If no window opened, the timer is still pending here. Waiting 400 ms, longer than its 300
    // ms, lets it fire while the captured local variable still exists.
    QTest::qWait(400);
    return shown;
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot with the same name without that ending.
class TstWarning : public QObject {
    Q_OBJECT
private slots:
    void showsTheFields()
    {
        // The test program's utility instance is not the error window's.
        CFunctions::instance().setTopMostUsage(true);
        CWarning warning;
        QString seen;
        // The handler gathers everything into one string and checks nothing itself: a failing
        // QCOMPARE returns from the function it stands in, which here would leave the lambda
        // before the click that closes the window.
        onModal([&seen](QWidget *d) {
            QStringList out{d->windowTitle(),
                            child<QLabel>(d, "lblErrNumber")->text(),
                            child<QLabel>(d, "lblSource")->text(),
                            child<QPlainTextEdit>(d, "txtErrDescription")->toPlainText(),
                            child<QPlainTextEdit>(d, "txtModulo")->toPlainText(),
                            child<QPlainTextEdit>(d, "txtAdvanced")->toPlainText(),
                            child<QPlainTextEdit>(d, "txtLastSQLCommand")->toPlainText(),
                            QStringLiteral("%1x%2").arg(d->width()).arg(d->height()),
                            button(d, 0)->text() + button(d, 2)->text() + button(d, 3)->text() + button(d, 1)->text(),
                            d->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? "top" : "normal"};
            auto *number = child<QLabel>(d, "lblErrNumber");
            out << (number->palette().color(number->backgroundRole()) == QColor(0xE0, 0xE0, 0xE0) ? "grey" : "?");
            out << ((number->alignment() & Qt::AlignRight) ? "right" : "?");
            seen = out.join(QLatin1Char(';'));
            button(d, 2)->click();
        });
        warning.showWarning(errorBlock("-1"));
        // Reset before the comparison, since a failing QCOMPARE leaves the test at once and the
        // shared instance would carry the setting into later tests.
        CFunctions::instance().setTopMostUsage(false);
        QCOMPARE(seen, QStringLiteral("KtWarning;-2147217900;Provider;Sintassi errata;"
                                      "CAdoSqlServer.executeSQL -> frmGare.save;valori: 1;UPDATE T SET A = 1;"
                                      "523x245;&Avanzate&Continua&Esci&Ripristina;normal;grey;right"));
    }

    // With "-1" only Esci asks to quit, and the close box counts as continuing. With "0" there is
    // no Continua, and whichever way the window closes gives one quit request.
    void closing_data()
    {
        QTest::addColumn<QString>("canContinue");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("continueVisible");
        QTest::addColumn<int>("quitRequests");
        QTest::newRow("continue: Continua") << "-1" << "Continua" << true << 0;
        QTest::newRow("continue: Enter") << "-1" << "Enter" << true << 0;
        QTest::newRow("continue: close box") << "-1" << "close" << true << 0;
        QTest::newRow("continue: Esci") << "-1" << "Esci" << true << 1;
        QTest::newRow("no continue: Esci") << "0" << "Esci" << false << 1;
        QTest::newRow("no continue: close box") << "0" << "close" << false << 1;
        QTest::newRow("no continue: Escape") << "0" << "Escape" << false << 1;
        QTest::newRow("no continue: Enter") << "0" << "Enter" << false << 1;
    }

    void closing()
    {
        QFETCH(QString, canContinue);
        QFETCH(QString, how);
        QFETCH(bool, continueVisible);
        QFETCH(int, quitRequests);
        CWarning warning;
        QSignalSpy quit(&warning, &CWarning::evtUserCloseApplication);
        // Starts as the opposite of the expected value, so the test fails if the handler does not
        // run.
        bool visible = !continueVisible;
        bool stillOpen = false;
        onModal([&](QWidget *d) {
            visible = button(d, 2)->isVisible();
            if (how == "Continua" || how == "Esci")
                button(d, how == "Esci" ? 3 : 2)->click();
            else if (how == "close")
                d->close();
            else
                QTest::keyClick(d, how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            // Enter without Continua presses nothing: close the window by its close box.
            if (d->isVisible()) {
                // Recorded before the forced close, so that a key that did nothing can be told
                // from one that closed the window.
                stillOpen = true;
                d->close();
            }
        });
        warning.showWarning(errorBlock(canContinue));
        QCOMPARE(visible, continueVisible);
        // True for the row "no continue: Enter" alone; in the other rows the action itself must
        // close the window.
        QCOMPARE(stillOpen, how == "Enter" && !continueVisible);
        QCOMPARE(quit.size(), quitRequests);
    }

    void advancedAndRestore()
    {
        CWarning warning;
        // The rectangles are taken before, during and after the advanced view, so the restored
        // layout can be compared with the first one as a whole.
        QList<QRect> first, advanced, restored;
        bool panelShown = false, panelHiddenAgain = false;
        onModal([&](QWidget *d) {
            first = layoutOf(d);
            button(d, 0)->click();
            advanced = layoutOf(d);
            panelShown = child<QWidget>(d, "pctAdvanced")->isVisible();
            button(d, 1)->click();
            restored = layoutOf(d);
            panelHiddenAgain = !child<QWidget>(d, "pctAdvanced")->isVisible();
            button(d, 0)->click(); // left open in the advanced view
            button(d, 2)->click();
        });
        warning.showWarning(errorBlock("-1"));
        // The normal window is 245 high, and 245 + 133 = 378: the close box moves down by the same
        // 133 that the window grows.
        QCOMPARE(advanced.value(0).height(), 378);
        QCOMPARE(advanced.value(1).top(), first.value(1).top() + 133);
        QVERIFY(panelShown);
        QCOMPARE(restored, first);
        QVERIFY(panelHiddenAgain);

        // The next block opens a fresh window in the normal view.
        QList<QRect> second;
        // Starts as true so that a handler that does not run makes the final check fail.
        bool panelOnSecond = true;
        onModal([&](QWidget *d) {
            second = layoutOf(d);
            panelOnSecond = child<QWidget>(d, "pctAdvanced")->isVisible();
            d->close();
        });
        warning.showWarning(errorBlock("-1"));
        QCOMPARE(second, first);
        QVERIFY(!panelOnSecond);
    }

    // A point size of 0 means that the desktop font stays as it is.
    void noControlOverlapsAnother_data()
    {
        QTest::addColumn<QString>("canContinue");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("Continua, desktop font") << "-1" << 0;
        QTest::newRow("Esci only, desktop font") << "0" << 0;
        QTest::newRow("Continua, large font") << "-1" << 13;
    }

    void noControlOverlapsAnother()
    {
        QFETCH(QString, canContinue);
        QFETCH(int, pointSize);
        const QFont desktopFont = QApplication::font();
        if (pointSize > 0) {
            QFont large = desktopFont;
            large.setPointSize(pointSize);
            // The font is changed before showWarning, so the window is laid out with it.
            QApplication::setFont(large);
        }
        CWarning warning;
        QStringList normal, advanced, restored;
        int controlsNormal = 0, controlsAdvanced = 0;
        onModal([&](QWidget *d) {
            normal = layoutFaults(d);
            controlsNormal = int(visibleControls(d).size());
            button(d, 0)->click();
            advanced = layoutFaults(d);
            controlsAdvanced = int(visibleControls(d).size());
            button(d, 1)->click();
            restored = layoutFaults(d);
            d->close();
        });
        warning.showWarning(errorBlock(canContinue));
        // Restored before the comparisons, because a failing one returns and would leave the large
        // font to the tests that follow.
        QApplication::setFont(desktopFont);
        // The faults are joined into one text so that a failure prints the names of the controls
        // concerned.
        QCOMPARE(normal.join(QStringLiteral(", ")), QString());
        QCOMPARE(advanced.join(QStringLiteral(", ")), QString());
        QCOMPARE(restored.join(QStringLiteral(", ")), QString());
        // Logo, four captions, four values, Avanzate and the close buttons; the advanced
        // view trades Avanzate for two captions, two values and Ripristina.
        const int closeButtons = canContinue == "-1" ? 2 : 1;
        // With "-1" this is 10 + 2 = 12 controls, with "0" it is 11. The advanced view has 10 - 1
        // + 2 + 2 + 1 = 14 besides the close buttons, so 16 or 15.
        QCOMPARE(controlsNormal, 10 + closeButtons);
        QCOMPARE(controlsAdvanced, 14 + closeButtons);
    }

    void incompleteBlocksShowNothing_data()
    {
        QTest::addColumn<QString>("block");
        QStringList eight = errorBlock("-1").split(Sep);
        // Dropping the can-continue field leaves a block that is one field short and otherwise
        // well formed.
        eight.removeLast();
        QTest::newRow("eight fields") << eight.join(Sep);
        QTest::newRow("empty") << QString();
        QTest::newRow("can-continue no truth value") << errorBlock("forse");
    }

    // A rejected block must be silent in both ways: no window and no request to quit.
    void incompleteBlocksShowNothing()
    {
        QFETCH(QString, block);
        CWarning warning;
        QSignalSpy quit(&warning, &CWarning::evtUserCloseApplication);
        QVERIFY(!showsWindow(warning, block));
        QCOMPARE(quit.size(), 0);
    }

    // A second CWarning is given a block while the first one's window is open. Its call must
    // return without waiting for a user, and the open window must keep its own number instead of
    // taking 42.
    void nestedBlockWhileOpen()
    {
        CWarning outer, inner;
        QSignalSpy quit(&outer, &CWarning::evtUserCloseApplication);
        bool innerReturned = false;
        QString shownNumber;
        onModal([&](QWidget *d) {
            inner.showWarning(errorBlock("0").replace("-2147217900", "42"));
            innerReturned = true;
            shownNumber = child<QLabel>(d, "lblErrNumber")->text();
            // Esci closes the outer window and accounts for the one quit request expected; the spy
            // listens to the outer object alone.
            button(d, 3)->click();
        });
        outer.showWarning(errorBlock("-1"));
        QVERIFY(innerReturned);
        QCOMPARE(shownNumber, QStringLiteral("-2147217900"));
        QCOMPARE(quit.size(), 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included here.
// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TstWarning)
#include "tst_warning.moc"
