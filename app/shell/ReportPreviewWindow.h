#pragma once
// The report preview as the registry opens it: request.text the report file,
// request.caption its title, request.selection and request.formulas the selection
// formula and the formula list; false when the report could not be shown.

#include <OpenRequest.h>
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
        return lastError().isEmpty();
    }
};
