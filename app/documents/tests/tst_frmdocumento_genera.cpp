// A new document generated from the one shown, on both engines: the unsaved source
// refused, the pick list of the window's own types (ESC opens nothing), and a target
// window of the type chosen on a new document with the header, the delivery details and
// the live lines of the source, the lines new with their exact values and keys of the
// target's own; saved, the target writes new lines and leaves the source's alone.

#include "DocumentiFixture.h"

#include <ChildGrid.h>
#include <DatePicker.h>
#include <DocumentWindows.h>
#include <TestWait.h>
#include <frmAddInfoDocumento.h>
#include <frmElenco.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

using namespace zelmor::test;

namespace {

// Order N.5 of 05/03/2024 (205) with its references, its delivery details and three
// lines; an invoice type the window does not edit; the offer's counter.
void addSource(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, TIPOFORM) VALUES (3, 'FAT', "
                          "'Fattura', 1)"));
    s.exec(QStringLiteral("INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (3, 'Documenti')"));
    s.exec(QStringLiteral("UPDATE TipoDocumenti SET NCONTATORE = 3 WHERE RID = 2"));
    s.exec(QStringLiteral(
        "INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, Fornitura, Posa, "
        "Disdetto, NumRifEsterno, DataRifEsterno, Oggetto, Referente, ReferenteEst, FK_Cantiere, DataScadenza, "
        "FK_Pagamento, FK_Banca, FK_BancaAppoggio, RifAppalto, FK_RifLavoriPrivati, RifAppalto2, FK_RifGara2, "
        "Consegna, Presso, Citta, Penale, Notifica) VALUES (205, 1, 5, '2024', '2024-03-05 00:00:00', 101, 1, 0, 1, "
        "'E-9', '2024-02-20 00:00:00', 'Fornitura uffici', 'Rossi', 'Bianchi', 1, '2024-06-30 00:00:00', 1, 103, "
        "104, 1, 1, 0, 1, 1, 'Magazzino', 'Torino', 12.5, 1)"));
    s.exec(QStringLiteral("INSERT INTO CorpoDocumenti (RID, FK_TestataDocumento, FK_Articolo, Codice, Descrizione, "
                          "FK_UnitaMisura, FK_IVA, Quantita, Prezzo, Importo, Pos) VALUES "
                          "(311, 205, 1, 'A1', 'Articolo Uno', 1, 1, 0.125, 12.3456, 1.54, 1), "
                          "(312, 205, -1, '', 'Riga tolta', NULL, 2, 2, 10, 20, 2), "
                          "(313, 205, -1, '', 'Posa', NULL, 1, 1, 5, 5, 3)"));
}

// Answers the next pick list: notes its title and entries, then picks the entry of that
// text (Enter) or, with an empty text, leaves it (ESC).
struct PickList {
    explicit PickList(const QString &pick)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, pick] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *list = qobject_cast<frmElenco *>(w);
                if (!list || !list->isVisible())
                    continue;
                auto *view = list->findChild<QListView *>(QStringLiteral("lstElenco"));
                title = list->windowTitle();
                for (int row = 0; row < view->model()->rowCount(); ++row)
                    entries << view->model()->index(row, 0).data().toString();
                timer.stop();
                if (pick.isEmpty()) {
                    QTest::keyClick(view, Qt::Key_Escape);
                    return;
                }
                const QModelIndexList found =
                    view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, pick, 1, Qt::MatchExactly);
                if (!found.isEmpty())
                    view->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
                QTest::keyClick(view, Qt::Key_Return);
                return;
            }
        });
        timer.start(20);
    }
    QTimer timer;
    QString title;
    QStringList entries;
};

// The document windows open beside the driver's.
QList<frmDocumento *> othersThan(const frmDocumento *source)
{
    QList<frmDocumento *> found;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *other = qobject_cast<frmDocumento *>(top); other && other != source)
            found << other;
    return found;
}

QString textOf(const QWidget *window, const char *name)
{
    const QWidget *w = window->findChild<QWidget *>(QLatin1String(name));
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return line->text();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return {};
}

} // namespace

