// The invoice window driven offscreen on both engines: totals, opening and the button
// states, the mandatory fields, numbering on the type's counter, posting with due
// dates, the renumbering checks, delete, print, generation and the year message.

#include "FattureFixture.h"

#include <Dialogs.h>
#include <RecordingWindow.h>
#include <ReportedErrors.h>
#include <WindowNotices.h>
#include <WindowRegistry.h>
#include <frmElenco.h>

#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTimer>

#include <QLabel>
#include <QtTest>

using namespace zelmor::test;

namespace {

// The name under which the rights string is granted. The refusal tests below pass their own string
// to the driver as third argument.
const QString kRights = QStringLiteral("frmFatture");

// A stored invoice of type 1 with its line (VAT 1, the amount at 22%).
void addInvoice(TestSession &s, int rid, int number, const QString &isoDate, const QString &amount,
                const QString &entry = QStringLiteral("NULL"), int type = 1)
{
    // The VAT is worked out in SQL as amount * 0.22, so the amount comes in with a decimal point,
    // and the year is cut from the date. CONTATORI is left alone: a test that goes on to number a
    // new invoice after this one has to add the counter row itself.
    s.exec(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, "
                          "FK_Pagamento, RifAppalto, TotaleImponibile, TotaleIva, FK_PrimaNota) VALUES "
                          "(%1, %7, %2, '%3', '%4', 10, 1, 0, %5, %5 * 0.22, %6)")
               .arg(rid)
               .arg(number)
               .arg(isoDate.left(4), isoDate, amount, entry)
               .arg(type));
    // With a quantity of 1 the price and the line amount are the same value. Article 50 is the one
    // RigaLibera is set back to in failuresLeaveNothing().
    s.exec(QStringLiteral("INSERT INTO CorpoDocumenti (FK_TestataDocumento, FK_Articolo, Codice, Descrizione, "
                          "FK_UnitaMisura, FK_IVA, Quantita, Prezzo, Importo, Pos) VALUES "
                          "(%1, 50, 'RL', 'Lavori', 1, 1, 1, %2, %2, 1)")
               .arg(rid)
               .arg(amount));
}

// Gives the starts of one window type as "rid:selection:caption". Selection and caption are filled
// in one pass, so a percent sign in the selection would not be read as a place marker.
QStringList started(const QString &type)
{
    QStringList out;
    for (const RecordingWindow::Start &start : RecordingWindow::started())
        if (start.type == type)
            out << QStringLiteral("%1:%2:%3").arg(start.request.rid).arg(start.request.selection, start.request.caption);
    return out;
}

// The rows as "a|b|c" in the order of the columns named (Null as "-").
QStringList rowsOf(TestSession &s, const QString &sql, const QStringList &columns)
{
    // The session returns one row at a time, so the query is run again with a growing offset until
    // it gives nothing. It needs an ORDER BY whenever more than one row can match, or a row could
    // come twice or be missed, and it must not end in a LIMIT of its own.
    QStringList out;
    for (int i = 0;; ++i) {
        const QVariantMap row = s.row(sql + QStringLiteral(" LIMIT 1 OFFSET %1").arg(i));
        if (row.isEmpty())
            return out;
        QStringList cells;
        for (const QString &column : columns) {
            // A name that is not in the row also reads as null and shows "-". The callers
            // therefore give the names in upper case, as the row has its keys.
            const QVariant v = row.value(column);
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        out << cells.join(u'|');
    }
}

// Two decimals with a point, whatever type the engine returned for the amount. Null or text that
// is no number gives "0.00".
QString money(const QVariant &v)
{
    return QString::number(v.toDouble(), 'f', 2);
}

// The bank editor: it keeps the handler of its unload, which the test runs.
class BankStandIn : public RecordingWindow, public BankNotices {
public:
    // The window under test creates this one through the registry, so the test has no pointer of
    // its own and finds it through last().
    BankStandIn() : RecordingWindow(QStringLiteral("frmBanche")) { last() = this; }
    QMetaObject::Connection onUnloadWithRecordContatto(
        QObject *context, std::function<void(const QString &key, qint32 rid)> handler) override
    {
        // The handler is kept and not connected to a signal. The connection returned, an empty
        // slot on destroyed, merely gives the caller a handle of the expected type.
        m_handler = std::move(handler);
        return connect(this, &QObject::destroyed, context, [] {});
    }
    // Plays the closing of the bank editor on a given record. The handler must have been handed
    // over before, since calling an empty std::function throws.
    void unload(qint32 rid) const { m_handler(QStringLiteral("Banca"), rid); }
    // The QPointer turns null when the window is deleted, so a test can check it before use.
    static QPointer<BankStandIn> &last()
    {
        static QPointer<BankStandIn> window;
        return window;
    }

private:
    std::function<void(const QString &, qint32)> m_handler;
};

// Picks the entry of that text in the next pick list shown.
void pickInNextList(const QString &text)
{
    // To be called before the action that shows the list. The list runs its own event loop inside
    // that action, so the test's next line is not reached while it is open, and only something
    // like a timer can press a key in it.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, text] {
        // Runs every 20 ms until a visible list holds the text. Hidden lists left from earlier are
        // passed over, and a list without the text is looked at again on the next tick.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *list = qobject_cast<frmElenco *>(w);
            if (!list || !list->isVisible())
                continue;
            auto *view = list->findChild<QListView *>(QStringLiteral("lstElenco"));
            // Starts from the first row and stops at the first exact match, so "Fattura" does not
            // pick "Fattura Lavori".
            const QModelIndexList found =
                view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
            if (found.isEmpty())
                continue;
            view->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
            QTest::keyClick(view, Qt::Key_Return);
            // The timer is still inside its own timeout signal, so it is deleted later by the
            // event loop and not at once.
            timer->deleteLater();
            return;
        }
    });
    timer->start(20);
}

