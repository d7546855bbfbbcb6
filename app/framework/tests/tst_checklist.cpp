// The document checklists on the tender and private-work tables, on both engines: the
// catalogue of a new record, marks written and read back, the duplicate messages, the
// questions, the buttons by mode, marks changed outside edit, "Nuovo", and a failing
// insert inside the record's transaction.

#include "TestSession.h"

#include <AdoTransaction.h>
#include <BrowseDialog.h>
#include <CheckList.h>
#include <ChildGrid.h>
#include <Lookups.h>
#include <TestResponder.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// The order is table, owner column, text column, mark column. GridPage passes a fifth name for its
// second mark.
const CheckList::Storage kTender{QStringLiteral("DocumentazioneGare"), QStringLiteral("FK_Gara"),
                                 QStringLiteral("Descrizione"), QStringLiteral("Presente")};
// No mark column: the entries of this list carry no check box, and stored() reads NULL in its
// place.
const CheckList::Storage kWithdrawn{QStringLiteral("DocumentazioneRitiratiGare"), QStringLiteral("FK_Gara"),
                                    QStringLiteral("Descrizione"), QString()};
// These keys repeat the literal 20 and 30 in the SQL of seed() and of the tests, so both have to
// change together.
constexpr qint32 kTenderRID = 20;
constexpr qint32 kWorkRID = 30;

// The browse dialog's stand-in: records each request and gives the scripted key.
struct BrowseStandIn {
    // The hook is global and captures this object, so a BrowseStandIn has to live as long as the
    // page may open the dialog. The destructor takes the hook out again.
    BrowseStandIn()
    {
        setBrowseDialog([this](const BrowseRequest &r) {
            requests << r;
            return answer;
        });
    }
    ~BrowseStandIn() { setBrowseDialog({}); }
    QList<BrowseRequest> requests;
    // Set before each press of add: a positive value is the RID picked, 0 is a cancel and -1 is
    // "Nuovo".
    qint32 answer = 0;
};

// A page as the windows lay it out: the list, its buttons and, for typed entries, the box.
struct Page {
    // Declared first because members are built in the order of declaration and the widgets below
    // take it as their parent. It also deletes them when the page goes.
    QWidget root;
    QListWidget *list = new QListWidget(&root);
    QPushButton *add = new QPushButton(QStringLiteral("Aggiungi"), &root);
    QPushButton *clear = new QPushButton(QStringLiteral("Pulisci"), &root);
    QPushButton *remove = new QPushButton(QStringLiteral("Rimuovi"), &root);
    // Stays null on a page without typed entries, so code that uses it must have asked for typed.
    QLineEdit *box = nullptr;
    CheckList *checks = nullptr;