class tst_frmDocumentoGenera : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerDocumentWindows(); }

    // A document never saved generates nothing; the list is not shown.
    void unsavedSource_data() { addEngineRows(); }
    void unsavedSource()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        PickList list{QString()};
        w.answers().answer(zelmor::ui::vbOK);
        w.child<QPushButton>("cmdWizard")->click();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Per attivare la generazione automatica di un nuovo "
                                                          "documento è necessario salvare il documento corrente.")});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbInformation));
        QVERIFY(list.title.isEmpty());
        QVERIFY(othersThan(w.window()).isEmpty());
    }

    // The window's own types by description, invoices left out; ESC opens nothing.
    void pickListAndEscape_data() { addEngineRows(); }
    void pickListAndEscape()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addSource(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(205, QStringLiteral("Ordine"), 2024)));
        PickList list{QString()};
        w.child<QPushButton>("cmdWizard")->click();
        QCOMPARE(list.title, QStringLiteral("Seleziona il documento [INVIO per confermare - ESC per uscire]"));
        QCOMPARE(list.entries, (QStringList{QStringLiteral("Offerta"), QStringLiteral("Ordine")}));
        QVERIFY(othersThan(w.window()).isEmpty());
        QVERIFY(w.messages().isEmpty());
    }

    // Without the write right the saved document generates nothing either.
    void needsWriteRight_data() { addEngineRows(); }
    void needsWriteRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addSource(session);
        Documento w(session, kDocumento, QStringLiteral("1001"));
        QVERIFY(w.open(documento(205, QStringLiteral("Ordine"), 2024)));
        QVERIFY(!w.window()->isEditing());
        PickList list{QString()};
        w.answers().answer(zelmor::ui::vbOK);
        w.child<QPushButton>("cmdWizard")->click();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata "
                                                          "al suo profilo utente.\n\nPer ulteriori informazioni "
                                                          "contattare l'amministratore del sistema.")});
        QVERIFY(list.title.isEmpty());
        QVERIFY(othersThan(w.window()).isEmpty());
    }

    // From N.5 of 05/03/2024, a grey line among three: an offer with the header, the
    // delivery details and the two live lines, new, with their exact values.
    void generation_data() { addEngineRows(); }
    void generation()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addSource(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(205, QStringLiteral("Ordine"), 2024)));
        QVERIFY(w.window()->isEditing());
        QCOMPARE(grid(w)->rows(), 4);
        grid(w)->setRow(2);
        w.answers().answer(zelmor::ui::vbYes);
        w.window()->cmdDett_Click(4);
        QVERIFY(grid(w)->isRowDeleted(2));
        w.answers().clear();

        PickList list(QStringLiteral("Offerta"));
        w.child<QPushButton>("cmdWizard")->click();
        const QList<frmDocumento *> made = othersThan(w.window());
        QCOMPARE(made.size(), 1);
        frmDocumento *target = made.first();
        const auto cleanup = qScopeGuard([target] { delete target; });
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(target->mode(), RecordFormBase::Mode::New);
        QCOMPARE(target->findChild<QComboBox *>(QStringLiteral("cmbTipo"))->currentText(), QStringLiteral("Offerta"));
        QCOMPARE(target->docTypeID(), 2);
        QCOMPARE(target->annoDocumenti(), QStringLiteral("2026"));
        QCOMPARE(textOf(target, "txtNumero"), QStringLiteral("(automatico)"));
        QCOMPARE(target->findChild<DatePicker *>(QStringLiteral("dtpDataDocumento"))->value().toDate(),
                 QDate::currentDate());
        // The header as the source shows it; the internal reference is the source itself.
        QCOMPARE(textOf(target, "txtRifNumInterno"), QStringLiteral("5"));
        QCOMPARE(target->findChild<DatePicker *>(QStringLiteral("dtpRifDataInterno"))->value().toDate(),
                 QDate(2024, 3, 5));
        QCOMPARE(target->findChild<DatePicker *>(QStringLiteral("dtpRifDataEsterno"))->value().toDate(),
                 QDate(2024, 2, 20));
        QCOMPARE(target->findChild<DatePicker *>(QStringLiteral("dtpDataScadenza"))->value().toDate(),
                 QDate(2024, 6, 30));
        for (const char *name :
             {"txtAnagrafe", "lblAnagrafe", "txtRifNumEsterno", "txtOggetto", "txtReferente", "txtReferenteEst",
              "txtCantiere", "lblCantiere", "txtPagamento", "lblPagamento", "txtRifLavoriPrivati",
              "lblRifLavoriPrivati", "txtRifGara2", "lblRifGara2", "txtBancaAppoggio", "lblBancaAppoggio"}) {
            QVERIFY2(!w.text(name).isEmpty(), name);
            QCOMPARE(textOf(target, name), w.text(name));
        }
        QCOMPARE(target->findChild<QLineEdit *>(QStringLiteral("txtAnagrafe"))->property("tag").toString(),
                 QStringLiteral("101"));
        QCOMPARE(target->findChild<QLineEdit *>(QStringLiteral("txtBancaAppoggio"))->property("tag").toString(),
                 QStringLiteral("104"));
        QCOMPARE(textOf(target, "lblAnagrafe"), QStringLiteral("Cliente Uno"));
        QCOMPARE(textOf(target, "txtRifLavoriPrivati"), QStringLiteral("601"));
        QCOMPARE(textOf(target, "txtRifGara2"), QStringLiteral("501"));
        QVERIFY(target->findChild<QRadioButton *>(QStringLiteral("optLavoro"))->isChecked());
        QVERIFY(target->findChild<QRadioButton *>(QStringLiteral("optGara2"))->isChecked());
        QVERIFY(target->findChild<QCheckBox *>(QStringLiteral("chkFornitura"))->isChecked());
        // Neither the bank nor the cancelled flag comes over.
        QVERIFY(!w.text("txtBanca").isEmpty());
        QCOMPARE(textOf(target, "txtBanca"), QString());
        QVERIFY(!target->findChild<QCheckBox *>(QStringLiteral("chkDisdetto"))->isChecked());
        QCOMPARE(target->deliveryInfo(), w.window()->deliveryInfo());
        QCOMPARE(target->deliveryInfo().presso, QStringLiteral("Magazzino"));
        QCOMPARE(target->deliveryInfo().penale, zelmor::vb::Money::fromSql(12.5));

        // The live lines, new, with the exact values behind their texts, and the totals.
        auto *lines = target->findChild<ChildGrid *>(QStringLiteral("lswElenco"));
        QCOMPARE(lines->rows(), 3);
        QCOMPARE(lines->rowKey(1), QStringLiteral("N_1"));
        QCOMPARE(lines->rowKey(2), QStringLiteral("N_2"));
        QCOMPARE(lines->textMatrix(1, 7), QStringLiteral("Articolo Uno"));
        QCOMPARE(lines->textMatrix(2, 7), QStringLiteral("Posa"));
        for (int row : {1, 2}) {
            QCOMPARE(lines->textMatrix(row, 1), QString());
            QVERIFY(!lines->isRowDeleted(row));
        }
        QCOMPARE(lines->exactText(1, 9), grid(w)->exactText(1, 9));
        QCOMPARE(lines->exactText(1, 10), grid(w)->exactText(1, 10));
        QCOMPARE(lines->textMatrix(1, 10), QStringLiteral("12,35"));
        QCOMPARE(textOf(target, "lblTotImponibile"), QStringLiteral("6,54"));
        QCOMPARE(textOf(target, "lblTotIVA"), QStringLiteral("1,44"));
        QCOMPARE(textOf(target, "lblTotDocumento"), QStringLiteral("7,98"));
        QVERIFY(target->isModified());
        // The source is as it was: its grey line still grey, nothing written.
        QCOMPARE(grid(w)->rows(), 4);
        QVERIFY(grid(w)->isRowDeleted(2));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 5);

        // A line added in the target takes the next key of its own.
        QCOMPARE(target->getNewKey(), QStringLiteral("N_3"));

        // Saved: a new offer with new lines of the exact values; the order keeps its own.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(target->saveRecord());
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Stampare il Documento?")});
        const qint32 offer = target->shownRID();
        QVERIFY(offer > 0 && offer != 205);
        QCOMPARE(session.rowTexts(QStringLiteral("SELECT FK_TipoDocumento, Numero, NumRifInterno, Presso, Penale "
                                                 "FROM TestataDocumenti WHERE RID = %1")
                                      .arg(offer)),
                 QStringList{QStringLiteral("2|1|5|Magazzino|12.5")});
        QCOMPARE(session.rowTexts(QStringLiteral("SELECT Descrizione, Quantita, Prezzo, Importo, Pos FROM "
                                                 "CorpoDocumenti WHERE FK_TestataDocumento = %1 ORDER BY Pos")
                                      .arg(offer)),
                 (QStringList{QStringLiteral("Articolo Uno|0.125|12.3456|1.54|1"), QStringLiteral("Posa|1|5|5|2")}));
        QCOMPARE(session.rowTexts(QStringLiteral("SELECT RID FROM CorpoDocumenti WHERE FK_TestataDocumento = 205 "
                                                 "ORDER BY RID")),
                 (QStringList{QStringLiteral("311"), QStringLiteral("312"), QStringLiteral("313")}));
    }
};

QTEST_MAIN(tst_frmDocumentoGenera)
#include "tst_frmdocumento_genera.moc"
