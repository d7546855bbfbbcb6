// A record window declared with one field of every kind, on both engines: exact
// round trips, Nulls shown empty, a literal query by example, one transaction per save
// and per delete (a failed detail write, a failed commit), remote mode, a refused
// start-new, a row deleted behind the window's back, a record chosen by ID with the key
// list kept, a declared source with a kept condition and a joined lookup, columns without
// a widget, and the declared caption.

#include "RecordWindowDriver.h"

#include <Connection.h>
#include <Globals.h>
#include <Money.h>
#include <RecordFormBase.h>
#include <RecordNumberField.h>
#include <TypeRenderer.h>
#include <VbFormat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;
using zelmor::vb::Money;

namespace {

// The windows and the driver must agree on this one name: each startMe hands it to start, and each
// RecordWindowDriver gets it, here and there with a string of digits such as "1110" that narrows
// the rights.
const QString kRights = QStringLiteral("frmProva");

// The stand-in of the lookup widget: the ID typed as a number, empty for none.
class IdLookup : public QLineEdit, public RecordLookup {
public:
    explicit IdLookup(QWidget *parent) : QLineEdit(parent) { setObjectName(QStringLiteral("txtContatto")); }
    // The interface asks a const method for a widget that can be changed. The lookup is itself
    // that widget, so the cast only takes off the const of this.
    QWidget *lookupWidget() const override { return const_cast<IdLookup *>(this); }
    // toInt gives 0 for text that is no number, so "nessuno" reads as 0, the same as an empty box.
    // typedButUnknown tells the two apart by the text.
    qint32 recordID() const override { return text().toInt(); }
    // An ID of 0 or less empties the box, so that showing "no record" and reading it back agree:
    // recordID then gives 0 and typedButUnknown gives false.
    void showRecordID(qint32 rid) override { setText(rid > 0 ? QString::number(rid) : QString()); }
    void setLookupReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    bool typedButUnknown() const override { return !text().isEmpty() && recordID() <= 0; }
};

// The window with one field of each kind, on which PrivateForm, RemoteNewForm and CaptionForm
// build. The constructor makes the widgets, declares the fields on them, then names the table and
// the order of the list. Two public members serve the tests: detailColumn can make the detail
// write fail, and keyReads counts how often the list statement is built.
class ProvaForm : public RecordFormBase {
public:
    ProvaForm()
    {
        auto *layout = new QFormLayout(fraMain());
        // Makes a named edit on a row of its own and returns it, so it can be used right inside a
        // field declaration. The object name matters: the tests reach the widgets by it, as in
        // w.type("txtTesto", ...).
        const auto line = [&](const char *name) {
            auto *edit = new QLineEdit(fraMain());
            edit->setObjectName(QLatin1String(name));
            layout->addRow(QLatin1String(name), edit);
            return edit;
        };
        auto *flagM = new QCheckBox(fraMain());
        flagM->setObjectName(QStringLiteral("chkFlagM"));
        auto *flagU = new QCheckBox(fraMain());
        flagU->setObjectName(QStringLiteral("chkFlagU"));
        auto *tipo = new QComboBox(fraMain());
        tipo->setObjectName(QStringLiteral("cmbTipo"));
        // Each item carries its stored number as data. "Sette" stands at index 1 but stores 7, so
        // a mix-up of index and code would show in the round trip.
        tipo->addItem(QStringLiteral("Uno"), 1);
        tipo->addItem(QStringLiteral("Sette"), 7);
        QList<QRadioButton *> options;
        for (int i = 0; i < 3; ++i) {
            // The buttons take part by their place in the list: with the first code 1 declared
            // below, button i stands for i + 1, and optScelta_2 is stored as 3.
            options << new QRadioButton(fraMain());
            options.last()->setObjectName(QStringLiteral("optScelta_%1").arg(i));
            layout->addRow(options.last());
        }
        layout->addRow(flagM);
        layout->addRow(flagU);
        layout->addRow(tipo);
        lookup = new IdLookup(fraMain());
        layout->addRow(lookup);
        fields().text(QStringLiteral("TESTO"), QStringLiteral("Testo"), line("txtTesto")).mandatory().findable();
        // key() leaves the field open on a new record and locks it when a stored row is edited,
        // which the tests check through isReadOnly.
        fields().upperText(QStringLiteral("MAIUSC"), QStringLiteral("Codice"), line("txtMaiusc")).key().findable();
        fields().integer(QStringLiteral("NUMERO"), QStringLiteral("Numero"), line("txtNumero"), QStringLiteral("0000"))
            .findable();
        fields().number(QStringLiteral("VALORE"), QStringLiteral("Valore"), line("txtValore"), QStringLiteral("0.00"));
        // An amount has a visible empty form: a new record and a stored Null both show "0,00",
        // where the other edits stay blank.
        fields()
            .money(QStringLiteral("IMPORTO"), QStringLiteral("Importo"), line("txtImporto"))
            .nullText(QStringLiteral("0,00"));
        fields().date(QStringLiteral("DATA"), QStringLiteral("Data"), line("txtData"));
        fields()
            .dateTime(QStringLiteral("DATAORA"), QStringLiteral("Ora"), line("txtDataOra"))
            .format(QStringLiteral("dd/mm/yyyy hh:nn"));
        // The two flags differ in the value written for on, -1 here and 1 below, so a save that
        // mixed up the true values would be caught. Off is 0 for both.
        fields().flag(QStringLiteral("FLAGM"), QStringLiteral("Flag"), flagM, -1);
        fields().flag(QStringLiteral("FLAGU"), QStringLiteral("Flag 1"), flagU, 1);
        fields().combo(QStringLiteral("TIPO"), QStringLiteral("Tipo"), tipo);
        // The last two numbers are the code of the first button and the code for none. No button
        // here stands for 0, unlike in OptionsForm, where the first button does.
        fields().options(QStringLiteral("SCELTA"), QStringLiteral("Scelta"), options, 1, 0);
        fields().lookup(QStringLiteral("FK_CONTATTO"), QStringLiteral("Contatto"), lookup).findable();
        // The column goes into the INSERT and stays out of each UPDATE: "dopo" typed over "oggi"
        // in an edit leaves "oggi" in the row.
        fields().text(QStringLiteral("CREATO"), QStringLiteral("Creato"), line("txtCreato")).insertOnly();
        setTable(QStringLiteral("Prova"));
        // The positions the tests expect follow from this order: with rows A, B and C, B is "2 di
        // 3" whatever its RID.
        setKeyOrder(QStringLiteral("TESTO"));
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }

    // Counts the building of the list statement, not its running, so a test that calls it for the
    // text adds one as well. The base method still does the work.
    BoundSql keyStatement() const override
    {
        ++keyReads;
        return RecordFormBase::keyStatement();
    }
    // Replaces the detail row rather than adding one, so a second save of the same record still
    // leaves one row. The && stops at the first failure, and false makes the whole save fail,
    // master row included. The column name is put into the text because a name can't be bound as a
    // value; the values themselves are bound.
    bool writeDetails(qint32 rid) override
    {
        return mAdo->executeSQL(QStringLiteral("DELETE FROM ProvaRighe WHERE FK_PROVA = ?"), {rid},
                                label("saveRecord")) &&
               mAdo->executeSQL(QStringLiteral("INSERT INTO ProvaRighe (FK_PROVA, %1) VALUES (?, ?)").arg(detailColumn),
                                {rid, QStringLiteral("riga")}, label("saveRecord"));
    }
    // Removes the rows that refer to the record, as part of the same transaction as the record's
    // own delete: when the commit is refused, these rows are back too. Rows of ProvaLegami are
    // left alone, and the failed commit test builds on that.
    bool deleteDetails(qint32 rid) override
    {
        return mAdo->executeSQL(QStringLiteral("DELETE FROM ProvaRighe WHERE FK_PROVA = ?"), {rid},
                                label("deleteRecord"));
    }

