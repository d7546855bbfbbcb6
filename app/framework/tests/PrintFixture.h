#pragma once
// The prints' test helpers: a recording "frmPreview" that keeps the requests the
// print windows hand it, and a request run through the report engine into the text of
// its PDF.

#include "RecordingWindow.h"

#include <Folders.h>
#include <Globals.h>
#include <PageRenderer.h>
#include <ReportJob.h>
#include <TestDatabase.h>
#include <TestSupport.h>
#include <WindowRegistry.h>

#include <QTemporaryDir>

namespace zelmor::test {

struct PreviewRecording {
    PreviewRecording()
    {
        RecordingWindow::started().clear();
        WindowRegistry::instance().registerWindow(QStringLiteral("frmPreview"), [] {
            return new RecordingWindow(QStringLiteral("frmPreview"));
        });
    }
    ~PreviewRecording()
    {
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmPreview"));
        for (const auto &start : RecordingWindow::started())
            delete start.window.data();
        RecordingWindow::started().clear();
    }
    QList<OpenRequest> requests() const
    {
        QList<OpenRequest> list;
        for (const auto &start : RecordingWindow::started())
            list << start.request;
        return list;
    }
};

// The PDF text of what the preview was asked to print.
inline QString printedText(TestDatabase &db, const OpenRequest &request)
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
    return pdfText(pdf);
}

} // namespace zelmor::test
