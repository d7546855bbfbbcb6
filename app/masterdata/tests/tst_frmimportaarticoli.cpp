// The import window on both engines: its caption and commands, the file read into the
// list, the brand lookup deciding the import, the check and import dialogue with its
// texts, the write right of the articles, and files that cannot be read.

#include "TestSession.h"

#include <TestResponder.h>
#include <frmImportaArticoli.h>

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// Drives the import window through its handlers, without showing it. The steps build on one
// another: startMe, choose a file, pick its format, read it, give a brand, import.
struct ImportWindow {
    frmImportaArticoli form;
    template <typename T = QWidget> T *child(const char *name) const
    {
        // Finds a control by object name and class; if either does not match, the result is null.
        return form.findChild<T *>(QLatin1String(name));
    }
    bool readEnabled() const { return child<QPushButton>("cmdAction_0")->isEnabled(); }
    bool importEnabled() const { return child<QPushButton>("cmdAction_1")->isEnabled(); }
    int rows() const { return child<QTreeView>("lswArticoli")->model()->rowCount(); }
    QString total() const { return child<QLabel>("lblTotRighe")->text(); }
    void choose(TestResponder &responder, const QString &file)
    {
        // The file dialogue opens inside the handler, so its answer must be waiting before the
        // call.
        responder.answerFile(file);
        form.cmdSfoglia_Click(0);
    }
    // The index picks the command: 0 reads the file into the list, 1 imports the list.
    void read() { form.cmdAction_Click(0); }
    // The brand typed and left as a user leaves it.
    void brand(const QString &code)
    {
        auto *box = child<QLineEdit>("txtMarca");
        box->setText(code);
        // setText alone does not count as leaving the box, and the brand is looked up on leaving.
        // Sending the event directly does this without a visible or active window.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
};

// Written without the Text flag, so line ends and odd bytes reach the disk exactly as given. The
// QFile closes when it goes out of scope, which puts the content on disk before the caller uses
// the path.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void addData(TestSession &s)
{
    // The IDs are fixed, 1 for the unit and 7 for the brand, because the checks after the import
    // look for these very keys.
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA, CodiceMETEL, CodiceTESTO) "
                          "VALUES (1, 'PZ', 'PEZZI', 'PZ', 'PCE', 'PZ')"));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (7, 'M1', 'MARCA 1')"));
    // E1 is held twice.
    s.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('E1', 'x')"));
    s.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('E1', 'y')"));
}

// Tab-separated lines. The first has four fields and the others three, and all three lines must be
// read. E1 is the code that addData has already stored.
const QByteArray kText = "A1\tVite\tPZ\t0,12\r\nE1\tDado\tPZ\r\nA2\tBullone\tPZ\r\n";

} // namespace

class tst_frmImportaArticoli : public QObject {
    Q_OBJECT
private slots:
    void checkAndImport_data() { addEngineRows(); }
    void checkAndImport()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        // The import follows the right on frmArticoli, the window of the table it writes to, and
        // not a right of its own.
        session.grant(QStringLiteral("frmArticoli"), QStringLiteral("1100"));
        addData(session);
        QTemporaryDir dir;
        ImportWindow w;
        QVERIFY(w.form.startMe({}));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Importazione Articoli da Listini ACCA - METEL"));
        QVERIFY(w.child<QRadioButton>("optPrimus")->isChecked());
        QVERIFY(!w.readEnabled());
        QVERIFY(!w.importEnabled());

