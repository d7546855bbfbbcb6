#pragma once
// What the document searches ("Cerca Documento", the search of the accounting register)
// share: their result list, the period of their criteria and the suite's wrappers on
// those criteria.
//
// SearchResultList is the tree view "lswRicerca" over a ListModel, both owned by the
// parent: single rows (no tree), one row selected at a time, nothing edited, every row
// with the file picture; a double click on a row runs opened. show() lists a fill there,
// every column at the fill's width in twips:
//
//   m_results = std::make_unique<SearchResultList>(frame, [this] { lswRicerca_DblClick(); });
//   inside->addWidget(m_results->view(), 1);
//   ...
//   m_results->show(fill);
//
// SearchPeriod is the row "Periodo dal" dtpDataDa "al" dtpDataA, both dates today with
// their calendar, then a stretch; the window adds its commands after it.
//
// SearchCriteriaWrappers gives the counterpart and job boxes of TrovaCriteria, the type
// combo and the period's two dates the suite's key handling (CTextBox, CComboBox,
// CDTPicker) for as long as it lives.

#include <functional>
#include <memory>

class CComboBox;
class CDTPicker;
class CTextBox;
struct ElementListFill;
class ListModel;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QTreeView;
class QWidget;
class TrovaCriteria;

class SearchResultList {
public:
    SearchResultList(QWidget *parent, const std::function<void()> &opened);

    QTreeView *view() const { return m_view; }
    ListModel *model() const { return m_model; }

    // The fill's rows, the view hidden while they are read. The widths are set also when
    // the statement fails or ends the list early (a key met twice throws to the caller).
    void show(const ElementListFill &fill);

private:
    QTreeView *m_view = nullptr;
    ListModel *m_model = nullptr;
};

struct SearchPeriod {
    QHBoxLayout *row = nullptr;
    QDateEdit *from = nullptr; // dtpDataDa
    QDateEdit *to = nullptr;   // dtpDataA
};
SearchPeriod searchPeriod(QWidget *frame);

class SearchCriteriaWrappers {
public:
    SearchCriteriaWrappers(const TrovaCriteria &criteria, QComboBox *items, QDateEdit *from, QDateEdit *to);
    ~SearchCriteriaWrappers();

private:
    std::unique_ptr<CTextBox> m_contropartita;
    std::unique_ptr<CTextBox> m_cantiere;
    std::unique_ptr<CComboBox> m_items;
    std::unique_ptr<CDTPicker> m_from;
    std::unique_ptr<CDTPicker> m_to;
};
