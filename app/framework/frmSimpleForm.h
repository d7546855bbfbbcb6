#pragma once
// The generic code and description editor over any code table (Marche, Nazioni,
// Regioni, ...). It asks for its rights as "frmSimpleForm(<key>)".

#include "CodeTableForm.h"

class frmSimpleForm : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmSimpleForm(QWidget *parent = nullptr);

    // Opens the editor on request.table with request.caption (request.keepCase: the
    // description keeps the typed case): RID below 0 the first row, else that row (the
    // first when absent); startNew opens a blank record and arms evtUnloadWithRecord
    // with request.key. Without the view right only the no-permission message shows.
    // Called again on an open window it drops an edit and starts over.
    bool startMe(const OpenRequest &request) override;

protected:
    void beforeOpen(const OpenRequest &request) override;
};
