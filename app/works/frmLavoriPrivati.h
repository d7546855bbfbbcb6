#pragma once
// The private-work window: one job of LavoriPrivati at a time, from the offer to its
// completion. The general page holds the client, referent and region, the subject,
// the tick "Affidabile" and the award state; the offer pages exist while the work is
// reliable, the contract pages while it is awarded ("Agg.") or finished ("Ultimato").
// The number is drawn from the resource numbering (type 10) at the save of a new work.
// The lists of the pages are child tables of the record, laid over their frames and
// edited through the buttons cmdAction_0 to cmdAction_23 (frmLavoriPrivatiLists.cpp).

#include <PagedRecordForm.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class AttachmentPane;
class AwardState;
class LinkedRecordLists;
class CheckList;
class ChildGrid;
class ChildList;
class DatePicker;
class LookupField;
class NewRecordEditor;
class QBoxLayout;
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

    // The buttons of the lists (0 to 23) and of the window (24 the programme print, 25
    // the contract of the current subcontract row), by index.
    void cmdAction_Click(int index);

protected:
    bool editsOnOpen() const override { return true; }
    // Fills the report boxes before the first work shows.
    void beforeOpen(const OpenRequest &request) override;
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
    // Element 13: the private works, the client's name where the user may see it.
    BrowseRequest browseRequest() const override;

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

    // frmLavoriPrivatiLookups.cpp: the search of each lookup by its element (0 to 10),
    // the "Nuovo" editors and the project types picked from the master lists.
    BrowseRequest lookupSearch(int browse) const;
    void connectNewEditors();
    // Elements 11 (preliminary, list kind 3) and 12 (executive, list kind 4).
    void cmdSfogliaTipoProgetto(int browse);

    // frmLavoriPrivatiLists.cpp: the lists, their child tables and their rules.
    void buildLists();
    void buildSubappalto();
    void buildFasi();
    void buildSospensioni();
    void buildProgetti(int which);
    void buildDocumenti();
    QPushButton *actionButton(QWidget *parent, QBoxLayout *row, int index);
    // Subcontracts: the mode's panel, the "A corpo" rule and the line amount.
    void pctSubappaltoEnable();
    void tipoSubAppaltoRule();
    void calcolaImportoSubappalto();
    void generaFileDaModello();
    void cmdZoom_Click(int index);
    // Phases and suspensions.
    int getGiorniImpiegati();
    bool controllaDateLavori();
    bool controllaInserimentoDate();
    bool controllaDataRipresa();
    bool controllaPresenzaDataSospensione();
    // Projects (0 executive, 1 preliminary): the designer and amount by the option.
    void ctrlProgettazione(int which);
    // frmLavoriPrivatiPrints.cpp: the report boxes and the print of the programme.
    void initReport();
    void printProgrammaLavori();
    void openPreview(const QString &report, const QString &selection, const QString &caption);
    // frmLavoriPrivatiAllegati.cpp: the attachment pane of the page "allegati".
    void buildAttachments();
    void showAttachments();
    void showLinked(int frame);

    // The pages: the offer group after the first while "Affidabile" is ticked, the
    // contract group after it while the state is "Agg." or "Ultimato".
    void caricaTab();
    void aggiungiTabs();
    void eliminaTabs();
    // The pages and panels of the state shown, once a row or a blank record is there.
    void showAwardState();
    // The contract pages while the state is "Agg." or "Ultimato", once.
    void ctrlStatoLavoro();
    // The panels of the general page for the selected state; resets: the fields of a
    // change from the confirmed state.
    void ctrlPctAggiudicata(bool resets);
    void aggiudicazioneChanged(int code);
    // Asks to confirm a change of state in edit; false when refused: the confirmed state
    // is back with its panels and pages, "Affidabile" ticked again for it.
    bool manualChangeAggiudicazione();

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
    // The lists by number: 0 subcontracts, 1 phases, 2 suspensions, 3 executive and 4
    // preliminary projects; the checklists of the work, the client and the offer.
    ChildList *m_lists[5] = {};
    CheckList *m_docDaProdurre = nullptr;
    CheckList *m_docForniti = nullptr;
    CheckList *m_docOfferta = nullptr;
    QPushButton *cmdAction[26] = {};
    QLabel *pctChecked = nullptr;
    QLabel *pctUnChecked = nullptr;
    QWidget *pctOpereSubappalto = nullptr;
    QPushButton *cmdZoom_0 = nullptr;
    QLineEdit *txtQuantita = nullptr;
    QLineEdit *txtImportoUnitario = nullptr;
    QLineEdit *txtImportoSubappaltato = nullptr;
    QComboBox *cmbTipoSubAppalto = nullptr;
    QComboBox *cmbPrgLavReport = nullptr;
    QComboBox *cmbReport = nullptr;
    LookupField *m_ditta = nullptr;
    LookupField *m_um = nullptr;
    DatePicker *dtpDataRealizzazione = nullptr;
    DatePicker *dtpDataRealizzazioneFine = nullptr;
    DatePicker *dtpSospLavori = nullptr;
    DatePicker *dtpRipLavori = nullptr;
    QLineEdit *txtNote = nullptr;
    struct Progetto {
        QLineEdit *tipo = nullptr;
        QRadioButton *interno = nullptr;
        QRadioButton *esterno = nullptr;
        LookupField *progettista = nullptr;
        QPushButton *sfoglia = nullptr;
        QLineEdit *importo = nullptr;
    };
    Progetto m_progetti[2];
    AttachmentPane *m_allegati = nullptr;
    LinkedRecordLists *m_linked = nullptr;
    // The frame up when the fields were last cleared (a row about to show).
    int m_frameBefore = 0;
    // The award state the window holds: the stored one, or the last one confirmed.
    std::unique_ptr<AwardState> m_award;
    // The fields were cleared: the pages and panels wait for the row or the mode.
    bool m_awardShownPending = false;
    // The editors "Nuovo" opens; the window takes nothing back from them.
    NewRecordEditor *m_frmContatti = nullptr;
    NewRecordEditor *m_frmSimpleForm = nullptr;
};
