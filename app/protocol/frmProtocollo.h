#pragma once
// The protocol register: the incoming or outgoing entries of one year in Protocollo,
// numbered per year and direction (yearly counters 1 and 2), over three pages
// ("Generale", "Allegati", "Annotazioni"). One window lists one direction, which it
// never changes; opened on an entry's ID it holds that one entry until a refresh or a
// find lists the year again. The year list cmbAnno holds the years of the direction's
// counter.

#include <PagedRecordForm.h>

#include <memory>
#include <vector>

class DatePicker;
class QComboBox;
class QGroupBox;
class QLabel;
class LookupField;
class NewRecordEditor;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class RecordNumberField;

class frmProtocollo : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmProtocollo(QWidget *parent = nullptr);
    ~frmProtocollo() override;

    // Rights under "frmProtocollo". The request: rid, year (the first start's, this
    // year when not above 0), kind (1 incoming, 2 outgoing, -1 the stored entry's),
    // ownerRID (a tender for the new entry) and subject.
    bool startMe(const OpenRequest &request) override;
    // Both list the year and direction again (the flag of findRecord is not used).
    void refreshRecord() override;
    bool findRecord(bool bFilterMode) override;
    // A save of the entry the window was opened on, or of a new entry of another year,
    // lists the year again, as a refresh.
    bool saveRecord() override;
    bool deleteRecord() override;
    // The report preview on the entry shown; needs the print right.
    void printRecord() override;

    qint16 anno() const { return m_anno; }
    qint16 tipo() const { return m_tipo; }
    // The years of the direction's counter in cmbAnno, that year chosen; a year not
    // among them is added at the end and nothing is chosen.
    void setComboAnni(qint16 year);

protected:
    void beforeOpen(const OpenRequest &request) override;
    BoundSql keyStatement() const override;
    SqlValues keyValues() const override;
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    bool editsOnOpen() const override { return true; }
    bool printsRecord() const override { return true; }
    // Button 0: the window's year and direction by number.
    BrowseRequest browseRequest() const override;
    // The wrappers of the direction options, the nation codes and the job references.
    void initControlWrappers() override;
    void releaseControlWrappers() override;

private:
    // frmProtocolloLayout.cpp: the pages and their controls.
    void buildPages();
    QGroupBox *buildCorrespondent(QWidget *parent, const QString &objectName, const QString &title,
                                  const QString &block, const QString &nameCaption, int number);
    void declareFields();
    void declareCorrespondent(const QString &block, const QString &alias);
    void declareJobReference(const QString &suffix);

    // The direction of a stored entry (1 when there is none).
    qint16 getTipoProtocolloByRid(qint32 rid) const;
    // The kept condition of the list and the row read.
    BoundSql listCondition() const;
    void setDirection(qint16 tipo);
    void setFramesByTipo();
    qint16 chosenDirection() const;
    // Empties a block's nation; the name's tag: empty for the sender and the first
    // recipient, "-1" for the others.
    void clearBlock(int number);
    void chooseYear(int index);

    // frmProtocolloCorrespondents.cpp: the lookups of the correspondents and the job
    // references, the direction layout.
    void connectLookups();
    // A click on a direction option: the other direction's blocks are emptied.
    void directionClicked(qint16 tipo);
    // Every text of a block, its nation and name tag (the first recipient's e-mail too).
    void emptyBlock(int number);
    // The tender's number, subject and ID in the first reference (options unchanged).
    void getDatiGara(qint32 rid);
    BrowseRequest jobSearch(int reference) const;
    // Buttons 5 and 6 (F3 in the name): a contact for the sender (0) or the first
    // recipient (1); "Nuovo" opens the address book on a new contact.
    void searchContact(int number);
    // A contact chosen or created: the block read from it, the focus on its address.
    void fillContact(int number, qint32 rid);
    // getDatiMittente and getDatiDestinatario1: one contact the user may see read into
    // the block; nothing changes when there is none.
    void readContact(int number, qint32 rid);
    // Leaving a changed name: emptied, the block is emptied; else the name search,
    // unless the block's contact search is under way. Left for the block's button, the
    // search waits for the button's click.
    void nameLeft(int number);
    // getDatiMittenteFromLike and getDatiDest1FromLike: the contacts and earlier
    // entries whose name begins with the typed one, in the address picker; the row
    // taken fills the block.
    void nameSearch(int number);
    BoundSql nameStatement(int number) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // frmProtocolloLetters.cpp: a letter to the first recipient from a chosen model.
    void cmdWizard_Click();

    qint16 m_anno = -1;
    qint16 m_tipo = 1;
    bool m_loaded = false;
    // The entry the window was opened on, while it lists that entry alone (0: the year).
    qint32 m_single = 0;

    QLineEdit *txtNumero = nullptr;
    DatePicker *dtpData = nullptr;
    QLineEdit *txtOggetto = nullptr;
    QRadioButton *optArrivo = nullptr;
    QRadioButton *optUscita = nullptr;
    QLabel *lblOperatore = nullptr;
    QComboBox *cmbAnno = nullptr;
    QGroupBox *fraMittente = nullptr;
    QTabBar *tbsDetinatari = nullptr;
    QStackedWidget *m_recipients = nullptr;
    QGroupBox *fraDest[3] = {};
    QLineEdit *txtNumProtMittente = nullptr;
    DatePicker *dtpDataProtMittente = nullptr;
    QLineEdit *txtEmail = nullptr;
    // By block (kBlocks' order): the name, the nation code and the nation's description.
    QLineEdit *m_names[4] = {};
    QLineEdit *m_nations[4] = {};
    QLabel *m_nationNames[4] = {};
    LookupField *m_nationLookups[4] = {};
    LookupField *m_jobs[2] = {};
    // cmdSfoglia_0 to cmdSfoglia_8.
    QPushButton *cmdSfoglia[9] = {};
    NewRecordEditor *m_frmSimpleForm = nullptr;
    NewRecordEditor *m_frmContatto = nullptr;
    // inRicercaMittente, inRicercaDestinatario: a contact search of the block is under way.
    bool m_inRicerca[2] = {};
    // The name was left for the block's button: its search runs first.
    bool m_nameSearchDue[2] = {};
    QRadioButton *optLavPubblico[2] = {};
    QRadioButton *optLavPrivato[2] = {};
    QLineEdit *txtGara[2] = {};
    QLabel *lblGara[2] = {};
    QPlainTextEdit *txtAnnotazioni = nullptr;
    RecordNumberField *m_numero = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
