/*
 * Checks filling document models, creating attachments and starting the office programs on blank
 * documents, with real files in temporary folders. RecordingDesktop lists what would be opened and
 * TestResponder the messages shown, so each test can also prove that nothing was opened or asked.
 * For an attachment the order matters: the file is made, the caller's function records it, and
 * only then is it opened; a refusal to record undoes the file.
 */
#include <OfficeDocs.h>

#include <BlankDocument.h>
#include <RecordingDesktop.h>
#include <TestResponder.h>
#include <ZipEntries.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::office;
using namespace zelmor::ui;

namespace {

// An .odt model whose one paragraph splits "[@DEST@]" across two runs.
void writeModel(const QString &path)
{
    // Starts from a real blank document and changes only its text, so the package around it stays
    // valid.
    createBlankDocument(path, DocumentKind::Text);
    QList<ZipEntry> entries = readZip(path);
    for (ZipEntry &e : entries) {
        if (e.name == "content.xml")
            e.data.replace("<text:p/>", "<text:p>A: <text:span>[@DE</text:span>ST@]</text:p>");
    }
    writeZip(path, entries);
}

QString content(const QString &path)
{
    for (const ZipEntry &e : readZip(path)) {
        if (e.name == "content.xml")
            return QString::fromUtf8(e.data);
    }
    // Without a content.xml the text is empty, so a comparison fails instead of crashing.
    return {};
}

} // namespace

class TstOfficeDocs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fillsAModel();
    void legacyModelIsRefused();
    void newAttachment_data();
    void newAttachment();
    void existingOrBadNamesAreRefused();
    void unrecordedDocumentIsRemoved();
    void startsTheOfficeProgramsOnBlankDocuments();

private:
    // Shared by the tests and removed with the class; tests that look at the whole content of a
    // folder make one of their own.
    QTemporaryDir m_dir;
};

void TstOfficeDocs::initTestCase()
{
    // Points the home and configuration folders into the temporary one before any test runs, so
    // that what is looked up or written there leaves the user's own files alone.
    qputenv("HOME", m_dir.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("home/.config").toLocal8Bit());
}

void TstOfficeDocs::fillsAModel()
{
    const QString model = m_dir.filePath("Lettera.odt");
    const QString target = m_dir.filePath("Lettera compilata.odt");
    writeModel(model);
    RecordingDesktop desktop;
    TestResponder responder;
    QVERIFY(getWordFile(model, target, {{"[@DEST@]", "Impresa Beta"}}));
    // The whole value lands in the span where the mark began and keeps its format; the "ST@]" left
    // outside it is gone.
    QVERIFY(content(target).contains("A: <text:span>Impresa Beta</text:span></text:p>"));
    QVERIFY(desktop.opened().isEmpty()); // the caller shows it
    QVERIFY(responder.requests().isEmpty());
    // A model that does not exist makes the call fail.
    QVERIFY(!getWordFile(m_dir.filePath("manca.odt"), target, {}));
}

void TstOfficeDocs::legacyModelIsRefused()
{
    // The capital extension is deliberate: the format must be recognised whatever the case.
    const QString model = m_dir.filePath("Vecchio.DOC");
    QFile f(model);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xd0\xcf\x11\xe0");
    f.close();
    TestResponder responder;
    QVERIFY(!getWordFile(model, m_dir.filePath("Vecchio-1.doc"), {{"[@DEST@]", "x"}}));
    QCOMPARE(responder.texts(), QStringList{"Il modello deve essere in formato .odt o .docx per essere compilato."});
    // The refusal comes before anything is written, so no half-made target stays behind.
    QVERIFY(!QFile::exists(m_dir.filePath("Vecchio-1.doc")));
}

void TstOfficeDocs::newAttachment_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("file");
    QTest::newRow("document at the root") << int(DocumentKind::Text) << "31_" << "31_Verbale di consegna.odt";
    QTest::newRow("workbook at the root") << int(DocumentKind::Spreadsheet) << "31_" << "31_Verbale di consegna.ods";
    QTest::newRow("document below") << int(DocumentKind::Text) << "" << "Verbale di consegna.odt";
}

