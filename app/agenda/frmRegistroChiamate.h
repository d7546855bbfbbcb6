#pragma once
// The call register print "Registro Chiamate": the calls of a period, of one contact or
// of all, with the print's bar code, on RegistroChiamate.rpt; the dialog closes once
// the preview opens. A dialog the registry runs modal; printing needs the print right.

#include <OpenRequest.h>

#include <QDialog>

class LookupField;
class QDateEdit;

class frmRegistroChiamate : public QDialog, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmRegistroChiamate(QWidget *parent = nullptr);
    ~frmRegistroChiamate() override;

    // False, after the no-access message, without the view right.
    bool startMe(const OpenRequest &request) override;
    // cmdOK: the bar code row, then the preview, then the dialog closes.
    void printRecord();
    void cmdSfoglia_Click(int index);

    // What the fields select now: the preview's selection formula and formula values.
    QString selectionFormula() const;
    QString formulaValues() const;

private:
    // The chosen contact's ID, 0 when none.
    qint32 contactID() const;

    LookupField *m_contatto = nullptr;
    QDateEdit *dtpDataInizio = nullptr;
    QDateEdit *dtpDataFine = nullptr;
};
