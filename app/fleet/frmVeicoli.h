#pragma once
// The vehicle card: one vehicle of Veicoli at a time over four pages ("Generale",
// "Allegati", "Interventi Ordinari", "Interventi Temporali"), with the plate checked
// on leaving it in a new card, the current km from the latest trip, the job-site
// lookup, the km plan (lswRicerca over VeicoliInterventiOrdinari) and the periodic
// plan (flxInterventiTemp over VeicoliInterventiTemporali) written in the save's
// transaction, and the buttons that open the trip, execution and summary windows on
// the vehicle shown.

#include <PagedRecordForm.h>

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class ChildGrid;
class ChildList;
class LookupField;
class NewRecordEditor;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class frmVeicoli : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmVeicoli(QWidget *parent = nullptr);
    ~frmVeicoli() override;

    // Rights under "frmVeicoli"; an ID is opened in edit with the write right.
    bool startMe(const OpenRequest &request) override;
    // The attachment toolbar's "sep", "word" and "excel" buttons together.
    void showOfficeButtons(bool visible);
    // The day whose year the periodic plan's rows are saved in (today by default).
    void setSaveDay(std::function<QDate()> day) { m_saveDay = std::move(day); }

    // The periodic grid's day and month ("05 - marzo") and back (a date of that year).
    static QString dayMonthText(const QDate &date);
    static QDate dayMonthDate(const QString &text, int year);

protected:
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool editsOnOpen() const override { return true; }
    QWidget *pageFocusField(int frame) const override;
    void pageShown(int frame) override;
    void modeChanged(Mode mode) override;
    void initControlWrappers() override { bindControls(); }
    void releaseControlWrappers() override;

private:
    // frmVeicoli.cpp: the pages, the fields, the plate check and the three buttons.
    void buildGenerale();
    void buildButtons();
    void declareFields();
    void bindControls();
    bool checkCodice();
    void cmdOpen_Click(const QString &type, const OpenRequest &request);
    qint32 vehicleID() const;

    // frmVeicoliPlans.cpp: the two plans.
    void buildPlans();
    void formattaLista();
    void formattaGriglia();
    void cmdAction_Click(int index);
    void addIntervento();
    void delIntervento();
    void addInterventoTemp();
    void delInterventoTemp();
    void pulisciIntervento();
    void pulisciInterventoTemp();

    // frmVeicoliAllegati.cpp: the "Allegati" page and the photo with its buttons, which
    // write at once, outside the card's edit.
    void buildAttachments();
    void buildFoto();
    void showFoto(const AdoRecordset &row);
    void clearFoto();
    void cmdAddFoto_Click();
    void addFoto(const QString &path);
    void cmdDeleteFoto_Click();
    void cmdRefreshFoto_Click();
    void aggiornaFoto();
    void cmdZoom_Click();
    QString fotoFolder() const;

    // frmVeicoliLookups.cpp: the searches and the code editor for new codes.
    void buildLookups(QFormLayout *generale);
    // The search of a code table, "Nuovo" offered.
    static BrowseRequest codeSearch(const char *table);
    void connectNewEditors();

    QLineEdit *txtTarga = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtTelaio = nullptr;
    QLineEdit *txtPolizza = nullptr;
    QLineEdit *txtTelepass = nullptr;
    QComboBox *cmbStatoUso = nullptr;
    QCheckBox *chkBollino = nullptr;
    QCheckBox *chkDismesso = nullptr;
    QLabel *lblKmAttuali = nullptr;
    QLabel *imgVeicolo = nullptr;
    QPushButton *cmdZoom = nullptr;
    QPushButton *cmdMovimentazione = nullptr;
    QPushButton *cmdIntTemp = nullptr;
    QPushButton *cmdRiepilogo = nullptr;
    LookupField *m_cantiere = nullptr;

    QLineEdit *txtKm = nullptr;
    LookupField *m_intervento = nullptr;
    ChildGrid *lswRicerca = nullptr;
    ChildList *m_km = nullptr;
    LookupField *m_interventoTemp = nullptr;
    QComboBox *cmbPeriodo = nullptr;
    QDateEdit *dtpDataInterventoTemp = nullptr;
    ChildGrid *flxInterventiTemp = nullptr;
    ChildList *m_periodic = nullptr;
    QPushButton *cmdAction[6] = {};

    NewRecordEditor *m_frmSimpleForm = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
    std::function<QDate()> m_saveDay;
};
