// The municipality pick of an address on both engines, on the tender stand-in: every
// leave of the city by the user opens the pick list; a choice fills the three boxes,
// Esc keeps the typed text.

#include "GareStandIn.h"
#include "RecordWindowDriver.h"
#include "TestSession.h"

#include <FrameworkWindows.h>
#include <Globals.h>
#include <ModalClicker.h>
#include <MunicipalityPicker.h>

#include <QListView>
#include <QtTest>

using namespace zelmor::test;

class tst_MunicipalityPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        SEP_SQL = QStringLiteral("\u00A4");
        registerFrameworkWindows();
    }

    void pick_data() { addEngineRows(); }
    void pick()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Two names begin with "mil" and ROMA does not, so the first list also proves the filter.
        // The values are text, which keeps the zeros of "00100".
        const char *const places[][4] = {
            {"1", "MILAZZO", "98057", "ME"}, {"2", "MILANO", "20100", "MI"}, {"3", "ROMA", "00100", "RM"}};
        for (const auto &p : places)
            session.exec(QStringLiteral("INSERT INTO Comuni (RID, DESCRIZIONE, CAP, PROVINCIA) VALUES (%1, '%2', '%3', '%4')")
                             .arg(QLatin1String(p[0]), QLatin1String(p[1]), QLatin1String(p[2]), QLatin1String(p[3])));
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        QWidget *frame = w.window()->findChild<QWidget *>(QStringLiteral("FraMain"));
        QVERIFY(frame);
        auto *cap = new QLineEdit(frame);
        auto *city = new QLineEdit(frame);
        auto *province = new QLineEdit(frame);
        frame->layout()->addWidget(cap);
        frame->layout()->addWidget(city);
        frame->layout()->addWidget(province);
        new MunicipalityPicker(*w.window(), cap, city, province);
        QVERIFY(w.open(OpenRequest{}));
        QVERIFY(w.window()->isEditing());
        w.window()->show();

        int shown = 0;
        QStringList entries;
        QString caption;
        const auto leave = [&](const QString &typed, const QString &choose) {
            w.window()->activateWindow();
            // The window must be active before the city box is focused, or the Tab below would not
            // count as leaving it. A failed QVERIFY in here ends the lambda, not the test.
            QVERIFY(QTest::qWaitForWindowActive(w.window()));
            // The handler is set before the Tab that opens the list. It copies choose, as it may
            // run after this lambda has returned; the counters belong to pick() and can be held by
            // reference.
            zelmor::ui::test::onModal([&, choose](QWidget *dialog) {
                ++shown;
                caption = dialog->windowTitle();
                auto *list = dialog->findChild<QListView *>(QStringLiteral("lstElenco"));
                entries.clear();
                for (int i = 0; list && i < list->model()->rowCount(); ++i)
                    entries << list->model()->index(i, 0).data().toString();
                // With MILANO and MILAZZO listed, choosing "MILAZZO" gives 1 and Return; an empty
                // choice matches no entry, gives -1 and leads to Esc.
                const int found = int(entries.indexOf(choose));
                if (found >= 0) {
                    list->setCurrentIndex(list->model()->index(found, 0));
                    QTest::keyClick(list, Qt::Key_Return);
                } else {
                    QTest::keyClick(list, Qt::Key_Escape);
                }
            });
            city->setFocus();
            city->setText(typed);
            QTest::keyClick(city, Qt::Key_Tab);
        };
        leave(QStringLiteral("mil"), QStringLiteral("MILAZZO"));
        // The list may open only once events run, so the count is waited for; caption and entries
        // are worth reading after that.
        QTRY_COMPARE(shown, 1);
        QCOMPARE(caption, QStringLiteral("Seleziona Elenco [INVIO per confermare - ESC per uscire]"));
        // MILAZZO was inserted first, so this order is by name, and lower-case "mil" finds
        // upper-case names.
        QCOMPARE(entries, (QStringList{"MILANO", "MILAZZO"}));
        QCOMPARE(QStringList({cap->text(), city->text(), province->text()}), (QStringList{"98057", "MILAZZO", "ME"}));
        // Left again unchanged: the list again; Esc keeps what is there.
        leave(QStringLiteral("MILAZZO"), QString());
        QTRY_COMPARE(shown, 2);
        QCOMPARE(entries, QStringList{"MILAZZO"});
        // Nothing matches "50%" taken literally: no list, the typed text stays.
        city->setFocus();
        city->setText(QStringLiteral("50%"));
        QTest::keyClick(city, Qt::Key_Tab);
        // A list that opens late gets its chance here. This leave sets no handler, so the active
        // modal widget is checked along with the count.
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(shown, 2);
        // A text without a match leaves the other two boxes alone: 98057 and ME stay from the
        // earlier choice.
        QCOMPARE(QStringList({cap->text(), city->text(), province->text()}), (QStringList{"98057", "50%", "ME"}));
    }
};

QTEST_MAIN(tst_MunicipalityPicker)
#include "tst_municipalitypicker.moc"
