// The search and pick dialog over real tables on both engines: row limits, remote
// mode and its question, filtering by typing, the answers of its buttons, and "¥"
// in a column expression; the statement texts by a table of cases.

#include "TestSession.h"

#include <Dialect.h>
#include <Globals.h>
#include <ModalClicker.h>
#include <TestResponder.h>
#include <frmRicerca.h>
#include <frmRicercaStatement.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// Each dialog test fills Marche, opens frmRicerca modally and hands it an action that types,
// clicks and copies what the grid shows into locals; the comparisons run after the dialog has
// closed. That order matters because a failing QCOMPARE only returns from the function it stands
// in, and inside the action it would leave the dialog up. The ricerca functions are also tested
// alone, without a database. Grid columns are counted one higher than the caller's, because the
// working statement puts a marker column in front of them.
const QString kMarche = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Marche");

// Arguments for starMe, with defaults that list the brands unfiltered. filterColumn counts the
// caller's columns from 0, so 2 is Descrizione, which the grid shows as column 3.
struct Opening {
    QString sql = kMarche;
    qint32 currentRID = 0;
    // When set, the dialog opens with an empty grid and fetches rows once something is typed.
    bool filterFirst = false;
    bool showNew = false;
    qint16 filterColumn = 2;
};

// Opens the dialog and runs the action while it is up; the action must hide it.
void run(frmRicerca &dialog, Opening o, const std::function<void(frmRicerca &)> &action)
{
    // Registered before starMe, which blocks while the dialog is up; the other way round, nothing
    // would be left to operate or close it.
    zelmor::ui::test::onModal([&](QWidget *) { action(dialog); });
    QString caption;
    dialog.starMe(o.sql, o.currentRID, o.filterFirst, o.showNew, o.filterColumn, caption);
}

// The name must be the widget's objectName and T must fit its class; findChild returns null
// otherwise, and the callers dereference the result at once.
template <typename T> T *child(frmRicerca &d, const char *name) { return d.findChild<T *>(QLatin1String(name)); }
QAbstractItemModel *grid(frmRicerca &d)
{
    // Asked from the view on each call, so the result holds even if a new filter puts another
    // model in place.
    return child<QTableView>(d, "flxMain")->model();
}

// Texts of one grid column from top to bottom. c counts the marker column as 0, so with kMarche 1
// is RID and 3 is Descrizione.
QStringList column(frmRicerca &d, int c)
{
    QStringList out;
    for (int r = 0; r < grid(d)->rowCount(); ++r)
        out << grid(d)->index(r, c).data().toString();
    return out;
}

// The column's texts in code-point order, whatever the server's collation.
QStringList sortedColumn(frmRicerca &d, int c)
{
    QStringList out = column(d, c);
    out.sort();
    return out;
}

// Inserts the brands in list order with codes C1, C2 and so on. Quotes are doubled because the
// text goes into an SQL literal: l'abete is sent as 'l''abete'. The description is the last arg,
// so a "%" in it is not read as a placeholder.
void addBrands(TestSession &s, const QStringList &descriptions)
{
    int n = 0;
    for (const QString &d : descriptions)
        s.exec(QStringLiteral("INSERT INTO Marche (CODICE, DESCRIZIONE) VALUES ('C%1', '%2')")
                   .arg(++n)
                   .arg(QString(d).replace(u'\'', QStringLiteral("''"))));
}

// Inserts MARCA 1 to MARCA count in a single statement, with the recursive query doing the
// counting. Its first row has no condition, so a count below 1 still inserts one brand.
void addManyBrands(TestSession &s, int count)
{
    s.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Marche (CODICE, DESCRIZIONE) SELECT 'M' || i, 'MARCA ' || i FROM n")
               .arg(count));
}