    IdLookup *lookup = nullptr;
    // A test sets this to "MANCA", a column ProvaRighe does not have, to make the second statement
    // of writeDetails fail after the first has passed.
    QString detailColumn = QStringLiteral("RIGA");
    // Mutable because keyStatement is const and still has to count.
    mutable int keyReads = 0;
};

// Rows flagged private belong to the user in FK_CONTATTO: the others never see them.
class PrivateForm : public ProvaForm {
public:
    PrivateForm()
    {
        // The condition has one placeholder, so keyValues must give exactly one value, in the same
        // order. The parentheses keep the OR together when further conditions are joined to it,
        // and "p." ties the window's own columns to the alias of the source.
        setKeySource(QStringLiteral("Prova p"), QStringLiteral("(p.FK_CONTATTO = ? OR p.FLAGM = 0)"),
                     QStringLiteral("p."));
    }

protected:
    // Reads the current user at each call, so the value bound is that of the moment the statement
    // is built, not of the window's construction.
    SqlValues keyValues() const override { return {IDUtenteCorrente}; }
};

// A lookup that shows the code and description read with the row.
class CodeLookup : public QLineEdit, public RecordLookup {
public:
    explicit CodeLookup(QWidget *parent) : QLineEdit(parent) { setObjectName(QStringLiteral("txtLegato")); }
    QWidget *lookupWidget() const override { return const_cast<CodeLookup *>(this); }
    qint32 recordID() const override { return id; }
    // An ID alone brings no text with it, so code and description are emptied. Otherwise those of
    // the record before would stand beside the new ID.
    void showRecordID(qint32 rid) override
    {
        id = rid;
        setText({});
        description.clear();
    }
    void setLookupReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    // Takes the ID from the row's own column and the two texts from the joined row. When the join
    // hides the linked row both texts come as Null and show empty, while the ID is kept, so that a
    // save writes back the link it found.
    void showStored(const QVariant &stored, const QVariant &code, const QVariant &text) override
    {
        id = stored.isNull() ? 0 : stored.toInt();
        setText(code.toString());
        description = text.toString();
    }
    qint32 id = 0;
    QString description;
};

// Rows flagged private (FLAGM) belong to the user in NUMERO. The source keeps the
// others' private rows out, the linked row (FK_CONTATTO) is joined under the same rule;
// CREATO is written once, MAIUSC at every update, NUMERO only read.
class SourceForm : public RecordFormBase {
public:
    SourceForm()
    {
        auto *layout = new QFormLayout(fraMain());
        auto *testo = new QLineEdit(fraMain());
        testo->setObjectName(QStringLiteral("txtTesto"));
        layout->addRow(testo);
        linked = new CodeLookup(fraMain());
        layout->addRow(linked);
        // Builds the visibility rule for any alias, with the user's value carried along with its
        // placeholder. It serves twice: for the joined row under "c" and for the source under "p".
        // The user is read when it runs, and the parentheses keep the OR together inside a longer
        // condition.
        const auto visible = [](const QString &alias) {
            return BoundSql{u'(' + alias + QStringLiteral(".NUMERO = ? OR ") + alias + QStringLiteral(".FLAGM = 0)"),
                            {IDUtenteCorrente}};
        };
        fields().text(QStringLiteral("TESTO"), QStringLiteral("Testo"), testo).mandatory().findable();
        // The linked row comes from the same table, so the join needs an alias of its own. MAIUSC
        // is read as the code and TESTO as the description, both under the visibility rule: a
        // linked row the user may not see gives Null for both.
        fields()
            .lookup(QStringLiteral("FK_CONTATTO"), QStringLiteral("Legato"), linked)
            .joins(QStringLiteral("Prova c"), QStringLiteral("MAIUSC"), QStringLiteral("TESTO"), visible);
        fields()
            .value(QStringLiteral("CREATO"), QStringLiteral("Creato"), [] { return QVariant(QStringLiteral("nuovo")); })
            .insertOnly();
        // The function reads stamp through this when it is called, so a change made to the window
        // after construction counts at the next update.
        fields()
            .value(QStringLiteral("MAIUSC"), QStringLiteral("Codice"), [this] { return QVariant(stamp); })
            .updateOnly();
        // Without a function there is nothing to write, but the column is still read with the row:
        // declaredSource finds it through currentRow.
        fields().value(QStringLiteral("NUMERO"), QStringLiteral("Utente")).readOnly();
        setTable(QStringLiteral("Prova"));
        // The lambda takes visible by copy, since it is called long after the constructor and its
        // local variables are gone.
        setKeySource(QStringLiteral("Prova p"), QStringLiteral("p."),
                     [visible] { return visible(QStringLiteral("p")); });
        setKeyOrder(QStringLiteral("TESTO"));
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }
    using RecordFormBase::currentRow;
    using RecordFormBase::rowStatement;
    CodeLookup *linked = nullptr;
    QString stamp = QStringLiteral("mod");
};

// Remote mode starting a new record for an ID that shows none.
class RemoteNewForm : public PrivateForm {
public:
    // In PrivateForm a hidden ID leaves the remote window empty but in edit. With this option the
    // same ID puts it in Mode::New, where the first save is an insert.
    RemoteNewForm() { setRemoteStartsNew(true); }
};

// An option group whose none value names its first button.
class OptionsForm : public RecordFormBase {
public:
    OptionsForm()
    {
        auto *layout = new QFormLayout(fraMain());
        auto *testo = new QLineEdit(fraMain());
        testo->setObjectName(QStringLiteral("txtTesto"));
        layout->addRow(testo);
        QList<QRadioButton *> buttons;
        for (int i = 0; i < 2; ++i) {
            buttons << new QRadioButton(fraMain());
            buttons.last()->setObjectName(QStringLiteral("optScelta_%1").arg(i));
            layout->addRow(buttons.last());
        }
        fields().text(QStringLiteral("TESTO"), QStringLiteral("Testo"), testo);
        // Both numbers are 0: the first button has code 0 and is also the none value. A stored
        // Null or 7 therefore turns on optScelta_0, and 1 turns on optScelta_1.
        fields().options(QStringLiteral("SCELTA"), QStringLiteral("Scelta"), buttons, 0, 0);
        setTable(QStringLiteral("Prova"));
        setKeyOrder(QStringLiteral("TESTO"));
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }
};

// A number per year: TIPO holds the year, drawn numbers come from a counter.
class YearlyForm : public RecordFormBase {
public:
    YearlyForm()
    {
        auto *layout = new QFormLayout(fraMain());
        auto *numero = new QLineEdit(fraMain());
        numero->setObjectName(QStringLiteral("txtNumero"));
        layout->addRow(numero);
        // The reference is still used below, after another field has been added, so the field list
        // has to keep its fields in place as it grows.
        RecordField &field = fields().integer(QStringLiteral("NUMERO"), QStringLiteral("Numero"), numero).key();
        // The year stored with the record is drawYear, also when the number was typed. windowYear
        // is used for the check alone.
        fields().value(QStringLiteral("TIPO"), QStringLiteral("Anno"), [this] { return QVariant(drawYear); });
        using Use = RecordNumberField::Use;
        // Ties the number's rules to the field: the table to look in, the text shown when a typed
        // number is taken, the counter, and the condition that limits the search to one year. A
        // drawn number that is taken leads to another draw: with 1 taken in 2023 the counter gives
        // 1, then 2, and 2 is stored.
        new RecordNumberField(
            *this, field,
            {QStringLiteral("Prova"),
             0,
             QStringLiteral("in uso"),
             {},
             {},
             [this] { return ++draws; },
             [this](Use use) {
                 // A drawn number is compared with those of the record's year, a typed one with
                 // those of the window's year. The value is worked out at each call, so the tests
                 // can set both years after opening.
                 return BoundSql{QStringLiteral("TIPO = ?"), {use == Use::Draw ? drawYear : windowYear}};
             }});
        setTable(QStringLiteral("Prova"));
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }
    int drawYear = 0;
    int windowYear = 0;
    // Both the sequence and the tally: the last number given out is also how many times the
    // counter was asked. It stays 0 when the number is typed.
    int draws = 0;
};

// The caption declared on the plain form: a cut description, a bare blank.
template <bool blankKeeps>
class CaptionForm : public ProvaForm {
public:
    CaptionForm()
    {
        // With a length of 5, "Breve" fits and shows as "Prova: Breve", while "Testo lungo" is cut
        // to "Testo" and gets the suffix: "Prova: Testo ...". blankKeeps decides whether a new
        // record goes back to "Prove" or leaves the caption as it was.
        setCaption({QStringLiteral("Prove"), QStringLiteral("Prova: "), QStringLiteral("TESTO"), 5,
                    QStringLiteral(" ..."), blankKeeps});
    }
};

void createTables(TestSession &s)
{
    // Two enums name the engines, one for the test database and one for the schema renderer. What
    // is not SQLite is taken as PostgreSQL.
    const auto engine =
        s.database().engine() == Engine::SQLite ? zelmor::schema::Engine::SQLite : zelmor::schema::Engine::PostgreSQL;
    // The definitions use neutral types, rendered for the engine at hand. Prova must come first,
    // as the other two tables refer to it. ProvaLegami is there to hold a reference that no window
    // removes.
    for (const char *neutral :
         {"CREATE TABLE Prova (RID @ID, TESTO @TEXT(50), MAIUSC @TEXT(20), NUMERO @INT, VALORE @DOUBLE, "
          "IMPORTO @MONEY, DATA @DATETIME, DATAORA @DATETIME, FLAGM @FLAG, FLAGU @FLAG, TIPO @INT, SCELTA @INT, "
          "FK_CONTATTO @INT, CREATO @TEXT(20))",
          "CREATE TABLE ProvaRighe (RID @ID, FK_PROVA @REF(Prova), RIGA @TEXT(20))",
          "CREATE TABLE ProvaLegami (RID @ID, FK_PROVA @REF(Prova))"})
        s.exec(zelmor::schema::renderDefinition(QLatin1String(neutral), engine).sql);
}

// Adds a row with just a text and a code, the other columns left out, and returns its RID. The
// highest RID is that of the new row as long as IDs rise and nobody else inserts in between.
qint32 addRow(TestSession &s, const QString &testo)
{
    s.exec(QStringLiteral("INSERT INTO Prova (TESTO, MAIUSC) VALUES ('%1', 'K')").arg(testo));
    return s.scalar(QStringLiteral("SELECT MAX(RID) FROM Prova")).toInt();
}

// An rid of -1 names no record: the window then opens on the first of the list, or on a new record
// with startNew. The key comes back in evtUnloadWithRecord when the window closes.
OpenRequest byId(qint32 rid, bool startNew = false)
{
    OpenRequest request;
    request.key = QStringLiteral("Prova");
    request.rid = rid;
    request.startNew = startNew;
    return request;
}

// Counts the statements run while it lives, and those of one text.
class StatementCount {
public:
    // The hook is one for the whole Connection class, so one counter can live at a time and the
    // tests keep each in a block of its own. Statements are compared by their exact text,
    // placeholders included, so bound values make no difference.
    explicit StatementCount(QString sql) : m_sql(std::move(sql))
    {
        zelmor::ado::Connection::setStatementHook([this](const QString &sql) {
            ++all;
            if (sql == m_sql)
                ++same;
        });
    }
    // Must clear the hook, because the lambda holds this. That is also why copying is ruled out:
    // the hook would still point at the first object.
    ~StatementCount() { zelmor::ado::Connection::setStatementHook({}); }
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;
    int all = 0;
    int same = 0;

private:
    QString m_sql;
};

// Switches the global mode on for a scope and back off at its end, also when a failed check
// returns early from the test. It is declared before the window that needs it, so that window is
// destroyed with the mode still on.
struct RemoteMode {
    RemoteMode() { ModalitaRemota = 1; }
    ~RemoteMode() { ModalitaRemota = 0; }
};

} // namespace

