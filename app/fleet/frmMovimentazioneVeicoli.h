#pragma once
// The trip window: one trip of one vehicle at a time (exit and return with their km,
// the driver, the notes) over five pages ("Generale", "Carburante", "Ped.
// Autostradale", "Manutenzione", "Note"), numbered at its first save (resource type
// 12), with the fuel, toll, ordinary and extraordinary lines in four grids rewritten
// in the save's transaction together with the vehicle's current km.

#include <PagedRecordForm.h>

#include <QDateTime>

#include <memory>
#include <vector>

class ChildGrid;
class ChildList;
class DatePicker;
class LookupField;
class NewRecordEditor;
class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QPlainTextEdit;

class frmMovimentazioneVeicoli : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmMovimentazioneVeicoli(QWidget *parent = nullptr);
    ~frmMovimentazioneVeicoli() override;

    // Rights under "frmMovimentazioneVeicoli"; a new trip takes the request's vehicle
    // (ownerRID), and request.page names the tab shown first.
    bool startMe(const OpenRequest &request) override;

    // The grids' header strings, one per line kind (0 fuel, 1 tolls, 2 ordinary,
    // 3 extraordinary interventions).
    static QString gridFormat(int index);

    // The base's save; the vehicle's checks on leaving its field do not run in it.
    bool saveRecord() override;

protected:
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    bool writeDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    int deleteQuestionIcon() const override;
    QWidget *firstEditField() const override;
    BrowseRequest browseRequest() const override;
    bool editsOnOpen() const override { return true; }
    bool navigates() const override { return false; }
    void modeChanged(Mode mode) override;
    void initControlWrappers() override { bindControls(); }
    void releaseControlWrappers() override;

private:
    void buildGenerale();
    void buildGrids();
    // frmMovimentazioneVeicoliLines.cpp: the four line panels.
    void buildLines();
    // frmMovimentazioneVeicoliChecks.cpp: the header checks.
    void buildChecks();
    // The "Nuovo" of the searches: the editors and the fields they fill.
    void connectNewEditors();
    void resetBounds(const QString &lowestKm);
    void txtAutomezzo_LostFocus();
    bool chekAutomezzo(qint32 vehicle);
    void chekKmData(qint32 vehicle);
    bool dtpDataOraUscita_LostFocus();
    bool txtKmUscita_LostFocus();
    bool txtKmRientro_LostFocus();
    bool dtpDataOraRientro_LostFocus();
    // The amount of the fuel panel from the tank's unit price of the exit day.
    void setPrezzoCarburante(qint32 tank);
    // The search over that statement (key, code, description).
    static BrowseRequest codeSearch(const QString &sql);
    // The contacts the user may see, for the driver and the references.
    static BrowseRequest contactSearch();
    void bindControls();
    void formattaGriglia(int index);
    void setVeicolo(qint32 rid);
    bool saveKmAttuali(qint32 vehicle);
    void getTotaleInterventi();

    QLineEdit *txtProgressivo = nullptr;
    LookupField *m_automezzo = nullptr;
    LookupField *m_autista = nullptr;
    QLineEdit *txtKmUscita = nullptr;
    QLineEdit *txtKmRientro = nullptr;
    DatePicker *dtpDataOraUscita = nullptr;
    DatePicker *dtpDataOraRientro = nullptr;
    QPlainTextEdit *txtAnnotazioni = nullptr;

    QLineEdit *txtLitri = nullptr;
    QLineEdit *txtImportoCarburante = nullptr;
    LookupField *m_cisterna = nullptr;
    QLineEdit *txtIngresso = nullptr;
    QLineEdit *txtUscita = nullptr;
    QLineEdit *txtImportoAutostrada = nullptr;
    QComboBox *cmbPagamento = nullptr;
    LookupField *m_intOrdinario = nullptr;
    QLineEdit *txtImpIntOrdinario = nullptr;
    LookupField *m_rifOrdinario = nullptr;
    QLineEdit *txtIntStraordinario = nullptr;
    QLineEdit *txtImpIntStraordinario = nullptr;
    LookupField *m_rifStraordinario = nullptr;
    QPushButton *cmdAction[12] = {};

    ChildGrid *m_grids[4] = {};
    ChildList *m_lists[4] = {};
    QLabel *lblTotIntOrdinari = nullptr;
    QLabel *lblTotIntStraordinari = nullptr;
    QLabel *lblTotaleInterventi = nullptr;

    // The vehicle the window was opened for (0 or less: none): the trip search lists
    // only its trips.
    qint32 m_extVeicolo = -1;
    NewRecordEditor *mFrmVeicoli = nullptr;
    NewRecordEditor *mFrmContatti = nullptr;
    NewRecordEditor *mFrmSimple = nullptr;
    NewRecordEditor *mFrmRifManOr = nullptr;
    NewRecordEditor *mFrmRifManSt = nullptr;
    // The vehicle's latest return (invalid: none known), the bound of the exit time.
    QDateTime m_lastReturn;
    // A save runs: its leave check of the vehicle field validates the plate only, so
    // that the vehicle's open trip is not brought up over the trip being saved.
    bool m_saving = false;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
