// The tender window's lookups on both engines: typed codes and what a save does with
// them, the searches (the province narrowed by the region, contacts kept to the visible
// ones, F3 as the button), the "Nuovo" editors (recording stand-ins) filling their field
// only while the same tender is edited, and the tender finder.

#include "BrowseStandIn.h"
#include "GareFixture.h"
#include "RecordingWindow.h"

#include <RecordWindowDriver.h>

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <Globals.h>
#include <TenderPick.h>
#include <TenderWindows.h>
#include <WindowRegistry.h>
#include <frmGare.h>
#include <frmListaDocumentazione.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::vbOK;

namespace {

const QString kGare = QStringLiteral("frmGare");
using Gare = RecordWindowDriver<frmGare>;

// The server type is read from mAdo at each call and not kept, because the same test runs once per
// engine in one process. It needs a session already open, so it is called only from code that runs
// after ZELMOR_TEST_SESSION.
zelmor::ado::Dialect dialect()
{
    return zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
}

// Tender 301 "Da esperire" with a subject on two lines, 302 awarded; region 12 with
// provinces MI and BG; contact 3 (number 7) with a category, 4 another user's private
// contact; a second award criterion and a unit.
void addData(TestSession &s)
{
    // This has to come first: the next statement updates the province with RID 1, and the tests
    // count on its codes, such as APP and MR.
    addTenderCodes(s);
    // Puts the existing province in a region other than 12, so a search narrowed to region 12
    // leaves it out and an unfiltered one still lists it.
    s.exec(QStringLiteral("UPDATE Province SET FK_REGIONE = 1 WHERE RID = 1"));
    s.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LOM', 'Lombardia')"));
    s.exec(QStringLiteral("INSERT INTO Province (RID, CODICE, DESCRIZIONE, FK_REGIONE) VALUES (2, 'MI', 'Milano', "
                          "12), (3, 'BG', 'Bergamo', 12)"));
    s.exec(QStringLiteral("INSERT INTO CriteriAggiudicazione (RID, CODICE, DESCRIZIONE) VALUES (2, 'OEV', 'Offerta')"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (5, 'MQ', 'Metri quadri')"));
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'ST', 'Studi')"));
    // RID and Numero differ on purpose (3 and 7), so a test can tell the number a user types from
    // the ID that is stored. Contact 4 is private to user 5 and must not turn up in a search.
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente, "
                          "FK_Categoria) VALUES (3, 7, 0, 'Studio Sette', 0, 0, 1), (4, 80, 0, 'Privato Altrui', 1, "
                          "5, 1)"));
    // Built as an SQL expression, since concatenation and the character function are written
    // differently on the two engines. The result holds a carriage return and a line feed between
    // the two halves.
    const QString subject = dialect().concat(
        {QStringLiteral("'Riga uno'"), dialect().charFn(13), dialect().charFn(10), QStringLiteral("'riga due'")});
    // %1 takes the expression above without quotes. Both tenders start with criterion 1, so a
    // later count of rows with criterion 2 shows exactly what a test has stored.
    s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, FK_Ente, "
                          "FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto) VALUES (301, 1, %1, 1, 1, 1, 1, "
                          "1, 0, 1), (302, 2, 'Seconda', 1, 1, 1, 1, 1, 1, 1)")
               .arg(subject));
}

// The rows a search lists: the texts of one column.
QStringList listed(const BrowseRequest &request, int column)
{
    // The text of a request may carry U+00A5 where a comma is meant, so it is turned back into
    // commas before the statement is run.
    QString sql = request.sql;
    sql.replace(QChar(0x00A5), u',');
    // The request's own values are bound, so the statement runs with the filter the window gave
    // it. A null recordset skips the loop and gives an empty list, which then fails the caller's
    // comparison instead of crashing.
    const AdoRecordset rs = mAdo->getNewRecordset(sql, request.values, QStringLiteral("test"));
    QStringList texts;
    for (; rs && !rs->eof(); rs->MoveNext())
        texts << rs->value(column).toString();
    // Sorted here so the expected lists don't depend on an engine's collation or the query's
    // order. The order of a search is therefore not checked through this helper.
    texts.sort();
    return texts;
}

