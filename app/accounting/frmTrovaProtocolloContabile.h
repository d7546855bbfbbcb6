#pragma once
// "Cerca in Protocollo Contabile": finds the accounting protocol's entries by type,
// counterpart, job, document number and a range of document dates; lists them, prints
// the list as pages and opens a listed entry in a new register window. Searching
// needs the register's view right, printing its print right.

#include <OpenRequest.h>
#include <SqlValues.h>
#include <frmActivePreview.h>

#include <QPointer>
#include <QWidget>

#include <memory>

class CTextBox;
class ListModel;
class SearchCriteriaWrappers;
class SearchResultList;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTreeView;
class TrovaCriteria;

class frmTrovaProtocolloContabile : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmTrovaProtocolloContabile(QWidget *parent = nullptr);
    ~frmTrovaProtocolloContabile() override;
    // A search window shows as it is: nothing to start on.
    bool startMe(const OpenRequest &) override { return true; }

    void cmdStart_Click();
    void cmdNuovo_Click();
    void printRecord();
    void cmdSfoglia_Click(int index);
    // False when the typed counterpart was not found: the box keeps the focus.
    bool txtContropartita_Validate();
    void txtCantiere_Validate();
    void lswRicerca_DblClick();

    // The WHERE text of the last search.
    const BoundSql &lastWhere() const { return m_where; }
    frmActivePreview *lastPreview() const { return m_preview; }
    // The statement of the criteria shown.
    BoundSql searchStatement();

private:
    void buildCriteria(QWidget *frame);
    void fillDocumento();

    QString m_typeName;
    BoundSql m_where;
    QPointer<frmActivePreview> m_preview;

    QComboBox *m_cmbItems = nullptr;
    QLineEdit *m_txtNumDoc = nullptr;
    QDateEdit *m_dtpDataDa = nullptr;
    QDateEdit *m_dtpDataA = nullptr;
    QTreeView *m_lswRicerca = nullptr;
    ListModel *m_model = nullptr;
    TrovaCriteria *m_criteria = nullptr;

    std::unique_ptr<SearchResultList> m_results;
    std::unique_ptr<SearchCriteriaWrappers> m_wrappers;
    std::unique_ptr<CTextBox> m_numDocBox;
};
