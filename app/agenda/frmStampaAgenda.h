#pragma once
// The agenda prints "Stampa Agenda" of one user: the day the agenda shows within an
// hour range (its slots copied into the user's scratch rows of DiarioReport), the week
// that holds the day, or a typed period, each in a new preview; the dialog closes once
// it printed. Opened modal by the agenda (grid the day grid, startsAt the day,
// ownerRID, caption the owner's description); printing needs the agenda's print right.

#include <OpenRequest.h>

#include <QDate>
#include <QDialog>
#include <QPointer>

class ChildGrid;
class QComboBox;
class QLineEdit;

class frmStampaAgenda : public QDialog, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmStampaAgenda(QWidget *parent = nullptr);
    ~frmStampaAgenda() override;

    bool startMe(const OpenRequest &request) override;

    void cmdStampaGiornaliera();
    void cmdStampaSettimana();
    void cmdStampaLibera();

    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }

private:
    void fillComboHours();
    void setWeekData();
    // The day grid's slots as the user's scratch rows, in one transaction.
    bool preparaStampa(const QString &key);
    void printPeriod(const QDate &first, const QDate &last, const QString &file, const QString &caption);
    bool canPrint() const;

    QPointer<ChildGrid> m_grid;
    QDate m_day;
    QString m_owner;
    qint32 m_ownerRID = 0;
    qint16 m_interval = 30;
    QDate m_first;
    QDate m_last;
    QComboBox *cmbOraInizio = nullptr;
    QComboBox *cmbOraFine = nullptr;
    QLineEdit *txtDataIN = nullptr;
    QLineEdit *txtDataOUT = nullptr;
};
