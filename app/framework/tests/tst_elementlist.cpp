// The element list window on both engines, with fillers and record windows of the
// test's own: rights under the owning window, date sorting, column settings, the
// print-preview guard, opening rows by prefix, search lists and the button states.

#include "RecordingHost.h"
#include "TestSession.h"

#include <CLog.h>
#include <ElementListFillers.h>
#include <Globals.h>
#include <ListModel.h>
#include <TestResponder.h>
#include <VbDates.h>
#include <WindowRegistry.h>
#include <frmElementList.h>
#include <frmElementListDateSort.h>

#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// What the record windows were started with, one line per window.
QStringList g_started;

// One class plays the five record windows in kWindows. It tells them apart by objectName(), so the
// name must already be the registered window type when startMe() runs. The tests compare the
// resulting lines in g_started, not the windows themselves.
class RecordStandIn : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    // The request written as the window's own start operation takes it.
    bool startMe(const OpenRequest &r) override
    {
        // The argument order follows the window type: record 12 of 2004 gives "frmProtocollo(12,
        // 2004)", a document of type Bolla gives "frmDocumento(Bolla, 12, 2024)", and a type
        // without a branch, such as frmGare, gives just "frmGare(12)".
        const QString name = objectName();
        QString arguments = QString::number(r.rid);
        if (name == QLatin1String("frmProtocollo") || name == QLatin1String("frmProtocolloContabile"))
            arguments += QStringLiteral(", %1").arg(r.year);
        else if (name == QLatin1String("frmFatture"))
            arguments = QStringLiteral("%1, %2").arg(r.documentType).arg(r.rid);
        else if (name == QLatin1String("frmDocumento"))
            arguments = QStringLiteral("%1, %2, %3").arg(r.documentType).arg(r.rid).arg(r.nodeText);
        g_started << name + u'(' + arguments + u')';
        return true;
    }
};

// Stands in for the print preview and records how many rows the list held, the caption and the
// kind. Closing it emits prevClose, the notice by which the list learns that a preview is gone, so
// the close guard can be tested without printing.
class PreviewStandIn : public QWidget, public OpenableWindow, public PreviewNotices {
    Q_OBJECT
public:
    bool startMe(const OpenRequest &r) override
    {
        g_started << QStringLiteral("preview(%1, %2, %3)").arg(r.list->model()->rowCount()).arg(r.caption).arg(r.kind);
        return true;
    }
    // The handler is tied to context, so Qt drops the connection when that object is destroyed.
    // The handle goes back to the caller, who may disconnect earlier.
    QMetaObject::Connection onPrevClose(QObject *context, std::function<void()> handler) override
    {
        return connect(this, &PreviewStandIn::prevClose, context, std::move(handler));
    }

signals:
    void prevClose();

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The notice goes out before the base class handles the event, while the preview is still
        // a whole object that a handler can use.
        emit prevClose();
        QWidget::closeEvent(event);
    }
};

// The modal column chooser: confirms the settings it was opened with, the "Ente"
// column switched off, then tells it closes; the list is to close it (after a long
// wait it closes itself and says so).
class ChooserStandIn : public QDialog, public OpenableWindow, public ColumnChooserNotices {
    Q_OBJECT
public:
    // Static, because the registry creates the dialog and the test has no pointer to it. Both
    // values outlive a run, so a test must reset them before it opens the chooser.
    static inline QString openedWith;
    static inline bool leftOpen = false;
    bool startMe(const OpenRequest &r) override
    {
        openedWith = r.text;
        // The choice is sent from inside startMe(), so it reaches just the handlers connected
        // before the start. The copy is needed because replace() changes the string in place, and
        // r is const.
        emit listaChange(QString(r.text).replace(QStringLiteral("Ente=1"), QStringLiteral("Ente=0")));
        return true;
    }
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        // A zero timer fires when the event loop next turns, so closeLista is sent after the
        // dialog is up and its modal loop can react to it.
        QTimer::singleShot(0, this, [this] { emit closeLista(); });
        // Keeps a list that ignores closeLista from hanging the test: after 30 seconds leftOpen
        // records the failure and reject() ends the dialog. With this as context, the timer does
        // nothing if the dialog was destroyed earlier.
        QTimer::singleShot(30000, this, [this] {
            leftOpen = true;
            reject();
        });
    }
    QMetaObject::Connection onListaChange(QObject *context, std::function<void(const QString &)> handler) override
    {
        return connect(this, &ChooserStandIn::listaChange, context, std::move(handler));
    }
    QMetaObject::Connection onCloseLista(QObject *context, std::function<void()> handler) override
    {
        return connect(this, &ChooserStandIn::closeLista, context, std::move(handler));
    }

