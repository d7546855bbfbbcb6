#pragma once
// The executions of time-based interventions: one execution of one vehicle at a time
// (number drawn at the first save, resource type 13, the date, the vehicle) with one
// line per intervention kind done, its amount and the day it was done. The save and
// the delete set, in their transaction, each touched kind's last intervention in the
// vehicle's plan to the latest day its executions give.

#include <RecordFormBase.h>

#include <QSet>

#include <memory>
#include <vector>

class ChildGrid;
class ChildList;
class DatePicker;
class LookupField;
class NewRecordEditor;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmInterventiTemporali : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmInterventiTemporali(QWidget *parent = nullptr);
    ~frmInterventiTemporali() override;

    // Rights under "frmInterventiTemporali"; request.ownerRID above 0 starts a new
    // execution of that vehicle (with the write right).
    bool startMe(const OpenRequest &request) override;

    // The grid's header string.
    static QString gridFormat();

protected:
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    bool writeDetails(qint32 rid) override;
    bool deleteRow(qint32 rid) override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    void lockKeyFields(bool locked) override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool navigates() const override { return false; }
    bool offersFind() const override { return false; }
    void modeChanged(Mode mode) override;
    void initControlWrappers() override;
    void releaseControlWrappers() override;

private:
    void buildFields();
    void buildLines();
    void connectNewEditors();
    void formattaGriglia();
    // The vehicle and the date stay as they are once the execution has a line.
    void setHeaderLocked(bool locked);
    // The kinds the grid holds (their IDs).
    QSet<qint32> gridKinds() const;
    // saveLastDataIntervento: each kind's last intervention in the vehicle's plan, from
    // the executions as they now stand.
    bool saveLastDataIntervento(qint32 vehicle, const QSet<qint32> &kinds);

    QLineEdit *txtProgressivo = nullptr;
    QDateTimeEdit *dtpDataInt = nullptr;
    LookupField *m_veicolo = nullptr;
    QPushButton *m_cmdVeicolo = nullptr;
    LookupField *m_intervento = nullptr;
    QLineEdit *txtImportoIntervento = nullptr;
    DatePicker *dtpUltimoIntervento = nullptr;
    QPushButton *cmdAction[3] = {};
    ChildGrid *flxInterventiTemp = nullptr;
    ChildList *m_lines = nullptr;
    QLabel *lblTotaleInterventi = nullptr;
    NewRecordEditor *mFrmVeicoli = nullptr;
    NewRecordEditor *mFrmSimple = nullptr;
    // The kinds of the lines stored when the execution was shown.
    QSet<qint32> m_storedKinds;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