// Sets the global remote flag for one scope. The destructor also runs when a failed comparison
// leaves the test early, so the next test starts in local mode; it sets 0, not the earlier value.
struct RemoteMode {
    explicit RemoteMode(bool on) { ModalitaRemota = on ? 1 : 0; }
    ~RemoteMode() { ModalitaRemota = 0; }
};

const QString kQuestion = QStringLiteral(
    "Non è stato selezionato alcun filtro.\n"
    "In modalità di connessione Interet l'operazione potrebbe richiedere molto tempo,\n"
    "si desidera continuare?");

} // namespace

// Qt Test runs each slot once for every row of its _data slot. The tests collect results first and
// compare later, so the locals start with values that a skipped step would leave visible.
class tst_Ricerca : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests; rowLimits expects this title on the question.
    void initTestCase() { MSG_TITLE = QStringLiteral("Zelmor"); }

    // "column" counts in the working statement, marker included: 1 is the first column the caller
    // wrote. "limited" says whether ricerca::limited is expected to change the statement.
    void statements_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("working");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("limited");
        // Two currency signs, the marker column that workingStatement inserts right after the
        // SELECT keyword.
        const QString mk = QStringLiteral("\u00A4\u00A4");
        QTest::newRow("plain") << kMarche << "SELECT" + mk + ",  RID, CODICE, Descrizione FROM Marche" << 3
                               << "DESCRIZIONE" << true;
        // The marker goes after DISTINCT, which must stay next to SELECT for the SQL to be valid.
        // No row limit is added to such a statement.
        QTest::newRow("distinct") << "SELECT DISTINCT RID, Oggetto FROM Gare"
                                  << "SELECT DISTINCT" + mk + ",  RID, Oggetto FROM Gare" << 2 << "OGGETTO" << false;
        // The keyword keeps its spelling and the marker is still inserted, but the limit leaves
        // this statement as it is.
        QTest::newRow("not in capitals") << "Select RID, Codice FROM Marche"
                                         << "Select" + mk + ",  RID, Codice FROM Marche" << 1 << "RID"
                                         << false;
        // The expression is cut at AS, since an alias cannot be used in a WHERE; the space before
        // AS stays, hence "M.CODICE " with its trailing blank.
        QTest::newRow("alias dropped") << "SELECT m.RID, m.CODICE AS Cod FROM Marche m"
                                       << "SELECT" + mk + ",  m.RID, m.CODICE AS Cod FROM Marche m" << 2 << "M.CODICE "
                                       << true;
        // "¥" stands for the commas inside an expression, so splitting the column list at commas
        // keeps REPLACE(...) whole as column 2. It is still "¥" in the result at this stage.
        QTest::newRow("comma placeholder")
            << QString::fromUtf8("SELECT RID, REPLACE(x¥ CHAR(13)¥ CHAR(32)) FROM t")
            << QString::fromUtf8("SELECT") + mk + QString::fromUtf8(",  RID, REPLACE(x¥ CHAR(13)¥ CHAR(32)) FROM t") << 2
            << QString::fromUtf8("REPLACE(X¥ CHAR(13)¥ CHAR(32))") << true;
        // The last column is 3, so asking for 4 gives an empty expression.
        QTest::newRow("beyond the columns") << kMarche << "SELECT" + mk + ",  RID, CODICE, Descrizione FROM Marche" << 4
                                            << "" << true;
    }
    void statements()
    {
        QFETCH(QString, caller);
        QFETCH(QString, working);
        QFETCH(int, column);
        QFETCH(QString, expression);
        QFETCH(bool, limited);
        const QString built = ricerca::workingStatement(caller);
        QCOMPARE(built, working);
        QCOMPARE(ricerca::columnExpression(built, column), expression);
        // Checks only whether the text changes, not how the limit is worded.
        QCOMPARE(ricerca::limited(built, 7, 1) != built, limited);
    }

    // A new condition opens a WHERE or joins an existing one with AND, and goes ahead of ORDER BY.
    // The two blanks in the ORDER BY cases come from the space already before ORDER BY plus the
    // one that leads the condition.
    void conditions_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no where") << "SELECT a FROM t" << "SELECT a FROM t WHERE k = 1";
        QTest::newRow("where") << "SELECT a FROM t WHERE b = 2" << "SELECT a FROM t WHERE b = 2 AND k = 1";
        QTest::newRow("order by") << "SELECT a FROM t ORDER BY a" << "SELECT a FROM t  WHERE k = 1 ORDER BY a";
        // Lower-case keywords must be found too, or a second WHERE would be added.
        QTest::newRow("where and order by") << "SELECT a FROM t where b = 2 order by a"
                                            << "SELECT a FROM t where b = 2  AND k = 1 order by a";
    }
    void conditions()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        QCOMPARE(ricerca::withCondition(statement, QStringLiteral("k = 1")), expected);
    }

    void rowLimits_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("remote");
        // Four rows, each engine in local and in remote mode. The test body fetches only "remote";
        // "engine" is there for the database macro.
        for (const auto &[name, engine] : {std::pair{"sqlite", Engine::SQLite}, std::pair{"postgresql", Engine::PostgreSQL}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 local").arg(name))) << int(engine) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 remote").arg(name))) << int(engine) << true;
        }
    }
    void rowLimits()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(bool, remote);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        RemoteMode mode(remote);
        // 520 rows exceed both expected limits, 500 local and 50 remote, so either cap shows in
        // the row count.
        addManyBrands(session, 520);
        frmRicerca dialog;
        // -1 cannot be mistaken for an empty grid, which counts 0.
        int opened = -1;
        int afterNo = -1;
        int afterYes = -1;
        if (remote) {
            // Queued in the order of use: No for the first Enter, Yes for the second. Local mode
            // asks nothing.
            responder.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        }
        run(dialog, {}, [&](frmRicerca &d) {
            opened = grid(d)->rowCount();
            auto *filter = child<QLineEdit>(d, "txtFiltro");
            // With an empty filter, Enter picks the first row and closes the dialog in local mode;
            // in remote mode it brings up the question instead.
            QTest::keyClick(filter, Qt::Key_Return);
            if (remote) {
                afterNo = grid(d)->rowCount();
                QTest::keyClick(filter, Qt::Key_Return);
                afterYes = grid(d)->rowCount();
                // Enter has not closed the dialog in remote mode, so the action has to.
                child<QPushButton>(d, "cmdOK")->click();
            }
        });
        if (!remote) {
            QCOMPARE(opened, 500);
            QCOMPARE(child<QLineEdit>(dialog, "txtMax")->text(), QStringLiteral("500"));
            QVERIFY(dialog.RID() > 0); // Enter confirmed the first row
            QVERIFY(responder.requests().isEmpty());
            return;
        }
        QCOMPARE(opened, 0);
        QCOMPARE(afterNo, 0);
        QCOMPARE(afterYes, 50);
        // One question for each Enter and none on opening. This also ensures that first() below
        // has an element.
        QCOMPARE(responder.texts(), (QStringList{kQuestion, kQuestion}));
        QCOMPARE(responder.requests().first().title, QStringLiteral("Zelmor"));
        QCOMPARE(responder.requests().first().style, zelmor::ui::vbYesNo + zelmor::ui::vbQuestion);
    }

    void filterByTyping_data() { addEngineRows(); }
    void filterByTyping()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        // Three texts start with "ab" in different case, and two only contain it. "500 sconto"
        // would match too if the "%" in "50%" acted as a wildcard.
        addBrands(session, {QStringLiteral("abete"), QStringLiteral("ABACO"), QStringLiteral("Abc"),
                            QStringLiteral("xab"), QStringLiteral("bab"), QStringLiteral("l'abete"),
                            QStringLiteral("50% sconto"), QStringLiteral("500 sconto")});
        frmRicerca dialog;
        QStringList first, second, apostrophe, percent, limited;
        QString label;
        int openedRows = -1;
        Opening o;
        o.sql = kMarche + QStringLiteral(" ORDER BY DESCRIZIONE");
        o.filterFirst = true;
        run(dialog, o, [&](frmRicerca &d) {
            auto *filter = child<QLineEdit>(d, "txtFiltro");
            openedRows = grid(d)->rowCount();
            label = child<QLabel>(d, "lblInfo")->text();
            QTest::keyClicks(filter, QStringLiteral("a"));
            first = column(d, 3);
            // Typed after the "a" already there, so the filter now reads "ab".
            QTest::keyClicks(filter, QStringLiteral("b"));
            second = column(d, 3);
            filter->clear();
            QTest::keyClicks(filter, QStringLiteral("l'a"));
            apostrophe = column(d, 3);
            filter->clear();
            QTest::keyClicks(filter, QStringLiteral("50%"));
            percent = column(d, 3);
            // Set before typing, so that the next search uses it: "a" matches three brands and two
            // may be shown.
            child<QLineEdit>(d, "txtMax")->setText(QStringLiteral("2"));
            filter->clear();
            QTest::keyClicks(filter, QStringLiteral("a"));
            limited = column(d, 3);
            child<QPushButton>(d, "cmdCancel")->click();
        });
        QCOMPARE(openedRows, 0);
        QCOMPARE(label.toUpper(), QStringLiteral("DESCRIZIONE"));
        // This order is the same by code point and with case ignored, so it does not hang on the
        // engine's collation.
        QCOMPARE(first, (QStringList{"ABACO", "Abc", "abete"}));
        QCOMPARE(second, (QStringList{"ABACO", "Abc", "abete"}));
        QCOMPARE(apostrophe, QStringList{"l'abete"});
        QCOMPARE(percent, QStringList{"50% sconto"});
        QCOMPARE(limited.size(), 2);
        Q_UNUSED(responder)
    }

    void answers_data() { addEngineRows(); }
    void answers()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        addBrands(session, {QStringLiteral("UNO"), QStringLiteral("DUE"), QStringLiteral("TRE")});
        const qint32 due = session.scalar(QStringLiteral("SELECT RID FROM Marche WHERE DESCRIZIONE = 'DUE'")).toInt();
        // Opens a fresh dialog for each button and returns both forms of its answer. A row of -1
        // leaves the selection as the dialog made it; showNew is forced on because cmdNuovo is one
        // of the buttons tried.
        const auto answer = [&](const char *button, int row = -1, Opening o = {}) {
            frmRicerca dialog;
            o.showNew = true;
            run(dialog, o, [&](frmRicerca &d) {
                if (row >= 0)
                    child<QTableView>(d, "flxMain")->setCurrentIndex(grid(d)->index(row, 2));
                // Not a widget name: this closes the window itself, which must answer like Cancel.
                if (QLatin1String(button) == QLatin1String("close"))
                    d.close();
                else
                    child<QPushButton>(d, button)->click();
            });
            return std::pair{dialog.RID(), dialog.StrRID()};
        };
        // Cancel gives 0 even with a row selected, "new" gives -1, and OK gives the RID of the
        // selected row.
        QCOMPARE(answer("cmdCancel", 1), (std::pair<qint32, QString>{0, "0"}));
        QCOMPARE(answer("cmdNuovo"), (std::pair<qint32, QString>{-1, "-1"}));
        QCOMPARE(answer("close", 1), (std::pair<qint32, QString>{0, "0"}));
        QCOMPARE(answer("cmdOK", 1), (std::pair<qint32, QString>{due, QString::number(due)}));
        // With filterFirst and nothing typed the grid has no row to pick, so OK answers 0.
        Opening empty;
        empty.filterFirst = true;
        QCOMPARE(answer("cmdOK", -1, empty), (std::pair<qint32, QString>{0, "0"}));
        QVERIFY(responder.requests().isEmpty());
    }

    void commaPlaceholder_data() { addEngineRows(); }
    void commaPlaceholder()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        ErrorWindowCloser errors;
        const auto dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
        // Stores RIGA and DUE with a carriage return between them, using each engine's own
        // concatenation and character function.
        session.exec(QStringLiteral("INSERT INTO Marche (CODICE, DESCRIZIONE) VALUES ('A1', %1)")
                         .arg(dialect.concat({QStringLiteral("'RIGA'"), dialect.charFn(13), QStringLiteral("'DUE'")})));
        session.exec(QStringLiteral("INSERT INTO Marche (CODICE, DESCRIZIONE) VALUES ('A2', 'ALTRO')"));
        // Turns the carriage return into a space, with "¥" where SQL needs commas; the dialog has
        // to put them back before the engine sees the statement.
        const QString expression = QString::fromUtf8("REPLACE(DESCRIZIONE¥ %1¥ %2)").arg(dialect.charFn(13), dialect.charFn(32));
        Opening o;
        o.sql = QStringLiteral("SELECT RID, %1 AS Testo, CODICE FROM Marche ORDER BY CODICE").arg(expression);
        o.filterColumn = 1;
        frmRicerca dialog;
        int columns = 0;
        QStringList opened, filtered;
        run(dialog, o, [&](frmRicerca &d) {
            columns = grid(d)->columnCount();
            opened = column(d, 2);
            // The typed text spans the replaced character, so it matches only if the filter
            // applies to the whole expression and not to the stored description.
            QTest::keyClicks(child<QLineEdit>(d, "txtFiltro"), QStringLiteral("RIGA D"));
            filtered = column(d, 2);
            child<QPushButton>(d, "cmdCancel")->click();
        });
        // The marker plus RID, Testo and CODICE; the commas inside REPLACE must not add columns.
        QCOMPARE(columns, 4);
        QCOMPARE(opened, (QStringList{"RIGA DUE", "ALTRO"}));
        QCOMPARE(filtered, QStringList{"RIGA DUE"});
        QCOMPARE(errors.closed(), 0);
    }

    // The request's values and the typed filter are bound, the filter's after those of
    // the caller's WHERE when the statement ends with ORDER BY: a quote, a "%" and a
    // "¤" match themselves, a NUL in a value is dropped.
    void boundValues_data() { addEngineRows(); }
    void boundValues()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        ErrorWindowCloser errors;
        addBrands(session, {QStringLiteral("l'abete"), QStringLiteral("l'acero"), QStringLiteral("50% sconto"),
                            QStringLiteral("500 sconto"), QStringLiteral("A\u00A4B"), QStringLiteral("AB"),
                            QStringLiteral("ZZ")});
        BrowseRequest request;
        request.sql = kMarche + QStringLiteral(" WHERE DESCRIZIONE <> ? AND DESCRIZIONE <> ? ORDER BY DESCRIZIONE");
        // Bound to the two "?" in order. Without its NUL the second value equals ZZ and excludes
        // that brand; if the NUL stayed, ZZ would show up in the opened list.
        request.values = {QStringLiteral("l'acero"), QStringLiteral("Z") + QChar(0) + QStringLiteral("Z")};
        QStringList opened, quote, percent, marker;
        // run() cannot be used here: browse makes its own dialog, so the action takes it from the
        // window it is given.
        zelmor::ui::test::onModal([&](QWidget *window) {
            frmRicerca &d = *qobject_cast<frmRicerca *>(window);
            auto *filter = child<QLineEdit>(d, "txtFiltro");
            opened = sortedColumn(d, 3);
            QTest::keyClicks(filter, QStringLiteral("l'"));
            quote = column(d, 3);
            filter->clear();
            QTest::keyClicks(filter, QStringLiteral("50%"));
            percent = column(d, 3);
            filter->clear();
            // The filter holds the character the marker column is made of. It must find A¤B,
            // whatever the case of the "a", and not AB.
            QTest::keyClicks(filter, QStringLiteral("a\u00A4"));
            marker = column(d, 3);
            child<QPushButton>(d, "cmdCancel")->click();
        });
        // This call runs the action and fills the lists compared below, so it has to come first.
        // Cancel makes it return 0.
        QCOMPARE(frmRicerca::browse(request), 0);
        // Five of seven brands remain. "AB" precedes "A¤B" because B has the lower code point.
        QCOMPARE(opened, (QStringList{"50% sconto", "500 sconto", "AB", "A\u00A4B", "l'abete"}));
        QCOMPARE(quote, QStringList{"l'abete"});
        QCOMPARE(percent, QStringList{"50% sconto"});
        QCOMPARE(marker, QStringList{"A\u00A4B"});
        QCOMPARE(errors.closed(), 0);
    }

    // A number column is filtered by its text (PostgreSQL has no LIKE on an integer), a
    // text column as typed; a NUL pasted into the filter is dropped.
    void numberAndTextColumns_data() { addEngineRows(); }
    void numberAndTextColumns()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        ErrorWindowCloser errors;
        QStringList names;
        // Padded to two digits, so "marca 1" matches 10, 11 and 12 but not 01.
        for (int i = 1; i <= 12; ++i)
            names << QStringLiteral("MARCA %1").arg(i, 2, 10, QLatin1Char('0'));
        names << QStringLiteral("DUE");
        addBrands(session, names);
        // The expected numbers come from the RIDs the engine really gave, read in the same order
        // as the dialog's statement so that the lists can be compared directly.
        QStringList startingWithOne;
        const auto all = zelmor::ado::Recordset::open(QStringLiteral("SELECT RID FROM Marche ORDER BY DESCRIZIONE"), db.connection());
        for (; !all->eof(); all->MoveNext()) {
            if (all->value(0).toString().startsWith(u'1'))
                startingWithOne << all->value(0).toString();
        }
        Opening o;
        o.sql = QStringLiteral("SELECT RID, RID AS Numero, DESCRIZIONE FROM Marche ORDER BY DESCRIZIONE");
        QStringList byNumber, byText, pasted;
        // The same statement is filtered first on the number, then on the text; caller's columns 1
        // and 2 are grid columns 2 and 3.
        for (const qint16 filterColumn : {qint16(1), qint16(2)}) {
            o.filterColumn = filterColumn;
            frmRicerca dialog;
            run(dialog, o, [&](frmRicerca &d) {
                auto *filter = child<QLineEdit>(d, "txtFiltro");
                if (filterColumn == 1) {
                    QTest::keyClicks(filter, QStringLiteral("1"));
                    byNumber = column(d, 2);
                } else {
                    QTest::keyClicks(filter, QStringLiteral("marca 1"));
                    byText = column(d, 3);
                    filter->clear();
                    // The NUL arrives by pasting, as from another program. Once it is dropped the
                    // filter is "DU", which finds DUE.
                    QGuiApplication::clipboard()->setText(QStringLiteral("D") + QChar(0) + QStringLiteral("U"));
                    QTest::keyClick(filter, Qt::Key_V, Qt::ControlModifier);
                    pasted = column(d, 3);
                }
                child<QPushButton>(d, "cmdCancel")->click();
            });
        }
        QCOMPARE(byNumber, startingWithOne);
        QCOMPARE(byText, (QStringList{"MARCA 10", "MARCA 11", "MARCA 12"}));
        QCOMPARE(pasted, QStringList{"DUE"});
        QCOMPARE(errors.closed(), 0);
    }
};

// Creates the QApplication the widgets need. The moc include after it is required because a class
// with Q_OBJECT is defined in a .cpp.
QTEST_MAIN(tst_Ricerca)
#include "tst_ricerca.moc"