signals:
    void listaChange(const QString &settings);
    void closeLista();
};

// Fixture registers RecordStandIn under these names and unregisters the same names at the end, so
// a record window that a test opens has to be listed here.
const QStringList kWindows = {"frmGare", "frmProtocollo", "frmDocumento", "frmFatture", "frmContatti"};

// The reports that reach the shared error reporter, by procedure.
class Reported {
public:
    Reported()
    {
        // Points the global log at this object's own, so whatever the list reports while a
        // Reported is alive ends up in m_procedures. It has to be created before the action whose
        // report is expected.
        mLog = &m_log;
        QObject::connect(&m_log, &CLog::evtNewError, &m_log, [this](const QString &block) {
            // The block's fields are separated by U+00A6 and the procedure is the second one. A
            // block without a separator adds an empty string, because value(1) tolerates a missing
            // entry.
            m_procedures << block.split(QChar(0x00A6)).value(1);
        });
    }
    // Runs before m_log is destroyed, so the global pointer does not outlast the log it points to.
    ~Reported() { mLog = nullptr; }
    QStringList m_procedures;

private:
    // Declared after m_procedures and therefore destroyed first, which also ends the connection
    // whose lambda writes to that list.
    CLog m_log;
};

// Serves both the plain GAR_ list and search 1. The two differ just in the condition and the
// values that come with the request.
ElementListFill tenderList(const ElementListRequest &request)
{
    ElementListFill f;
    f.name = QStringLiteral("fillGare");
    // The tests address cells by the order given here: with the six columns shown, 4 is the
    // deadline and 5 is Oggetto. The position column names no query field; its text comes from the
    // row's place, "001" for the first row.
    f.columns = {ElementListColumn::position(QStringLiteral("P"), QStringLiteral("Pos."), 1200, QStringLiteral("000")),
                 ElementListColumn::number(QStringLiteral("C"), QStringLiteral("Numero"), 1200, QStringLiteral("Numero"), QStringLiteral("000")),
                 ElementListColumn::text(QStringLiteral("D"), QStringLiteral("Ente"), 2500, QStringLiteral("Denominazione")),
                 ElementListColumn::text(QStringLiteral("TG"), QStringLiteral("Tipo Gara"), 2000, QStringLiteral("DescTipoGara")),
                 ElementListColumn::date(QStringLiteral("DS"), QStringLiteral("Data Scadenza"), 1200, QStringLiteral("DataScadenza"), 2),
                 ElementListColumn::text(QStringLiteral("DA"), QStringLiteral("Oggetto"), 7000, QStringLiteral("Oggetto"))};
    // The left joins keep tenders without an Ente or a type, which is how the tests insert them.
    // ORDER BY is appended directly, so a condition must end with a space: "WHERE g.Oggetto LIKE ?
    // " works, while without the last space the question mark and ORDER would run together.
    f.sql = QStringLiteral("SELECT g.RID, g.Numero, c.Denominazione, t.Descrizione AS DescTipoGara, g.DataScadenza, "
                           "g.Oggetto FROM (Gare g LEFT JOIN Contatti c ON g.FK_Ente = c.RID) LEFT JOIN TipoGare t "
                           "ON g.FK_TipoGara = t.RID ") +
            request.where + QStringLiteral("ORDER BY g.Numero");
    // The values for the placeholders in request.where travel beside the SQL and must keep the
    // order of the question marks.
    f.values = request.whereValues;
    f.rowPrefix = QStringLiteral("GAR_");
    f.icon = QStringLiteral("GAR_");
    return f;
}