    explicit Page(const CheckList::Storage &storage, bool typed = false)
    {
        auto *layout = new QVBoxLayout(&root);
        if (typed) {
            box = new QLineEdit(&root);
            box->setObjectName(QStringLiteral("txtDescrizione"));
            layout->addWidget(box);
        }
        // The element type is spelled out because a list widget and push buttons have different
        // pointer types, from which no common one can be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{list, add, clear, remove})
            layout->addWidget(w);
        checks = new CheckList(list, QStringLiteral("frmProva"), storage);
        checks->setButtons(add, clear, remove);
        if (typed)
            checks->setTextEntry(box);
    }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // An item without a check box also reads as false here. Where that difference matters, a test
    // has to look at Qt::CheckStateRole itself.
    QList<bool> marks() const
    {
        QList<bool> out;
        for (int i = 0; i < list->count(); ++i)
            out << (list->item(i)->checkState() == Qt::Checked);
        return out;
    }
    // "add clear remove" as 1 and 0.
    QString buttons() const
    {
        // For example "110" means that add and clear are enabled and remove is not.
        return QString::number(int(add->isEnabled())) + QString::number(int(clear->isEnabled())) +
               QString::number(int(remove->isEnabled()));
    }
    void select(int row)
    {
        // The current row and the selection are separate things in Qt's item views, so both are
        // set.
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
    // A user's click on the item's check box.
    void clickMark(int row)
    {
        QListWidgetItem *item = list->item(row);
        // The style is asked where it draws the check box instead of a fixed offset being used.
        // HasCheckIndicator is needed for that, since without it the style has no indicator to
        // place.
        QStyleOptionViewItem option;
        option.initFrom(list);
        // This rectangle is in viewport coordinates and depends on the layout, which is why the
        // tests that click a mark show the page first.
        option.rect = list->visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
};

// The grid form as the private-work window lays it: P and C marks, the text, the ID.
struct GridPage {
    // First for the same reason as in Page: the grid and the buttons are created as its children.
    QWidget root;
    ChildGrid *grid = new ChildGrid(QStringLiteral("flxDocForniti"), &root);
    QPushButton *add = new QPushButton(QStringLiteral("Aggiungi"), &root);
    QPushButton *clear = new QPushButton(QStringLiteral("Pulisci"), &root);
    QPushButton *remove = new QPushButton(QStringLiteral("Rimuovi"), &root);
    QPixmap checked{13, 13};
    QPixmap unchecked{13, 13};
    CheckList *checks = nullptr;

    GridPage()
    {
        // Filled before CheckList gets its copies. A copied QPixmap keeps its cacheKey(), which
        // rows() compares; filling a member later would give it a new key and the comparison would
        // no longer match.
        checked.fill(Qt::black);
        unchecked.fill(Qt::white);
        auto *layout = new QVBoxLayout(&root);
        for (QWidget *w : std::initializer_list<QWidget *>{grid, add, clear, remove})
            layout->addWidget(w);
        // Columns from 0: the P mark, the C mark, the text, widened by 133 blanks, and the ID.
        grid->setFormatString(QStringLiteral("^P  |^C  |Descrizione%1|IDDOC").arg(QString(133, u' ')));
        // Zero width hides the ID from the user, while textMatrix() can still read it.
        grid->setColWidth(3, 0);
        // Text in column 2, ID in column 3, marks in columns 0 and 1. The marks pair in order with
        // the last two storage names, so column 0 is written to Presente and column 1 to Completo.
        checks = new CheckList({grid, 2, 3, {0, 1}, checked, unchecked}, QStringLiteral("frmProva"),
                               {QStringLiteral("LavoriPrivatiDocForniti"), QStringLiteral("FK_LavoriPrivati"),
                                QStringLiteral("Descrizione"), QStringLiteral("Presente"), QStringLiteral("Completo")});
        checks->setButtons(add, clear, remove);
        // With true the question is asked even when the list is already empty.
        checks->setClearQuestion(QStringLiteral("Cancellare l'elenco della Documentazione?"), true);
        checks->setCatalogue({QStringLiteral("DocumentiForniti"),
                              [](QString &code, QString &description, qint32 &id) {
                                  // Fits the four-argument lookup to the three arguments a
                                  // catalogue's validator takes, with the table fixed here.
                                  QString table = QStringLiteral("DocumentiForniti");
                                  validaDocumentoEsteso(code, description, id, table);
                              },
                              {}});
    }
    // Each row: "text P C" with the marks as the pictures show them.
    QStringList rows() const
    {
        QStringList out;
        // Row 0 is the header, so data rows start at 1.
        for (int r = 1; r < grid->rows(); ++r) {
            QString line = grid->textMatrix(r, 2);
            for (int col : {0, 1}) {
                // The marks are pictures, so they are recognised by the identity of the pixmap. A
                // cell showing neither picture gives " -", which keeps a missing mark apart from
                // an unticked one.
                const QPixmap shown = grid->cellData(r, col, Qt::DecorationRole).value<QPixmap>();
                line += shown.cacheKey() == checked.cacheKey()     ? QStringLiteral(" 1")
                        : shown.cacheKey() == unchecked.cacheKey() ? QStringLiteral(" 0")
                                                                   : QStringLiteral(" -");
            }
            out << line;
        }
        return out;
    }
    // A click on a data row's cell (rows from 1).
    void click(int row, int col)
    {
        // Cell rectangles are in viewport coordinates, and the viewport is what receives the mouse
        // in an item view.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
    }
    QString buttons() const
    {
        return QString::number(int(add->isEnabled())) + QString::number(int(clear->isEnabled())) +
               QString::number(int(remove->isEnabled()));
    }
};

// Needed before the checklist tables are used: it supplies the two owner records and the
// catalogues.
void seed(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (20, 12, 'STRADA')"));
    s.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto) VALUES (30, 5, 'VILLA')"));
    // The four catalogues get the same three rows. The certificate has the highest RID but sorts
    // first by text, so a list in RID order cannot pass for one in text order.
    for (const QString &table : {QStringLiteral("DocumentiGare"), QStringLiteral("DocumentiGareAfter"),
                                 QStringLiteral("DocumentiDaProdurre"), QStringLiteral("DocumentiForniti")}) {
        s.exec(QStringLiteral("INSERT INTO %1 (RID, CODICE, DESCRIZIONE) VALUES (1, 'PLA', 'PLANIMETRIA')").arg(table));
        s.exec(QStringLiteral("INSERT INTO %1 (RID, CODICE, DESCRIZIONE) VALUES (2, 'REL', 'RELAZIONE')").arg(table));
        s.exec(QStringLiteral("INSERT INTO %1 (RID, CODICE, DESCRIZIONE) VALUES (3, 'CAM', 'Certificato antimafia')")
                   .arg(table));
    }
}

// The stored rows of the owner in the order written: "text=mark".
QStringList stored(const CheckList::Storage &storage, qint32 owner)
{
    // Selecting NULL keeps the query at two columns for storages without a mark; such rows read
    // back as "A=".
    const QString mark = storage.markColumn.isEmpty() ? QStringLiteral("NULL") : storage.markColumn;
    // RID order shows the sequence of the inserts, which is how the tests see that a save follows
    // the list.
    const AdoRecordset rs = mAdo->getNewRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY RID")
                                                      .arg(storage.textColumn, mark, storage.table, storage.ownerColumn),
                                                  SqlValues{owner}, QStringLiteral("test"));
    QStringList out;
    // A null recordset ends the loop at once and gives an empty list, the same result as an owner
    // without rows.
    for (; rs && !rs->eof(); rs->MoveNext())
        out << rs->value(0).toString() + u'=' + rs->value(1).toString();
    return out;
}

