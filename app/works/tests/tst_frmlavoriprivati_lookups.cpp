// The lookups of the private-work window on both engines: a code that does not exist,
// a field emptied, a code typed and saved, a typed number of a stored work; the search
// of each lookup (contacts kept to the visible ones, F3 as the button), the "Nuovo"
// editors (recording stand-ins) that fill nothing, the project types picked from the
// master lists and the finder of private works.

#include "BrowseStandIn.h"
#include "LavoriFixture.h"
#include "RecordingWindow.h"

#include <CAdoSqlServer.h>
#include <TenderWindows.h>
#include <WorkWindows.h>
#include <frmListaDocumentazione.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::test::lavori;

namespace {

const QString kLavori = QStringLiteral("frmLavoriPrivati");

QString tagOf(Lavori &w, const char *box)
{
    return w.child<QLineEdit>(box)->property("tag").toString();
}

bool activate(Lavori &w)
{
    w.window()->activateWindow();
    return QTest::qWaitForWindowActive(w.window());
}

// Types the code into the box and leaves it with Tab.
void leaveWith(Lavori &w, const char *box, const QString &code)
{
    auto *edit = w.child<QLineEdit>(box);
    edit->setFocus();
    edit->setText(code);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Beside the fixture's two public contacts without category: 3 "Studio Tre" with a
// category, 4 another user's private contact (the client of work 308); a payment, a
// tariff and a unit.
void addSearchData(TestSession &s)
{
    addWorks(s);
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'ST', 'Studi')"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente, "
                          "FK_Categoria) VALUES (3, 79, 0, 'Studio Tre', 0, 0, 1), (4, 80, 0, 'Privato Altrui', 1, "
                          "5, 1)"));
    s.exec(QStringLiteral("UPDATE LavoriPrivati SET FK_Cliente = 4 WHERE RID = %1").arg(kFirst + 7));
    s.exec(QStringLiteral("INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (4, 'RB60', 'Ri.Ba. 60 gg')"));
    s.exec(QStringLiteral("INSERT INTO Tariffe (RID, CODICE, DESCRIZIONE) VALUES (2, 'T1', 'Tariffa uno')"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (5, 'MQ', 'Metri quadri')"));
}

// The texts of one column of the rows a search lists, sorted.
QStringList listed(const BrowseRequest &request, int column)
{
    const AdoRecordset rs = mAdo->getNewRecordset(request.sql, request.values, QStringLiteral("test"));
    QStringList texts;
    for (; rs && !rs->eof(); rs->MoveNext())
        texts << rs->value(column).toString();
    texts.sort();
    return texts;
}

const QStringList kVisible{QStringLiteral("Impresa Edile"), QStringLiteral("Rossi Mario"),
                           QStringLiteral("Studio Tre")};

} // namespace