// Ignores the request, so the year in the key does not filter the rows. Opening a row depends on
// the Data column, which is why a test hides it and leaves it NULL in one record.
ElementListFill protocolList(const ElementListRequest &)
{
    ElementListFill f;
    f.name = QStringLiteral("fillProtocolloByAnno");
    f.columns = {ElementListColumn::number(QStringLiteral("N"), QStringLiteral("Numero"), 1200, QStringLiteral("Numero"), QStringLiteral("0000")),
                 ElementListColumn::text(QStringLiteral("T"), QStringLiteral("Tipo"), 1200, QStringLiteral("Tipo")),
                 ElementListColumn::date(QStringLiteral("D"), QStringLiteral("Data"), 1200, QStringLiteral("DataOra")),
                 ElementListColumn::text(QStringLiteral("O"), QStringLiteral("Oggetto"), 3000, QStringLiteral("Oggetto"))};
    f.sql = QStringLiteral("SELECT RID, Numero, Tipo, DataOra, Oggetto FROM Protocollo ORDER BY Numero");
    f.rowPrefix = QStringLiteral("PRT_");
    f.icon = QStringLiteral("PRT_");
    return f;
}

// Documents of one type: the brands stand in for the document rows.
ElementListFill documentList(const ElementListRequest &request)
{
    ElementListFill f;
    f.name = QStringLiteral("fillDocumenti");
    f.columns = {ElementListColumn::text(QStringLiteral("N"), QStringLiteral("Numero"), 1200, QStringLiteral("CODICE"))};
    f.sql = QStringLiteral("SELECT RID, CODICE FROM Marche ORDER BY CODICE");
    // Characters 4 to 7 of the key tell the two document lists apart: "ADO_TDD_2_2024" gives
    // "TDD_", while "ADO_TDC_1_2024" gives "TDC_" and falls to DOC_. The row prefix then decides
    // how a double click opens the document.
    f.rowPrefix = request.key.mid(4, 4) == QLatin1String("TDD_") ? QStringLiteral("TDD_") : QStringLiteral("DOC_");
    f.icon = QStringLiteral("DOC_");
    return f;
}

// Fills the process-wide registries for one test and empties them again. The usual order in a test
// is database, session, responder, fixture, then windows; destruction runs backwards, so the
// windows go before the fillers and the session they use.
struct Fixture {
    explicit Fixture(TestSession &s) : session(s)
    {
        // g_started is global and would otherwise still hold the lines of the previous test or
        // engine.
        g_started.clear();
        APP_TITLE = QStringLiteral("Norv");
        auto &fillers = ElementListFillers::instance();
        // The tests reach the Single filler by passing false as the last argument of startMe(),
        // and the Double ones by passing true.
        fillers.registerFiller(ElementListFillers::Single, QStringLiteral("GAR_"), tenderList);
        fillers.registerFiller(ElementListFillers::Double, QStringLiteral("PRT_"), protocolList);
        fillers.registerFiller(ElementListFillers::Double, QStringLiteral("ADO_"), documentList);
        // The number is matched by the kind of an OpenRequest, so a request of kind 1 is filled by
        // tenderList.
        fillers.registerSearch(1, tenderList);
        auto &registry = WindowRegistry::instance();
        for (const QString &type : kWindows)
            registry.registerWindow(type, [] { return new RecordStandIn; });
        registry.registerWindow(QStringLiteral("frmActivePreview"), [] { return new PreviewStandIn; });
        registry.registerWindow(QStringLiteral("frmListaSettings"), [] { return new ChooserStandIn; });
        registry.registerWindow(QStringLiteral("frmElementList"), [] { return new frmElementList; });
        // With "1001" the tender list can be both filled and printed. statesAndRights() replaces
        // it by "0001", which refuses the rows, and by "1000", which shows them but refuses
        // printing.
        for (const char *window : {"frmGare", "frmProtocollo", "frmDocumento"})
            s.grant(QLatin1String(window), QStringLiteral("1001"));
    }
    ~Fixture()
    {
        ElementListFillers::instance().unregisterAll();
        for (const QString &type : kWindows + QStringList{"frmActivePreview", "frmListaSettings", "frmElementList"})
            WindowRegistry::instance().unregisterWindow(type);
        // Removes the record windows, previews and lists a test left open, so the next test counts
        // just its own. A list on the stack must be declared after the fixture: it is then gone
        // before this loop, which would otherwise delete a stack object.
        for (QWidget *w : QApplication::topLevelWidgets())
            delete w;
    }
    // Inserts a tender with its deadline at midnight: "2005-12-31" is stored as '2005-12-31
    // 00:00:00', and an empty string as NULL. Ente and type are left unset.
    void tender(int numero, const QString &deadline, const QString &oggetto)
    {
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, DataScadenza, Oggetto) VALUES (%1, %2, '%3')")
                         .arg(numero)
                         .arg(deadline.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1 00:00:00'").arg(deadline))
                         .arg(oggetto));
    }
    // Reads through the view's model, so row and column count as displayed, after sorting and
    // without the columns switched off.
    static QString cell(frmElementList &w, int row, int column)
    {
        return w.list()->model()->index(row, column).data().toString();
    }
    QStringList columnTexts(frmElementList &w, int column)
    {
        QStringList out;
        for (int i = 0; i < w.list()->model()->rowCount(); ++i)
            out << cell(w, i, column);
        return out;
    }
    // A column switched off is missing from the model, not merely hidden in the view, so the
    // result gets shorter and later columns move one place to the left.
    QStringList headers(frmElementList &w)
    {
        QStringList out;
        for (int c = 0; c < w.list()->model()->columnCount(); ++c)
            out << w.list()->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    void doubleClick(frmElementList &w, int row)
    {
        const QModelIndex index = w.list()->model()->index(row, 0);
        // A real click makes the row current before the signal arrives. Emitting the signal alone
        // would not, so the current row is set first.
        w.list()->setCurrentIndex(index);
        emit w.list()->doubleClicked(index);
    }
    // Held by reference, so the session must outlive the fixture.
    TestSession &session;
};

