// Child tables in a record window's life: a tender stand-in with its subcontracted
// works (a child list: rows by RID, a unit lookup, a company ID, a row filter, a
// total), its required categories (a grid over a table without RID: rewritten whole,
// a computed position, rows marked deleted) and its document checklist, loaded,
// saved and deleted with the record.

#include "RecordWindowDriver.h"

#include <CheckList.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ChildTable.h>
#include <RecordFormBase.h>
#include <VbFormat.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kRights = QStringLiteral("frmProvaFigli");

// The form under test keeps its widgets public so that the tests can edit cells directly. The
// column numbers in its bindings follow the grid headings declared in the constructor, so moving a
// heading means changing the bindings, the seeded rows and the expected texts together.
class ChildStandIn : public RecordFormBase {
public:
    // The grids and the check list are built before the bindings that use them. The children are
    // declared as works, categories, documents, and failingChildRollsBack counts on the works
    // being written before the categories.
    ChildStandIn()
    {
        setObjectName(kRights);
        auto *layout = new QFormLayout(fraMain());
        txtOggetto = new QLineEdit(fraMain());
        txtOggetto->setObjectName(QStringLiteral("txtOggetto"));
        layout->addRow(txtOggetto);
        flxSub = new ChildGrid(QStringLiteral("flxSub"), fraMain());
        // Six columns, numbered from 0: work, amount, unit code, unit description, unit RID,
        // company ID. The sub bindings below refer to these positions.
        flxSub->setFormatString(QStringLiteral("Opera|Importo|UM|Unità|IDUM|IDDitta"));
        flxCat = new ChildGrid(QStringLiteral("flxCat"), fraMain());
        // The third heading, column 2, has no field in the table. It exists for the deletion mark
        // that markedDeleted reads.
        flxCat->setFormatString(QStringLiteral("Tipo|Importo|Eliminata"));
        lstDoc = new QListWidget(fraMain());
        lstDoc->setObjectName(QStringLiteral("lstDoc"));
        for (QWidget *w :
             {static_cast<QWidget *>(flxSub), static_cast<QWidget *>(flxCat), static_cast<QWidget *>(lstDoc)})
            layout->addRow(w);
        docs = new CheckList(lstDoc, kRights,
                             {QStringLiteral("DocumentazioneGare"), QStringLiteral("FK_Gara"),
                              QStringLiteral("Descrizione"), QStringLiteral("Presente")});

        setTable(QStringLiteral("Gare"));
        fields().text(QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), txtOggetto).mandatory();
        lblTotale = new QLabel(fraMain());
        layout->addRow(lblTotale);
        works = new ChildList(kRights, flxSub, this);
        // Column 1 is the amount. With the seeded works 100, 200 and 1.2345 the label shows
        // 301,23, and with an empty list 0,00.
        works->setTotal(1, lblTotale);
        ChildTable &sub = addChild({QStringLiteral("GareSubAppalto"), QStringLiteral("FK_Gara")}).bind(works);
        // The argument to mandatory is the name the user sees in the message, which mandatoryCell
        // expects as "Campo [Opera] Obbligatorio".
        sub.text(QStringLiteral("Opera"), 0).mandatory(QStringLiteral("Opera"));
        sub.money(QStringLiteral("Importo"), 1).format(QStringLiteral("###,##0.00")).nullText(QStringLiteral("0,00"));
        // Column 4 carries the unit's RID, the value stored in FK_UM, while columns 2 and 3 show
        // its code and description. A work with unit MQ therefore reads MQ, METRI QUADRI and the
        // RID, and one with a Null unit leaves all three empty.
        sub.lookup(QStringLiteral("FK_UM"), 4, QStringLiteral("UnitaMisura"), 2, 3);
        // The ID is written as Null unless it is above 0: saveWritesWhatChanged puts 0 and -1 in
        // this column and expects NULL for both.
        sub.id(QStringLiteral("FK_Ditta"), 5);
        // True keeps the row. A refused row that was already stored is deleted at the save, and a
        // refused new one is not inserted. value(0) gives an empty string for a row without cells,
        // which is kept.
        sub.rowFilter([](const QStringList &cells) { return cells.value(0) != QLatin1String("RIFIUTATA"); });
        // With no RID there is nothing to match a grid row to a stored one, so the order on screen
        // has to come from Pos.
        ChildTable &cat = addChild({QStringLiteral("CategorieRichiesteGare"), QStringLiteral("FK_Gara")})
                              .withoutRID()
                              .orderBy(QStringLiteral("Pos"))
                              .bind(flxCat);
        cat.integer(QStringLiteral("TipoCategoria"), 0);
        cat.money(QStringLiteral("ImportoCategoria"), 1).format(QStringLiteral("###,##0.00"));
        // Column -1 means the position has no cell in the grid. The place counts from 1 over the
        // rows actually written: with the first of three rows marked deleted, the other two get 1
        // and 2, leaving no gap.
        cat.computed(QStringLiteral("Pos"), -1, FieldKind::Integer,
                     [](const QStringList &, int place) { return place; });
        // The row stays in the grid while editing and is left out when the table is rewritten. The
        // match is exact, so a lower-case x does not delete.
        cat.markedDeleted([](const QStringList &cells) { return cells.value(2) == QLatin1String("X"); });
        ChildTable &doc = addChild({QStringLiteral("DocumentazioneGare"), QStringLiteral("FK_Gara")}).bind(docs);
        doc.text(QStringLiteral("Descrizione"), 0);
        // A check list has no grid columns, so here cell 0 is the item's text and cell 1 its check
        // mark.
        doc.flag(QStringLiteral("Presente"), 1, 1);
        // The check list is told when editing starts or stops through this signal, since it is a
        // helper beside the form and not one of its fields.
        connect(this, &RecordFormBase::editingChanged, docs, &CheckList::setEditing);
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }

    QLineEdit *txtOggetto = nullptr;
    ChildGrid *flxSub = nullptr;
    ChildList *works = nullptr;
    QLabel *lblTotale = nullptr;
    ChildGrid *flxCat = nullptr;
    QListWidget *lstDoc = nullptr;
    CheckList *docs = nullptr;
};

