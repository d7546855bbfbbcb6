#pragma once
// The appointment editor: one row of Diario in one user's agenda, with its own two
// toolbars (tlbSave "salva"; tlbApp "nuovo", "salva", "elimina"). Every load, save and
// delete is one bound statement. After each successful save or delete it raises
// evtRefreshDiario with the appointment's start day.
//
// OpenRequest: interval (slot length in minutes), rid (> 0 the appointment, else a new
// one), startsAt (a slot that presets the dates and hours), locked (with rid > 0 save
// and delete stay off), ownerRID (-1: the logged-in user). The rights are those of
// "frmAgenda": write to save, delete to delete.

#include <OpenRequest.h>

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class KtPanelContainer;

class frmAppuntamento : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmAppuntamento(QWidget *parent = nullptr);
    ~frmAppuntamento() override;

    bool startMe(const OpenRequest &request) override;

    // The record shown: 0 or less while it is not stored.
    qint32 recordID() const;
    qint32 owner() const { return m_owner; }

    // The toolbars' commands by key, as a click on the button runs them.
    void tlbSave_ButtonClick(const QString &key);
    void tlbApp_ButtonClick(const QString &key);

signals:
    void evtRefreshDiario(const QDate &date);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void unLockToolbar();
    void nuovoAppuntamento();
    void getAppuntamento(qint32 rid);
    void setPeriodo(qint32 periodo);
    qint32 getPeriodoRID() const;
    void fillComboHours();
    void fillComboPeriodo();
    void caricaCmbOggetto();
    void caricaCmbLuogo();
    void fillRecent(QComboBox *combo, const QString &column, const char *procedure);
    bool salvaAppuntamento();
    bool controllaCampi();
    bool ctrlAppuntamento(const QDateTime &start, const QDateTime &end, qint32 rid);
    void eliminaAppuntamento();
    void chkNotifica_Click();
    void calcolaMinutiOre();
    void calcolaNotifica();
    void dtpDataNotifica_LostFocus();
    QString saveToOutlook(const QString &guid, bool elimina);
    void cmdSendOutlook_Click();

    // The start and end moments from their dates and hour lists.
    QDateTime startMoment() const;
    QDateTime endMoment() const;
    QTime slotTime(int index) const;
    // Selects the slot holding the time in the start list and the next one in the end
    // list, the end date a day later past the day's last slot.
    void presetSlots(const QDateTime &moment);
    qint32 leadMinutes() const;
    bool allowed(bool toDelete) const;
    void setRecordID(qint32 rid);

    const QString m_name = QStringLiteral("frmAppuntamento");
    qint16 m_interval = 30;
    qint32 m_owner = -1;

    QToolBar *m_tlbSave = nullptr;
    QToolBar *m_tlbApp = nullptr;
    QAction *m_saveClose = nullptr;
    QAction *m_save = nullptr;
    QAction *m_delete = nullptr;
    QComboBox *m_cmbOggetto = nullptr;
    QComboBox *m_cmbLuogo = nullptr;
    QDateEdit *m_dtpDataInizio = nullptr;
    QDateEdit *m_dtpDataFine = nullptr;
    QComboBox *m_cmbOraInizio = nullptr;
    QComboBox *m_cmbOraFine = nullptr;
    QComboBox *m_imcPeriodo = nullptr;
    QPlainTextEdit *m_txtNote = nullptr;
    QCheckBox *m_chkPrivate = nullptr;
    QCheckBox *m_chkTutti = nullptr;
    QCheckBox *m_chkNotifica = nullptr;
    QWidget *m_pctNotifica = nullptr;
    QLineEdit *m_txtOre = nullptr;
    QLineEdit *m_txtMinuti = nullptr;
    QDateTimeEdit *m_dtpDataNotifica = nullptr;
    QLabel *m_lblProprietario = nullptr;
    QLabel *m_lblRID = nullptr;
    QLabel *m_lblOutlookGuid = nullptr;
    QLabel *m_lblOutlookNotify = nullptr;
    QCheckBox *m_chkSaveOutlook = nullptr;
    QPushButton *m_cmdSendOutlook = nullptr;
    QWidget *m_picCont = nullptr;
    KtPanelContainer *m_container = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
    bool m_recentFilled = false;
};
