#pragma once
// The rows behind one figure of the fleet summary: the trips with their kilometres, the
// fuel taken, the ordinary interventions with the km at which each is next due, the
// executions of time-based interventions with the date each is next due, or the
// extraordinary interventions, for the summary's period and filters, with their total,
// sort options and a report of the same selection. It writes nothing.
//
// OpenRequest: kind 0 km, 1 fuel, 2 ordinary, 3 time-based, 4 extraordinary; ownerRID
// the vehicle, contactRID the driver, ordinaryTypeRID and timedTypeRID the intervention
// types (0 or less: all), text the extraordinary intervention text, dateFrom and dateTo
// the period's first and last day.

#include <ElementListFillers.h>
#include <OpenRequest.h>
#include <SqlValues.h>

#include <QDate>
#include <QString>
#include <QWidget>

#include <array>

class ListModel;
class QLabel;
class QRadioButton;
class QTreeView;

class frmDettagliRiepilogoVeicoli : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmDettagliRiepilogoVeicoli(QWidget *parent = nullptr);
    ~frmDettagliRiepilogoVeicoli() override;

    bool startMe(const OpenRequest &request) override;

    void cmdStampa_Click();
    // The sort options 0 to 20 (see kOrderBy in the source).
    void optOrderBy_Click(int index);
    void lswRicerca_DblClick();

    // The forecasts of a vehicle and intervention type, over all its executions or trips.
    // The last execution's date, null when there is none.
    QDate getLastIntTemp(qint32 vehicle, qint32 type) const;
    // The longest period in months of the type in the vehicle's plan, 0 when none.
    qint32 getCostanteIntTmp(qint32 vehicle, qint32 type) const;
    // The highest return km of the vehicle's trips carrying the intervention, 0 when none.
    qint32 getLastIntOrd(qint32 vehicle, qint32 type) const;
    // The largest km interval of the type in the vehicle's plan, 0 when none.
    qint32 getCostanteIntOrd(qint32 vehicle, qint32 type) const;

protected:
    // The list's statement without its order (the fill adds it) and its values.
    BoundSql listStatement(int kind) const;

private:
    void buildLayout();
    void formLoad();
    void describe(const char *procedure, const QString &table, qint32 rid, QLabel *label);
    void visualizzaDettagli();
    void abilitaPctOrder(int index);
    void fill(int kind);
    ElementListFill listFill(int kind) const;
    void setTotals(int kind, const BoundSql &statement);
    BoundSql period(const QString &column) const;
    BoundSql tripConditions() const;
    bool hasText() const;

    void printDettagliVeicolliKM();
    void printDettagliVeicolliCarb();
    void printDettagliVeicolliIntOrd();
    void printDettagliVeicolliIntTemp();
    void printDettagliVeicolliIntStraord();
    void printReport(int kind);
    QString selectionFormula(int kind) const;
    QString infoAssignment(int kind) const;

    qint32 m_iTipoDettaglio = -1;
    qint32 m_lIDVeicolo = 0;
    qint32 m_lIDAutista = 0;
    qint32 m_lIDIntOrd = 0;
    qint32 m_lIDIntTemp = 0;
    QString m_sIntStraord;
    QDate m_vDataDa;
    QDate m_vDataA;
    QString permessi;
    QString m_sOrderBy;

    QLabel *lblVeicolo = nullptr;
    QLabel *lblAutista = nullptr;
    QLabel *lblIntOrdinario = nullptr;
    QLabel *lblIntTemp = nullptr;
    QLabel *lblIntStraord = nullptr;
    QLabel *lblDescTotale = nullptr;
    QLabel *lblTotale = nullptr;
    QTreeView *lswRicerca = nullptr;
    ListModel *m_model = nullptr;
    std::array<QWidget *, 5> pctOrdina{};
    std::array<QRadioButton *, 21> optOrderBy{};
};