// The supplied documents of the work in the order written: "text=P/C".
QStringList suppliedRows()
{
    // Takes the whole table without an owner filter, which is enough because gridForm() saves for
    // kWorkRID alone.
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT Descrizione, Presente, Completo FROM LavoriPrivatiDocForniti ORDER BY RID"),
        QStringLiteral("test"));
    QStringList out;
    for (; rs && !rs->eof(); rs->MoveNext())
        out << rs->value(0).toString() + u'=' + rs->value(1).toString() + u'/' + rs->value(2).toString();
    return out;
}

} // namespace

// Lets a Storage travel through a QVariant, as QTest's columns and QFETCH require. It has to stand
// at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(CheckList::Storage)

class tst_CheckList : public QObject {
    Q_OBJECT
private slots:
    // A new record holds the catalogue unmarked; the save writes 0 and 1 in list order;
    // a load orders by text and takes any non-zero mark.
    void catalogueMarksAndSave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<CheckList::Storage>("storage");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<qint32>("owner");
        const CheckList::Storage after{QStringLiteral("DocumentazioneGareAfter"), QStringLiteral("FK_Gara"),
                                       QStringLiteral("Descrizione"), QStringLiteral("Presente")};
        const CheckList::Storage work{QStringLiteral("LavoriPrivatiDocDaProdurre"), QStringLiteral("FK_LavoriPrivati"),
                                      QStringLiteral("Descrizione"), QStringLiteral("Presente")};
        // Two engines by three checklists give six rows. The owner goes along because two of the
        // tables hang on a tender and one on a private work.
        for (const auto engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const char *e = engine == Engine::SQLite ? "sqlite " : "postgres ";
            QTest::newRow(qPrintable(QLatin1String(e) + "tender")) << int(engine) << kTender << "DocumentiGare" << kTenderRID;
            QTest::newRow(qPrintable(QLatin1String(e) + "tender works")) << int(engine) << after << "DocumentiGareAfter"
                                                                        << kTenderRID;
            QTest::newRow(qPrintable(QLatin1String(e) + "private work")) << int(engine) << work << "DocumentiDaProdurre"
                                                                        << kWorkRID;
        }
    }
    void catalogueMarksAndSave()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(CheckList::Storage, storage);
        QFETCH(QString, catalogue);
        QFETCH(qint32, owner);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        TestResponder responder;
        Page page(storage);
        // The table name is captured by value, so the lookup stays usable for as long as the
        // checklist keeps it. It serves the private-work catalogue; the two tender catalogues
        // replace it with their own functions just below.
        CheckList::Validator lookup = [catalogue](QString &c, QString &d, qint32 &id) {
            QString table = catalogue;
            validaDocumentoEsteso(c, d, id, table);
        };
        if (catalogue == QLatin1String("DocumentiGare"))
            lookup = validaDocumento;
        else if (catalogue == QLatin1String("DocumentiGareAfter"))
            lookup = validaDocumentoAfter;
        page.checks->setCatalogue({catalogue, lookup, {}});

        QVERIFY(page.checks->fillFromCatalogue());
        const QStringList catalogueOrder{QStringLiteral("Certificato antimafia"), QStringLiteral("PLANIMETRIA"),
                                         QStringLiteral("RELAZIONE")};
        QCOMPARE(page.texts(), catalogueOrder);
        QCOMPARE(page.marks(), (QList<bool>{false, false, false}));
        // Each entry keeps its catalogue RID in UserRole. Row 1 is PLANIMETRIA, whose RID is also
        // 1.
        QCOMPARE(page.list->item(1)->data(Qt::UserRole).toInt(), 1);
        QVERIFY(page.checks->save(owner));
        QCOMPARE(stored(storage, owner),
                 (QStringList{QStringLiteral("Certificato antimafia=0"), QStringLiteral("PLANIMETRIA=0"),
                              QStringLiteral("RELAZIONE=0")}));

        // Marked in edit, a document added from the catalogue at the end: written in
        // list order, the old rows gone.
        session.exec(QStringLiteral("INSERT INTO %1 (RID, CODICE, DESCRIZIONE) VALUES (4, 'ALB', 'ALBO')").arg(catalogue));
        BrowseStandIn browse;
        browse.answer = 4;
        // Shown before the click, since clickMark() needs the items laid out.
        page.root.show();
        page.checks->setEditing(true);
        page.clickMark(1);
        page.add->click();
        // ALBO stands fourth although it sorts first: an added document goes to the end, unmarked,
        // and the next save keeps it there.
        QCOMPARE(page.marks(), (QList<bool>{false, true, false, false}));
        QVERIFY(page.checks->save(owner));
        QCOMPARE(stored(storage, owner),
                 (QStringList{QStringLiteral("Certificato antimafia=0"), QStringLiteral("PLANIMETRIA=1"),
                              QStringLiteral("RELAZIONE=0"), QStringLiteral("ALBO=0")}));

        // A stored -1 reads as marked and is written back as 1.
        session.exec(QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %3 = 'RELAZIONE'")
                         .arg(storage.table, storage.markColumn, storage.textColumn));
        page.checks->setEditing(false);
        QVERIFY(page.checks->load(owner));
        QCOMPARE(page.texts(), (QStringList{QStringLiteral("ALBO")} + catalogueOrder));
        // The load put ALBO first, so the two marks moved to rows 2 and 3: PLANIMETRIA with its
        // stored 1 and RELAZIONE with -1.
        QCOMPARE(page.marks(), (QList<bool>{false, false, true, true}));
        QVERIFY(page.checks->save(owner));
        QCOMPARE(stored(storage, owner),
                 (QStringList{QStringLiteral("ALBO=0"), QStringLiteral("Certificato antimafia=0"),
                              QStringLiteral("PLANIMETRIA=1"), QStringLiteral("RELAZIONE=1")}));
        // Another owner's rows and an owner without rows.
        QVERIFY(page.checks->load(owner + 1));
        // Loading an owner without rows counts as success and replaces the four entries shown
        // before.
        QCOMPARE(page.list->count(), 0);
        QVERIFY(responder.requests().isEmpty());
    }

    // The duplicate tests ignore letter case; the catalogue's counts blanks, the typed
    // one trims both sides.
    void duplicates_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("added");
        const QString catalogueDuplicate = QStringLiteral("Il Documento selezionato è gia' presente nell'elenco!");
        const int info = zelmor::ui::vbOKOnly + zelmor::ui::vbInformation;
        for (const auto engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const QString e = engine == Engine::SQLite ? QStringLiteral("sqlite ") : QStringLiteral("postgres ");
            // The return type is written out as a reference so that the values streamed after the
            // call land in the row just made; a plain auto would try to copy it.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(e + QLatin1String(name))) << int(engine);
            };
            row("catalogue, other case") << false << "PLANIMETRIA" << "planimetria" << catalogueDuplicate << info << false;
            row("catalogue, trailing blank") << false << "PLANIMETRIA" << "PLANIMETRIA " << "" << 0 << true;
            // The message quotes the entry as typed, blanks included, although the comparison
            // trimmed it to "abc".
            row("typed, blanks and case") << true << "ABC" << " abc "
                                          << "Il Documento:  abc \nè gia' presente nella lista." << info << false;
            row("typed, only blanks") << true << "ABC" << "   "
                                      << "Digitare la Descrizione per i documento da aggiungere!"
                                      << int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation) << false;
            // Trimming serves the comparison alone: " abd " is added with its blanks.
            row("typed, new text") << true << "ABC" << " abd " << "" << 0 << true;
        }
    }
    void duplicates()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(bool, typed);
        QFETCH(QString, existing);
        QFETCH(QString, candidate);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(bool, added);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        TestResponder responder;
        BrowseStandIn browse;
        // An answer is queued only for the cases that expect a message; the list of texts checked
        // below would show any other.
        if (!message.isEmpty())
            responder.answer(zelmor::ui::vbOK);
        Page page(typed ? kWithdrawn : kTender, typed);
        page.checks->setCatalogue({QStringLiteral("DocumentiGare"), validaDocumento, {}});
        page.checks->setTrimmedDuplicates(typed);
        page.root.show();
        page.checks->setEditing(true);
        if (typed) {
            // Both entries go through the box and the Return key, so the first one becomes the
            // duplicate that the second is tested against.
            page.box->setText(existing);
            QTest::keyClick(page.box, Qt::Key_Return);
            page.box->setText(candidate);
            QTest::keyClick(page.box, Qt::Key_Return);
        } else {
            session.exec(QStringLiteral("INSERT INTO DocumentiGare (RID, CODICE, DESCRIZIONE) VALUES (9, 'X', '%1')")
                             .arg(candidate));
            // Pick 1 is PLANIMETRIA from seed(), so the existing text of a catalogue case has to
            // be exactly that. The candidate is the row 9 inserted above.
            browse.answer = 1;
            page.add->click();
            browse.answer = 9;
            page.add->click();
        }
        QCOMPARE(page.texts(), added ? (QStringList{existing, candidate}) : (QStringList{existing}));
        QCOMPARE(responder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(responder.requests().at(0).style, style);
        if (typed) {
            // A typed entry carries no mark; the box is emptied only by an add.
            QVERIFY(!page.list->item(0)->data(Qt::CheckStateRole).isValid());
            // No catalogue row stands behind a typed entry, hence -1 and not a RID.
            QCOMPARE(page.list->item(0)->data(Qt::UserRole).toInt(), -1);
            // After a refusal the text stays in the box, so the user can correct it.
            QCOMPARE(page.box->text(), added ? QString() : candidate);
        }
    }

    // Add and clear in edit, remove with a selection, none in view; Enter adds only
    // while add is enabled.
    void buttonsByMode()
    {
        // No database is opened here: typing, selecting and changing mode work on the widgets
        // alone. The responder is there to show that none of it asks anything.
        TestResponder responder;
        Page page(kWithdrawn, true);
        page.checks->setSelectsFirstLoaded(true);
        QCOMPARE(page.buttons(), QStringLiteral("000"));
        page.box->setText(QStringLiteral("VERBALE"));
        QTest::keyClick(page.box, Qt::Key_Enter);
        // The Enter was ignored outside edit and left VERBALE in the box.
        QCOMPARE(page.list->count(), 0);

        page.checks->setEditing(true);
        QCOMPARE(page.buttons(), QStringLiteral("110"));
        // Adds the VERBALE left from before, without typing it again.
        QTest::keyClick(page.box, Qt::Key_Enter);
        page.box->setText(QStringLiteral("COMPUTO"));
        QTest::keyClick(page.box, Qt::Key_Enter);
        QCOMPARE(page.texts(), (QStringList{QStringLiteral("VERBALE"), QStringLiteral("COMPUTO")}));
        // Typed entries are not selected when added, so remove stays off until select().
        QCOMPARE(page.buttons(), QStringLiteral("110"));
        page.select(1);
        QCOMPARE(page.buttons(), QStringLiteral("111"));
        page.checks->setEditing(false);
        QCOMPARE(page.buttons(), QStringLiteral("000"));
        page.checks->setEditing(true);
        // The selection survived the change to view and back, so remove is enabled again at once.
        QCOMPARE(page.buttons(), QStringLiteral("111"));
        // Cleared fields: empty list, no remove.
        page.checks->clear();
        QCOMPARE(page.list->count(), 0);
        QCOMPARE(page.buttons(), QStringLiteral("110"));
        QVERIFY(responder.requests().isEmpty());
    }

    // The catalogue lists' questions and the typed list's own; clear asks on an empty
    // list only where configured.
    void questions()
    {
        TestResponder responder;
        const int question = zelmor::ui::vbYesNo + zelmor::ui::vbQuestion;
        Page docs(kTender);
        docs.checks->setClearQuestion(QStringLiteral("Cancellare l'elenco della Documentazione?"), true);
        docs.root.show();
        docs.checks->setEditing(true);
        // Filled directly through the widget, so no catalogue or lookup takes part; the questions
        // depend only on what the list shows.
        docs.list->addItems({QStringLiteral("PLANIMETRIA"), QStringLiteral("RELAZIONE")});
        docs.select(1);
        // Answers are used in the order queued: the first click on remove gets No and keeps the
        // row, the second gets Yes.
        responder.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        docs.remove->click();
        QCOMPARE(docs.list->count(), 2);
        docs.remove->click();
        QCOMPARE(docs.texts(), QStringList{QStringLiteral("PLANIMETRIA")});
        // Two equal texts, one for each click: after a No, the next click asks again.
        QCOMPARE(responder.texts(), (QStringList(2, QStringLiteral("Attenzione! Rimuovere il documento Selezionato: RELAZIONE"))));
        QCOMPARE(responder.requests().at(1).style, question);
        responder.clear();
        // The Yes empties the list. The second click finds it empty and still asks, as configured
        // above, and takes the No.
        responder.answer(zelmor::ui::vbYes).answer(zelmor::ui::vbNo);
        docs.clear->click();
        QCOMPARE(docs.list->count(), 0);
        QCOMPARE(docs.buttons(), QStringLiteral("110"));
        docs.clear->click();
        QCOMPARE(responder.texts(), QStringList(2, QStringLiteral("Cancellare l'elenco della Documentazione?")));

        responder.clear();
        Page withdrawn(kWithdrawn, true);
        // The entry's text is appended to the question, so the closing line break puts it on a
        // line of its own.
        withdrawn.checks->setRemoveQuestion(QStringLiteral("Rimuovere l'elemento selezionato?\n"));
        // With false, clearing an empty list asks nothing.
        withdrawn.checks->setClearQuestion(QStringLiteral("Rimuovere tutti gli elementi dalla lista?"), false);
        withdrawn.root.show();
        withdrawn.root.activateWindow();
        // QApplication::focusWidget() reports a widget only while its window is active, so the
        // focus check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&withdrawn.root));
        withdrawn.checks->setEditing(true);
        withdrawn.list->addItems({QStringLiteral("VERBALE"), QStringLiteral("COMPUTO")});
        withdrawn.select(0);
        withdrawn.box->setText(QStringLiteral("bozza"));
        responder.answer(zelmor::ui::vbYes).answer(zelmor::ui::vbYes);
        withdrawn.remove->click();
        QCOMPARE(withdrawn.texts(), QStringList{QStringLiteral("COMPUTO")});
        // A remove on a typed list also empties the box, dropping the draft "bozza", and puts the
        // focus there for the next entry.
        QCOMPARE(withdrawn.box->text(), QString());
        QCOMPARE(QApplication::focusWidget(), withdrawn.box);
        withdrawn.clear->click();
        QCOMPARE(withdrawn.list->count(), 0);
        // The third click. The two texts checked next, one from remove and one from the first
        // clear, show that this one was silent.
        withdrawn.clear->click();
        QCOMPARE(responder.texts(), (QStringList{QStringLiteral("Rimuovere l'elemento selezionato?\nVERBALE"),
                                                 QStringLiteral("Rimuovere tutti gli elementi dalla lista?")}));
        QCOMPARE(responder.requests().at(1).style, question);
        QCOMPARE(withdrawn.buttons(), QStringLiteral("110"));
    }

    // A mark changed in view is set back; in edit it stays.
    void markInViewUndone_data() { addEngineRows(); }
    void markInViewUndone()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.exec(QStringLiteral("INSERT INTO DocumentazioneGare (FK_Gara, Descrizione, Presente) VALUES (20, 'A', 0)"));
        session.exec(QStringLiteral("INSERT INTO DocumentazioneGare (FK_Gara, Descrizione, Presente) VALUES (20, 'B', 1)"));
        Page page(kTender);
        page.root.show();
        QVERIFY(page.checks->load(kTenderRID));
        // One unmarked and one marked entry are clicked, so the undo is seen in both directions;
        // the space key is the other way a user can toggle a mark.
        page.clickMark(0);
        page.clickMark(1);
        QCOMPARE(page.marks(), (QList<bool>{false, true}));
        page.list->setCurrentRow(1);
        QTest::keyClick(page.list, Qt::Key_Space);
        QCOMPARE(page.marks(), (QList<bool>{false, true}));

        page.checks->setEditing(true);
        page.clickMark(0);
        page.list->setCurrentRow(1);
        QTest::keyClick(page.list, Qt::Key_Space);
        // The same two actions now hold: A from 0 to 1 by mouse, B from 1 to 0 by key.
        QCOMPARE(page.marks(), (QList<bool>{true, false}));
        // Back in view, the marks last set in edit are the ones kept.
        page.checks->setEditing(false);
        page.clickMark(0);
        // The undo goes back to the marks left by the edit, not to the loaded pair of false and
        // true.
        QCOMPARE(page.marks(), (QList<bool>{true, false}));
    }

    // The search on the catalogue; "Nuovo" runs the window's action and adds nothing,
    // a cancel does nothing.
    void catalogueSearch_data() { addEngineRows(); }
    void catalogueSearch()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        TestResponder responder;
        BrowseStandIn browse;
        Page page({QStringLiteral("LavoriPrivatiDocDaProdurre"), QStringLiteral("FK_LavoriPrivati"),
                   QStringLiteral("Descrizione"), QStringLiteral("Presente")});
        // Counts runs of the action given for "Nuovo"; it must still be 1 after the cancel and the
        // real pick.
        int opened = 0;
        page.checks->setCatalogue({QStringLiteral("DocumentiDaProdurre"),
                                   [](QString &c, QString &d, qint32 &id) {
                                       QString table = QStringLiteral("DocumentiDaProdurre");
                                       validaDocumentoEsteso(c, d, id, table);
                                   },
                                   [&] { ++opened; }});
        page.checks->setEditing(true);
        browse.answer = -1;
        page.add->click();
        QCOMPARE(opened, 1);
        QCOMPARE(page.list->count(), 0);
        browse.answer = 0;
        page.add->click();
        QCOMPARE(page.list->count(), 0);
        browse.answer = 2;
        page.add->click();
        // RID 2 came from the dialog; the text was fetched through the catalogue's lookup.
        QCOMPARE(page.texts(), QStringList{QStringLiteral("RELAZIONE")});
        QCOMPARE(page.list->item(0)->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(opened, 1);

        QCOMPARE(browse.requests.size(), 3);
        const BrowseRequest &r = browse.requests.at(0);
        QCOMPARE(r.sql, QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM DocumentiDaProdurre order by Descrizione"));
        QCOMPARE(r.currentRID, 0);
        QVERIFY(!r.filterFirst);
        QVERIFY(r.showNew);
        QCOMPARE(r.filterColumn, qint16(2));
        QCOMPARE(r.caption, QString());
        // The statement is also run on the engine under test, which a comparison of its text
        // cannot replace.
        QVERIFY(mAdo->getNewRecordset(r.sql, QStringLiteral("test")));
        QVERIFY(responder.requests().isEmpty());
    }

    // The grid form: catalogue picks with the case-blind duplicate test, unticked marks
    // flipped by a click on their column only while editing, remove by the current
    // row, clear asking also when empty, both marks written 1 and 0 and any non-zero
    // read as ticked.
    void gridForm_data() { addEngineRows(); }
    void gridForm()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // RID 5 differs from PLANIMETRIA in letter case alone and RID 6 by a trailing blank, one
        // on each side of the duplicate test.
        session.exec(QStringLiteral("INSERT INTO DocumentiForniti (RID, CODICE, DESCRIZIONE) VALUES (5, 'PL2', "
                                    "'planimetria'), (6, 'PL3', 'PLANIMETRIA ')"));
        TestResponder responder;
        responder.answer(zelmor::ui::vbOK);
        BrowseStandIn browse;
        GridPage page;
        // Large enough for the clicked cells to lie inside the visible part of the grid.
        page.root.resize(700, 400);
        page.root.show();
        QCOMPARE(page.buttons(), QStringLiteral("000"));
        page.checks->setEditing(true);
        QCOMPARE(page.buttons(), QStringLiteral("110"));
        // Pick 1 is added, 5 is refused with the one message answered above, and 6 and 2 are
        // added, which leaves three rows.
        for (qint32 pick : {1, 5, 6, 2}) {
            browse.answer = pick;
            page.add->click();
        }
        QCOMPARE(browse.requests.first().sql,
                 QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM DocumentiForniti order by Descrizione"));
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Il Documento selezionato è gia' presente nell'elenco!")});
        // The second text has two blanks before its marks: its own trailing one and the separator
        // added by rows().
        QCOMPARE(page.rows(), (QStringList{QStringLiteral("PLANIMETRIA 0 0"), QStringLiteral("PLANIMETRIA  0 0"),
                                           QStringLiteral("RELAZIONE 0 0")}));
        // The hidden column holds the catalogue RID, here 2 for RELAZIONE.
        QCOMPARE(page.grid->textMatrix(3, 3), QStringLiteral("2"));

        // P of the first row, C of the third; a click on the text changes nothing.
        page.click(1, 0);
        page.click(3, 1);
        page.click(2, 2);
        QCOMPARE(page.rows(), (QStringList{QStringLiteral("PLANIMETRIA 1 0"), QStringLiteral("PLANIMETRIA  0 0"),
                                           QStringLiteral("RELAZIONE 0 1")}));
        // The click on the text left the marks alone but made row 2 the current one, which is what
        // remove needs to be enabled.
        QCOMPARE(page.grid->row(), 2);
        QCOMPARE(page.buttons(), QStringLiteral("111"));
        QVERIFY(page.checks->save(kWorkRID));
        QCOMPARE(suppliedRows(), (QStringList{QStringLiteral("PLANIMETRIA=1/0"), QStringLiteral("PLANIMETRIA =0/0"),
                                              QStringLiteral("RELAZIONE=0/1")}));

        // Outside edit a click changes nothing and the buttons are off.
        page.checks->setEditing(false);
        QCOMPARE(page.buttons(), QStringLiteral("000"));
        page.click(2, 0);
        QCOMPARE(page.rows().at(1), QStringLiteral("PLANIMETRIA  0 0"));

        // Remove asks with the current row's text; No keeps it.
        page.checks->setEditing(true);
        // Row 2 is the text with the trailing blank, and the question below shows the blank as
        // well.
        page.grid->setRow(2);
        responder.clear();
        responder.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        page.remove->click();
        page.remove->click();
        QCOMPARE(responder.texts(),
                 QStringList(2, QStringLiteral("Attenzione! Rimuovere il documento Selezionato: PLANIMETRIA ")));
        QCOMPARE(responder.requests().first().style, int(zelmor::ui::vbYesNo + zelmor::ui::vbQuestion));
        QCOMPARE(page.rows(), (QStringList{QStringLiteral("PLANIMETRIA 1 0"), QStringLiteral("RELAZIONE 0 1")}));

        // A stored -1 loads ticked; clear asks, also once the grid is empty.
        session.exec(QStringLiteral("UPDATE LavoriPrivatiDocForniti SET Completo = -1 WHERE Descrizione = 'PLANIMETRIA'"));
        // The removal was never saved, so loading brings back the three rows of the last save.
        QVERIFY(page.checks->load(kWorkRID));
        QCOMPARE(page.rows(), (QStringList{QStringLiteral("PLANIMETRIA 1 1"), QStringLiteral("PLANIMETRIA  0 0"),
                                           QStringLiteral("RELAZIONE 0 1")}));
        responder.clear();
        responder.answer(zelmor::ui::vbYes).answer(zelmor::ui::vbYes);
        page.clear->click();
        // The header row is all that remains, and with nothing to mark as current the highlight is
        // turned off.
        QCOMPARE(page.grid->rows(), 1);
        QCOMPARE(page.grid->highLight(), ChildGrid::HighLight::Never);
        page.clear->click();
        QCOMPARE(responder.texts(), QStringList(2, QStringLiteral("Cancellare l'elenco della Documentazione?")));
        QCOMPARE(page.buttons(), QStringLiteral("110"));
    }

    // The first insert that fails ends the save with false, the rest unwritten; inside
    // the record's transaction the old rows come back.
    void failingInsert_data() { addEngineRows(); }
    void failingInsert()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        TestResponder responder;
        ErrorWindowCloser errors;
        // One old row to start from. The index is created after it and must treat "A" and "a" as
        // equal on both engines, or the third insert below would not fail.
        session.exec(QStringLiteral("INSERT INTO DocumentazioneRitiratiGare (FK_Gara, Descrizione) VALUES (20, 'OLD')"));
        session.exec(QStringLiteral("CREATE UNIQUE INDEX UX_Ritirati ON DocumentazioneRitiratiGare (FK_Gara, Descrizione)"));
        // The database object tells of each violated constraint.
        responder.answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        Page page(kWithdrawn, true);
        page.checks->setSelectsFirstLoaded(true);
        QVERIFY(page.checks->load(kTenderRID));
        page.checks->setEditing(true);
        // The first loaded entry was selected on load, so remove is enabled as soon as editing
        // starts.
        QCOMPARE(page.buttons(), QStringLiteral("111"));
        page.list->clear();
        page.list->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("C")});
        // The save removes the old rows and then inserts in list order. A and B go in, "a"
        // violates the index, and C is not tried. Without a transaction around it, OLD stays gone
        // and A and B stay written.
        QVERIFY(!page.checks->save(kTenderRID));
        QCOMPARE(stored(kWithdrawn, kTenderRID), (QStringList{QStringLiteral("A="), QStringLiteral("B=")}));

        page.list->clear();
        page.list->addItems({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("y")});
        {
            // The block ends without a commit, so the destructor rolls back both the removal of A
            // and B and the inserts of X and Y. The rows are read after the closing brace for that
            // reason.
            AdoTransaction tx(*mAdo, QStringLiteral("frmProva.saveRecord"));
            QVERIFY(tx);
            QVERIFY(!page.checks->save(kTenderRID));
        }
        QCOMPARE(stored(kWithdrawn, kTenderRID), (QStringList{QStringLiteral("A="), QStringLiteral("B=")}));
    }
};

QTEST_MAIN(tst_CheckList)
#include "tst_checklist.moc"
