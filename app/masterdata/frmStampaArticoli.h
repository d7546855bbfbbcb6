#pragma once
// The article list print "Stampa Articoli": restricts the list to one article, one
// brand and a beginning of the short description, keeps the print's bar code, opens the
// report preview on StampaArticoli.rpt with the selection and its headings, and closes.
// A dialog the registry runs modal; printing needs the print right too.

#include <OpenRequest.h>

#include <QDialog>

class LookupField;
class QLineEdit;

class frmStampaArticoli : public QDialog, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmStampaArticoli(QWidget *parent = nullptr);
    ~frmStampaArticoli() override;

    // False, after the no-access message, without the view right.
    bool startMe(const OpenRequest &request) override;
    // cmdOK: the bar code row, then the preview, then the dialog closes; it stays open
    // without the print right or when the bar code cannot be kept.
    void printRecord();
    void cmdSfoglia_Click(int index);

    // What the fields select now: the preview's selection formula and its heading list.
    QString selectionFormula() const;
    QString headings() const;

private:
    LookupField *m_articolo = nullptr;
    LookupField *m_marca = nullptr;
    QLineEdit *m_txtDescrizione = nullptr;
};