void TstOfficeDocs::newAttachment()
{
    QFETCH(int, kind);
    QFETCH(QString, prefix);
    QFETCH(QString, file);
    // A fresh folder for each row, so a file made by one cannot make the next fail as already
    // existing.
    QTemporaryDir folder;
    RecordingDesktop desktop;
    TestResponder responder;
    QStringList recorded;
    const QString path = creaDocumentoAllegato(folder.path(), prefix, "Verbale di consegna",
                                               static_cast<DocumentKind>(kind), [&](const QString &p) {
                                                   // The row is written before the document opens.
                                                   recorded << p;
                                                   // Called back between creation and opening: the file
                                                   // must be on disk already and the desktop still
                                                   // untouched. Returning false here would also make
                                                   // the creation fail.
                                                   return desktop.opened().isEmpty() && QFile::exists(p);
                                               });
    QCOMPARE(path, folder.filePath(file));
    QCOMPARE(recorded, QStringList{path});
    // An OpenDocument package must have "mimetype" as its first entry, since programs recognise
    // the format by it.
    QVERIFY(readZip(path).first().name == "mimetype");
    QCOMPARE(desktop.opened(), QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(responder.requests().isEmpty());
}

void TstOfficeDocs::existingOrBadNamesAreRefused()
{
    QTemporaryDir folder;
    QFile existing(folder.filePath("31_Offerta.odt"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    RecordingDesktop desktop;
    TestResponder responder;
    int records = 0;
    // Would accept the record and counts its calls; the count must stay 0, because a refused name
    // may not leave a row behind.
    const auto record = [&](const QString &) { return ++records > 0; };
    QVERIFY(creaDocumentoAllegato(folder.path(), "31_", "Offerta", DocumentKind::Text, record).isEmpty());
    // Differs from the existing file only in case, yet is refused too, even on a file system that
    // would hold both names.
    QVERIFY(creaDocumentoAllegato(folder.path(), "31_", "offerta", DocumentKind::Text, record).isEmpty());
    QCOMPARE(responder.texts(),
             QStringList(2, "File esistente! Impossibile sovrascrivere. Modificare il nome del file!"));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    // The content is read back to prove that the refused calls did not empty or replace the file.
    QCOMPARE(existing.readAll(), QByteArray("mine"));

    responder.clear();
    // Separators of either kind could lead out of the attachment folder, and the currency sign is
    // refused in a name as well; each of the four gives its own message.
    for (const char *bad : {"../../fuori", "a/b", "a\\b", "a\u00a4b"})
        QVERIFY(creaDocumentoAllegato(folder.path(), "31_", bad, DocumentKind::Spreadsheet, record).isEmpty());
    QCOMPARE(responder.texts(), QStringList(4, "Nome del file non valido. Modificare il nome del file!"));
    QCOMPARE(responder.requests().first().style, int(vbExclamation));
    QCOMPARE(records, 0);
    QVERIFY(desktop.opened().isEmpty());
    // The folder still holds the first file alone, so nothing was created under any of the refused
    // names.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"31_Offerta.odt"});
}

void TstOfficeDocs::unrecordedDocumentIsRemoved()
{
    QTemporaryDir folder;
    RecordingDesktop desktop;
    TestResponder responder;
    QString seen;
    const QString path = creaDocumentoAllegato(folder.path(), "", "Nuovo Allegato", DocumentKind::Text,
                                               [&](const QString &p) {
                                                   // Keeps the path before refusing: it shows that the
                                                   // file name was already settled when the record
                                                   // failed.
                                                   seen = p;
                                                   return false;
                                               });
    QVERIFY(path.isEmpty());
    QCOMPARE(seen, folder.filePath("Nuovo Allegato.odt"));
    // The document just made is deleted again, and without a message: the function returns an
    // empty path and leaves any report to its caller.
    QVERIFY(QDir(folder.path()).isEmpty());
    QVERIFY(desktop.opened().isEmpty());
    QVERIFY(responder.requests().isEmpty());
}

void TstOfficeDocs::startsTheOfficeProgramsOnBlankDocuments()
{
    QVERIFY(isWordInstalled());
    QVERIFY(isExcelInstalled());
    RecordingDesktop desktop;
    QVERIFY(execWord());
    // The second start must not reuse the first document, which may still be open; it gets "(2)"
    // in its name.
    QVERIFY(execWord());
    QVERIFY(execExcel());
    QCOMPARE(desktop.opened().size(), 3);
    QStringList names;
    for (const QUrl &url : desktop.opened()) {
        // Each address must lead to a file that exists, since the programs are started by opening
        // a document and not by name.
        QVERIFY(QFile::exists(url.toLocalFile()));
        names << QFileInfo(url.toLocalFile()).fileName();
    }
    QCOMPARE(names, QStringList({"Nuovo documento.odt", "Nuovo documento (2).odt", "Nuovo foglio.ods"}));
    // Missing parent folders are not made here: the creation fails.
    QVERIFY(!creaFileWord(m_dir.filePath("no/such/folder/x.odt")));
}

QTEST_MAIN(TstOfficeDocs)
#include "tst_officedocs.moc"
