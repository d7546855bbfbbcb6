#pragma once
// The private-work window: one job of LavoriPrivati at a time, from the offer to its
// completion. The general page holds the client, referent and region, the subject,
// the tick "Affidabile" and the award state; the offer pages exist while the work is
// reliable, the contract pages while it is awarded ("Agg.") or finished ("Ultimato").
// The number is drawn from the resource numbering (type 10) at the save of a new work.
// The lists of the pages are laid over their frames; what fills them comes with their
// own features.

#include <PagedRecordForm.h>

#include <functional>
#include <memory>
#include <vector>

class DatePicker;
class LookupField;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RecordNumberField;

class frmLavoriPrivati : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmLavoriPrivati(QWidget *parent = nullptr);
    ~frmLavoriPrivati() override;

    // Rights under "frmLavoriPrivati"; an ID is opened in edit with the write right, -1
    // the first work.
    bool startMe(const OpenRequest &request) override;
    // The window has no find mode.
    bool findRecord(bool bFilterMode) override;
    void printRecord() override;
    // The page shown stays selected by its frame.
    bool saveRecord() override;

    // The award-state code of the option that is on (0 "Da esperire" when none).
    int statoAggiudicazione() const;

protected:
    bool editsOnOpen() const override { return true; }
    bool printsRecord() const override { return true; }
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    void pageShown(int frame) override;
    QWidget *pageFocusField(int frame) const override;
    // The award options other than "Da esperire" stay off for a work that is not reliable.
    void modeChanged(Mode mode) override;

private:
    // frmLavoriPrivatiLayout.cpp: the frames and every control on them.
    void buildFrames();
    void buildGenerale();
    void buildOffer();
    void buildContract();
    QLineEdit *line(QFormLayout *layout, const char *name, const QString &caption);
    DatePicker *picker(QFormLayout *layout, const char *name, const QString &caption);
    LookupField *lookupRow(QFormLayout *layout, const QString &name, const QString &caption, int browse,
                           std::function<void(QString &, QString &, qint32 &)> validator);
    void declareFields();

    // The pages: the offer group after the first while "Affidabile" is ticked, the
    // contract group after it while the state is "Agg." or "Ultimato".
    void caricaTab();
    void aggiungiTabs();
    void eliminaTabs();
    // The panels of the general page for the selected state, after the question in edit.
    void ctrlPctAggiudicata(bool resets);
    void aggiudicazioneChanged(int code);
    // Asks to confirm a change of state; false when refused (the state is restored).
    bool manualChangeAggiudicazione();
    void setAggiudicata(int code);

    QLineEdit *txtNumero = nullptr;
    QLineEdit *txtOggettoLavoro = nullptr;
    QCheckBox *chkAffidabile = nullptr;
    QCheckBox *chkPenale = nullptr;
    QCheckBox *chkSopralluogo = nullptr;
    QLineEdit *txtPenale = nullptr;
    QLineEdit *txtRibassoImpresa = nullptr;
    QLineEdit *txtImportoLavoriDaPerizia = nullptr;
    QLineEdit *txtImportoLavoriOfferto = nullptr;
    QLineEdit *txtImportoLavoriContrattuali = nullptr;
    QComboBox *cmbStatoLavori = nullptr;
    QPlainTextEdit *txtAnnotazioni = nullptr;
    QLabel *lblAggiudicata = nullptr;
    DatePicker *dtpDataDaEsperire = nullptr;
    DatePicker *dtpPresentazOfferta = nullptr;
    DatePicker *dtpDataSopralluogo = nullptr;
    QWidget *pctEsperita = nullptr;
    QWidget *pctAggiudicazioneSI = nullptr;
    QWidget *pctImpresa = nullptr;
    QWidget *pctImporti = nullptr;
    QWidget *pctDataUltimazione = nullptr;
    QWidget *pctAggiudicata = nullptr;
    QList<QRadioButton *> m_stato;
    QList<QRadioButton *> m_subappalto;
    QWidget *m_focusOnPage[13] = {};
    LookupField *m_cliente = nullptr;
    LookupField *m_referente = nullptr;
    LookupField *m_regione = nullptr;
    LookupField *m_impresa = nullptr;
    LookupField *m_pagamentoP = nullptr;
    LookupField *m_pagamentoC = nullptr;
    LookupField *m_tariffa = nullptr;
    RecordNumberField *m_numero = nullptr;
    // The award state the window holds: the stored one, or the last one confirmed.
    int m_iAggiudicata = 0;
    bool m_restoring = false;
};