// Sends the focus-out straight to the box, so the code lookup runs without the window having real
// keyboard focus. sendEvent is synchronous: when this returns, the box, its label and its tag are
// already updated.
void leave(Gare &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

// The tag holds the ID of the record behind a box: -1 when the box is empty, 0 after an unknown
// code, otherwise the RID. It comes back as text.
QString tag(Gare &w, const char *box)
{
    return w.child(box)->property("tag").toString();
}

} // namespace

class tst_frmGareLookups : public QObject {
    Q_OBJECT
private slots:
    // The three editor types are registered as recording windows, so choosing "Nuovo" records how
    // an editor was started. The document list is not among them: designTypes works with the real
    // one.
    void initTestCase()
    {
        registerTenderWindows();
        RecordingWindow::registerTypes({"frmSimpleForm", "frmContatti", "frmProvince"});
    }
    // The list of started windows is static and shared by the tests. Clearing it before each data
    // row keeps started().last() from returning a window of an earlier row.
    void init() { RecordingWindow::started().clear(); }
    // Qt Test calls this after a failed check too, so windows started by a test that stopped
    // halfway are still deleted.
    void cleanup() { RecordingWindow::deleteStarted(); }

    void typedCodes_data() { addEngineRows(); }
    void typedCodes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(301)));
        QVERIFY(w.window()->isEditing());

        w.type("txtTipoGara", QStringLiteral("ZZ"));
        // The reply is set before the box is left, because the message comes up inside leave().
        w.answers().answer(vbOK);
        leave(w, "txtTipoGara");
        QCOMPARE(w.messages().value(0), QStringLiteral("Codice: ZZ inesistente!"));
        QCOMPARE(w.text("txtTipoGara"), QString());
        QCOMPARE(w.text("lblTipoGara"), QString());
        // An unknown code leaves 0, while the emptied box below gives -1, although both boxes look
        // blank.
        QCOMPARE(tag(w, "txtTipoGara"), QStringLiteral("0"));
        w.type("txtTipoGara", QString());
        leave(w, "txtTipoGara");
        QCOMPARE(tag(w, "txtTipoGara"), QStringLiteral("-1"));
        // Puts a valid type back so the save further down works on a known code.
        w.type("txtTipoGara", QStringLiteral("APP"));
        leave(w, "txtTipoGara");

        // The code is matched as a number: "007" finds the contact with number 7, the box is
        // rewritten to "7", and the tag gets that contact's RID, 3.
        w.type("txtEnte", QStringLiteral("007"));
        leave(w, "txtEnte");
        QCOMPARE(w.text("txtEnte"), QStringLiteral("7"));
        QCOMPARE(w.text("lblEnte"), QStringLiteral("Studio Sette"));
        QCOMPARE(tag(w, "txtEnte"), QStringLiteral("3"));
        w.type("txtCriterioAggiudicazione", QStringLiteral("OEV"));
        leave(w, "txtCriterioAggiudicazione");
        QVERIFY(w.press(ButtonState::Salva));
        // The stored key is the RID from the tag and not the typed 7. The tender started with
        // FK_Ente 1, so 3 can only come from this save.
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_Ente FROM Gare WHERE RID = 301")).toInt(), 3);
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_CriterioAggiudicazione FROM Gare WHERE RID = 301")).toInt(), 2);
        // The single message is the one for ZZ. The valid codes and the save must not have added
        // another.
        QCOMPARE(w.messages().size(), 1);
    }

    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        BrowseStandIn browse;
        Gare w(session, kGare);
        QVERIFY(w.open(byId(302)));
        const auto search = [&](const char *button) {
            w.child<QPushButton>(button)->click();
            return browse.requests.last();
        };

        // The province search follows the region's ID.
        const auto provinces = [&](const QString &regionTag) {
            // The tag is set directly, since the province search looks at the region's ID and not
            // at its text. 12 gives BG and MI; both -1 (no region) and 0 (unknown code) drop the
            // filter and list RM as well.
            w.child("txtRegione")->setProperty("tag", regionTag);
            return listed(search("cmdSfoglia_12"), 1);
        };
        QCOMPARE(provinces(QStringLiteral("12")), (QStringList{"BG", "MI"}));
        // The region reaches the query as one bound value, 12, and is not written into the SQL
        // text.
        QCOMPARE(browse.requests.last().values.size(), 1);
        QCOMPARE(browse.requests.last().values.values().at(0).toInt(), 12);
        QCOMPARE(provinces(QStringLiteral("-1")), (QStringList{"BG", "MI", "RM"}));
        QCOMPARE(provinces(QStringLiteral("0")), (QStringList{"BG", "MI", "RM"}));
        QVERIFY(browse.requests.last().showNew);

        // Contacts: another user's private one never, one without category too.
        for (const char *button : {"cmdSfoglia_2", "cmdSfoglia_6"})
            QCOMPARE(listed(search(button), 2), (QStringList{"Comune di Roma", "Impresa Edile", "Studio Sette"}));
        for (const char *button : {"cmdSfoglia_5", "cmdSfoglia_9", "cmdSfoglia_10"})
            QCOMPARE(listed(search(button), 2), (QStringList{"Comune di Roma", "Impresa Edile", "Studio Sette"}));
        QCOMPARE(listed(search("cmdSfoglia_11"), 1), QStringList{"MQ"});

        // F3 opens the button's search; a cancel changes nothing, a choice fills.
        const BrowseRequest button = search("cmdSfoglia_1");
        QTest::keyClick(w.child<QLineEdit>("txtTipoGara"), Qt::Key_F3);
        QCOMPARE(browse.requests.last().sql, button.sql);
        // Comparing the full text pins the order of the columns too: listed() counts from 0, so
        // column 1 is the code and column 2 the description.
        QCOMPARE(button.sql, QStringLiteral("SELECT RID, Codice, Descrizione FROM TipoGare ORDER BY Descrizione"));
        // Both searches above were cancelled, so the box and its tag still hold the tender's own
        // type.
        QCOMPARE(w.text("txtTipoGara"), QStringLiteral("APP"));
        QCOMPARE(tag(w, "txtTipoGara"), QStringLiteral("1"));
        // The answer is the RID of the chosen row. From 2 alone the window has to fill the code,
        // the description and the tag.
        browse.answer(2);
        search("cmdSfoglia_3");
        QCOMPARE(w.text("txtCriterioAggiudicazione"), QStringLiteral("OEV"));
        QCOMPARE(w.text("lblCriterioAggiudicazione"), QStringLiteral("Offerta"));
        QCOMPARE(tag(w, "txtCriterioAggiudicazione"), QStringLiteral("2"));
    }

    void newEditors_data() { addEngineRows(); }
    void newEditors()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        BrowseStandIn browse;
        Gare w(session, kGare);
        QVERIFY(w.open(byId(302)));
        // An answer of -1 stands for choosing "Nuovo" in the search, which starts an editor. The
        // returned record holds both the start request and the window that later reports the saved
        // ID.
        const auto newFrom = [&](const char *button) {
            browse.answer(-1);
            w.child<QPushButton>(button)->click();
            return RecordingWindow::started().last();
        };
        // saved is the RID the editor reports and shown is the code the box must then display.
        // They differ in the contact row, where RID 3 appears as number 7.
        const struct {
            const char *button;
            const char *type;
            const char *key;
            const char *caption;
            const char *table;
            qint32 saved;
            const char *box;
            const char *shown;
        } cases[] = {
            {"cmdSfoglia_1", "frmSimpleForm", "TipoGare", "Tipo Gare", "TipoGare", 1, "txtTipoGara", "APP"},
            {"cmdSfoglia_11", "frmSimpleForm", "Unita", "Unità misura", "UnitaMisura", 5, "txtUM", "MQ"},
            {"cmdSfoglia_12", "frmProvince", "", "", "", 2, "txtProvincia", "MI"},
            {"cmdSfoglia_6", "frmContatti", "Ente", "", "", 3, "txtEnte", "7"},
        };
        for (const auto &c : cases) {
            // The box is emptied first because tender 302 already holds values. In the first case
            // it shows APP with tag 1, which is just what the test expects at the end, so the
            // check would pass without any filling.
            w.type(c.box, QString());
            leave(w, c.box);
            const RecordingWindow::Start start = newFrom(c.button);
            QCOMPARE(start.type, QLatin1String(c.type));
            QCOMPARE(start.request.key, QString::fromUtf8(c.key));
            QCOMPARE(start.request.caption, QString::fromUtf8(c.caption));
            QCOMPARE(start.request.table, QString::fromUtf8(c.table));
            QVERIFY(!start.request.keepCase);
            QVERIFY(start.request.startNew);
            QCOMPARE(start.request.rid, -1);
            // An ID of -1 means the editor closed without a saved record, so the field has to stay
            // empty.
            emit start.window->evtUnloadWithRecord(QString::fromUtf8(c.key), -1);
            QCOMPARE(tag(w, c.box), QStringLiteral("-1"));
            const RecordingWindow::Start again = newFrom(c.button);
            // The second editor reports a real record. For the province, 2 must put "MI" in the
            // box and "2" in its tag.
            emit again.window->evtUnloadWithRecord(QString::fromUtf8(c.key), c.saved);
            QCOMPARE(w.text(c.box), QLatin1String(c.shown));
            QCOMPARE(tag(w, c.box), QString::number(c.saved));
        }

        // Saved after the edit was cancelled, or after a save: nothing changes.
        for (const int command : {int(ButtonState::Annulla), int(ButtonState::Salva)}) {
            // The editor is started during one edit and reports during the next. The tender is the
            // same and is being edited again, so checking those two things would not be enough:
            // the report has to be tied to the edit it was started from.
            const RecordingWindow::Start start = newFrom("cmdSfoglia_3");
            QVERIFY(w.press(command));
            QVERIFY(w.press(ButtonState::Modifica));
            emit start.window->evtUnloadWithRecord(QStringLiteral("CriteriAggiudicazione"), 2);
            QCOMPARE(w.text("txtCriterioAggiudicazione"), QStringLiteral("MR"));
        }

        // Saved after the user moved to another tender: neither tender takes it.
        const RecordingWindow::Start start = newFrom("cmdSfoglia_3");
        // Tender 301 also opens in edit mode with criterion MR, so only the link to the earlier
        // tender can keep the reported ID out.
        QVERIFY(w.open(byId(301)));
        QVERIFY(w.window()->isEditing());
        emit start.window->evtUnloadWithRecord(QStringLiteral("CriteriAggiudicazione"), 2);
        QCOMPARE(w.text("txtCriterioAggiudicazione"), QStringLiteral("MR"));
        QCOMPARE(tag(w, "txtCriterioAggiudicazione"), QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Salva));
        // The count covers the whole table, so it proves that neither 301, just saved, nor 302
        // took criterion 2.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare WHERE FK_CriterioAggiudicazione = 2")).toInt(), 0);
    }

    void finder_data() { addEngineRows(); }
    void finder()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        BrowseStandIn browse;
        {
            // With these rights the tender opens without being edited, which is the state in which
            // F3 on the subject opens the finder.
            Gare w(session, kGare, QStringLiteral("1000"));
            QVERIFY(w.open(byId(301)));
            QVERIFY(!w.window()->isEditing());
            browse.answer(302);
            QTest::keyClick(w.child<QLineEdit>("txtOggetto"), Qt::Key_F3);
            QCOMPARE(browse.requests.size(), 1);
            const BrowseRequest request = browse.requests.at(0);
            QCOMPARE(request.sql, tenderPickStatement(dialect()));
            QVERIFY(!request.showNew);
            QCOMPARE(request.filterColumn, qint16(2));
            // The carriage return and the line feed each become one space, hence the two spaces in
            // "Riga uno  riga due".
            QCOMPARE(listed(request, 2), (QStringList{"Riga uno  riga due", "Seconda"}));
            // The chosen tender replaces 301 in the same window.
            QCOMPARE(w.rid(), QStringLiteral("302"));
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Seconda"));

            // On the second tab F3 must not open the finder, so the number of requests stays at 1.
            w.child<QTabBar>("tbsGare")->setCurrentIndex(1);
            QTest::keyClick(w.window(), Qt::Key_F3);
            QCOMPARE(browse.requests.size(), 1);
        }
        // Here the tender is being edited: F3 on the region opens the region search, the second
        // request, while F3 on the subject opens nothing and the count stays at 2.
        Gare w(session, kGare);
        QVERIFY(w.open(byId(301)));
        QVERIFY(w.window()->isEditing());
        w.child("txtRegione")->setFocus();
        QTest::keyClick(w.child<QLineEdit>("txtRegione"), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 2);
        QVERIFY(browse.requests.at(1).sql.contains(QLatin1String("FROM Regioni")));
        w.child("txtOggetto")->setFocus();
        QTest::keyClick(w.child<QLineEdit>("txtOggetto"), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 2);
    }

    // Buttons 4 and 8 open the document list of kind 3 or 4 to pick the design type.
    void designTypes_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("esec");
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            const QString n = QLatin1String(name);
            QTest::newRow(qPrintable(n + "-4")) << int(engine) << "cmdSfoglia_4" << 11 << 3 << "Rilievi"
                                                << "";
            QTest::newRow(qPrintable(n + "-8")) << int(engine) << "cmdSfoglia_8" << 12 << 4 << ""
                                                << "Rilievi";
            // The list is opened for kind 3 but reports a document of kind 1. It must still close,
            // and neither field may be filled.
            QTest::newRow(qPrintable(n + "-other")) << int(engine) << "cmdSfoglia_4" << 11 << 1 << ""
                                                    << "";
        }
    }
    void designTypes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, button);
        QFETCH(int, frame);
        QFETCH(int, emitted);
        QFETCH(QString, pre);
        QFETCH(QString, esec);
        addData(session);
        session.grant(QStringLiteral("frmListaDocumentazione"), QStringLiteral("1110"));
        Gare w(session, kGare);
        QVERIFY(w.open(byId(302)));
        QVERIFY(w.window()->isEditing());
        w.window()->show();
        w.window()->activateWindow();
        // Tabs are selected by position while the test data names frames, so the loop looks for
        // the position that shows the wanted frame.
        for (int position = 0; position < w.window()->pageCount(); ++position)
            if (w.window()->pageFrame(position) == frame)
                w.child<QTabBar>("tbsGare")->setCurrentIndex(position);
        QString info;
        bool closed = false;
        // The click below doesn't return until the modal list closes, so the work on the list is
        // queued beforehand and runs inside the list's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *list = qobject_cast<frmListaDocumentazione *>(QApplication::activeModalWidget());
            // A failed QVERIFY leaves only this lambda. closed then stays false, and the check
            // after the click stops the test itself.
            QVERIFY(list);
            info = list->findChild<QLabel *>(QStringLiteral("lblInfoLista"))->text();
            emit list->evtDblClick(QStringLiteral("Rilievi"), emitted);
            // The double click should close the list. If it doesn't, closing it by hand ends the
            // modal loop, so the test fails instead of hanging.
            closed = !list->isVisible();
            if (!closed)
                list->close();
        });
        w.child<QPushButton>(qPrintable(button))->click();
        QVERIFY(closed);
        QCOMPARE(info, frame == 11 ? QStringLiteral("Documentazione da produrre per il lavoro")
                                   : QStringLiteral("Documentazione da produrre per l'offerta"));
        QCOMPARE(w.text("txtTipoProgettoPre"), pre);
        QCOMPARE(w.text("txtTipoProgettoEsec"), esec);
        // The focus goes to the field of the frame in the "-other" rows too, although it is left
        // empty there.
        auto *field = w.child<QLineEdit>(frame == 11 ? "txtTipoProgettoPre" : "txtTipoProgettoEsec");
        // The window's focus is in the type field (it has it once the window is active again).
        QCOMPARE(w.window()->focusWidget(), field);
    }
};

// The class is declared in this source file, so the generated moc code has to be included here,
// after the class.
QTEST_MAIN(tst_frmGareLookups)
#include "tst_frmgare_lookups.moc"
