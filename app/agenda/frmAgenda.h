#pragma once
// The agenda: one user's day as a grid of time slots (flxDiario) with the owner's
// appointments laid over the slots they cover, beside a pane with the month view
// (mvwCalendar, bold on the days that hold appointments) and the owner's personal
// activities (flxAttivita). Of the record-form protocol it answers refresh and print
// ("000000000110").
//
// OpenRequest: rid the owner (0 the logged-in user, -1 chosen in the user picker).
// It opens through the registry, each a new window: frmAppuntamento (interval, rid,
// startsAt, locked, ownerRID; signal evtRefreshDiario(QDate)), frmAttivitaPersonali
// (rid; signal evtRefreshAttivita()) and, modal, frmStampaAgenda (grid the day grid,
// startsAt the day, ownerRID, caption the owner's description).

#include <ViewForm.h>

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QTime>

class ChildGrid;
class MonthView;
class QAction;
class QFrame;
class QTimer;
class QToolBar;

class frmAgenda : public ViewForm {
    Q_OBJECT
public:
    // The role under which a cell keeps the key of its picture ("bell", "imgCheck").
    static constexpr int PictureRole = Qt::UserRole + 1;

    explicit frmAgenda(QWidget *parent = nullptr);
    ~frmAgenda() override;

    bool startMe(const OpenRequest &request) override;
    void refreshRecord() override;
    void printRecord() override;

    qint32 owner() const { return m_owner; }
    QDate dayShown() const;
    // The day grid's width in twips, as the setting "DiarioWidth" keeps it.
    int diarioWidth() const { return m_diarioWidth; }
    // How often the bold days have been read.
    int boldDayReads() const { return m_boldDayReads; }

    void tlbApp_ButtonClick(const QString &key);
    void mFrmAppuntamento_evtRefreshDiario(const QDate &date);
    void mFrmAttivita_evtRefreshAttivita();

protected:
    // The day grid rebuilt for a day, and the bold days of the visible range read.
    void setDiario(const QDate &day);
    void setCalendario();

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One appointment as the day shows it: its times on that day, the end at the day's
    // end when it runs past it.
    struct Note {
        QTime start;
        QTime end;
        bool endOfDay = false;
        QString text;
        bool reminder = false;
        qint32 rid = 0;
        bool privato = false;
        qint32 creator = 0;
        qint16 period = 0;
        QString subject;
    };

    void buildLayout();
    bool initForm();
    void setToolBar();
    void setColorArray();
    void getDiarioInformation(const QDate &day);
    void addNote(const Note &note);
    void mergeTexts();
    QString getOwnerAgenda();
    void flxDiario_SelChange();
    void flxDiario_DblClick();
    void requestBoldDays();
    void setAttivita();
    void getAttivita();
    bool segnaAttivita(const QVariant &date, qint32 rid);
    void flxAttivita_Click();
    void flxAttivita_DblClick();
    void showActivityState(int row, bool done);
    void arrange();
    void paneResized();
    void openAppointment(qint32 rid, const QDateTime &startsAt, bool locked);
    void openActivity(qint32 rid);

    const QString m_name = QStringLiteral("frmAgenda");
    QString m_rights;
    qint32 m_owner = 0;
    bool m_ownerIsMe = false;
    QString m_ownerDescription;
    qint16 m_interval = 30;
    bool m_loaded = false;
    bool m_loading = false;
    int m_selectedRow = 0;
    QColor m_selectedBack;
    QList<QColor> m_back;
    QList<QColor> m_fore;
    int m_diarioWidth = 0;
    int m_boldDayReads = 0;
    bool m_dragging = false;

    QToolBar *m_tlbApp = nullptr;
    QAction *m_attivita = nullptr;
    ChildGrid *m_flxDiario = nullptr;
    ChildGrid *m_flxAttivita = nullptr;
    QFrame *m_pctSplit = nullptr;
    QFrame *m_pctSpiltMove = nullptr;
    QWidget *m_pctPaneH = nullptr;
    QWidget *m_pctMonths = nullptr;
    MonthView *m_mvwCalendar = nullptr;
    QTimer *m_tmrCalendar = nullptr;
    QPointer<QWidget> m_frmAppuntamento;
    QPointer<QWidget> m_frmAttivita;
};
