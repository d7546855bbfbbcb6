#pragma once
// The tender window: one public tender of Gare at a time over the fifteen pages of
// "tbsGare" (seventeen frames, 9 and 11 on no page), the number drawn from the resource
// numbering (type 2) at the save of a new tender, the six lookups of type, award
// criterion, awarding body, region, province and winning firm, the award-state and
// subcontracting options, and the panels of the first page that follow the award state.
// The lists of the pages are laid over their frames: the child lists are child tables of
// the record (frmGareLists.cpp, frmGareCategorie.cpp), the attachments and partner firms
// share tlbGare (frmGareAllegati.cpp), the linked records and prints have files of their own.

#include <PagedRecordForm.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class DatePicker;
class LinkedRecordLists;
class LookupField;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;
class AttachmentPane;
class AwardState;
class CheckList;
class ChildGrid;
class ChildList;
class CTextBox;
class GridCellEditor;
class NewRecordEditor;
class RecordNumberField;

class frmGare : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmGare(QWidget *parent = nullptr);
    ~frmGare() override;

    // Rights under "frmGare"; an ID is opened in edit with the write right, -1 a new tender.
    bool startMe(const OpenRequest &request) override;
    // The window has no find mode.
    bool findRecord(bool bFilterMode) override;
    // A new tender starts with the standard checklist of documents to produce.
    bool newRecord() override;
    void printRecord() override;

    // The award-state code of the option that is on (0 "Da esperire" when none).
    int statoAggiudicazione() const;

    // The buttons of every list of the window by their index, 1 to 24; any other index
    // does nothing.
    void cmdAction_Click(int index);
    // The works programme of the tender shown, through the report chosen for it.
    void printProgrammaLavori();
    // The contacts named by the tender (0 the body, 1 the firm, 3 the subcontractor) and
    // its protocol entry (2), each in a window of its own.
    void cmdZoom_Click(int index);
    // The surety policies of a saved tender.
    void cmdPolizze_Click();
    const AwardState &awardState() const { return *m_award; }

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
    // The tender finder; it opens only from the first page.
    BrowseRequest browseRequest() const override;
    qint32 chooseRecord() override;

    // Hooks of the features that fill the pages.
    // After the fields of a row are shown: the lists that are not child tables, in order.
    virtual void refreshDependents() {}
    // After a new record is cleared: the standard checklist of documents to produce.
    virtual void aggiungiDocumentiGare();
    // The document from a word-processor model of the subcontracting page.
    virtual void generaFileDaModello();
    // The linked protocol entry of the tender shown.
    virtual void getProtocollo(qint32 rid);
    // The report picker of the print.
    virtual void initReport();
    // The user changed the award state in edit: the confirmation.
    virtual void manualChangeAggiudicazione();
    void beforeOpen(const OpenRequest &request) override;
    void initControlWrappers() override;
    void releaseControlWrappers() override;

    // Shows the panels of the first page that go with the award state.
    void ctrlPannelliAggiudicazione();
    // Pages 10 to 15 exist while the tender is awarded or completed.
    void ctrlStatoGara();

