#pragma once
// The due-date summary "Riepilogo Scadenze": the instalments (Scadenze) of the journal
// entries that have payment terms and a counterpart, due in a period and optionally of
// one counterpart, with each entry's terms and bank, and their total. The list is a tree
// view over a model of the rows' texts; a row's key "SC_<entry>_<instalment>" is its
// first cell's Qt::UserRole, the entry's operation date its second's. A double click
// opens the row's entry in a new journal window; the print hands the list's criteria to
// the report "RiepilogoScadenze.rpt". Searching needs the view right of the journal,
// printing its print right.

#include <OpenRequest.h>
#include <SqlValues.h>

#include <QDate>
#include <QWidget>

#include <memory>
#include <utility>

class LookupField;
class QDateEdit;
class QLabel;
class QTreeView;
class ScadenzeRows;

// The period a new search proposes on that day: the day to the same day one calendar
// month later, clamped to the end of a shorter month.
std::pair<QDate, QDate> periodoRiepilogo(const QDate &day);

class frmRiepilogoScadenze : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmRiepilogoScadenze(QWidget *parent = nullptr);
    ~frmRiepilogoScadenze() override;

    bool startMe(const OpenRequest &request) override;

    void nuovaRicerca();
    void eseguiRicerca();
    void startReport();
    void cmdAction_Click(int index);
    void lswElement_DblClick();
    void cmdCancel_Click();

    // The selection formula, the formula list and the caption the print would pass.
    QString selectionFormula() const;
    QString formulaList() const;
    QString reportCaption() const;

protected:
    BoundSql searchStatement() const;

private:
    void buildLayout();
    void formattaLista();
    bool allowed(bool print) const;

    QDateEdit *dtpDataDa = nullptr;
    QDateEdit *dtpDataA = nullptr;
    LookupField *m_contropartita = nullptr;
    QTreeView *lswElement = nullptr;
    ScadenzeRows *m_rows = nullptr;
    QLabel *lblTotScadenze = nullptr;
    std::unique_ptr<QObject> m_numbers;
};