class tst_frmLavoriPrivatiLookups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerWorkWindows();
        registerTenderWindows();
        RecordingWindow::registerTypes({"frmSimpleForm", "frmContatti"});
    }
    void init() { RecordingWindow::started().clear(); }
    void cleanup() { RecordingWindow::deleteStarted(); }

    // "99" in the client: the message, field and label empty, kept "0"; the firm
    // emptied: "-1" and Null saved; "7" typed in the referent and saved at once (F5
    // with the focus in the box) saves contact 7.
    void typedCodes_data() { addEngineRows(); }
    void typedCodes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, "
                                    "FK_Utente) VALUES (7, 7, 1, 'Verdi Anna', 0, 0)"));
        Lavori w(session, QStringLiteral("frmLavoriPrivati"));
        QVERIFY(w.open(byId(kFirst)));
        QVERIFY(w.window()->isEditing());
        QVERIFY(activate(w));
        w.answers().answer(zelmor::ui::vbOK);
        leaveWith(w, "txtCliente", QStringLiteral("99"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Codice: 99 inesistente!")});
        QCOMPARE(w.text("txtCliente"), QString());
        QCOMPARE(w.text("lblCliente"), QString());
        QCOMPARE(tagOf(w, "txtCliente"), QStringLiteral("0"));
        leaveWith(w, "txtCliente", QStringLiteral("78"));
        QCOMPARE(w.text("lblCliente"), QStringLiteral("Impresa Edile"));
        QCOMPARE(tagOf(w, "txtCliente"), QStringLiteral("2"));
        QCOMPARE(w.text("txtImpresa"), QStringLiteral("78"));
        leaveWith(w, "txtImpresa", QString());
        QCOMPARE(tagOf(w, "txtImpresa"), QStringLiteral("-1"));
        QCOMPARE(w.text("lblImpresa"), QString());
        auto *referente = w.child<QLineEdit>("txtReferente");
        referente->setFocus();
        referente->setText(QStringLiteral("7"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.messages().size(), 1);
        const QVariantMap row =
            w.row(QStringLiteral("SELECT FK_Cliente, FK_Referente, FK_Impresa FROM LavoriPrivati WHERE RID = %1")
                      .arg(kFirst));
        QCOMPARE(row.value("FK_CLIENTE").toInt(), 2);
        QCOMPARE(row.value("FK_REFERENTE").toInt(), 7);
        QVERIFY(row.value("FK_IMPRESA").isNull());
        QCOMPARE(w.text("lblReferente"), QStringLiteral("Verdi Anna"));
    }

    // A stored work's number typed into a new one and left: that work in edit, the
    // number locked.
    void typedNumber_data() { addEngineRows(); }
    void typedNumber()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, QStringLiteral("frmLavoriPrivati"));
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QVERIFY(activate(w));
        leaveWith(w, "txtNumero", QStringLiteral("7"));
        QTRY_COMPARE(w.rid(), QString::number(kFirst + 6));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
    }

    // Each element's search: its statement, "Nuovo" but for the client, the visible
    // contacts only (a firm without category too); F3 in each box opens the button's
    // search; a choice fills code, label and ID, a cancel changes nothing.
    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addSearchData(session);
        BrowseStandIn browse;
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        QVERIFY(w.window()->isEditing());
        // The designers are searched for an external project, the subcontractor and
        // the unit for subcontracted works.
        for (const char *option : {"optPREsternoPre", "optPREsterno", "optParziale"})
            w.child<QRadioButton>(option)->setChecked(true);
        const struct {
            int browse;
            const char *box;
            int column;
            QStringList rows;
            const char *sql;
        } cases[] = {
            {0, "txtCliente", 2, kVisible, nullptr},
            {1, "txtReferente", 2, kVisible, nullptr},
            {2, "txtProgettistaPrgPre", 2, kVisible, nullptr},
            {3, "txtModPagamento", 1, {"RB60"}, "SELECT RID, CODICE, Descrizione FROM Pagamenti"},
            {4, "txtModPagamContrattuali", 1, {"RB60"}, "SELECT RID, CODICE, Descrizione FROM Pagamenti"},
            {5, "txtDitta", 2, kVisible, nullptr},
            {6, "txtImpresa", 2, kVisible, nullptr},
            {7, "txtRegione", 1, {"LAZ"}, "SELECT RID, CODICE, Descrizione FROM Regioni"},
            {8, "txtTipoTariffa", 1, {"T1"}, "SELECT RID, CODICE, Descrizione FROM Tariffe"},
            {9, "txtProgettistaPrg", 2, kVisible, nullptr},
            {10, "txtUM", 1, {"MQ"}, "SELECT RID, CODICE, Descrizione FROM UnitaMisura"},
        };
        for (const auto &c : cases) {
            const QString element = QString::number(c.browse);
            w.child<QPushButton>(qPrintable(QStringLiteral("cmdSfoglia_") + element))->click();
            QVERIFY2(!browse.requests.isEmpty(), qPrintable(element));
            const BrowseRequest button = browse.requests.takeLast();
            QCOMPARE(button.showNew, c.browse != 0);
            QCOMPARE(button.filterColumn, qint16(2));
            if (c.sql)
                QCOMPARE(button.sql, QLatin1String(c.sql));
            QVERIFY2(listed(button, c.column) == c.rows, qPrintable(element));
            QTest::keyClick(w.child<QLineEdit>(c.box), Qt::Key_F3);
            QVERIFY2(!browse.requests.isEmpty(), qPrintable(element));
            QCOMPARE(browse.requests.takeLast().sql, button.sql);
        }
        // The firm's search shows the category of the contacts that have one.
        w.child<QPushButton>("cmdSfoglia_6")->click();
        QCOMPARE(listed(browse.requests.last(), 1), (QStringList{QString(), QString(), QStringLiteral("Studi")}));

        browse.answer(4);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        QCOMPARE(w.text("txtModPagamento"), QStringLiteral("RB60"));
        QCOMPARE(w.text("lblModPagamento"), QStringLiteral("Ri.Ba. 60 gg"));
        QCOMPARE(tagOf(w, "txtModPagamento"), QStringLiteral("4"));
        browse.answer(3);
        QTest::keyClick(w.child<QLineEdit>("txtImpresa"), Qt::Key_F3);
        QCOMPARE(w.text("txtImpresa"), QStringLiteral("79"));
        QCOMPARE(w.text("lblImpresa"), QStringLiteral("Studio Tre"));
        QCOMPARE(tagOf(w, "txtImpresa"), QStringLiteral("3"));
        w.child<QPushButton>("cmdSfoglia_7")->click();
        QCOMPARE(w.text("txtRegione"), QStringLiteral("LAZ"));
        QCOMPARE(tagOf(w, "txtRegione"), QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_PagamentoP FROM LavoriPrivati WHERE RID = %1").arg(kFirst)).toInt(),
                 4);
        QVERIFY(w.messages().isEmpty());

        // In view the boxes open no search of theirs.
        const int before = browse.requests.size();
        w.child<QPushButton>("cmdSfoglia_7")->click();
        QCOMPARE(browse.requests.size(), before);
    }

    // "Nuovo" opens the element's editor on a new record with its key, caption and
    // table; the client's search has none; a record saved there fills nothing.
    void newEditors_data() { addEngineRows(); }
    void newEditors()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addSearchData(session);
        BrowseStandIn browse;
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        for (const char *option : {"optPREsternoPre", "optPREsterno", "optParziale"})
            w.child<QRadioButton>(option)->setChecked(true);
        const struct {
            int browse;
            const char *type;
            const char *key;
            const char *caption;
            const char *table;
        } cases[] = {
            {1, "frmContatti", "Referente", "", ""},
            {2, "frmContatti", "Progettista", "", ""},
            {3, "frmSimpleForm", "Pagamento", "Modalità Pagamento", "Pagamenti"},
            {4, "frmSimpleForm", "Pagamento", "Modalità Pagamento", "Pagamenti"},
            {5, "frmContatti", "Ditta Appaltatrice", "", ""},
            {6, "frmContatti", "Impresa", "", ""},
            {7, "frmSimpleForm", "Regioni", "Regioni", "Regioni"},
            {8, "frmSimpleForm", "Tariffa", "Tariffa", "Tariffe"},
            {9, "frmContatti", "Progettista", "", ""},
            {10, "frmSimpleForm", "Unita", "Unità misura", "UnitaMisura"},
        };
        for (const auto &c : cases) {
            browse.answer(-1);
            w.child<QPushButton>(qPrintable(QStringLiteral("cmdSfoglia_%1").arg(c.browse)))->click();
            QVERIFY2(!RecordingWindow::started().isEmpty(), qPrintable(QString::number(c.browse)));
            const RecordingWindow::Start start = RecordingWindow::started().takeLast();
            QCOMPARE(start.type, QLatin1String(c.type));
            QCOMPARE(start.request.key, QString::fromUtf8(c.key));
            QCOMPARE(start.request.caption, QString::fromUtf8(c.caption));
            QCOMPARE(start.request.table, QString::fromUtf8(c.table));
            QVERIFY(!start.request.keepCase);
            QVERIFY(start.request.startNew);
            QCOMPARE(start.request.rid, -1);
            delete start.window;
        }
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QVERIFY(RecordingWindow::started().isEmpty());

        // The region saved in its editor leaves the field as it was.
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_7")->click();
        const RecordingWindow::Start start = RecordingWindow::started().last();
        emit start.window->evtUnloadWithRecord(QStringLiteral("Regioni"), 1);
        QCOMPARE(w.text("txtRegione"), QStringLiteral("LAZ"));
        QCOMPARE(tagOf(w, "txtRegione"), QStringLiteral("1"));
        w.type("txtRegione", QString());
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w.child("txtRegione"), &out);
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_7")->click();
        emit RecordingWindow::started().last().window->evtUnloadWithRecord(QStringLiteral("Regioni"), 1);
        QCOMPARE(w.text("txtRegione"), QString());
        QCOMPARE(tagOf(w, "txtRegione"), QStringLiteral("-1"));
    }

    // Element 13 (and F3 in view): the works with their client where the user may see
    // it, no "Nuovo"; the chosen work is shown, also in place of an edited one.
    void finder_data() { addEngineRows(); }
    void finder()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addSearchData(session);
        BrowseStandIn browse;
        {
            Lavori w(session, kLavori, QStringLiteral("1000"));
            QVERIFY(w.open(byId(kFirst)));
            QVERIFY(!w.window()->isEditing());
            QVERIFY(w.child<QPushButton>("cmdSfoglia_13")->isEnabled());
            browse.answer(kFirst + 6);
            QTest::keyClick(w.child<QLineEdit>("txtCliente"), Qt::Key_F3);
            QCOMPARE(browse.requests.size(), 1);
            const BrowseRequest request = browse.requests.at(0);
            QVERIFY(!request.showNew);
            QCOMPARE(request.filterColumn, qint16(2));
            QVERIFY(request.sql.startsWith(QLatin1String(
                "SELECT LP.RID, LP.Numero, LP.Oggetto, CC.Denominazione as DescCliente FROM LavoriPrivati LP "
                "LEFT JOIN Contatti CC ON LP.FK_CLIENTE = CC.RID AND ")));
            QVERIFY(request.sql.endsWith(QLatin1String(" ORDER BY LP.Oggetto")));
            const AdoRecordset rs = mAdo->getNewRecordset(request.sql, request.values, QStringLiteral("test"));
            int rows = 0;
            for (; rs && !rs->eof(); rs->MoveNext(), ++rows)
                QCOMPARE(rs->value(3).toString(),
                         rs->value(0).toInt() == kFirst + 5 || rs->value(0).toInt() == kFirst + 7
                             ? QString()
                             : QStringLiteral("Rossi Mario"));
            QCOMPARE(rows, 12);
            QCOMPARE(w.rid(), QString::number(kFirst + 6));
            QCOMPARE(w.text("txtNumero"), QStringLiteral("0007"));
        }
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        QVERIFY(w.window()->isEditing());
        w.type("txtOggettoLavoro", QStringLiteral("Cambiato"));
        browse.answer(kFirst + 1);
        w.child<QPushButton>("cmdSfoglia_13")->click();
        QCOMPARE(w.rid(), QString::number(kFirst + 1));
        QCOMPARE(w.text("txtOggettoLavoro"), QStringLiteral("Lavoro 2"));
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.scalar(QStringLiteral("SELECT Oggetto FROM LavoriPrivati WHERE RID = %1").arg(kFirst)).toString(),
                 QStringLiteral("Lavoro 1"));
        // A cancelled search keeps the work.
        w.child<QPushButton>("cmdSfoglia_13")->click();
        QCOMPARE(w.rid(), QString::number(kFirst + 1));
    }

    // Elements 11 and 12 open the master list of kind 3 or 4 to pick the project type;
    // a pick of another code, or a close without one, writes nothing; the focus goes to
    // the type field.
    void projectTypes_data()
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
            QTest::newRow(qPrintable(n + "-11")) << int(engine) << "cmdSfoglia_11" << 9 << 3 << "Rilievi"
                                                 << "";
            QTest::newRow(qPrintable(n + "-12")) << int(engine) << "cmdSfoglia_12" << 8 << 4 << ""
                                                 << "Rilievi";
            QTest::newRow(qPrintable(n + "-other")) << int(engine) << "cmdSfoglia_11" << 9 << 1 << ""
                                                    << "";
            QTest::newRow(qPrintable(n + "-closed")) << int(engine) << "cmdSfoglia_12" << 8 << 0 << ""
                                                     << "";
        }
    }
    void projectTypes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, button);
        QFETCH(int, frame);
        QFETCH(int, emitted);
        QFETCH(QString, pre);
        QFETCH(QString, esec);
        addWorks(session);
        session.grant(QStringLiteral("frmListaDocumentazione"), QStringLiteral("1110"));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        QVERIFY(w.window()->isEditing());
        QVERIFY(activate(w));
        for (int position = 0; position < w.window()->pageCount(); ++position)
            if (w.window()->pageFrame(position) == frame)
                w.child<QTabBar>("tbsLavori")->setCurrentIndex(position);
        QString info;
        bool closed = false;
        QTimer::singleShot(0, this, [&] {
            auto *list = qobject_cast<frmListaDocumentazione *>(QApplication::activeModalWidget());
            QVERIFY(list);
            info = list->findChild<QLabel *>(QStringLiteral("lblInfoLista"))->text();
            if (emitted)
                emit list->evtDblClick(QStringLiteral("Rilievi"), emitted);
            closed = !list->isVisible();
            if (!closed)
                list->close();
        });
        w.child<QPushButton>(qPrintable(button))->click();
        QCOMPARE(closed, emitted != 0);
        QCOMPARE(info, frame == 9 ? QStringLiteral("Documentazione da produrre per il lavoro")
                                  : QStringLiteral("Documentazione da produrre per l'offerta"));
        QCOMPARE(w.text("txtTipoProgettoPre"), pre);
        QCOMPARE(w.text("txtTipoProgetto"), esec);
        auto *field = w.child<QLineEdit>(frame == 9 ? "txtTipoProgettoPre" : "txtTipoProgetto");
        QTRY_COMPARE_WITH_TIMEOUT(w.window()->focusWidget(), field, 10000);
    }
};

QTEST_MAIN(tst_frmLavoriPrivatiLookups)
#include "tst_frmlavoriprivati_lookups.moc"
