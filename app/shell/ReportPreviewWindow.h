#pragma once
// The report preview as the registry opens it: request.text the report file,
// request.caption its title, request.selection and request.formulas the selection
// formula and the formula list; false when the report could not be shown. With
// request.printOnly the report goes through the print dialog instead of being shown:
// true only when it was printed (a cancelled dialog, a print that cannot start: false).

#include <ErrorReporter.h>
#include <OpenRequest.h>
#include <PageRenderer.h>
#include <PlatformError.h>
#include <PrinterChoice.h>
#include <frmPreview.h>

class ReportPreviewWindow : public frmPreview, public OpenableWindow {
public:
    bool startMe(const OpenRequest &request) override
    {
        QString report = request.text;
        QString selection = request.selection;
        QString title = request.caption;
        QString formulas = request.formulas;
        bool subreports = false;
        QString windowTitle;
        QString connect;
        startReport(report, selection, title, formulas, subreports, windowTitle, connect);
        if (!lastError().isEmpty())
            return false;
        return !request.printOnly || printOnly();
    }

private:
    bool printOnly()
    {
        if (!laidOut() || !printDialogChooser(this)(printer()))
            return false;
        try {
            zelmor::report::printReport(*laidOut(), printer());
        } catch (const zelmor::PlatformError &) {
            logError(printerError(printer(), QStringLiteral("frmPreview")), QStringLiteral("frmPreview"),
                     QStringLiteral("startMe"));
            return false;
        }
        return true;
    }
};