// Reads the entries of the next pick list shown into listed and leaves it with Escape;
// the watch ends with the timer returned.
std::unique_ptr<QTimer> leaveNextList(QStringList *listed)
{
    // The caller has to keep the returned pointer for as long as the watch is needed, as dropping
    // it ends the watch. That suits the refusal test, where no list comes and the timer would
    // otherwise run on into the next test.
    auto timer = std::make_unique<QTimer>();
    // The lambda holds the raw pointer. Returning the unique_ptr moves the ownership but not the
    // timer, so the pointer stays good.
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [timer = timer.get(), listed] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *list = qobject_cast<frmElenco *>(w);
            if (!list || !list->isVisible())
                continue;
            auto *view = list->findChild<QListView *>(QStringLiteral("lstElenco"));
            for (int row = 0; row < view->model()->rowCount(); ++row)
                *listed << view->model()->index(row, 0).data().toString();
            // Stopped before the key is sent, so that another tick cannot read the entries a
            // second time while the list closes.
            timer->stop();
            QTest::keyClick(view, Qt::Key_Escape);
            return;
        }
    });
    timer->start(20);
    return timer;
}

} // namespace

class tst_frmFatture : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test row and resets the globals a test may have changed: the year, the
    // mode, the browse handler, the recorded starts and the window factories.
    void init()
    {
        AnnoCorrente = 2024;
        ModalitaRemota = 0;
        setBrowseDialog({});
        RecordingWindow::started().clear();
        auto &registry = WindowRegistry::instance();
        // The old factory is removed before the new one is added, because a test may have left
        // another in its place, as journalOpensOnTheEntry() does with the journal.
        registry.unregisterWindow(QStringLiteral("frmBanche"));
        registry.registerWindow(QStringLiteral("frmBanche"), [] { return new BankStandIn; });
        for (const char *type : {"frmPreview", "frmPrimaNota", "frmContatti", "frmIVA"}) {
            const QString name = QLatin1String(type);
            registry.unregisterWindow(name);
            // The name is captured by value, since the loop variable is long gone when the factory
            // runs.
            registry.registerWindow(name, [name] { return new RecordingWindow(name); });
        }
    }

    // Crosses the eight cases with the two engines, so sixteen rows. It adds the engine column
    // itself, because the plain engine rows have no place for the amounts.
    void totals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QStringList>("labels"); // taxable, VAT, gross, penalty, total
        // Half a cent of VAT rounds up: 10,25 at 22% is 2,255 and gives 2,26, 1,15 at 10% is 0,115
        // and gives 0,12, and 100,05 at 10% is 10,005 and gives 10,01. Less than half is dropped,
        // as 0,10 at 4% is 0,004 and gives 0,00.
        const QList<std::tuple<const char *, const char *, const char *, const char *, QStringList>> cases{
            {"1000 at 22", "22", "1.000,00", "", {"1.000,00", "220,00", "1.220,00", "0,00", "1.220,00"}},
            {"with penalty", "22", "1000", "50", {"1.000,00", "220,00", "1.220,00", "50,00", "1.170,00"}},
            {"0,10 at 4", "04", "0,10", "", {"0,10", "0,00", "0,10", "0,00", "0,10"}},
            {"10,25 at 22", "22", "10,25", "", {"10,25", "2,26", "12,51", "0,00", "12,51"}},
            {"1,15 at 10", "10", "1,15", "", {"1,15", "0,12", "1,27", "0,00", "1,27"}},
            {"100,05 at 10", "10", "100,05", "", {"100,05", "10,01", "110,06", "0,00", "110,06"}},
            {"emptied amount", "22", "", "", {"0,00", "0,00", "0,00", "0,00", "0,00"}},
            {"no VAT code", "", "1000", "", {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        };
        // The row name joins engine and case, as in "sqlite 1000 at 22", so that a single
        // combination can be run from the command line.
        for (int engine : {0, 1})
            for (const auto &[name, iva, amount, penalty, labels] : cases)
                QTest::newRow((QByteArray(engine ? "postgresql " : "sqlite ") + name).constData())
                    << engine << iva << amount << penalty << labels;
    }
    void totals()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        QFETCH(QString, iva);
        QFETCH(QString, amount);
        QFETCH(QString, penalty);
        QFETCH(QStringList, labels);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        // Without a code the VAT field is never touched. The totals then stay at zero even with
        // 1000 typed, since an amount without a rate does not enter them.
        if (!iva.isEmpty())
            typeOut(w, "txtIVA", iva);
        // Typed even when empty: the case "emptied amount" is about leaving the field without
        // text.
        typeOut(w, "txtImpLavori", amount);
        // The penalty comes off the gross and not off the taxable amount: VAT stays at 220 and the
        // total is 1.220 - 50 = 1.170.
        if (!penalty.isEmpty())
            typeOut(w, "txtImpPenale", penalty);
        // The emptied amount must read 0,00 once the field is left. For the other rows both sides
        // are the same text, and the labels below do the checking.
        QCOMPARE(w.text("txtImpLavori"), amount.isEmpty() ? QStringLiteral("0,00") : w.text("txtImpLavori"));
        const QStringList shown{w.text("lblTotaleImponibile"), w.text("lblTotaleIva"), w.text("lblTotaleLordo"),
                                w.text("lblPenale"), w.text("lblTotaleFattura")};
        QCOMPARE(shown, labels);
    }

    void statesAndCaption_data() { addEngineRows(); }
    void statesAndCaption()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        {
            // A block of its own, so the window is gone before invoices are added. With no invoice
            // stored it opens on "0 di 0" instead of failing.
            Fatture w(session, kRights, QStringLiteral("1101"));
            QVERIFY(w.open(invoices()));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
            QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
            QVERIFY(w.press(ButtonState::Nuovo));
            // A new invoice shows "(Auto)" in place of a number, because the number is drawn from
            // the counter during the save.
            QCOMPARE(w.text("txtProgressivo"), QStringLiteral("(Auto)"));
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
        }
        // Gives RIDs 41 to 43, numbers 1 to 3 and the dates 11 to 13 March.
        for (int n = 1; n <= 3; ++n)
            addInvoice(session, 40 + n, n, QStringLiteral("2024-03-1%1 00:00:00").arg(n), QStringLiteral("1000"));
        Fatture w(session, kRights, QStringLiteral("1111"));
        QVERIFY(w.open(invoices()));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        QCOMPARE(w.buttons(), QStringLiteral("110010011110"));
        // The caption is made of the number padded to four digits, the year and the counterpart.
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Fattura: 0001/2024-Rossi Srl"));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0001"));
        QCOMPARE(w.text("txtIVA"), QStringLiteral("22"));
        QCOMPARE(w.text("lblTotaleLordo"), QStringLiteral("1.220,00"));
        // Opening invoices of the working year must raise no message. yearMessage() covers the
        // other case.
        QVERIFY(w.messages().isEmpty());
    }

    void missingFieldsAreListed_data() { addEngineRows(); }
    void missingFieldsAreListed()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        // Everything is filled except the VAT code. Without a rate the total stays at zero, so one
        // omission leads to two lines, gathered in a single message.
        w.type("txtData", QStringLiteral("15/03/2024"));
        typeOut(w, "txtContropartita", QStringLiteral("10"));
        typeOut(w, "txtPagamento", QStringLiteral("RB"));
        typeOut(w, "txtImpLavori", QStringLiteral("1000"));
        // Drops the messages raised so far, so that the comparison below sees those of the save
        // alone.
        w.answers().clear();
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Iva] Obbligatorio.\n - Impossibile "
                                                          "generare una Fattura con importo [Totale Fattura] pari a "
                                                          "0,00\n")});
        // The refused save must leave no header and must not use up a number, as that would leave
        // a gap in the numbering.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 0);
        QVERIFY(w.window()->isEditing());
    }

    // The first invoice numbers, posts and asks; saved again it rewrites its entry.
    void saveNumbersAndPosts_data() { addEngineRows(); }
    void saveNumbersAndPosts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("15/03/2024"), QStringLiteral("22"), QStringLiteral("1.000,00"));
        w.answers().clear();
        // The answers are used in the order of the questions: No to printing, Yes to showing the
        // journal entry.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Stampare il Documento corrente?"),
                                            QStringLiteral("E' stato generato un movimento di Prima Nota.\nSi desidera "
                                                           "visualizzare la maschera del movimento corrispondente?")}));
        // There was no counter row for 2024, so the first save has to create it, already at 1.
        QCOMPARE(rowsOf(session, QStringLiteral("SELECT NCONTATORE, ANNO, NUMERO, NOTE FROM CONTATORI WHERE NCONTATORE = 4"),
                        {"NCONTATORE", "ANNO", "NUMERO", "NOTE"}),
                 QStringList{QStringLiteral("4|2024|1|n/d")});
        // The header must carry the RID of its entry. The later checks on lines and due dates
        // start from that key.
        const QVariantMap head = w.row(QStringLiteral("SELECT RID, Numero, Anno, FK_PrimaNota, TotaleImponibile, "
                                                      "TotaleIva FROM TestataDocumenti"));
        QCOMPARE(head.value("NUMERO").toInt(), 1);
        QCOMPARE(head.value("ANNO").toString(), QStringLiteral("2024"));
        QCOMPARE(money(head.value("TOTALEIMPONIBILE")), QStringLiteral("1000.00"));
        QCOMPARE(money(head.value("TOTALEIVA")), QStringLiteral("220.00"));
        const int entry = head.value("FK_PRIMANOTA").toInt();
        QVERIFY(entry > 0);
        const QVariantMap pn = w.row(QStringLiteral("SELECT Importo, Data, DataValuta, Descrizione FROM PrimaNota "
                                                    "WHERE RID = %1")
                                         .arg(entry));
        QCOMPARE(money(pn.value("IMPORTO")), QStringLiteral("1220.00"));
        QCOMPARE(pn.value("DATA").toDateTime().date(), QDate(2024, 3, 15));
        QCOMPARE(pn.value("DATAVALUTA").toDateTime().date(), QDate(2024, 3, 15));
        QCOMPARE(pn.value("DESCRIZIONE").toString(), QStringLiteral("Fattura Nr° 0001/2024 Rossi Srl"));
        // The entry has to balance: 1.220 debited to account 1 against 1.000 credited to account 3
        // and 220 to account 4. A dash is a null, so the unused side is left empty and not set to
        // zero.
        const QString lines = QStringLiteral("SELECT FK_Conto, Dare, Avere FROM PrimaNotaDettagli WHERE FK_PrimaNota = "
                                             "%1 ORDER BY FK_Conto")
                                  .arg(entry);
        QCOMPARE(rowsOf(session, lines, {"FK_CONTO", "DARE", "AVERE"}), (QStringList{QStringLiteral("1|1220|-"), QStringLiteral("3|-|1000"),
                                                          QStringLiteral("4|-|220")}));
        const QString due = QStringLiteral("SELECT DATA, IMPORTO FROM Scadenze WHERE FK_PrimaNota = %1 ORDER BY DATA")
                                .arg(entry);
        QStringList dates;
        // Date and amount are parsed and written again, so the comparison does not hang on how an
        // engine writes a time or trailing zeros. The terms give 30 and 60 days from 15 March, so
        // 14 April and 14 May, with 1.220 / 2 = 610 each.
        for (const QString &row : rowsOf(session, due, {"DATA", "IMPORTO"}))
            dates << QDateTime::fromString(row.section(u'|', 0, 0), Qt::ISODate).date().toString(QStringLiteral("dd/MM/yyyy")) +
                         u'=' + QString::number(row.section(u'|', 1).toDouble());
        QCOMPARE(dates, (QStringList{QStringLiteral("14/04/2024=610"), QStringLiteral("14/05/2024=610")}));
        // The request carries the RID of the entry, with selection and caption empty.
        QCOMPARE(started(QStringLiteral("frmPrimaNota")), QStringList{QStringLiteral("%1::").arg(entry)});
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0001"));
        QCOMPARE(w.buttons(), QStringLiteral("110010000110"));

        // Saved again at 2.000,00: the same entry, new due dates, no question.
        QVERIFY(w.press(ButtonState::Modifica));
        typeOut(w, "txtImpLavori", QStringLiteral("2.000,00"));
        w.answers().clear();
        // No answer is queued, as a second save of a posted invoice asks neither about printing
        // nor about the journal.
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.messages().isEmpty());
        // The entry is found through the key in the header and rewritten. A second one would count
        // the invoice twice in the accounts.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 1);
        QCOMPARE(money(w.scalar(QStringLiteral("SELECT Importo FROM PrimaNota WHERE RID = %1").arg(entry))),
                 QStringLiteral("2440.00"));
        QCOMPARE(rowsOf(session, lines, {"FK_CONTO", "DARE", "AVERE"}), (QStringList{QStringLiteral("1|2440|-"), QStringLiteral("3|-|2000"),
                                                          QStringLiteral("4|-|440")}));
        // Taken over the whole table on purpose: if the first two due dates had stayed, the sum
        // would be 1.220 + 2.440 = 3.660.
        QCOMPARE(w.scalar(QStringLiteral("SELECT SUM(IMPORTO) FROM Scadenze")).toDouble(), 2440.0);

        // The next invoice of the type takes 2, another type on the counter 3.
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("16/03/2024"), QStringLiteral("22"), QStringLiteral("100"));
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0002"));
        // The second type draws from the same counter, so it goes on from 2 to 3 and does not
        // start at 1 again.
        Fatture other(session, kRights);
        QVERIFY(other.open(invoices(QStringLiteral("Fattura Lavori"))));
        QVERIFY(other.press(ButtonState::Nuovo));
        fillInvoice(other, QStringLiteral("16/03/2024"), QStringLiteral("22"), QStringLiteral("100"));
        // One answer is enough here: this type has no reason, so nothing is posted and the journal
        // question does not come.
        other.answers().answer(zelmor::ui::vbNo);
        QVERIFY(other.press(ButtonState::Salva));
        QCOMPARE(other.text("txtProgressivo"), QStringLiteral("0003"));
        // A type without reason writes no entry.
        QVERIFY(other.row(QStringLiteral("SELECT FK_PrimaNota FROM TestataDocumenti WHERE Numero = 3"))
                    .value("FK_PRIMANOTA")
                    .isNull());
    }

    void earlierDateAsks_data() { addEngineRows(); }
    void earlierDateAsks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        // addInvoice() does not touch the counter. Without this row the new invoice would be
        // numbered 1 again beside the stored one.
        session.exec(QStringLiteral("INSERT INTO CONTATORI (NCONTATORE, ANNO, NUMERO, NOTE) VALUES (4, '2024', 1, 'n/d')"));
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("05/03/2024"), QStringLiteral("22"), QStringLiteral("100"));
        w.answers().clear();
        // No stops the save before a number is drawn, so the header count and the counter below
        // must both still be at 1.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione! La Data del documento selezionato è inferiore "
                                                          "alla data dell'ultimo documento salvato.\nSi desidera "
                                                          "continuare?")});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 4")).toInt(), 1);
        // An equal date asks nothing but the print and the journal.
        w.type("txtData", QStringLiteral("10/03/2024"));
        w.answers().clear();
        // The window is still editing the same invoice after the refusal, so the corrected date
        // can be saved straight away.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.messages().size(), 2);
        QCOMPARE(w.messages().at(0), QStringLiteral("Stampare il Documento corrente?"));
        // The counter moves with the save that succeeds, from 1 to 2, and has not been moved by
        // the refused one.
        QCOMPARE(w.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 4")).toInt(), 2);
    }

    // The line is the text expected in the warning, and an empty line means that the save must go
    // through.
    void renumberingIsChecked_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("line");
        for (int engine : {0, 1}) {
            const QByteArray name = engine ? "postgresql" : "sqlite";
            QTest::newRow(name + " zero") << engine << "0" << " - Campo [Progressivo] Obbligatorio.\n";
            // Number 7 is held by an invoice of type 2, while the one edited is of type 1. The
            // clash counts because both types are numbered on the same counter.
            QTest::newRow(name + " another type's number")
                << engine << "7" << " - Campo [Progressivo] già assegnato a un altro documento.\n";
            QTest::newRow(name + " free number") << engine << "8" << "";
        }
    }
    void renumberingIsChecked()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        QFETCH(QString, number);
        QFETCH(QString, line);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        // The holder of number 7, of type 2. It is not in the window's own list, so the check has
        // to look beyond the type shown.
        addInvoice(session, 43, 7, QStringLiteral("2024-03-11 00:00:00"), QStringLiteral("1000"), QStringLiteral("NULL"), 2);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtProgressivo", number);
        w.answers().clear();
        // Used in the row with the free number alone. There the stored invoice has no entry, so
        // the save asks whether to post it; the refused rows stop before that question.
        w.answers().answer(zelmor::ui::vbNo);
        const bool saved = w.press(ButtonState::Salva);
        QCOMPARE(saved, line.isEmpty());
        if (line.isEmpty()) {
            QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM TestataDocumenti WHERE RID = 42")).toInt(), 8);
            return;
        }
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n") + line});
        // After a refusal the stored invoice keeps its old number.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM TestataDocumenti WHERE RID = 42")).toInt(), 1);
    }

    // A number of the type and year typed into a new invoice opens that invoice to edit.
    void typedNumberOpensTheInvoice_data() { addEngineRows(); }
    void typedNumberOpensTheInvoice()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        // The same year but another type, so typing number 2 must not open it.
        addInvoice(session, 43, 2, QStringLiteral("2024-03-11 00:00:00"), QStringLiteral("1000"), QStringLiteral("NULL"), 2);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        typeOut(w, "txtProgressivo", QStringLiteral("2")); // another type's number: nothing
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        // Leaving the field with a number already in use turns the new invoice into an edit of the
        // stored one, so RID, mode and number all change. No second invoice with that number can
        // come from this window.
        typeOut(w, "txtProgressivo", QStringLiteral("1"));
        QCOMPARE(w.rid(), QStringLiteral("42"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0001"));
    }

    // A stored invoice without entry asks before writing; No saves it unposted.
    void postingQuestionOfAStoredInvoice_data() { addEngineRows(); }
    void postingQuestionOfAStoredInvoice()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Modifica));
        w.answers().clear();
        // One answer for one question: the stored invoice is asked about posting, and after No
        // neither the print nor the journal question follows.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Il documento presenta una Causale che richiede l'emissione "
                                                          "di un movimento di prima nota non presente.\nSi desidera "
                                                          "generare il movimento di Prima Nota?")});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 0);
    }

    void failuresLeaveNothing_data() { addEngineRows(); }
    void failuresLeaveNothing()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        // The article is used for the invoice line, so the save fails after it has begun to write
        // and has to undo what is already there.
        RigaLibera = 99; // no such article
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("15/03/2024"), QStringLiteral("22"), QStringLiteral("1000"));
        QVERIFY(!w.press(ButtonState::Salva));
        // After the failure the window stays in editing with the fields as typed. The second half
        // of the test goes on from there.
        QVERIFY(w.window()->isEditing());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 0);
        // The number is drawn within the same transaction, so it goes back as well and the next
        // save can have it.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 0);
        // Terms that do not fit: the due dates fail and the whole save rolls back.
        RigaLibera = 50;
        typeOut(w, "txtPagamento", QStringLiteral("ERR"));
        // The due dates hang on the entry, so by then header and entry have been written. Both
        // counts at zero show that the rollback reaches back over them.
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 0);
    }

    void deleteRemovesTheEntry_data() { addEngineRows(); }
    void deleteRemovesTheEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("15/03/2024"), QStringLiteral("22"), QStringLiteral("1000"));
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        // A check of the starting point: without two due dates here, the zero after the deletion
        // would prove nothing.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Scadenze")).toInt(), 2);
        w.answers().clear();
        QVERIFY(w.press(ButtonState::Cancella));
        // Two questions in a row guard the deletion. The test queues no answer for them, and the
        // deletion goes through.
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Eliminare la fattura con progressivo 0001?"),
                                            QStringLiteral("Attenzione! La procedura è irreversibile.\nSiete sicuri "
                                                           "di voler continuare?")}));
        // 0x70 masks the icon bits of a message box style, so the buttons and the default button
        // do not enter the comparison.
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbInformation));
        // The deletion has to take the header with its lines and the entry with its lines and due
        // dates. Any row left over would point to a record that is gone.
        for (const char *table : {"Scadenze", "CorpoDocumenti", "TestataDocumenti", "PrimaNotaDettagli", "PrimaNota"})
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
    }

    void printAndGeneration_data() { addEngineRows(); }
    void printAndGeneration()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Stampa));
        // The preview gets -1 as RID, because the record to print is chosen by the selection
        // formula and not by the request's key.
        QCOMPARE(started(QStringLiteral("frmPreview")),
                 QStringList{QStringLiteral("-1:{TestataDocumenti.RID}=42:Stampa Fattura")});
        // An invoice being entered has no stored record to copy from, so generation is refused
        // until it is saved.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.answers().clear();
        w.window()->cmdWizard_Click();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Per attivare la generazione automatica di un nuovo "
                                                          "documento è necessario salvare il documento corrente.")});
    }

    // The generation's pick list holds the invoice types (TIPOFORM 1) only; left with
    // Escape it opens nothing.
    void generationListsTheInvoiceTypes_data() { addEngineRows(); }
    void generationListsTheInvoiceTypes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        // Declared before the watch, so it is destroyed after it and the timer never writes into a
        // list that is gone.
        QStringList listed;
        // The watch is set before the click, because the click does not return until the list is
        // closed.
        const auto watch = leaveNextList(&listed);
        w.window()->cmdWizard_Click();
        QCOMPARE(listed, (QStringList{QStringLiteral("Fattura"), QStringLiteral("Fattura Lavori")}));
        // Escape leaves without a choice, so neither an invoice nor any other window may be
        // started.
        QVERIFY(RecordingWindow::started().isEmpty());
    }

    // Without the write right the generation is refused before its list; without the
    // print right the print offered after a save is refused.
    void refusedWithoutTheRight_data() { addEngineRows(); }
    void refusedWithoutTheRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        {
            // The second place is the write right. The others are granted, so the refusal can come
            // from nothing else.
            Fatture w(session, kRights, QStringLiteral("1011"));
            QVERIFY(w.open(invoices()));
            QStringList listed;
            // The watch is kept although no list is expected: if one did open, it would close it
            // and the entries read would fail the check, instead of the test hanging.
            const auto watch = leaveNextList(&listed);
            w.answers().clear();
            w.window()->cmdWizard_Click();
            QCOMPARE(w.messages(), QStringList{kNoAccess});
            QVERIFY(listed.isEmpty());
            QVERIFY(RecordingWindow::started().isEmpty());
        }
        // The last place is the print right.
        Fatture w(session, kRights, QStringLiteral("1110"));
        // This type has no reason, so after the save the print question is the one question asked,
        // and a single answer is enough.
        QVERIFY(w.open(invoices(QStringLiteral("Fattura Lavori"))));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("15/03/2024"), QStringLiteral("22"), QStringLiteral("1000"));
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        // The refusal concerns the printing alone: the save before it stands and still reports
        // success.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Stampare il Documento corrente?"), kNoAccess}));
        QVERIFY(started(QStringLiteral("frmPreview")).isEmpty());
    }

    void yearMessage_data() { addEngineRows(); }
    void yearMessage()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        AnnoCorrente = 2011;
        addInvoice(session, 42, 1, QStringLiteral("2010-03-10 00:00:00"), QStringLiteral("1000"));
        Fatture w(session, kRights);
        // Asks for invoice 42 of 2010 by RID and year while the working year is 2011. The invoice
        // is shown all the same, with a message about the mismatch.
        QVERIFY(w.open(invoices(kFattura, 42, 2010)));
        QCOMPARE(w.rid(), QStringLiteral("42"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione si è riscontrata un'incongruenza tra l'anno "
                                                          "della fattura e l'anno impostato: \n[Strumenti -> Opzioni "
                                                          "-> Contabilità: 2011]\nImpostare il giusto valore per "
                                                          "continuare")});
        // Opening a document of another year must not change the year the window works in.
        QCOMPARE(w.window()->workingYear(), QStringLiteral("2011"));
    }

    // The bank shown last in the bank editor becomes the invoice's; the VAT editor's new
    // code fills the field with its rate, and a save at once matches it.
    void newRecordEditors_data() { addEngineRows(); }
    void newRecordEditors()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("15/03/2024"), QStringLiteral("22"), QStringLiteral("1000"));
        // A browse dialog that returns -1 stands for the wish to enter a new record, and makes the
        // window open the editor instead of taking a row.
        setBrowseDialog([](const BrowseRequest &) { return -1; });
        w.child<QPushButton>("cmdSfoglia_4")->click();
        QVERIFY(BankStandIn::last());
        const OpenRequest bank = RecordingWindow::started().last().request;
        QCOMPARE(bank.key, QStringLiteral("Banca"));
        // The bank editor is opened on its list and the record shown last is taken. The VAT editor
        // below is started on a new record instead.
        QVERIFY(!bank.startNew);
        BankStandIn::last()->unload(22);
        QCOMPARE(w.text("txtBanca"), QStringLiteral("22"));
        QCOMPARE(w.text("lblBanca"), QStringLiteral("Alfa Banca"));

        w.child<QPushButton>("cmdSfoglia_5")->click();
        const RecordingWindow::Start iva = RecordingWindow::started().last();
        QCOMPARE(iva.type, QStringLiteral("frmIVA"));
        QCOMPARE(iva.request.key, QStringLiteral("Iva"));
        QVERIFY(iva.request.startNew);
        // The recording window has no editor behind it, so the test sends the signal itself, with
        // the key of the request and RID 2, the code "04".
        emit iva.window->evtUnloadWithRecord(QStringLiteral("Iva"), 2);
        QCOMPARE(w.text("txtIVA"), QStringLiteral("04"));
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        // Saved right after the signal, without passing through the VAT field. The new rate must
        // already be in the totals: 1.000 at 4% is 40, and the entry 1.040.
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap head = w.row(QStringLiteral("SELECT TotaleImponibile, TotaleIva, FK_BancaAppoggio FROM "
                                                      "TestataDocumenti"));
        QCOMPARE(money(head.value("TOTALEIVA")), QStringLiteral("40.00"));
        QCOMPARE(head.value("FK_BANCAAPPOGGIO").toInt(), 22);
        QCOMPARE(money(w.scalar(QStringLiteral("SELECT Importo FROM PrimaNota"))), QStringLiteral("1040.00"));
    }

    // The private-work option with a work chosen puts its subject and amount in the line.
    void workReference_data() { addEngineRows(); }
    void workReference()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        session.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto, ImportoLavori) VALUES "
                                    "(5, 5, 'Ristrutturazione', 500)"));
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillInvoice(w, QStringLiteral("15/03/2024"), QStringLiteral("22"), QStringLiteral("1000"));
        w.type("optLavoro", QStringLiteral("1"));
        QCOMPARE(w.text("txtDescrizione"), QString()); // no work chosen: only the panels change
        QCOMPARE(w.text("txtImpLavori"), QStringLiteral("1.000,00"));
        // Choosing the work fills the description at once.
        typeOut(w, "txtLavoro", QStringLiteral("5"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Ristrutturazione"));
        // Goes to the other option and back, so that the private-work option is chosen again, this
        // time with a work present. Its amount then replaces the 1.000 typed: 500 plus 110 of VAT
        // is 610.
        w.type("optGara", QStringLiteral("1"));
        w.type("optLavoro", QStringLiteral("1"));
        QCOMPARE(w.text("txtImpLavori"), QStringLiteral("500,00"));
        QCOMPARE(w.text("lblTotaleLordo"), QStringLiteral("610,00"));
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap head = w.row(QStringLiteral("SELECT RifAppalto, FK_RifLavoriPrivati FROM TestataDocumenti"));
        // The kind of reference is stored beside its key: 1 goes with the private work, where
        // addInvoice() stores 0.
        QCOMPARE(head.value("RIFAPPALTO").toInt(), 1);
        QCOMPARE(head.value("FK_RIFLAVORIPRIVATI").toInt(), 5);
    }

    // A new invoice dated in another year is shown after the save and printed on Yes; a
    // start-new window closed unsaved hands back -1.
    void anotherYearAndHandBack_data() { addEngineRows(); }
    void anotherYearAndHandBack()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        {
            Fatture w(session, kRights);
            QVERIFY(w.open(invoices()));
            QVERIFY(w.press(ButtonState::Nuovo));
            // The working year is 2024, so the invoice falls outside the list the window was
            // opened on.
            fillInvoice(w, QStringLiteral("02/01/2025"), QStringLiteral("22"), QStringLiteral("1000"));
            // Yes to printing, No to the journal.
            w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbNo);
            QVERIFY(w.press(ButtonState::Salva));
            const int rid = w.scalar(QStringLiteral("SELECT RID FROM TestataDocumenti WHERE Anno = '2025'")).toInt();
            QCOMPARE(w.rid(), QString::number(rid));
            // The counter goes by year, so the first invoice of 2025 is number 1 although 2024 has
            // a number 1 too.
            QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0001"));
            // Printing must use the RID of the record just saved, and not that of the 2024 invoice
            // the window showed before.
            QCOMPARE(started(QStringLiteral("frmPreview")),
                     QStringList{QStringLiteral("-1:{TestataDocumenti.RID}=%1:Stampa Fattura").arg(rid)});
        }
        zelmor::ui::TestResponder responder; // the year message of today's date
        // Made directly and not through the driver, because the test itself has to close and
        // delete the window.
        auto *window = new frmFatture;
        // The driver would grant the rights; without it they have to be granted before startMe().
        session.grant(kRights, QStringLiteral("1111"));
        // Set up before the window is started, so that a signal sent too early would be counted as
        // well.
        QSignalSpy handed(window, &RecordFormBase::evtUnloadWithRecord);
        OpenRequest request = invoices(kFattura, -1, -1, true);
        request.key = QStringLiteral("Fattura");
        QVERIFY(window->startMe(request));
        QVERIFY(window->isEditing());
        // Closing while the new invoice is still unsaved has to hand back -1, so that the caller
        // knows there is no record to take.
        window->close();
        delete window;
        // Counted after the deletion, so closing and destroying together must send the signal
        // once.
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.at(0).at(0).toString(), QStringLiteral("Fattura"));
        QCOMPARE(handed.at(0).at(1).toInt(), -1);
    }

    // Yes to the journal question opens the journal in the year of the invoice's entry on
    // that entry, not on the first entry of the working year or of the entry's year.
    void journalOpensOnTheEntry_data() { addEngineRows(); }
    void journalOpensOnTheEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        // Two entries to be mistaken for the right one: the first of the working year 2024 and the
        // first of 2025, the year of the invoice.
        addEntry(session, 5, QStringLiteral("2024-02-01 00:00:00"));
        addEntry(session, 1, QStringLiteral("2025-01-01 00:00:00"));
        session.grant(kPrimaNota, QStringLiteral("1111"));
        auto &registry = WindowRegistry::instance();
        // Replaces the recording window registered by init() with the real journal, because the
        // test checks what it shows and not just the request it gets.
        registry.unregisterWindow(kPrimaNota);
        registry.registerWindow(
            kPrimaNota, [] { return new frmPrimaNota; }, WindowRegistry::Role::RecordWindow);
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        QVERIFY(w.press(ButtonState::Nuovo));
        // A date in 2025 with the working year 2024, so the journal has to move to another year to
        // find the entry.
        fillInvoice(w, QStringLiteral("02/01/2025"), QStringLiteral("22"), QStringLiteral("1000"));
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Salva));
        const int entry = w.scalar(QStringLiteral("SELECT FK_PrimaNota FROM TestataDocumenti")).toInt();
        QVERIFY(entry > 0);
        frmPrimaNota *journal = nullptr;
        // The invoice window keeps no pointer the test could use, so the journal is looked for
        // among the top-level windows.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<frmPrimaNota *>(top))
                journal = found;
        QVERIFY(journal);
        // shownRID() alone could be right while the fields still show another entry, so the label
        // and the description are compared too.
        QCOMPARE(journal->shownRID(), entry);
        const auto text = [journal](const char *name) {
            return journal->findChild<QWidget *>(QLatin1String(name))->property("text").toString();
        };
        QCOMPARE(text("lblRID"), QString::number(entry));
        QCOMPARE(text("txtDescrizione"), QStringLiteral("Fattura Nr° 0001/2025 Rossi Srl"));
        // A journal left open would be found by the search above in the next engine's row.
        delete journal;
    }

    // Generation: a chosen invoice type opens in a new window, in new mode, with the
    // fields copied, today's date and "(Auto)".
    void generation_data() { addEngineRows(); }
    void generation()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        // Generation opens its window through the registry, so the invoice window has to be
        // registered there under its own name.
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmFatture"));
        WindowRegistry::instance().registerWindow(
            QStringLiteral("frmFatture"), [] { return new frmFatture; }, WindowRegistry::Role::RecordWindow);
        addInvoice(session, 42, 1, QStringLiteral("2024-03-10 00:00:00"), QStringLiteral("1000"));
        Fatture w(session, kRights);
        QVERIFY(w.open(invoices()));
        // Has to come before the click, which does not return until an entry is picked.
        pickInNextList(QStringLiteral("Fattura Lavori"));
        w.window()->cmdWizard_Click();
        frmFatture *made = nullptr;
        // The source is an invoice window as well, so it is passed over to find the one just made.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *other = qobject_cast<frmFatture *>(top); other && other != w.window())
                made = other;
        QVERIFY(made);
        // The type is the one picked from the list and not that of the source, which is 1.
        QCOMPARE(made->tipoDocumento(), 2);
        QCOMPARE(made->mode(), RecordFormBase::Mode::New);
        const auto text = [made](const char *name) {
            return made->findChild<QWidget *>(QLatin1String(name))->property("text").toString();
        };
        QCOMPARE(text("txtProgressivo"), QStringLiteral("(Auto)"));
        // The date is not copied: the source is of 10 March 2024.
        QCOMPARE(text("txtData"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(text("txtContropartita"), w.text("txtContropartita"));
        QCOMPARE(text("lblContropartita"), QStringLiteral("Rossi Srl"));
        QCOMPARE(text("txtPagamento"), QStringLiteral("RB"));
        QCOMPARE(text("txtIVA"), QStringLiteral("22"));
        QCOMPARE(text("txtImpLavori"), QStringLiteral("1.000,00"));
        // The totals must be worked out from the copied amount and rate, 1.000 plus 220, with
        // nothing typed in the new window.
        QCOMPARE(text("lblTotaleFattura"), QStringLiteral("1.220,00"));
        QCOMPARE(text("txtDescrizione"), QStringLiteral("Lavori"));
        // The new window belongs to no driver. Left alive, it could be taken for the one made in
        // the next row.
        delete made;
    }
};

QTEST_MAIN(tst_frmFatture)
#include "tst_frmfatture.moc"
