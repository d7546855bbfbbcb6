#pragma once
// The fleet summary: for a period and optional filters (vehicle, driver, ordinary and
// time-based intervention type, a text in the extraordinary interventions) the
// kilometres travelled, the fuel taken (litres and amount) and the cost of the three
// kinds of interventions, each with a button that opens its detail list
// ("frmDettagliRiepilogoVeicoli", a new window each time). It writes nothing.
//
// OpenRequest: rid the vehicle to preselect (-1 none).

#include <OpenRequest.h>
#include <SqlValues.h>

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class LookupField;
class QDateEdit;
class QLabel;
class QLineEdit;

class frmRiepilogoVeicoli : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmRiepilogoVeicoli(QWidget *parent = nullptr);
    ~frmRiepilogoVeicoli() override;

    bool startMe(const OpenRequest &request) override;

    // 0 computes the totals, 1 starts a new search.
    void cmdAction_Click(int index);
    // The pick lists of the four lookup filters (F3 in their boxes too).
    void cmdSfoglia_Click(int index);
    // The detail of a kind: 0 km, 1 fuel, 2 ordinary, 3 time-based, 4 extraordinary.
    void cmdDettaglio_Click(int index);

private:
    void buildLayout();
    void nuovaRicerca();
    void getInfoVeicolo(qint32 rid);
    void getTotali();
    bool getTotaliKm();
    bool getTotaliCarb();
    bool getTotaleIntOrd();
    bool getTotaleIntStraord();
    bool getTotaleIntTemp();
    bool amountTotal(const char *procedure, const QString &select, const QList<BoundSql> &conditions, int kind,
                     QLabel *label);

    // The conditions every trip total shares: returned trips, the period on the column,
    // the driver, then the vehicle.
    BoundSql tripConditions(const QString &alias, const QString &dateColumn) const;
    // The period on a column: from the first day at midnight up to, not including, the
    // day after the last.
    BoundSql period(const QString &column) const;

    QDateEdit *dtpDataDa = nullptr;
    QDateEdit *dtpDataA = nullptr;
    LookupField *m_veicolo = nullptr;
    LookupField *m_autista = nullptr;
    LookupField *m_intOrdinario = nullptr;
    LookupField *m_intTemp = nullptr;
    QLineEdit *txtIntStarord = nullptr;
    QLabel *lblTotKm = nullptr;
    QLabel *lblTotCarbLT = nullptr;
    QLabel *lblTotCarbE = nullptr;
    QLabel *lblTotIntOrd = nullptr;
    QLabel *lblTotIntTemp = nullptr;
    QLabel *lblTotIntStraord = nullptr;
    // The figures shown, by kind (fuel: the amount).
    std::array<double, 5> m_figures{};
};