using Driver = RecordWindowDriver<ChildStandIn>;

// Flattens a grid for comparison. Row 0 holds the headings, so reading starts at 1 and a grid with
// rows() equal to 1 gives an empty list. Empty cells are kept, so a six-column work always has
// five bars, as in "ASFALTO|200,00||||".
QStringList rowsOf(const ChildGrid *grid)
{
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// One text per row, with the values separated by bars and a database Null spelled NULL, as the
// expected texts below show. Amounts appear here as stored, with a point (250.5), unlike the
// grid's 250,50.
QStringList column(TestSession &session, const QString &sql)
{
    return session.rowTexts(sql);
}

// A tender with three works (the third's amount has four decimals, which the grid
// shows with two), two categories and two documents; answers its RID.
QString seedTender(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO UnitaMisura (CODICE, DESCRIZIONE) VALUES ('MQ', 'METRI QUADRI')"));
    session.exec(QStringLiteral("INSERT INTO Gare (Oggetto) VALUES ('STRADA')"));
    // Reads the RID without a condition, so the tender must be the only one in the table at this
    // moment. A test needing a second tender inserts it after calling this function.
    const QString gara = session.scalar(QStringLiteral("SELECT RID FROM Gare")).toString();
    const QString um = session.scalar(QStringLiteral("SELECT RID FROM UnitaMisura")).toString();
    for (const QString &values : {QStringLiteral("'SCAVI', 100, ") + um, QStringLiteral("'ASFALTO', 200, NULL"),
                                  QStringLiteral("'SEGNALETICA', 1.2345, NULL")})
        session.exec(QStringLiteral("INSERT INTO GareSubAppalto (FK_Gara, Opera, Importo, FK_UM) VALUES (") + gara +
                     QStringLiteral(", ") + values + u')');
    // The category with position 2 is inserted first on purpose: a load that ignored Pos could
    // then show them in the wrong order.
    session.exec(QStringLiteral("INSERT INTO CategorieRichiesteGare (FK_Gara, TipoCategoria, ImportoCategoria, Pos) "
                                "VALUES (%1, 2, 50, 2), (%1, 1, 10, 1)")
                     .arg(gara));
    session.exec(QStringLiteral("INSERT INTO DocumentazioneGare (FK_Gara, Descrizione, Presente) VALUES "
                                "(%1, 'DURC', 1), (%1, 'POLIZZA', 0)")
                     .arg(gara));
    return gara;
}

// A trigger that refuses the statement on the table when the condition holds.
void refuse(TestSession &session, Engine engine, const QString &name, const QString &event, const QString &table,
            const QString &condition)
{
    // SQLite takes the condition and the refusal inside the trigger itself, while PostgreSQL needs
    // a separate function. The condition may use OLD and NEW in both.
    if (engine == Engine::SQLite) {
        session.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'no'); END")
                         .arg(name, event, table, condition));
        return;
    }
    // In PostgreSQL a BEFORE row trigger that returns Null silently skips the statement for that
    // row. NEW is Null on a delete, so OLD must be returned there, or permitted deletes would do
    // nothing.
    const QString row = event == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
    // The function has the same name as its trigger, so each name can be used once per database.
    // The error code makes the refusal look like a broken check constraint.
    session.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'no' "
                                "USING ERRCODE = 'check_violation'; END IF; RETURN %3; END $$ LANGUAGE plpgsql")
                     .arg(name, condition, row));
    session.exec(
        QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, event, table));
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds; addEngineRows supplies those rows
// for the database tests. Each run seeds its own data, so no slot relies on another having run
// before it.
class tst_ChildTable : public QObject {
    Q_OBJECT
private slots:
    // A flag shown as a mark: the mark when true (any non-zero), empty otherwise; only
    // the exact mark writes the true value.
    void markedFlag()
    {
        // The column reads cell 1, which is why the cell lists below start with an unused empty
        // text. The second argument of value is the row's place, which a flag does not need.
        ChildColumn column(FieldKind::Flag, QStringLiteral("RegolaC"), 1);
        column.trueValue(1).marked(QStringLiteral("*"));
        QCOMPARE(column.cellText(-1), QStringLiteral("*"));
        QCOMPARE(column.cellText(1), QStringLiteral("*"));
        QCOMPARE(column.cellText(0), QString());
        QCOMPARE(column.cellText(QVariant()), QString());
        QCOMPARE(column.value({QString(), QStringLiteral("*")}, 1), QVariant(1));
        // The mark is compared without trimming, so one surrounded by blanks counts as false.
        QCOMPARE(column.value({QString(), QStringLiteral(" * ")}, 1), QVariant(0));
        QCOMPARE(column.value({QString(), QString()}, 1), QVariant(0));
    }