// Qt runs each private slot as a test, and a slot whose name ends in _data supplies the rows for
// its twin. A test on a database makes its own database, session and tables, puts in the first
// rows, then opens a window, which reads its list on opening. Changes made later through the
// session stand for those of another user.
class tst_RecordWindow : public QObject {
    Q_OBJECT

    template <class Form>
    void captionCase(const QString &blank)
    {
        // A failed check returns from this helper, not from the slot that called it. The slot
        // calls it last, so nothing more runs there.
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        {
            // On an empty table both variants show the bare caption, since no earlier caption
            // exists to be kept. The block destroys this window before the rows go in.
            RecordWindowDriver<Form> empty(session, kRights, QStringLiteral("1110"));
            QVERIFY(empty.open(byId(-1)));
            QCOMPARE(empty.window()->windowTitle(), QStringLiteral("Prove"));
        }
        addRow(session, QStringLiteral("Breve"));
        addRow(session, QStringLiteral("Testo lungo"));
        RecordWindowDriver<Form> w(session, kRights, QStringLiteral("1110"));
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Prova: Breve"));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Prova: Testo ..."));
        // Goes back to "Breve" before starting the new record, so the caption that the keeping
        // variant holds on to is "Prova: Breve" and not the cut one.
        QVERIFY(w.press(ButtonState::Primo));
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.window()->windowTitle(), blank);
    }

