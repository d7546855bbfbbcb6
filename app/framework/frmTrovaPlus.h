#pragma once
// "Cerca Documento": finds the commercial documents of one type, optionally of one
// counterpart and one job, always in a date range; lists them, prints the list as
// pages and opens a listed document in the window that edits its type.

#include <OpenRequest.h>
#include <SqlValues.h>

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QDateEdit;
class ListModel;
class SearchCriteriaWrappers;
class SearchResultList;
class QTreeView;
class TrovaCriteria;
class frmActivePreview;

class frmTrovaPlus : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmTrovaPlus(QWidget *parent = nullptr);
    // A search window shows as it is: nothing to start on.
    bool startMe(const OpenRequest &) override { return true; }
    ~frmTrovaPlus() override;

    void cmdNuovo_Click();
    void cmdSfoglia_Click(int index);
    void cmdStart_Click();
    void printRecord();
    void lswRicerca_DblClick();
    // False when the typed code was not found: the box keeps the focus.
    bool txtContropartita_Validate();
    void txtCantiere_Validate();

    // The WHERE text of the last search.
    const BoundSql &lastWhere() const { return m_where; }
    frmActivePreview *lastPreview() const { return m_preview; }

private:
    void buildCriteria(QWidget *frame);
    void fillCmbItems();
    void fillDocumento();
    qint16 getTipoForm(const QString &typeKey);

    QString m_typeName;
    QString m_tipoDescrizione;
    qint16 m_tipoForm = -1;
    BoundSql m_where;
    QPointer<frmActivePreview> m_preview;

    QComboBox *m_cmbItems = nullptr;
    TrovaCriteria *m_criteria = nullptr;
    QDateEdit *m_dtpDataDa = nullptr;
    QDateEdit *m_dtpDataA = nullptr;
    QTreeView *m_lswRicerca = nullptr;
    ListModel *m_model = nullptr;
    std::unique_ptr<SearchResultList> m_results;
    std::unique_ptr<SearchCriteriaWrappers> m_wrappers;
};