        // The file is chosen while optPrimus is still set; changing the format afterwards keeps
        // the chosen file.
        w.choose(responder, writeFile(dir, "listino.txt", kText));
        QCOMPARE(responder.requests().last().filter, QStringLiteral("File di Testo (*.txt *.TXT)"));
        QVERIFY(w.readEnabled());
        w.child<QRadioButton>("optTesto")->setChecked(true);
        w.read();
        QCOMPARE(w.rows(), 3);
        QCOMPARE(w.total(), QStringLiteral("Totale Articoli: 3"));
        // A filled list is not enough, as the import also needs a brand that exists.
        QVERIFY(!w.importEnabled());
        w.brand(QStringLiteral("M9"));
        QCOMPARE(responder.texts().last(), QStringLiteral("Codice: M9 inesistente!"));
        QVERIFY(!w.importEnabled());
        w.brand(QStringLiteral("M1"));
        QCOMPARE(w.child<QLabel>("lblMarca")->text(), QStringLiteral("MARCA 1"));
        QVERIFY(w.importEnabled());
        // Emptying the box withdraws the brand and disables the import again, so it is typed once
        // more for the steps below.
        w.brand(QString());
        QVERIFY(!w.importEnabled());
        w.brand(QStringLiteral("M1"));

        responder.clear();
        // Yes to the check for duplicates, Yes to the import in spite of them, OK for the result.
        responder.answer(zelmor::ui::vbYes).answer(zelmor::ui::vbYes).answer(zelmor::ui::vbOK);
        w.form.cmdAction_Click(1);
        // The two counts measure different things. The check finds 2 stored articles, as E1 is
        // held twice. The import counts lines of the list: A1 and A2 go in and E1 is left out, so
        // 2 of 3 with 1 existing.
        QCOMPARE(responder.texts(),
                 (QStringList{QStringLiteral("Verificare la presenza di doppioni?"),
                              QStringLiteral("Verifica Terminata:\nSono stati trovati 2 Codici esistenti.\n\n"
                                             "Eseguire l'importazione?"),
                              QStringLiteral("Sono stati Importati 2 Codici su 3\nCodici già esistenti: 1")}));
        QCOMPARE(w.child<QLabel>("lblVerifica")->text(), responder.texts().last());
        // Both keys must be set on the imported articles. The two stored E1 rows have neither and
        // do not enter the count.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE FK_Marca = 7 AND "
                                               "FK_UnitaMisura = 1")).toInt(),
                 2);

        // No at the second question imports nothing; No at the first imports at once.
        responder.clear();
        responder.answer(zelmor::ui::vbYes).answer(zelmor::ui::vbNo);
        w.form.cmdAction_Click(1);
        QCOMPARE(responder.texts().size(), 2);
        // The label keeps the last progress text of the check, since no import followed to replace
        // it.
        QCOMPARE(w.child<QLabel>("lblVerifica")->text(), QStringLiteral("Verifica di 3 di 3 in corso..."));
        responder.clear();
        responder.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbOK);
        w.form.cmdAction_Click(1);
        // A1 and A2 are stored by now, so the three codes all exist and none is imported. The
        // table stays at 4 articles, 2 from addData and 2 from the first import.
        QCOMPARE(responder.texts().last(), QStringLiteral("Sono stati Importati 0 Codici su 3\nCodici già esistenti: 3"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), 4);
    }

    void needsWriteRight_data() { addEngineRows(); }
    void needsWriteRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        // Differs from the 1100 of the other tests in the second digit, the write right.
        session.grant(QStringLiteral("frmArticoli"), QStringLiteral("1000"));
        addData(session);
        QTemporaryDir dir;
        ImportWindow w;
        QVERIFY(w.form.startMe({}));
        w.choose(responder, writeFile(dir, "listino.txt", kText));
        w.child<QRadioButton>("optTesto")->setChecked(true);
        w.read();
        w.brand(QStringLiteral("M1"));
        responder.clear();
        w.form.cmdAction_Click(1);
        QCOMPARE(responder.texts().size(), 1);
        // The refusal has to come before the first question. Its wording is left open; what counts
        // is that it is not the question about duplicates and that the table keeps its 2 rows.
        QVERIFY(responder.texts().first() != QStringLiteral("Verificare la presenza di doppioni?"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), 2);
    }

    // A UTF-8 file with a stray Windows-1252 byte: its line is told before the import,
    // the encoding shown, and the accented letters stored as they read.
    void strayByte_data() { addEngineRows(); }
    void strayByte()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        session.grant(QStringLiteral("frmArticoli"), QStringLiteral("1100"));
        addData(session);
        QTemporaryDir dir;
        ImportWindow w;
        QVERIFY(w.form.startMe({}));
        // The same letter in two encodings: C3 A0 is à in UTF-8, while a lone E0 is à in
        // Windows-1252 and not valid UTF-8. The third line has two fields, too few to be read.
        w.choose(responder, writeFile(dir, "listino.txt", "A1\tCitt\xC3\xA0\tPZ\r\nA2\tCitt\xE0\tPZ\r\nA3\tB\r\n"));
        w.child<QRadioButton>("optTesto")->setChecked(true);
        responder.clear();
        w.read();
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Righe con caratteri non validi: 1\nNumeri di riga: 2\n"
                                                               "Codifica del file: UTF-8\n\n"
                                                               "Righe del file non lette: 1\nNumeri di riga: 3")});
        QCOMPARE(w.child<QLabel>("lblVerifica")->text(), QStringLiteral("Codifica del file: UTF-8"));
        QCOMPARE(w.rows(), 2);
        w.brand(QStringLiteral("M1"));
        responder.clear();
        responder.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbOK);
        w.form.cmdAction_Click(1);
        // With no code left out, the result has its own text without numbers.
        QCOMPARE(responder.texts().last(), QStringLiteral("Sono stati importati tutti i Codici."));
        // A count of 2 means that the lone E0 was stored as the same à as the proper UTF-8 pair.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE DESCRIZIONE = 'Città'")).toInt(),
                 2);
    }

    // Files that give no list leave the import disabled.
    void unreadableFiles()
    {
        TestResponder responder;
        QTemporaryDir dir;
        ImportWindow w;
        QVERIFY(w.form.startMe({}));
        w.choose(responder, writeFile(dir, "listino.txt", kText));
        w.child<QRadioButton>("optTesto")->setChecked(true);
        w.read();
        QCOMPARE(w.rows(), 3);
        // The file disappears after a good read. The next read must empty the list, or the 3 old
        // rows could still be imported.
        QFile::remove(dir.filePath(QStringLiteral("listino.txt")));
        w.read();
        QCOMPARE(w.rows(), 0);
        QCOMPARE(w.total(), QStringLiteral("Totale Articoli: 0"));
        QVERIFY(!w.importEnabled());

        // The length is given because the text holds a zero byte, at which a plain C string would
        // end: 6 + 6 + 7 = 19 bytes.
        w.choose(responder, writeFile(dir, "nul.txt", QByteArray("A\tB\tC\nD\tE\tF\nG\0\tH\tI\n", 19)));
        responder.clear();
        w.read();
        // A zero byte refuses the whole file, even the two good lines before it. A line that is
        // too short, as in the next file, costs just that line.
        QCOMPARE(responder.texts(),
                 QStringList{QStringLiteral("Impossibile leggere il file: la riga 3 contiene caratteri non ammessi.")});
        QCOMPARE(w.rows(), 0);
        QCOMPARE(w.total(), QStringLiteral("Totale Articoli: 0"));

        w.choose(responder, writeFile(dir, "corta.txt", "A1\tVite\nB1\tDado\tPZ\n"));
        responder.clear();
        w.read();
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Righe del file non lette: 1\nNumeri di riga: 1")});
        QCOMPARE(w.rows(), 1);

        // More than a thousand lines, so that the total needs its thousands separator.
        QByteArray many;
        for (int i = 1; i <= 1250; ++i)
            many += "C" + QByteArray::number(i) + "\tArticolo\tPZ\n";
        w.choose(responder, writeFile(dir, "lungo.txt", many));
        w.read();
        QCOMPARE(w.total(), QStringLiteral("Totale Articoli: 1.250"));
    }
};

QTEST_MAIN(tst_frmImportaArticoli)
#include "tst_frmimportaarticoli.moc"
