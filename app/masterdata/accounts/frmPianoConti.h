#pragma once
// The chart of accounts (PianoConti): a code-table editor whose code is a mastro of two
// characters, a conto of five or a sottoconto of eight. Leaving the code, and a save
// from it, tests its format and that the levels above it are stored; a new code that
// is already stored edits that account. The labels beside the code show the mastro
// and the conto the account belongs to. An account that other accounts begin with is
// not deleted. The browse button opens the account tree (frmRicercaConto) as a dialog.

#include <CodeTableForm.h>

class frmPianoConti : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmPianoConti(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;

protected:
    BoundSql findStatement() const override;
};