private:
    // frmGareLayout.cpp: the pages and every control on them.
    void buildPages();
    void buildGenerale();
    void buildDettagli();
    void buildImporti();
    void buildLists();
    void buildDesign(int frame, const QString &suffix, int firstAction, int browse);
    void buildSubappalto();
    QLineEdit *line(QFormLayout *layout, const char *name, const QString &caption);
    DatePicker *picker(QFormLayout *layout, const char *name, const QString &caption, bool withTime = false);
    QPushButton *button(const char *name, const QString &caption, QWidget *parent);
    LookupField *lookupRow(QFormLayout *layout, const QString &name, const QString &caption, int browse,
                           std::function<void(QString &, QString &, qint32 &)> validator, const char *zoom = nullptr);
    // frmGareLookups.cpp: the search of each lookup by its browse index and its "Nuovo".
    BrowseRequest lookupSearch(int browse) const;
    void connectNewEditors();
    // Buttons 4 and 8: the design-project type picked from the document list of kind 3 or 4.
    void cmdSfogliaTipoProgetto(int kind);
    void declareFields();
    void fillGridCombos();
    void collectBlanks();
    void optionOn();
    // frmGareAmounts.cpp
    void connectAmounts();
    void ctrlCorpoMisura();
    void calcolaMaxSAL();
    void calcolaDataFineLavori();
    void visitChecked(QCheckBox *box, const char *date);
    // frmGareLists.cpp: the child lists of the pages, in the order they are saved.
    void declareLists();
    void declareDocumenti();
    void declareFasi();
    ChildList *declareDesign(const QString &suffix, const QString &table, int firstAction);
    void declareSubappalto();
    void connectActions();
    void listsEditing(bool editing);
    void listsShown();
    void pctSubappaltoEnable();
    void ctrlTipoSubAppalto();
    void ctrlProgettazione(const QString &suffix);
    void openCatalogue(const QString &type);
    // frmGareAllegati.cpp: the attachments and the partner firms on tlbGare.
    void buildAttachments();
    void attachmentPageShown(int frame);
    void refreshAti();
    void ctrltlbGareContatti();
    void aggiungiContatto();
    bool addContactToGara(qint32 contact, qint32 tender);
    void newContactSaved(qint32 contact, qint32 tender);
    void rimuoviContatto();
    void visualizzaContatto();
    // frmGareLinks.cpp
    void connectLinks();
    // frmGarePrint.cpp: the report file chosen in the list, in the reports folder;
    // empty, after the message, when its name is refused.
    QString reportFile(const QComboBox *reports) const;
    // frmGareCategorie.cpp: the required categories edited in their cells.
    void declareCategorie();
    void flexCategorieRaise(int row, int col);
    bool controllaUltimaRigaCategorie(int row);
    bool verificaCategoria(qint32 id, int row) const;
    bool categoryKey(QKeyEvent *event);
    void addNewCategoryLine();
    void pulisciElencoCategorie();
    void eliminaCategoria();

    QLineEdit *txtNumero = nullptr;
    QLineEdit *txtOggetto = nullptr;
    QList<QRadioButton *> m_stato;
    QList<QRadioButton *> m_subappalto;
    DatePicker *dtpDataScedenza = nullptr;
    QPlainTextEdit *txtAnnotazioni = nullptr;
    QPlainTextEdit *txtNoteRitiroDocumenti = nullptr;
    QPlainTextEdit *txtNoteFinali = nullptr;
    QPlainTextEdit *txtMotivazione = nullptr;
    QLabel *lblProtocollo = nullptr;
    QLabel *lblDataPrevistaFineLavori = nullptr;
    QLabel *lblMaxSAL = nullptr;
    QWidget *pctImpresa = nullptr;
    QWidget *pctDataStipula = nullptr;
    QWidget *pctMotivazione = nullptr;
    QPushButton *cmdZoom[4] = {};
    QCheckBox *chkRitiroLista = nullptr;
    QComboBox *cmbGrid = nullptr;
    QComboBox *cmbGridClassifica = nullptr;
    ChildGrid *flxOpereSubappalto = nullptr;
    ChildGrid *flxCategorie = nullptr;
    AttachmentPane *m_allegati = nullptr;
    LinkedRecordLists *m_links = nullptr;
    QTreeWidget *lswContatti = nullptr;
    GridCellEditor *m_cells = nullptr;
    CTextBox *m_txtGridWrapper = nullptr;
    ChildList *m_subList = nullptr;
    ChildList *m_preList = nullptr;
    ChildList *m_esecList = nullptr;
    ChildList *m_fasiList = nullptr;
    CheckList *m_docs = nullptr;
    CheckList *m_docsAfter = nullptr;
    CheckList *m_ritirati = nullptr;
    QWidget *m_focusOnPage[17] = {};
    LookupField *m_tipoGara = nullptr;
    LookupField *m_criterio = nullptr;
    LookupField *m_ente = nullptr;
    LookupField *m_regione = nullptr;
    LookupField *m_provincia = nullptr;
    LookupField *m_impresa = nullptr;
    // By browse index; 0, 4 and 8 are not lookups.
    LookupField *m_lookups[13] = {};
    NewRecordEditor *m_frmSimpleForm = nullptr;
    NewRecordEditor *m_frmContatti = nullptr;
    NewRecordEditor *m_frmProvince = nullptr;
    RecordNumberField *m_numero = nullptr;
    std::unique_ptr<AwardState> m_award;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
    std::vector<std::pair<QWidget *, QString>> m_blanks;
    std::vector<QListWidget *> m_lists;
    std::vector<QTreeWidget *> m_views;
    std::vector<ChildGrid *> m_grids;
    std::vector<QRadioButton *> m_inside;
};