// Compared in full with what the responder received, so a change of wording in the program has to
// be made here as well.
const QString kNoAble = QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo utente."
                                       "\n\nPer ulteriori informazioni contattare l'amministratore del sistema.");

} // namespace

// Most tests here have a _data slot that calls addEngineRows(), so Qt Test runs the body once for
// each engine row with a fresh database, session and fixture. cellDates() needs no database and
// has text pairs as its rows.
class tst_ElementList : public QObject {
    Q_OBJECT
private slots:
    void cellDates_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        // Fails if cells are compared as text, since "31" sorts after "02".
        QTest::newRow("day first") << "31/12/2005" << "02/01/2006";
        // Even the earliest date used here must come after an empty cell; this is what puts
        // tenders without a deadline first in ascending order.
        QTest::newRow("empty first") << "" << "01/01/1900";
        QTest::newRow("no date counts as empty") << "abc" << "01/01/1900";
        QTest::newRow("time decides") << "02/01/2006 08:00:00" << "02/01/2006 09:30:00";
    }
    void cellDates()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        QVERIFY(elementlist::cellDate(earlier) < elementlist::cellDate(later));
        QCOMPARE(elementlist::cellDate(later), zelmor::vb::DateToSerial(zelmor::vb::CDate(later)));
        // Text after a run of 30 spaces does not count, so the padded 23:00:00 leaves the value of
        // the plain date. After a single space, as in the "time decides" row, the time does count.
        QCOMPARE(elementlist::cellDate(QStringLiteral("02/01/2006") + QString(30, u' ') + QStringLiteral("23:00:00")),
                 elementlist::cellDate(QStringLiteral("02/01/2006")));
    }

    void statesAndRights_data() { addEngineRows(); }
    void statesAndRights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        Fixture f(session);
        f.tender(1, QStringLiteral("2005-12-31"), QStringLiteral("Strada"));
        // On the heap, because the test closes the window itself; the QPointer turns null should
        // closing delete it.
        QPointer<frmElementList> w = new frmElementList;
        // The button states are reported on construction, before startMe(), and must come back
        // unchanged after the window is deactivated and activated.
        QCOMPARE(host.last(), QStringLiteral("000000000110"));
        w->formDeactivated();
        w->formActivated();
        QCOMPARE(host.last(), QStringLiteral("000000000110"));
        // Replaces the fixture's grant. The refused start shows one message and leaves the list
        // empty, yet still sets the title.
        session.grant(QStringLiteral("frmGare"), QStringLiteral("0001"));
        w->startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        QCOMPARE(responder.texts(), QStringList{kNoAble});
        QCOMPARE(w->model()->rowCount(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Gare"));
        // The rights asked for are the tender window's, not the list's own.
        session.grant(QStringLiteral("frmElementList"), QStringLiteral("1111"));
        w->refreshRecord();
        QCOMPARE(w->model()->rowCount(), 0);
        session.grant(QStringLiteral("frmGare"), QStringLiteral("1000"));
        // Forgets the earlier refusals, so the check after printRecord() sees the message for
        // printing alone.
        responder.clear();
        w->refreshRecord();
        QCOMPARE(w->model()->rowCount(), 1);
        QCOMPARE(w->model()->index(0, 0).data(Qt::UserRole).toString().left(4), QStringLiteral("GAR_"));
        // Printing needs the print right.
        w->printRecord();
        QCOMPARE(responder.texts(), QStringList{kNoAble});
        QVERIFY(g_started.isEmpty());
        // A key no filler serves keeps the rows and takes the caption.
        w->startMe(QStringLiteral("XYZ_1"), QStringLiteral("Altro"), QString(), false);
        QCOMPARE(w->model()->rowCount(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Altro"));
        w->close();
        // A closed list must leave no button enabled behind it.
        QCOMPARE(host.last(), QStringLiteral("000000000000"));
    }

    void dateSort_data() { addEngineRows(); }
    void dateSort()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        Fixture f(session);
        f.tender(1, QStringLiteral("2006-01-02"), QStringLiteral("Bravo"));
        f.tender(2, QStringLiteral("2005-12-31"), QStringLiteral("Alfa"));
        f.tender(3, QString(), QStringLiteral("Delta"));
        f.tender(4, QStringLiteral("2005-03-01"), QStringLiteral("Charlie"));
        frmElementList w;
        w.startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        // Before a click the rows stand in query order, by Numero, so the deadlines are
        // deliberately unsorted.
        QCOMPARE(f.columnTexts(w, 4), (QStringList{"02/01/2006", "31/12/2005", "", "01/03/2005"}));
        QHeaderView *header = w.list()->header();
        // The first click sorts ascending with the empty date on top. Sorted as text, "02/01/2006"
        // would come before "31/12/2005".
        emit header->sectionClicked(4);
        QCOMPARE(f.columnTexts(w, 4), (QStringList{"", "01/03/2005", "31/12/2005", "02/01/2006"}));
        emit header->sectionClicked(4);
        QCOMPARE(f.columnTexts(w, 4), (QStringList{"02/01/2006", "31/12/2005", "01/03/2005", ""}));
        // The direction is shared: the next click, on another column, sorts ascending.
        emit header->sectionClicked(5);
        QCOMPARE(f.columnTexts(w, 5), (QStringList{"Alfa", "Bravo", "Charlie", "Delta"}));
        emit header->sectionClicked(5);
        QCOMPARE(f.columnTexts(w, 5), (QStringList{"Delta", "Charlie", "Bravo", "Alfa"}));
        // This is the fifth click. The direction flips with each one, whatever the column, so the
        // odd clicks sort ascending and the even ones descending.
        emit header->sectionClicked(4);
        QCOMPARE(f.columnTexts(w, 4), (QStringList{"", "01/03/2005", "31/12/2005", "02/01/2006"}));
        QVERIFY(responder.requests().isEmpty());
    }

    // A refresh reads the rows again and keeps the same record current and selected.
    void refreshKeepsTheRow_data() { addEngineRows(); }
    void refreshKeepsTheRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        Fixture f(session);
        f.tender(5, QString(), QStringLiteral("Alfa"));
        f.tender(7, QString(), QStringLiteral("Bravo"));
        f.tender(9, QString(), QStringLiteral("Charlie"));
        frmElementList w;
        w.startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        w.list()->setCurrentIndex(w.list()->model()->index(1, 0));
        // The key, not the row number, identifies the record, so it is saved before the rows move.
        const QString key = w.model()->index(1, 0).data(Qt::UserRole).toString();
        // Number 1 sorts before 5, 7 and 9 and pushes Bravo from row 1 to row 2. A refresh that
        // merely restored the row number would land on Alfa.
        f.tender(1, QString(), QStringLiteral("Zulu"));
        w.refreshRecord();
        QCOMPARE(f.columnTexts(w, 5), (QStringList{"Zulu", "Alfa", "Bravo", "Charlie"}));
        QCOMPARE(w.list()->currentIndex().row(), 2);
        QCOMPARE(w.list()->currentIndex().data(Qt::UserRole).toString(), key);
        QVERIFY(w.list()->selectionModel()->isSelected(w.list()->currentIndex()));
        // Sorting keeps it too.
        emit w.list()->header()->sectionClicked(5);
        emit w.list()->header()->sectionClicked(5);
        QCOMPARE(f.columnTexts(w, 5), (QStringList{"Zulu", "Charlie", "Bravo", "Alfa"}));
        QCOMPARE(w.list()->currentIndex().row(), 2);
        QCOMPARE(w.list()->currentIndex().data(Qt::UserRole).toString(), key);
        // A record gone leaves no row current.
        session.exec(QStringLiteral("DELETE FROM Gare WHERE Oggetto = 'Bravo'"));
        w.refreshRecord();
        QCOMPARE(w.model()->rowCount(), 3);
        QVERIFY(!w.list()->selectionModel()->hasSelection());
        QVERIFY(responder.requests().isEmpty());
    }

    void columnSettings_data() { addEngineRows(); }
    void columnSettings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        Fixture f(session);
        f.tender(7, QStringLiteral("2005-12-31"), QStringLiteral("Strada"));
        frmElementList w;
        w.startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        // The settings are one string with "caption=flag" for each column in order, closed by ¤,
        // where 1 is shown and 0 is switched off.
        const QString all = QString::fromUtf8("Pos.=1¤Numero=1¤Ente=1¤Tipo Gara=1¤Data Scadenza=1¤Oggetto=1¤");
        QCOMPARE(w.columnSettings(), all);
        const QString noEnte = QString::fromUtf8("Pos.=1¤Numero=1¤Ente=0¤Tipo Gara=1¤Data Scadenza=1¤Oggetto=1¤");
        w.m_ListSetting_listaChange(noEnte);
        QCOMPARE(w.columnSettings(), noEnte);
        // The closing ¤ leaves an empty seventh entry after the six flags when the string is
        // split.
        QCOMPARE(w.columnFlags(), (QStringList{"1", "1", "0", "1", "1", "1", ""}));
        QCOMPARE(f.headers(w), (QStringList{"Pos.", "Numero", "Tipo Gara", "Data Scadenza", "Oggetto"}));
        // Without Ente the cells move up: Numero stays at 1, the deadline goes from 4 to 3 and
        // Oggetto from 5 to 4. Filling the cells by their old indexes would put values under the
        // wrong headers.
        QCOMPARE(f.cell(w, 0, 0), QStringLiteral("001"));
        QCOMPARE(f.cell(w, 0, 1), QStringLiteral("007"));
        QCOMPARE(f.cell(w, 0, 3), QStringLiteral("31/12/2005"));
        QCOMPARE(f.cell(w, 0, 4), QStringLiteral("Strada"));
        // Refresh keeps the choice; a new start shows every column again.
        w.refreshRecord();
        QCOMPARE(f.headers(w).size(), 5);
        w.startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        QCOMPARE(w.columnSettings(), all);
        QCOMPARE(f.headers(w).size(), 6);
        // A right click opens the chooser on the settings; its confirmed choice reaches the
        // list and its closing closes it.
        ChooserStandIn::openedWith.clear();
        ChooserStandIn::leftOpen = false;
        // Item views take mouse events on their viewport, so the click goes there. The checks
        // below rely on the chooser having come and gone by the time this call returns.
        QTest::mouseClick(w.list()->viewport(), Qt::RightButton);
        QVERIFY(!ChooserStandIn::leftOpen);
        QCOMPARE(ChooserStandIn::openedWith, all);
        QCOMPARE(w.columnSettings(), noEnte);
        QCOMPARE(f.headers(w), (QStringList{"Pos.", "Numero", "Tipo Gara", "Data Scadenza", "Oggetto"}));
        QVERIFY(responder.requests().isEmpty());
    }

    void closeGuard_data() { addEngineRows(); }
    void closeGuard()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        Fixture f(session);
        f.tender(1, QString(), QStringLiteral("Strada"));
        QPointer<frmElementList> w = new frmElementList;
        w->startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        // Two previews are needed to show that the list keeps count: a plain flag would be cleared
        // by the first one to close.
        w->printRecord();
        w->printRecord();
        QCOMPARE(g_started, (QStringList{"preview(1, Gare, 1)", "preview(1, Gare, 1)"}));
        QList<QWidget *> previews;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<PreviewStandIn *>(top))
                previews << top;
        QCOMPARE(previews.size(), 2);
        const QString refusal = QStringLiteral(
            "Impossibile chiudere la finestra!\nE' aperta un'altra finestra di Anteprima di Stampa. Chiudere la "
            "finestra di anteprima e poi sarà possibile chiudere questa finestra.");
        // close() returns false when the window refuses, and the refusal must also tell the user
        // why.
        QVERIFY(!w->close());
        QCOMPARE(responder.texts(), QStringList{refusal});
        QCOMPARE(responder.requests().first().style, int(zelmor::ui::vbInformation));
        QCOMPARE(responder.requests().first().title, QStringLiteral("Norv"));
        // Closing the newer preview still leaves the older one open.
        previews.last()->close();
        QVERIFY(!w->close());
        QCOMPARE(responder.texts().size(), 2);
        previews.first()->close();
        QVERIFY(w->close());
        // Still two messages, so the successful close asked or said nothing.
        QCOMPARE(responder.texts().size(), 2);
    }

    void openRows_data() { addEngineRows(); }
    void openRows()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        Reported reported;
        Fixture f(session);
        session.exec(QStringLiteral("INSERT INTO Protocollo (Numero, Tipo, DataOra, Oggetto) VALUES "
                                    "(1, 1, '2004-05-06 10:00:00', 'Uno'), (2, 2, NULL, 'Due')"));
        // The database assigns the RID, so it is read back instead of assumed.
        const qint32 first = session.scalar(QStringLiteral("SELECT RID FROM Protocollo WHERE Numero = 1")).toInt();
        frmElementList w;
        w.startMe(QStringLiteral("PRT_2004"), QStringLiteral("2004"), QStringLiteral("Protocollo"), true);
        QCOMPARE(w.windowTitle(), QStringLiteral("Protocollo - 2004"));
        // Opening the same record twice must give two windows, not bring the first one forward.
        f.doubleClick(w, 0);
        f.doubleClick(w, 0);
        const QString opened = QStringLiteral("frmProtocollo(%1, 2004)").arg(first);
        QCOMPARE(g_started, (QStringList{opened, opened}));
        int windows = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            windows += qobject_cast<RecordStandIn *>(top) ? 1 : 0;
        QCOMPARE(windows, 2);
        // Enter and Space act as a double click; other keys do nothing.
        QTest::keyClick(w.list(), Qt::Key_Return);
        QTest::keyClick(w.list(), Qt::Key_Space);
        QTest::keyClick(w.list(), Qt::Key_A);
        QCOMPARE(g_started.size(), 4);
        // An empty year cell, or a hidden one, is reported and opens nothing.
        f.doubleClick(w, 1);
        // Row 0 opened before, so what fails now is the switched-off Data column, not the record.
        // With the NULL date of row 1 that makes two reports.
        w.m_ListSetting_listaChange(QString::fromUtf8("Numero=1¤Tipo=1¤Data=0¤Oggetto=1¤"));
        f.doubleClick(w, 0);
        QCOMPARE(g_started.size(), 4);
        QCOMPARE(reported.m_procedures, (QStringList{"lswElement_DblClick", "lswElement_DblClick"}));

        // Documents: by the type's form; cancelled ones always in frmDocumento.
        session.exec(QStringLiteral("INSERT INTO TipoDocumenti (CODICE, DESCRIZIONE, TIPOFORM) VALUES "
                                    "('DDT', 'Bolla', 0), ('FT', 'Fattura', 1)"));
        session.exec(QStringLiteral("INSERT INTO Marche (CODICE, DESCRIZIONE) VALUES ('D1', 'x')"));
        const qint32 doc = session.scalar(QStringLiteral("SELECT RID FROM Marche")).toInt();
        g_started.clear();
        w.startMe(QStringLiteral("ADO_TDC_1_2024"), QStringLiteral("2024"), QStringLiteral("Bolla"), true);
        f.doubleClick(w, 0);
        w.startMe(QStringLiteral("ADO_TDC_2_2024"), QStringLiteral("2024"), QStringLiteral("Fattura"), true);
        f.doubleClick(w, 0);
        w.startMe(QStringLiteral("ADO_TDD_2_2024"), QStringLiteral("2024"), QStringLiteral("Fattura - Disdetti"), true);
        f.doubleClick(w, 0);
        QCOMPARE(g_started, (QStringList{QStringLiteral("frmDocumento(Bolla, %1, 2024)").arg(doc),
                                         QStringLiteral("frmFatture(Fattura, %1)").arg(doc),
                                         QStringLiteral("frmDocumento(Fattura, %1, 2024)").arg(doc)}));
        // The suffix " - Disdetti" is cut from the parent text; otherwise the document would be
        // opened with "Fattura - Disdetti" as its type.
        QCOMPARE(w.parentText(), QStringLiteral("Fattura"));
        QVERIFY(responder.requests().isEmpty());
    }

    void searchLists_data() { addEngineRows(); }
    void searchLists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        Fixture f(session);
        f.tender(1, QString(), QStringLiteral("Strada"));
        f.tender(2, QString(), QStringLiteral("Ponte"));
        // Opens a search list through the registry, as a caller elsewhere would, with New asking
        // for a separate window. The inner lambda writes to a local variable, so the callback has
        // to run before open() returns.
        const auto search = [] {
            QPointer<QWidget> opened;
            OpenRequest request;
            request.text = QStringLiteral("WHERE g.Oggetto LIKE 'S%' ");
            request.caption = QStringLiteral("Gare: S");
            request.kind = 1;
            WindowRegistry::instance().open(QStringLiteral("frmElementList"), WindowRegistry::New, request,
                                            [&](QWidget *w) { opened = w; });
            return qobject_cast<frmElementList *>(opened.data());
        };
        frmElementList *one = search();
        frmElementList *two = search();
        QVERIFY(one && two && one != two);
        QCOMPARE(one->windowTitle(), QStringLiteral("Gare: S"));
        QCOMPARE(one->model()->rowCount(), 1);
        // "Scuola" matches 'S%' too, so the count staying at 1 shows that a refresh does not read
        // a search list again.
        f.tender(3, QString(), QStringLiteral("Scuola"));
        one->refreshRecord();
        QCOMPARE(one->model()->rowCount(), 1);
        QCOMPARE(two->model()->rowCount(), 1);

        // A bound condition keeps its values when a column choice fills the list again.
        OpenRequest bound;
        bound.text = QStringLiteral("WHERE g.Oggetto LIKE ? ");
        bound.values = {QStringLiteral("P%")};
        bound.caption = QStringLiteral("Gare: P");
        bound.kind = 1;
        frmElementList w;
        QVERIFY(w.startMe(bound));
        QCOMPARE(f.columnTexts(w, 5), QStringList{"Ponte"});
        // Unlike the refresh above, a column choice runs the query again. Without the kept "P%"
        // the placeholder would have no value and Ponte would not come back; it is now read at
        // column 4 because Ente is gone.
        w.m_ListSetting_listaChange(QString::fromUtf8("Pos.=1¤Numero=1¤Ente=0¤Tipo Gara=1¤Data Scadenza=1¤Oggetto=1¤"));
        QCOMPARE(f.headers(w).size(), 5);
        QCOMPARE(f.columnTexts(w, 4), QStringList{"Ponte"});
        QVERIFY(responder.requests().isEmpty());
    }
};

QTEST_MAIN(tst_ElementList)
#include "tst_elementlist.moc"