private slots:
    // An option button is a flag of its own: written as the true value or 0, any
    // non-zero shows it on, Null off.
    void flagOnOptionButton()
    {
        QWidget group;
        auto *first = new QRadioButton(&group);
        auto *second = new QRadioButton(&group);
        RecordFields fields;
        RecordField &flag = fields.flag(QStringLiteral("Primo"), QStringLiteral("Primo"), first, 1);
        // Radio buttons with the same parent exclude each other, so turning on the second turns
        // the first off and its flag reads 0.
        second->setChecked(true);
        QCOMPARE(flag.value(), QVariant(0));
        QVERIFY(flag.isEmpty());
        first->setChecked(true);
        QCOMPARE(flag.value(), QVariant(1));
        // Qt ignores setChecked(false) on the checked button of such a group, so show needs more
        // than that call to turn it off. The check that follows would fail with the plain call.
        flag.show(QVariant(0));
        QVERIFY(!first->isChecked());
        // -1 shows as on although this flag writes 1, so rows stored with either true value read
        // alike.
        flag.show(QVariant(-1));
        QVERIFY(first->isChecked() && !second->isChecked());
        flag.show(QVariant());
        QVERIFY(!first->isChecked());
        // A radio button has no read-only state, so browsing disables it, where a line edit is set
        // read-only.
        fields.setBrowse(true);
        QVERIFY(!first->isEnabled());
    }

    // A typed number read by its leading number, halves to even.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::newRow("whole") << QStringLiteral("57") << 57;
        // Halves go to the even neighbour: 12.5 lies between 12 and 13 and gives 12, while 13.5 in
        // the next row gives 14.
        QTest::newRow("half down") << QStringLiteral("12.5") << 12;
        QTest::newRow("half up") << QStringLiteral("13.5") << 14;
        // The point is a decimal point and not a thousands mark: the text reads as 2.5, which goes
        // to the even 2, not to 2500.
        QTest::newRow("point") << QStringLiteral("2.500") << 2;
        // Reading stops at the comma, so the 9 has no part in the rounding and the result is 7,
        // not 8.
        QTest::newRow("comma ends") << QStringLiteral("7,9") << 7;
        QTest::newRow("placeholder") << QStringLiteral("(automatico)") << 0;
        QTest::newRow("blank") << QString() << 0;
        // Past the largest 32-bit value, 2147483647, the result is 0, the same as for text without
        // a number, rather than a clipped value.
        QTest::newRow("too large") << QStringLiteral("99999999999") << 0;
    }
    void leadingNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, number);
        QCOMPARE(RecordNumberField::leadingNumber(typed), number);
    }

    void everyKindRoundTrip_data() { addEngineRows(); }
    // Goes in three steps on one window: an insert checked in the table and then on screen, an
    // update of the same row, and a row of Nulls put in from outside. The checks on the table use
    // their own query, so a fault shared by writing and showing can't hide itself.
    void everyKindRoundTrip()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1, true)));
        QCOMPARE(w.text("txtImporto"), QStringLiteral("0,00"));
        w.type("txtTesto", QStringLiteral("D'Angelo"));
        // The lower-case letters are expected back as given, although the field is declared
        // upper-case. The sign between them lies outside ASCII and tests the text encoding on each
        // engine.
        w.type("txtMaiusc", QStringLiteral("a\u00A4b"));
        w.type("txtNumero", QStringLiteral("12"));
        w.type("txtValore", QStringLiteral("1,5"));
        // The point groups thousands and the comma starts the decimals. All four decimals must
        // survive, which a detour over two decimals would lose.
        w.type("txtImporto", QStringLiteral("1.234,5678"));
        w.type("txtData", QStringLiteral("15/01/2024"));
        w.type("txtDataOra", QStringLiteral("15/01/2024 08:30"));
        w.type("chkFlagM", QStringLiteral("1"));
        w.type("chkFlagU", QStringLiteral("1"));
        w.type("cmbTipo", QStringLiteral("Sette"));
        w.type("optScelta_2", QStringLiteral("1"));
        w.type("txtCreato", QStringLiteral("oggi"));
        QVERIFY(w.press(ButtonState::Salva));

        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM Prova"));
        QCOMPARE(row.value("TESTO").toString(), QStringLiteral("D'Angelo"));
        QCOMPARE(row.value("MAIUSC").toString(), QStringLiteral("a\u00A4b"));
        QCOMPARE(row.value("NUMERO").toInt(), 12);
        QCOMPARE(row.value("VALORE").toDouble(), 1.5);
        // units() counts ten-thousandths: 1234.5678 is 12345678 units, compared as a whole number
        // without any rounding.
        QCOMPARE(Money::fromSql(row.value("IMPORTO")).units(), 12345678);
        // A date typed without a time is stored at midnight; formatting it with hours and minutes
        // makes that visible.
        QCOMPARE(zelmor::vb::Format(row.value("DATA"), QStringLiteral("yyyy-mm-dd hh:nn")),
                 QStringLiteral("2024-01-15 00:00"));
        QCOMPARE(zelmor::vb::Format(row.value("DATAORA"), QStringLiteral("yyyy-mm-dd hh:nn")),
                 QStringLiteral("2024-01-15 08:30"));
        QCOMPARE(row.value("FLAGM").toInt(), -1);
        QCOMPARE(row.value("FLAGU").toInt(), 1);
        QCOMPARE(row.value("TIPO").toInt(), 7);
        QCOMPARE(row.value("SCELTA").toInt(), 3);
        // An empty lookup is stored as Null and not as 0, although recordID gives 0 for it.
        QVERIFY(row.value("FK_CONTATTO").isNull());
        QCOMPARE(row.value("CREATO").toString(), QStringLiteral("oggi"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);

        // Shown back exactly; an update leaves the insert-only column alone.
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        // The format "0000" pads what is shown, 12 as "0012"; the stored number is unchanged.
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0012"));
        QCOMPARE(w.text("txtImporto"), QStringLiteral("1.234,5678"));
        QCOMPARE(w.text("txtData"), QStringLiteral("15/01/2024"));
        QCOMPARE(w.text("txtDataOra"), QStringLiteral("15/01/2024 08:30"));
        QCOMPARE(w.text("cmbTipo"), QStringLiteral("Sette"));
        QCOMPARE(w.text("optScelta_2"), QStringLiteral("1"));
        QVERIFY(w.child<QLineEdit>("txtTesto")->isReadOnly());
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.child<QLineEdit>("txtMaiusc")->isReadOnly()); // a key field of a stored row
        QVERIFY(!w.child<QLineEdit>("txtTesto")->isReadOnly());
        w.type("txtCreato", QStringLiteral("dopo"));
        // Turning the flag off must write 0, not Null.
        w.type("chkFlagM", QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT CREATO FROM Prova")).toString(), QStringLiteral("oggi"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT FLAGM FROM Prova")).toInt(), 0);
        // Still one detail row after two saves, because writeDetails deletes before it inserts.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);

        // A row of Nulls shows each kind's empty form.
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO) VALUES ('ZZ')"));
        // The row was inserted past the window, whose list still holds one key. It has to be read
        // again before Ultimo can reach the new row, which sorts last as 'ZZ'.
        QVERIFY(w.window()->findRecord(false));
        QVERIFY(w.press(ButtonState::Ultimo));
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));
        for (const char *name : {"txtMaiusc", "txtNumero", "txtValore", "txtData", "txtDataOra", "txtContatto"})
            QVERIFY2(w.text(name).isEmpty(), name);
        QCOMPARE(w.text("txtImporto"), QStringLiteral("0,00"));
        QCOMPARE(w.text("chkFlagM"), QStringLiteral("0"));
        // No item is chosen. Index 0 would show "Uno" for a Null and write 1 at the next save.
        QCOMPARE(w.child<QComboBox>("cmbTipo")->currentIndex(), -1);
        QVERIFY(w.messages().isEmpty());
    }

    void findIsLiteral_data() { addEngineRows(); }
    void findIsLiteral()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        for (const char *testo : {"500", "50%", "5_0", "D'Angelo", "a\u00A4b", "ab"})
            session.exec(QStringLiteral("INSERT INTO Prova (TESTO) VALUES (%1)")
                             .arg(QStringLiteral("'%1'").arg(QString::fromUtf8(testo).replace("'", "''"))));
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1, true)));
        // The typed text is matched from its start and without regard to case, so "d'ang" finds
        // "D'Angelo". Each search must give exactly one row.
        for (const auto &[typed, found] :
             {std::pair{"50%", "50%"}, std::pair{"5_", "5_0"}, std::pair{"d'ang", "D'Angelo"}, std::pair{"a\u00A4", "a\u00A4b"}}) {
            // Starting a new record empties the form first, so what was shown by the last search
            // adds no condition to the next one.
            QVERIFY(w.press(ButtonState::Nuovo));
            w.type("txtTesto", QString::fromUtf8(typed));
            QVERIFY(w.press(ButtonState::Trova));
            QCOMPARE(w.position(), QStringLiteral("1 di 1"));
            QCOMPARE(w.text("txtTesto"), QString::fromUtf8(found));
        }
        // A number field's placeholder adds no condition; "0012" is the number 12.
        session.exec(QStringLiteral("UPDATE Prova SET NUMERO = 12 WHERE TESTO = '500'"));
        // "(Auto)" is no number and leaves the search open, giving all six rows. "0012" is
        // compared as the number 12 and finds the one row that was just updated.
        for (const auto &[numero, position] : {std::pair{"(Auto)", "1 di 6"}, std::pair{"0012", "1 di 1"}}) {
            QVERIFY(w.press(ButtonState::Nuovo));
            w.type("txtNumero", QString::fromUtf8(numero));
            QVERIFY(w.press(ButtonState::Trova));
            QCOMPARE(w.position(), QString::fromUtf8(position));
        }
        QCOMPARE(w.text("txtTesto"), QStringLiteral("500"));
        // A lookup whose text names no record finds nothing.
        QVERIFY(w.press(ButtonState::Nuovo));
        // The lookup reads this text as 0 but reports it as typed and unknown. Without that report
        // it would look like an empty field, and the search would return the whole table.
        w.type("txtContatto", QStringLiteral("nessuno"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
    }

    // A failed detail write leaves no master row and the window in edit with what was typed.
    void failedDetailWrite_data() { addEngineRows(); }
    void failedDetailWrite()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        // The failing statement brings up an error window. The closer has to exist before the save
        // to shut it, and its count is waited for further down.
        ErrorWindowCloser closer;
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1, true)));
        // The master row goes in first and the detail insert then fails, so the empty table
        // checked below shows that the master insert was rolled back.
        w.window()->detailColumn = QStringLiteral("MANCA");
        w.type("txtTesto", QStringLiteral("Nuovo"));
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 0);
        // The mode and the ID must both go back to those of a new record. If the ID from the
        // undone insert stayed, the next save would update a row that does not exist.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.window()->shownRID(), -1);
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Nuovo"));
        QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
        QTRY_VERIFY(closer.closed() >= 1);

        // Put right, the same record saves once.
        w.window()->detailColumn = QStringLiteral("RIGA");
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);
    }

    // A commit refused by a deferred reference keeps the record and its detail rows.
    void failedCommitOnDelete_data() { addEngineRows(); }
    void failedCommitOnDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        const qint32 rid = addRow(session, QStringLiteral("Tenuto"));
        session.exec(QStringLiteral("INSERT INTO ProvaRighe (FK_PROVA, RIGA) VALUES (%1, 'allegato')").arg(rid));
        // This row refers to the record and deleteDetails does not touch it. The reference is
        // checked at commit, so both deletes pass and the commit is what fails.
        session.exec(QStringLiteral("INSERT INTO ProvaLegami (FK_PROVA) VALUES (%1)").arg(rid));
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(rid)));
        // Answers are queued in the order the boxes appear: Yes to the question, then OK to the
        // refusal.
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare il record?"));
        // The comparison ends at the open parenthesis and leaves the detail that follows it free.
        QVERIFY(w.messages().value(1).startsWith(QStringLiteral("Impossibile eliminare: il record è usato da altri dati (")));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 1);
        QCOMPARE(w.window()->shownRID(), rid);
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Tenuto"));

        // With the link gone the same delete goes through. One answer is queued now, since no
        // refusal follows the question.
        session.exec(QStringLiteral("DELETE FROM ProvaLegami"));
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvaRighe")).toInt(), 0);
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
    }

    void remoteMode_data() { addEngineRows(); }
    void remoteMode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        addRow(session, QStringLiteral("A"));
        // The record opened is neither first nor last, so showing it can't be the result of a
        // fallback to the first row.
        const qint32 middle = addRow(session, QStringLiteral("B"));
        addRow(session, QStringLiteral("C"));
        // The mode has to be on before the window opens, because opening then reads the one record
        // and skips the list.
        RemoteMode remote;
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(middle)));
        // The one record, no position, in edit with the write right; the list never read.
        QCOMPARE(w.window()->keyReads, 0);
        QCOMPARE(w.window()->recordKeys(), std::vector<qint32>{middle});
        QCOMPARE(w.text("txtTesto"), QStringLiteral("B"));
        QCOMPARE(w.position(), QString());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.buttons(), QStringLiteral("001110000000"));

        // An update stays as it is, in edit.
        w.type("txtTesto", QStringLiteral("B2"));
        // On a normal window a save ends in view. Here the record stays open for editing, so the
        // next step can press Annulla at once.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.scalar(QStringLiteral("SELECT TESTO FROM Prova WHERE RID = %1").arg(middle)).toString(),
                 QStringLiteral("B2"));
        // Cancel starts a new record; an insert shows the new record, in edit.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        w.type("txtTesto", QStringLiteral("D"));
        QVERIFY(w.press(ButtonState::Salva));
        // The new RID is read from the table by its text, to be compared with what the window took
        // over from the insert.
        const qint32 added = w.scalar(QStringLiteral("SELECT RID FROM Prova WHERE TESTO = 'D'")).toInt();
        QCOMPARE(w.window()->shownRID(), added);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.position(), QString());
        // Delete starts a new record too.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // Four rows less the one deleted: A, B2 and C are left, so the delete hit the record just
        // added.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 3);
        QCOMPARE(w.window()->keyReads, 0);
        // Escape cancels into a new record and never closes the window.
        w.window()->esci();
        QVERIFY(w.window()->isVisible());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    void remoteWithoutWriteRight_data() { addEngineRows(); }
    void remoteWithoutWriteRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        const qint32 rid = addRow(session, QStringLiteral("A"));
        RemoteMode remote;
        RecordWindowDriver<ProvaForm> w(session, kRights, QStringLiteral("1000"));
        QVERIFY(w.open(byId(rid)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.buttons(), QStringLiteral("000000000100"));
        // A refresh shows the record again, which in remote mode could switch it to edit. Without
        // the write right it must stay in view.
        w.window()->refreshRecord();
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.text("txtTesto"), QStringLiteral("A"));
    }

    // A start-new without the write right shows the first record and hands back -1.
    void refusedStartNew_data() { addEngineRows(); }
    void refusedStartNew()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        addRow(session, QStringLiteral("A"));
        RecordWindowDriver<ProvaForm> w(session, kRights, QStringLiteral("1000"));
        // The spy is attached before opening, so it would also record a signal sent too early.
        // Exactly one is expected, after close.
        QSignalSpy unloaded(w.window(), &RecordFormBase::evtUnloadWithRecord);
        QVERIFY(w.open(byId(-1, true)));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("A"));
        QVERIFY(!w.window()->isEditing());
        w.window()->close();
        QCOMPARE(unloaded.count(), 1);
        QCOMPARE(unloaded.at(0).at(0).toString(), QStringLiteral("Prova"));
        // The caller asked for a new record and gets -1, although the window was showing A. With
        // A's ID the caller would take that row for the one created.
        QCOMPARE(unloaded.at(0).at(1).toInt(), -1);
    }

    void keySourceWithBoundValue_data() { addEngineRows(); }
    void keySourceWithBoundValue()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        // The current user counts as 0 here: 'Mio' is private and his, 'Pubblico' is open to all,
        // and 'Altrui' is private to user 5. Two of the three may be seen.
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO, FLAGM, FK_CONTATTO) VALUES ('Altrui', -1, 5), "
                                    "('Mio', -1, 0), ('Pubblico', 0, 5)"));
        const qint32 other = session.scalar(QStringLiteral("SELECT RID FROM Prova WHERE TESTO = 'Altrui'")).toInt();
        RecordWindowDriver<PrivateForm> w(session, kRights);
        // The ID asked for is not in the list, so the window falls back to the first row it may
        // show, 'Mio'.
        QVERIFY(w.open(byId(other)));
        QCOMPARE(w.position(), QStringLiteral("1 di 2")); // the other user's row is not in the list
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Mio"));
        QVERIFY(w.press(ButtonState::Nuovo));
        // "A" is the start of 'Altrui' and of no other row, so an empty result shows that the
        // source's condition also holds in a search.
        w.type("txtTesto", QStringLiteral("A"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtTesto", QStringLiteral("p"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Pubblico"));

        // In remote mode the other user's row opened by ID leaves the window empty, in edit.
        RemoteMode remote;
        RecordWindowDriver<PrivateForm> r(session, kRights);
        QVERIFY(r.open(byId(other)));
        QCOMPARE(r.text("txtTesto"), QString());
        QCOMPARE(r.window()->shownRID(), -1);
        QVERIFY(r.window()->isEditing());
    }

    // The declared source: another user's private row is in no key list, no find and
    // no row read by ID; a linked private row shows no code and no description and its
    // ID is written back unchanged. Columns without a widget: written on insert only,
    // on update only, or only read.
    void declaredSource_data() { addEngineRows(); }
    void declaredSource()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO, MAIUSC, FLAGM, NUMERO) VALUES ('Altrui', 'ALT', -1, 5), "
                                    "('Pubblico', 'PUB', 0, 5)"));
        const auto ridOf = [&](const char *testo) {
            return session.scalar(QStringLiteral("SELECT RID FROM Prova WHERE TESTO = '%1'").arg(QLatin1String(testo)))
                .toInt();
        };
        const qint32 altrui = ridOf("Altrui");
        const qint32 pubblico = ridOf("Pubblico");
        // These rows need the RIDs of the first two and so go in second. 'Mio' links to the row
        // the user may not see, 'Zeta' to the public one.
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO, FLAGM, NUMERO, FK_CONTATTO) VALUES ('Mio', -1, 0, %1), "
                                    "('Zeta', 0, 5, %2)")
                         .arg(altrui)
                         .arg(pubblico));
        const qint32 mio = ridOf("Mio");
        RecordWindowDriver<SourceForm> w(session, kRights, QStringLiteral("1110"));
        QVERIFY(w.open(byId(altrui)));
        // The list holds Mio, Pubblico and Zeta in that order. 'Altrui' is left out, so asking for
        // it shows the first.
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Mio"));
        QCOMPARE(w.window()->currentRow()->value(QStringLiteral("NUMERO")).toInt(), 0);
        QCOMPARE(w.text("txtLegato"), QString());
        QCOMPARE(w.window()->linked->description, QString());
        // The hidden link shows no text, yet its ID is held. The save below must write this same
        // ID back.
        QCOMPARE(w.window()->linked->id, altrui);
        const BoundSql row = w.window()->rowStatement(mio);
        // The values follow the placeholders through the text: the user for the join, which stands
        // before the WHERE, then the RID, then the user for the source.
        QCOMPARE(row.values.values(), (QVariantList{0, mio, 0}));

        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtTesto", QStringLiteral("Mio 2"));
        QVERIFY(w.press(ButtonState::Salva));
        // The CASE turns the Null in CREATO into a plain 1, so the whole row can be compared in
        // one go. MAIUSC has changed by the update, CREATO has not been written, and the link and
        // NUMERO are as before.
        QCOMPARE(w.row(QStringLiteral("SELECT FK_CONTATTO, MAIUSC, NUMERO, CASE WHEN CREATO IS NULL THEN 1 ELSE 0 END "
                                      "AS SENZA FROM Prova WHERE RID = %1")
                           .arg(mio)),
                 (QVariantMap{{"FK_CONTATTO", altrui}, {"MAIUSC", "mod"}, {"NUMERO", 0}, {"SENZA", 1}}));

        QVERIFY(w.press(ButtonState::Ultimo));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Zeta"));
        QCOMPARE(w.text("txtLegato"), QStringLiteral("PUB"));
        QCOMPARE(w.window()->linked->description, QStringLiteral("Pubblico"));

        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtTesto", QStringLiteral("Nuovo"));
        QVERIFY(w.press(ButtonState::Salva));
        // The insert is the mirror image: CREATO is filled, MAIUSC waits for the first update,
        // NUMERO is not written, and the link left empty is Null.
        QCOMPARE(w.row(QStringLiteral("SELECT CREATO, CASE WHEN FK_CONTATTO IS NULL AND MAIUSC IS NULL AND NUMERO IS NULL "
                                      "THEN 1 ELSE 0 END AS SENZA FROM Prova WHERE TESTO = 'Nuovo'")),
                 (QVariantMap{{"CREATO", "nuovo"}, {"SENZA", 1}}));

        for (const auto &[typed, found] : {std::pair{"Z", "1 di 1"}, std::pair{"A", "0 di 0"}}) {
            QVERIFY(w.press(ButtonState::Nuovo));
            w.type("txtTesto", QLatin1String(typed));
            QVERIFY(w.press(ButtonState::Trova));
            QCOMPARE(w.position(), QLatin1String(found));
        }

        RemoteMode remote;
        RecordWindowDriver<SourceForm> r(session, kRights, QStringLiteral("1110"));
        QVERIFY(r.open(byId(altrui)));
        QCOMPARE(r.window()->shownRID(), -1);
        QCOMPARE(r.text("txtTesto"), QString());
    }

    // A stored row shows the prefix and its text, cut with the suffix; a blank or new
    // record the bare caption, or what was shown before when the window keeps it.
    void declaredCaption_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("blankKeeps");
        // The rows are made here rather than by addEngineRows, since each engine is paired with
        // both settings, four rows in all. The engine goes in as an int, as the column was
        // declared.
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral(" bare"))) << int(engine) << false;
            QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral(" kept"))) << int(engine) << true;
        }
    }
    void declaredCaption()
    {
        QFETCH(bool, blankKeeps);
        // The setting is a template argument, fixed at compile time, so the value from the row has
        // to choose between two instances.
        if (blankKeeps)
            captionCase<CaptionForm<true>>(QStringLiteral("Prova: Breve"));
        else
            captionCase<CaptionForm<false>>(QStringLiteral("Prove"));
    }

    // Remote mode with the option: an ID that shows no record starts a new one, and
    // leaving falls back to a new record; the key field locks at the switch to edit
    // after the new record's save.
    void remoteStartsNew_data() { addEngineRows(); }
    void remoteStartsNew()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO, FLAGM, FK_CONTATTO) VALUES ('Altrui', -1, 5)"));
        const qint32 other = session.scalar(QStringLiteral("SELECT RID FROM Prova")).toInt();
        RemoteMode remote;
        RecordWindowDriver<RemoteNewForm> w(session, kRights, QStringLiteral("1111"));
        QVERIFY(w.open(byId(other)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // The hidden record must leave no trace: the key field is open, as for any new record, and
        // can take "K1" below.
        QVERIFY(!w.child<QLineEdit>("txtMaiusc")->isReadOnly());
        w.type("txtTesto", QStringLiteral("Nuovo"));
        w.type("txtMaiusc", QStringLiteral("K1"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtTesto"), QStringLiteral("Nuovo"));
        QVERIFY(w.child<QLineEdit>("txtMaiusc")->isReadOnly());
        // Leaving from edit does not close a remote window. It lands on a new record, and shownRID
        // goes back to -1.
        w.window()->esci();
        QVERIFY(w.window());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.window()->shownRID(), -1);
    }

    // A stored Null or unknown code turns on the option of the none value and is
    // written back as the none value.
    void optionsNoneValue_data() { addEngineRows(); }
    void optionsNoneValue()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        // A Null, a code that has a button, and a code that has none. With two buttons starting at
        // 0 the known codes are 0 and 1, so 7 is unknown.
        session.exec(QStringLiteral("INSERT INTO Prova (TESTO, SCELTA) VALUES ('A', NULL), ('B', 1), ('C', 7)"));
        RecordWindowDriver<OptionsForm> w(session, kRights, QStringLiteral("1110"));
        QVERIFY(w.open(byId(-1)));
        // The rows stand in list order, as the loop walks on with Successivo. Each is saved
        // without a change: A goes from Null to 0, B keeps 1, and C goes from 7 to 0.
        for (const auto &[testo, on, stored] : {std::tuple{"A", "optScelta_0", 0}, std::tuple{"B", "optScelta_1", 1},
                                                std::tuple{"C", "optScelta_0", 0}}) {
            QCOMPARE(w.text("txtTesto"), QLatin1String(testo));
            QCOMPARE(w.text(on), QStringLiteral("1"));
            QVERIFY(w.press(ButtonState::Modifica));
            QVERIFY(w.press(ButtonState::Salva));
            QCOMPARE(w.scalar(QStringLiteral("SELECT SCELTA FROM Prova WHERE TESTO = '%1'").arg(QLatin1String(testo)))
                         .toInt(),
                     stored);
            QVERIFY(w.press(ButtonState::Successivo));
        }
    }

    // Yearly numbers: the draw is checked in the year of the record drawn, a typed
    // number in the window's year; both read at each use.
    void yearlyNumbers_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("drawYear");
        QTest::addColumn<int>("windowYear");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("draws");
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            const QString n = QLatin1String(name);
            // The table holds number 1 of 2023. The first draw gives 1, which is taken that year,
            // the second gives 2: number 2 after two draws. In the next row the draw year is 2024,
            // where 1 is free at once.
            QTest::newRow(qPrintable(n + QStringLiteral(" drawn, taken that year")))
                << int(engine) << 2023 << 2023 << QString() << 2 << 2;
            QTest::newRow(qPrintable(n + QStringLiteral(" drawn, free that year")))
                << int(engine) << 2024 << 2023 << QString() << 1 << 1;
            // An expected number of -1 marks a refusal: 1 is taken in the window's year 2023,
            // although it is free in 2024, the draw year. No number is drawn to replace a typed
            // one.
            QTest::newRow(qPrintable(n + QStringLiteral(" typed, taken that year")))
                << int(engine) << 2024 << 2023 << QStringLiteral("1") << -1 << 0;
            // The typed 1 is free in 2025, the window's year, and is saved, but with drawYear 2024
            // in TIPO.
            QTest::newRow(qPrintable(n + QStringLiteral(" typed, free that year")))
                << int(engine) << 2024 << 2025 << QStringLiteral("1") << 1 << 0;
        }
    }
    void yearlyNumbers()
    {
        QFETCH(int, drawYear);
        QFETCH(int, windowYear);
        QFETCH(QString, typed);
        QFETCH(int, number);
        QFETCH(int, draws);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        session.exec(QStringLiteral("INSERT INTO Prova (NUMERO, TIPO) VALUES (1, 2023)"));
        RecordWindowDriver<YearlyForm> w(session, kRights, QStringLiteral("1110"));
        QVERIFY(w.open(byId(-1)));
        // The years are set after opening, which works because the window's functions read them at
        // each use.
        w.window()->drawYear = drawYear;
        w.window()->windowYear = windowYear;
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtNumero", typed);
        // The message box appears only on a refusal, so an answer is queued only then.
        if (number < 0)
            w.answers().answer(zelmor::ui::vbOK);
        QCOMPARE(w.press(ButtonState::Salva), number > 0);
        QCOMPARE(w.window()->draws, draws);
        // A refusal leaves the one row that was there from the start, and the check on the saved
        // row further down has nothing to find.
        if (number < 0) {
            QCOMPARE(w.messages(), QStringList{QStringLiteral("in uso")});
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Prova")).toInt(), 1);
            return;
        }
        QCOMPARE(
            w.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM Prova WHERE NUMERO = %1 AND TIPO = %2").arg(number).arg(drawYear))
                .toInt(),
            1);
    }

    // Enter moves on from a wrapped notes box, and stays in one declared noTabSend,
    // where it starts a line.
    void noTabSendKeepsEnter()
    {
        QWidget window;
        auto *layout = new QFormLayout(&window);
        auto *moving = new QPlainTextEdit(&window);
        auto *notes = new QPlainTextEdit(&window);
        auto *last = new QLineEdit(&window);
        layout->addRow(moving);
        layout->addRow(notes);
        layout->addRow(last);
        RecordFields fields;
        fields.text(QStringLiteral("A"), QStringLiteral("A"), moving);
        fields.text(QStringLiteral("NOTE"), QStringLiteral("Note"), notes).noTabSend();
        fields.text(QStringLiteral("B"), QStringLiteral("B"), last);
        // Comes after the declarations: this call puts the Enter rules on the widgets of the
        // fields known so far.
        fields.createWrappers();
        window.show();
        window.activateWindow();
        // Widgets get keyboard focus only in an active window, so the keys have to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        moving->setFocus();
        QTRY_VERIFY(moving->hasFocus());
        QTest::keyClick(moving, Qt::Key_Return);
        QTRY_VERIFY(notes->hasFocus());
        QTest::keyClicks(notes, QStringLiteral("uno"));
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("due"));
        QVERIFY(notes->hasFocus());
        // The second Enter became a line break inside the box. Had it moved the focus, "due" would
        // not be here.
        QCOMPARE(notes->toPlainText(), QStringLiteral("uno\ndue"));
        // Taken off while the widgets still exist.
        fields.releaseWrappers();
    }

    // The wrappers are kept from one opening to the next: each opening's letter case
    // and Enter rule hold, Enter moves on by one field (no second wrapper), and a field
    // declared after the first opening is wrapped too.
    void wrappersKeptAcrossOpenings()
    {
        QWidget window;
        auto *layout = new QFormLayout(&window);
        auto *name = new QLineEdit(&window);
        auto *next = new QLineEdit(&window);
        auto *last = new QLineEdit(&window);
        auto *later = new QLineEdit(&window);
        for (QLineEdit *edit : {name, next, last, later})
            layout->addRow(edit);
        RecordFields fields;
        RecordField &nameField = fields.text(QStringLiteral("NOME"), QStringLiteral("Nome"), name);
        fields.text(QStringLiteral("B"), QStringLiteral("B"), next);
        fields.text(QStringLiteral("C"), QStringLiteral("C"), last);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Clears the edit, waits for its focus and sends real key strokes, so that the letter case
        // rule acts as it does on a user's typing. The check macros return nothing and can't be
        // used in a lambda that returns text, so a missing focus comes back as a text that no
        // comparison expects.
        const auto typed = [&](QLineEdit *edit, const QString &text) -> QString {
            edit->clear();
            edit->setFocus();
            if (!QTest::qWaitFor([&] { return edit->hasFocus(); }))
                return QStringLiteral("(no focus)");
            QTest::keyClicks(edit, text);
            return edit->text();
        };

        fields.createWrappers();
        QCOMPARE(typed(name, QStringLiteral("Bolla")), QStringLiteral("Bolla"));
        // Both rules are changed on a field that is already wrapped. They are checked after the
        // next createWrappers, as at a second opening.
        nameField.upperCase(true).noTabSend();
        // Declared after the first call, so only the second one can have wrapped it.
        fields.upperText(QStringLiteral("D"), QStringLiteral("D"), later);
        fields.createWrappers();
        QCOMPARE(typed(name, QStringLiteral("Bolla")), QStringLiteral("BOLLA"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(name->hasFocus());
        QCOMPARE(typed(later, QStringLiteral("nota")), QStringLiteral("NOTA"));

        // Takes both rules back, to show that a rule set at one opening does not stick to the kept
        // wrapper.
        nameField.upperCase(false).noTabSend(false);
        fields.createWrappers();
        QCOMPARE(typed(name, QStringLiteral("Bolla")), QStringLiteral("Bolla"));
        QTest::keyClick(name, Qt::Key_Return);
        // The focus must land on the very next field. Two wrappers on one edit would each move on
        // and skip to the one after it.
        QTRY_VERIFY(next->hasFocus());
        QTest::keyClick(next, Qt::Key_Return);
        QTRY_VERIFY(last->hasFocus());
        fields.releaseWrappers();
    }

    // A row deleted by another user is skipped, the list read again.
    void vanishedRow_data() { addEngineRows(); }
    void vanishedRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        addRow(session, QStringLiteral("A"));
        const qint32 b = addRow(session, QStringLiteral("B"));
        addRow(session, QStringLiteral("C"));
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        // The window's list still has three keys, with B's among them, so the next step runs into
        // a row that is gone.
        session.exec(QStringLiteral("DELETE FROM Prova WHERE RID = %1").arg(b));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.text("txtTesto"), QStringLiteral("C"));
        // The list is now A and C, and C moves from third to second place.
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));
        // A save keeps the list: a new record joins at its end, nothing else is read.
        const int reads = w.window()->keyReads;
        QVERIFY(w.press(ButtonState::Nuovo));
        // "0" would sort before "A", so its place at the end, "3 di 3", shows that the list was
        // extended and not read again.
        w.type("txtTesto", QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.position(), QStringLiteral("3 di 3"));
        QCOMPARE(w.window()->keyReads, reads);
    }

    // A record chosen by ID that the list holds is shown without the list read again,
    // from view and from edit, and so is an opening again on a held ID; one added since
    // by another user has the list read again, and a held one deleted since shows the
    // first record, as an ID never listed does.
    void chosenRecordKeepsList_data() { addEngineRows(); }
    void chosenRecordKeepsList()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        createTables(session);
        addRow(session, QStringLiteral("A"));
        const qint32 b = addRow(session, QStringLiteral("B"));
        const qint32 c = addRow(session, QStringLiteral("C"));
        RecordWindowDriver<ProvaForm> w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        // The text is fetched once and then used to pick the list's own statement out of all those
        // that run.
        const QString keys = w.window()->keyStatement().sql;
        {
            StatementCount count(keys);
            w.window()->showRecord(c);
            QCOMPARE(w.text("txtTesto"), QStringLiteral("C"));
            QCOMPARE(w.position(), QStringLiteral("3 di 3"));
            QCOMPARE(w.rid(), QString::number(c));
            QVERIFY(w.press(ButtonState::Modifica));
            // Leaves the edit without any question, as no answer is queued, and ends in view on
            // the other record.
            w.window()->showRecord(b);
            QCOMPARE(w.text("txtTesto"), QStringLiteral("B"));
            QCOMPARE(w.position(), QStringLiteral("2 di 3"));
            QVERIFY(!w.window()->isEditing());
            QVERIFY(w.open(byId(c)));
            QCOMPARE(w.text("txtTesto"), QStringLiteral("C"));
            QCOMPARE(w.position(), QStringLiteral("3 di 3"));
            // No list statement ran in the three moves. The next check, that some statement did
            // run, shows that the hook was working and the zero means something.
            QCOMPARE(count.same, 0);
            QVERIFY(count.all > 0);
        }
        const qint32 d = addRow(session, QStringLiteral("D"));
        {
            StatementCount count(keys);
            w.window()->showRecord(d);
            // One reading, not two: the unknown ID leads to a new list, which holds D in fourth
            // place.
            QCOMPARE(count.same, 1);
            QCOMPARE(w.text("txtTesto"), QStringLiteral("D"));
            QCOMPARE(w.position(), QStringLiteral("4 di 4"));
        }
        session.exec(QStringLiteral("DELETE FROM Prova WHERE RID = %1").arg(b));
        {
            StatementCount count(keys);
            // The list still holds this ID, but its row is gone. The window reads the list again
            // and falls back to A, first of the three rows left.
            w.window()->showRecord(b);
            QCOMPARE(count.same, 1);
            QCOMPARE(w.text("txtTesto"), QStringLiteral("A"));
            QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        }
        // Moves away from A first, so that showing A afterwards is the result of the call and not
        // just what was there before.
        QVERIFY(w.press(ButtonState::Ultimo));
        w.window()->showRecord(b);
        QCOMPARE(w.text("txtTesto"), QStringLiteral("A"));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        // A refresh reads the list, whatever it holds.
        {
            // The record shown is in the list, and showing it by ID would need no reading. A
            // refresh has to run the list statement all the same.
            StatementCount count(keys);
            w.window()->refreshRecord();
            QCOMPARE(count.same, 1);
        }
    }
};

// Makes the main function, with the application object the widgets need. The .moc include must
// follow, because a class with Q_OBJECT declared in a .cpp file needs its generated code in the
// same unit.
QTEST_MAIN(tst_RecordWindow)
#include "tst_recordwindow.moc"
