#pragma once
// The electrical installation's declaration of conformity: one certificate of
// CertificatoConformita at a time over four pages ("Generale", "Dichiarazioni e
// obblighi", "Relazione con Tipologia Materiali", "Allegati"), the whole list in number
// order, the number drawn from the resource numbering (type 9) at the save of a new
// certificate, the client looked up in the address book (with a new client through
// frmContatti), and the component rows of CertificatoConformitaDettagli with their row
// editor, whose deleted rows stay greyed in the list until the save.

#include <PagedRecordForm.h>

#include <QList>

#include <memory>
#include <vector>

class ChildGrid;
class LookupField;
class NewRecordEditor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RecordNumberField;

class frmCertificatoConformita : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmCertificatoConformita(QWidget *parent = nullptr);
    ~frmCertificatoConformita() override;

    // Rights under "frmCertificatoConformita".
    bool startMe(const OpenRequest &request) override;
    // The window has no query by example: searching is the certificate search.
    bool findRecord(bool bFilterMode) override;

    // The row editor's buttons: 0 a new row, 1 confirm, 2 mark the selected row deleted.
    void cmdDett_Click(int index);

    // frmCertificatoConformitaPrint.cpp: the chosen report of the shown certificate, its
    // bar code "CRT-" and the certificate's ID.
    void printRecord() override;
    // frmCertificatoConformitaAllegati.cpp: the attachment toolbar's "sep", "word" and
    // "excel" buttons together.
    void showOfficeButtons(bool visible);
    // The copy: a new certificate window showing this one's values and live rows.
    void cmdWizard_Click();
    void generaCertificato(const frmCertificatoConformita &source);

protected:
    void clearFields() override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool printsRecord() const override { return true; }
    bool followsRemoteMode() const override { return false; }
    void modeChanged(Mode mode) override;
    void initControlWrappers() override;
    // frmCertificatoConformitaAllegati.cpp: the "&Allegati" page read at every visit.
    void pageShown(int frame) override;
    void releaseControlWrappers() override;
    QWidget *pageFocusField(int frame) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildAttachments();
    // frmCertificatoConformitaLayout.cpp: the pages and their controls.
    void buildPages();
    void buildGenerale();
    void buildDichiarazioni();
    void buildRelazione();
    void connectCompanions();
    QLineEdit *line(QWidget *parent, const char *name);
    QCheckBox *check(QWidget *parent, const char *name, const QString &caption);
    QWidget *wrappedCheck(QWidget *parent, const char *name, const QString &caption);
    QRadioButton *option(QWidget *parent, const char *name, const QString &caption);

    void declareFields();

    // cmbReport: the reports of function 4, the first chosen.
    void initReport();

    // frmCertificatoConformitaDettagli.cpp: the component rows and their editor.
    void declareDettagli();
    void formattaLista();
    void clearDettaglio();
    bool controllaInsDettagli();
    QString getNewKey();
    void lswElenco_Click();
    void lswElenco_DblClick();
    bool isGrey(int row) const;
    void paintRow(int row, bool grey);
    void writeEditor(int row);
    void copyDettagli(const frmCertificatoConformita &source);

    // frmCertificatoConformitaLookups.cpp: the searches 1 to 3 and the new client.
    BrowseRequest lookupSearch(int index) const;
    // The four searches: 0 the certificates, 1 the clients, 2 the component types, 3 the brands.
    void cmdSfoglia_Click(int index);
    void connectLookups();
    void m_frmContatti_evtUnloadWithRecord(const QString &key, qint32 id);

    // Generale
    QLineEdit *txtNumero = nullptr;
    QWidget *dtpData = nullptr;
    LookupField *m_anagrafe = nullptr;
    QLineEdit *txtSito = nullptr;
    QLineEdit *txtProprieta = nullptr;
    QLineEdit *txtResponsabile = nullptr;
    QLineEdit *txtTipoImpianto = nullptr;
    QLineEdit *txtAltroImpianto = nullptr;
    QLineEdit *txtEdificioAltro = nullptr;
    QList<QRadioButton *> m_kinds;     // Nuovo, Trasformazione, Ampliamento, Manutenzione, Altro
    QList<QRadioButton *> m_buildings; // Industriale, Civile, Commercio, Altro
    QPushButton *cmdWizard = nullptr;
    QComboBox *cmbReport = nullptr;
    // Dichiarazioni e obblighi
    QCheckBox *chkDichiarazioneSeguito = nullptr;
    QLineEdit *txtDichiarazioneSeguito = nullptr;
    QCheckBox *chkAllegatoFacoltativo = nullptr;
    QLineEdit *txtAllegatiFacoltativi = nullptr;
    QCheckBox *chkDichiarazioneRispettato = nullptr;
    // Relazione con Tipologia Materiali
    QLineEdit *txtTipoComponente = nullptr;
    LookupField *m_marca = nullptr;
    QCheckBox *chkRegolaC = nullptr;
    QCheckBox *chkRegolaM = nullptr;
    QCheckBox *chkRegolaAR = nullptr;
    QLabel *lblKey = nullptr;
    QPushButton *cmdDett[3] = {};
    QPushButton *cmdSfoglia_2 = nullptr;
    QPlainTextEdit *txtAnnotazioni = nullptr;
    ChildGrid *lswElenco = nullptr;

    RecordNumberField *m_numero = nullptr;
    NewRecordEditor *m_frmContatti = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
    // The window's item keys, never reset.
    qint32 m_keyCounter = 0;
};