    // A product column: the two cells' exact amounts multiplied and rounded once to
    // cents; a Null amount when either cell holds no number.
    void productOfTwoCells_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // 1.125 times 12.3456 is 13.8888, which gives 13,89. Rounding the quantity to 1.13 first
        // would give 13,95.
        QTest::newRow("rounded once") << "1,125"
                                      << "12,3456"
                                      << "13,89";
        // The exact product is 6.17495, which rounds to 6,17. Rounding it to four decimals first
        // would make 6.1750 and then 6,18, so this row catches a double rounding.
        QTest::newRow("half a cent up") << "0,5"
                                        << "12,3499"
                                        << "6,17";
        QTest::newRow("blanks around") << " 2 "
                                       << " 3,5"
                                       << "7";
        // The product is exactly -0.005, and the half cent goes away from zero, to -0,01.
        QTest::newRow("negative") << "-1"
                                  << "0,005"
                                  << "-0,01";
        QTest::newRow("no quantity") << ""
                                     << "5"
                                     << "null";
        QTest::newRow("no price") << "3"
                                  << "x"
                                  << "null";
    }
    void productOfTwoCells()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        ChildTable table(QStringLiteral("CorpoDocumenti"), QStringLiteral("FK_TestataDocumento"));
        // The arguments after the name are the result's column, 3, and the two factors' columns, 1
        // and 2. The cell list below leaves column 3 empty, so the amount must come from the
        // factors and not from its own cell.
        const ChildColumn &importo = table.product(QStringLiteral("Importo"), 3, 1, 2);
        const QVariant value = importo.value({QStringLiteral("A"), quantity, price, QString()}, 1);
        // The type is checked for the Null rows too: a missing factor gives a Null that still has
        // the Money type, not an untyped one.
        QCOMPARE(value.metaType(), QMetaType::fromType<zelmor::vb::Money>());
        QCOMPARE(value.isNull() ? QStringLiteral("null") : zelmor::vb::CStr(value), amount);
    }

    // An ID cell holding 0 stays Null unless the column keeps zero; empty is Null either way.
    void idKeepsZero()
    {
        ChildColumn plain(FieldKind::Lookup, QStringLiteral("FK_Ditta"), 0, ChildColumn::Role::ID);
        ChildColumn zero(FieldKind::Lookup, QStringLiteral("FK_Progettista"), 0, ChildColumn::Role::Lookup);
        zero.keepsZero();
        QVERIFY(plain.value({QStringLiteral("0")}, 1).isNull());
        QCOMPARE(zero.value({QStringLiteral("0")}, 1), QVariant(0));
        QCOMPARE(zero.value({QStringLiteral("3")}, 1), QVariant(3));
        QVERIFY(zero.value({QString()}, 1).isNull());
        // Keeping zero moves the limit by one only: a negative ID is Null even here.
        QVERIFY(zero.value({QStringLiteral("-1")}, 1).isNull());
        QCOMPARE(zero.cellText(0), QStringLiteral("0"));
        QCOMPARE(zero.cellText(QVariant()), QString());
    }

    // A stored row the row filter refuses at the save is deleted; the others stay in
    // grid order.
    void refusedStoredRowDeleted_data() { addEngineRows(); }
    void refusedStoredRowDeleted()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seedTender(session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Modifica));
        // Row 2 is ASFALTO, already stored, so the filter has to delete it rather than skip it.
        // The new work added next gets a later RID and so comes last in the ordered query.
        w.window()->flxSub->setTextMatrix(2, 0, QStringLiteral("RIFIUTATA"));
        w.window()->flxSub->addItem(QStringLiteral("NUOVA\t5"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(column(session, QStringLiteral("SELECT Opera FROM GareSubAppalto ORDER BY RID")),
                 (QStringList{"SCAVI", "SEGNALETICA", "NUOVA"}));
    }

    void loadShowsEveryChild_data() { addEngineRows(); }
    void loadShowsEveryChild()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seedTender(session);
        const QString um = session.scalar(QStringLiteral("SELECT RID FROM UnitaMisura")).toString();
        Driver w(session, kRights);
        QVERIFY(w.open());
        // The third amount is stored as 1.2345 and shown as 1,23. The last cell is empty in all
        // three rows because the seeded works have no company.
        QCOMPARE(rowsOf(w.window()->flxSub), (QStringList{"SCAVI|100,00|MQ|METRI QUADRI|" + um + "|",
                                                          "ASFALTO|200,00||||", "SEGNALETICA|1,23||||"}));
        QCOMPARE(w.window()->lblTotale->text(), QStringLiteral("301,23"));
        QCOMPARE(rowsOf(w.window()->flxCat), (QStringList{"1|10,00|", "2|50,00|"}));
        QCOMPARE(w.window()->lstDoc->count(), 2);
        QCOMPARE(w.window()->lstDoc->item(0)->text(), QStringLiteral("DURC"));
        QCOMPARE(w.window()->lstDoc->item(0)->checkState(), Qt::Checked);
        QCOMPARE(w.window()->lstDoc->item(1)->checkState(), Qt::Unchecked);

        // A new record starts with the lists emptied down to their heading row. Cancelling must
        // bring back the stored tender's three works, which with the heading make four rows.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.window()->flxSub->rows(), 1);
        QCOMPARE(w.window()->lblTotale->text(), QStringLiteral("0,00"));
        QCOMPARE(w.window()->flxCat->rows(), 1);
        QCOMPARE(w.window()->lstDoc->count(), 0);
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.window()->flxSub->rows(), 4);
    }

    // Changed rows are updated, untouched ones left as stored, removed and refused ones
    // deleted, new ones inserted; the table without RID is rewritten in list order with
    // its positions, skipping the rows marked deleted.
    void saveWritesWhatChanged_data() { addEngineRows(); }
    void saveWritesWhatChanged()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const QString gara = seedTender(session);
        // The RIDs are read before the window changes anything, so the checks after the save can
        // tell an updated row from one deleted and inserted again.
        const auto ridOf = [&](const char *opera) {
            return session.scalar(
                QStringLiteral("SELECT RID FROM GareSubAppalto WHERE Opera = '%1'").arg(QLatin1String(opera)));
        };
        const QVariant scavi = ridOf("SCAVI");
        const QVariant asfalto = ridOf("ASFALTO");
        const QVariant segnaletica = ridOf("SEGNALETICA");
        Driver w(session, kRights);
        QVERIFY(w.open());
        ChildGrid *sub = w.window()->flxSub;
        QVERIFY(w.press(ButtonState::Modifica));
        // Both edits to row 2 come before the removal of row 1, which moves ASFALTO up to row 1.
        // Swapping the order would change SEGNALETICA instead.
        sub->setTextMatrix(2, 1, QStringLiteral("250,5")); // ASFALTO changed
        sub->setTextMatrix(2, 5, QStringLiteral("0"));     // an ID not above 0: Null
        sub->removeItem(1);                                // SCAVI removed
        // Tabs separate the cells: the empty ones are the three unit columns, and -1 lands in the
        // company column.
        sub->addItem(QStringLiteral("PONTEGGI\t30\t\t\t\t-1"));
        sub->addItem(QStringLiteral("RIFIUTATA\t1"));
        ChildGrid *cat = w.window()->flxCat;
        cat->setTextMatrix(1, 2, QStringLiteral("X"));
        cat->addItem(QStringLiteral("3\t7"));
        w.window()->lstDoc->item(1)->setCheckState(Qt::Checked);
        QVERIFY(w.press(ButtonState::Salva));

        const QString works = QStringLiteral("SELECT RID, Opera, Importo, FK_Ditta FROM GareSubAppalto ORDER BY RID");
        const QStringList stored = column(session, works);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0), asfalto.toString() + "|ASFALTO|250.5|NULL");
        // The grid shows this amount as 1,23, so writing the row from its cells would lose the
        // last two decimals. The stored 1.2345 proves that the row was left alone.
        QCOMPARE(stored.at(1), segnaletica.toString() + "|SEGNALETICA|1.2345|NULL"); // not rewritten
        QVERIFY(stored.at(2).endsWith("|PONTEGGI|30|NULL"));
        QVERIFY(!stored.join(u' ').contains(u'|' + scavi.toString() + u'|'));
        // Type 1 was marked deleted, so type 2 moves from position 2 to 1 and the new type 3 takes
        // 2.
        QCOMPARE(column(session, QStringLiteral("SELECT Pos, TipoCategoria, ImportoCategoria FROM "
                                                "CategorieRichiesteGare ORDER BY Pos")),
                 (QStringList{"1|2|50", "2|3|7"}));
        QCOMPARE(column(session, QStringLiteral("SELECT Descrizione, Presente FROM DocumentazioneGare ORDER BY "
                                                "Descrizione")),
                 (QStringList{"DURC|1", "POLIZZA|1"}));
        // After the save the grid shows the stored rows again: 250,5 has become 250,50, the 0 and
        // -1 company IDs are empty and the refused work is gone.
        QCOMPARE(rowsOf(sub), (QStringList{"ASFALTO|250,50||||", "SEGNALETICA|1,23||||", "PONTEGGI|30,00||||"}));

        // A second save finds nothing new: no row is added twice.
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.press(ButtonState::Salva));
        // The query includes the RIDs, so this also fails if the rows were deleted and inserted
        // again with the same contents.
        QCOMPARE(column(session, works), stored);
        QCOMPARE(
            session.scalar(QStringLiteral("SELECT COUNT(*) FROM GareSubAppalto WHERE FK_Gara = %1").arg(gara)).toInt(),
            3);

        // A flag stored -1 where the column writes 1 is written again, the row kept.
        session.exec(QStringLiteral("UPDATE DocumentazioneGare SET Presente = -1 WHERE Descrizione = 'DURC'"));
        const QString durc = QStringLiteral("SELECT RID FROM DocumentazioneGare WHERE Descrizione = 'DURC'");
        const QVariant durcRid = session.scalar(durc);
        // The flag was changed behind the window's back, so the record has to be read again before
        // the save can notice the -1.
        w.window()->refreshRecord();
        QVERIFY(w.window()->isEditing() || w.press(ButtonState::Modifica));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(column(session, QStringLiteral("SELECT Descrizione, Presente FROM DocumentazioneGare ORDER BY "
                                                "Descrizione")),
                 (QStringList{"DURC|1", "POLIZZA|1"}));
        // The same RID shows that the row was updated in place.
        QCOMPARE(session.scalar(durc), durcRid);
    }

    // Only the rows whose written cells changed are updated: a row given its own text
    // again is not, and a later save with nothing changed writes no row.
    void unchangedRowsNotWritten_data() { addEngineRows(); }
    void unchangedRowsNotWritten()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seedTender(session);
        // Updates are refused for each work but ASFALTO, so a needless update of SCAVI or
        // SEGNALETICA makes the save itself fail.
        refuse(session, db.engine(), QStringLiteral("only_asfalto"), QStringLiteral("UPDATE"),
               QStringLiteral("GareSubAppalto"), QStringLiteral("OLD.Opera <> 'ASFALTO'"));
        Driver w(session, kRights);
        QVERIFY(w.open());
        ChildGrid *sub = w.window()->flxSub;
        QVERIFY(w.press(ButtonState::Modifica));
        sub->setTextMatrix(1, 0, QStringLiteral("SCAVI"));
        // Writes back the shown text 100,00, which means the same amount as the stored 100.
        // Setting a cell is not enough to count as a change.
        sub->setTextMatrix(1, 1, sub->textMatrix(1, 1));
        sub->setTextMatrix(2, 1, QStringLiteral("250,5"));
        QVERIFY(w.press(ButtonState::Salva));
        const QString works = QStringLiteral("SELECT Opera, Importo FROM GareSubAppalto ORDER BY RID");
        const QStringList saved = column(session, works);
        QCOMPARE(saved.at(1), QStringLiteral("ASFALTO|250.5"));
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(column(session, works), saved);
        // The unit columns must survive both saves, though the test touched only the work and its
        // amount.
        QCOMPARE(rowsOf(sub).at(0), QStringLiteral("SCAVI|100,00|MQ|METRI QUADRI|") +
                                        session.scalar(QStringLiteral("SELECT RID FROM UnitaMisura")).toString() +
                                        u'|');
    }

    // A save that wrote none of a list's rows leaves the list as it shows them, for that
    // record only: a row the save kept out is gone, another record shows its own rows.
    void savedListShownAgain_data() { addEngineRows(); }
    void savedListShownAgain()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const QString first = seedTender(session);
        session.exec(QStringLiteral("INSERT INTO Gare (Oggetto) VALUES ('PONTE')"));
        const QString second = session.scalar(QStringLiteral("SELECT MAX(RID) FROM Gare")).toString();
        session.exec(QStringLiteral("INSERT INTO GareSubAppalto (FK_Gara, Opera, Importo) VALUES (") + second +
                     QStringLiteral(", 'PILONI', 7)"));
        Driver w(session, kRights);
        QVERIFY(w.open());
        ChildGrid *sub = w.window()->flxSub;
        const QStringList shown = rowsOf(sub);
        QCOMPARE(shown.size(), 3);

        QVERIFY(w.press(ButtonState::Modifica));
        // Changes a field of the tender alone, so the save has no work, category or document to
        // write.
        w.window()->txtOggetto->setText(QStringLiteral("STRADA NUOVA"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(rowsOf(sub), shown);
        QCOMPARE(w.window()->lblTotale->text(), QStringLiteral("301,23"));
        QCOMPARE(w.window()->lstDoc->count(), 2);
        // Moving to the next tender and back checks that the rows kept after the save are not
        // shown for another record.
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(rowsOf(sub), (QStringList{"PILONI|7,00||||"}));
        QVERIFY(w.press(ButtonState::Precedente));
        QCOMPARE(rowsOf(sub), shown);

        // A new row the row filter refuses is not stored, so the list no longer shows it.
        QVERIFY(w.press(ButtonState::Modifica));
        // The refused row leaves nothing to write either, yet the list cannot simply stay as it is
        // on screen: it must drop this row.
        sub->addItem(QStringLiteral("RIFIUTATA\t5"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(rowsOf(sub), shown);
        QCOMPARE(column(session, QStringLiteral("SELECT COUNT(*) FROM GareSubAppalto WHERE FK_Gara = ") + first),
                 QStringList{"3"});
    }

    // A changed row that another user deleted meanwhile is written anew.
    void changedRowDeletedMeanwhile_data() { addEngineRows(); }
    void changedRowDeletedMeanwhile()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seedTender(session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Modifica));
        w.window()->flxSub->setTextMatrix(2, 1, QStringLiteral("250,5"));
        // The row disappears after the window has loaded and changed it, so the save holds a RID
        // that no longer exists. The edit must not be lost.
        session.exec(QStringLiteral("DELETE FROM GareSubAppalto WHERE Opera = 'ASFALTO'"));
        QVERIFY(w.press(ButtonState::Salva));
        // Sorted by name because the rewritten row may get a new RID and no longer sit between the
        // other two.
        QCOMPARE(column(session, QStringLiteral("SELECT Opera, Importo FROM GareSubAppalto ORDER BY Opera")),
                 (QStringList{"ASFALTO|250.5", "SCAVI|100", "SEGNALETICA|1.2345"}));
    }

    // A failing child statement (a new record's work, a stored record's category after
    // its works were written) leaves the record and every child as they were.
    void failingChildRollsBack_data()
    {
        // The rows are added by hand because each engine runs twice, with a new record and with a
        // stored one.
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("stored");
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            QTest::addRow("%s new", name) << int(engine) << false;
            QTest::addRow("%s stored", name) << int(engine) << true;
        }
    }
    void failingChildRollsBack()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(bool, stored);
        if (stored)
            seedTender(session);
        // Both triggers are set in both cases, but each case trips one: the new record fails on
        // its second work, the stored one on its category.
        refuse(session, db.engine(), QStringLiteral("no_work"), QStringLiteral("INSERT"),
               QStringLiteral("GareSubAppalto"), QStringLiteral("NEW.Opera = 'NO'"));
        refuse(session, db.engine(), QStringLiteral("no_category"), QStringLiteral("INSERT"),
               QStringLiteral("CategorieRichiesteGare"), QStringLiteral("NEW.TipoCategoria = 9"));
        const QString before =
            column(session, QStringLiteral("SELECT Opera, Importo FROM GareSubAppalto ORDER BY RID")).join(u' ');
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(stored ? ButtonState::Modifica : ButtonState::Nuovo));
        w.type("txtOggetto", QStringLiteral("PONTE"));
        ChildGrid *sub = w.window()->flxSub;
        if (stored) {
            // These two changes to the works are valid and run before the category is refused, so
            // the rollback has an update and a delete to undo.
            sub->setTextMatrix(1, 1, QStringLiteral("999"));
            sub->removeItem(2);
            w.window()->flxCat->addItem(QStringLiteral("9\t1"));
        } else {
            sub->addItem(QStringLiteral("BUONA\t1"));
            sub->addItem(QStringLiteral("NO\t2"));
        }
        // The answer is queued before the press, because the message appears while the save is
        // still running.
        w.answers().answer(zelmor::ui::vbOK); // the failed statement's report
        QVERIFY(!w.press(ButtonState::Salva));
        // The window stays in the mode it was in, with the user's changes still in the grids, so
        // the save can be tried again.
        QCOMPARE(w.window()->mode(), stored ? RecordFormBase::Mode::Edit : RecordFormBase::Mode::New);
        QCOMPARE(column(session, QStringLiteral("SELECT Oggetto FROM Gare")),
                 stored ? QStringList{"STRADA"} : QStringList{});
        QCOMPARE(column(session, QStringLiteral("SELECT Opera, Importo FROM GareSubAppalto ORDER BY RID")).join(u' '),
                 before);
        // The stored categories must still be there, even though rewriting the table involves
        // removing them first.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM CategorieRichiesteGare")).toInt(), stored ? 2 : 0);

        // Mended, the same edit saves whole.
        if (stored)
            w.window()->flxCat->setTextMatrix(3, 0, QStringLiteral("4"));
        else
            sub->setTextMatrix(2, 0, QStringLiteral("SI"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(column(session, QStringLiteral("SELECT Oggetto FROM Gare")), QStringList{"PONTE"});
        // Both cases end with two works: the stored tender had three and lost one, the new one has
        // BUONA and SI.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM GareSubAppalto")).toInt(), 2);
    }

    void mandatoryCell_data() { addEngineRows(); }
    void mandatoryCell()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kRights);
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtOggetto", QStringLiteral("PONTE"));
        // A cell holding blanks counts as empty for a mandatory column, although the row has an
        // amount.
        w.window()->flxSub->addItem(QStringLiteral("  \t5"));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{"Attenzione:\n - Campo [Opera] Obbligatorio.\n"});
        // The check comes before any write, so not even the tender is inserted.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare")).toInt(), 0);
    }

    // The children go before the record: a child refusing to outlive its record
    // does not stop the delete.
    void deleteRemovesChildrenFirst_data() { addEngineRows(); }
    void deleteRemovesChildrenFirst()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seedTender(session);
        // The condition holds when the work's tender is already gone, so deleting the tender first
        // would make the trigger refuse the works.
        refuse(session, db.engine(), QStringLiteral("no_orphan"), QStringLiteral("DELETE"),
               QStringLiteral("GareSubAppalto"),
               QStringLiteral("NOT EXISTS (SELECT 1 FROM Gare WHERE RID = OLD.FK_Gara)"));
        Driver w(session, kRights);
        QVERIFY(w.open());
        // Answers the delete confirmation; as with the error report, it has to be queued before
        // the button is pressed.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        for (const char *table : {"Gare", "GareSubAppalto", "CategorieRichiesteGare", "DocumentazioneGare"})
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
        // With no tender left to show, the grid is down to its heading row.
        QCOMPARE(w.window()->flxSub->rows(), 1);
    }
};

// Supplies main and the application object that the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ChildTable)
#include "tst_childtable.moc"
