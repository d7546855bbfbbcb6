#pragma once
// The document types "Tipi di Documento": code, description, posting reason, report,
// counter, the award states of the tenders and works the documents may refer to, and
// which documents window edits them. A code-table editor over TipoDocumenti joined
// with its counter and posting reason.

#include <CodeTableForm.h>

#include <QList>

class LookupField;
class QCheckBox;
class QComboBox;
class QRadioButton;

class frmTipoDocumento : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmTipoDocumento(QWidget *parent = nullptr);
    ~frmTipoDocumento() override;

    // The request's keep-case value decides the description's letter case.
    bool startMe(const OpenRequest &request) override;

protected:
    void beforeOpen(const OpenRequest &request) override;
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    BrowseRequest browseRequest() const override;
    void modeChanged(Mode mode) override;
    bool offersFind() const override { return false; }
    bool leaveCodice() override;

private:
    // "0,3,": the ticked award states, each followed by a comma.
    QString awardStates() const;
    void showAwardStates(const QString &stored);

    LookupField *m_causale = nullptr;
    QComboBox *m_cmbNumeratore = nullptr;
    QComboBox *m_cmbReport = nullptr;
    QList<QCheckBox *> m_chkOpenThis;
    QLineEdit *m_storedStates = nullptr;
    QRadioButton *m_optEsteso = nullptr;
    QRadioButton *m_optCompatto = nullptr;
    bool m_countersRead = false;
};
