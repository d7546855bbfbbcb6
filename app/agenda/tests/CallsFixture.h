#pragma once
// The call windows' test session: contacts 5 "Rossi Srl" and 7 "Bianchi" (number 55
// and 77), calls written by hand, a recording "frmPreview", and the request it got run
// through the report engine into a PDF's text.

#include <Folders.h>
#include <Globals.h>
#include <PageRenderer.h>
#include <RecordingWindow.h>
#include <ReportJob.h>
#include <TestSession.h>
#include <TestSupport.h>
#include <WindowRegistry.h>

#include <QTemporaryDir>

namespace callstest {

inline void addContact(zelmor::test::TestSession &s, int rid, int number, const QString &name)
{
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("''"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente, "
                          "FK_Categoria) VALUES (%1, %2, 0, '%3', 0, 0, 1)")
               .arg(rid)
               .arg(number)
               .arg(quoted));
}

inline void prepareContacts(zelmor::test::TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, Codice, Descrizione) VALUES (1, 'CLI', 'Clienti')"));
    addContact(s, 5, 55, QStringLiteral("Rossi Srl"));
    addContact(s, 7, 77, QStringLiteral("Bianchi"));
}

// moment: 'yyyy-MM-dd HH:mm:ss'; user: "NULL" or an RID.
inline void addCall(zelmor::test::TestSession &s, int rid, int number, const QString &moment, int contact,
                    const QString &subject, const QString &user = QStringLiteral("0"), int tipo = 1)
{
    s.exec(QStringLiteral("INSERT INTO Chiamate (RID, Progressivo, Data, FK_Contatto, FK_Utente, Oggetto, Tipo) "
                          "VALUES (%1, %2, '%3', %4, %5, '%6', %7)")
               .arg(rid)
               .arg(number)
               .arg(moment)
               .arg(contact)
               .arg(user, subject)
               .arg(tipo));
}

struct PreviewRecording {
    PreviewRecording()
    {
        zelmor::test::RecordingWindow::started().clear();
        WindowRegistry::instance().registerWindow(QStringLiteral("frmPreview"), [] {
            return new zelmor::test::RecordingWindow(QStringLiteral("frmPreview"));
        });
    }
    ~PreviewRecording()
    {
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmPreview"));
        for (const auto &start : zelmor::test::RecordingWindow::started())
            delete start.window.data();
        zelmor::test::RecordingWindow::started().clear();
    }
    QList<OpenRequest> requests() const
    {
        QList<OpenRequest> list;
        for (const auto &start : zelmor::test::RecordingWindow::started())
            list << start.request;
        return list;
    }
};

// The PDF text of what the preview was asked to print.
inline QString printedText(zelmor::test::TestDatabase &db, const OpenRequest &request)
{
    zelmor::report::ReportJob job;
    job.load(request.text);
    job.setFormulas(request.formulas, QStringLiteral("¤"));
    job.setSelectionFormula(request.selection);
    job.setParameter(QStringLiteral("user"), IDUtenteCorrente);
    const zelmor::report::LaidOutReport pages = job.run(db.connection());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    zelmor::report::writePdf(pages, pdf);
    return zelmor::test::pdfText(pdf);
}

} // namespace callstest
