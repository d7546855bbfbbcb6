#pragma once
// The dashboard's window: the due-item list, the command strip with its lights, the
// tray icon and its menu, the two timers and the link to the main program.

#include "BCruscotto.h"
#include "CruscottoSelect.h"

#include <CLog.h>

#include <QAbstractSocket>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class CBlackBox;
class CWarning;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTcpSocket;
class QTreeWidget;
class QTreeWidgetItem;

namespace cruscotto {

// Item types 1 to 13: code ("APP") and caption ("Scad. Appuntamento"); empty outside.
struct ItemType {
    QString code;
    QString caption;
};
ItemType getDescrizioneTipo(qint16 tipo);

// One statement of the write-back of ticked items, with its values.
struct WriteBack {
    QString sql;
    QVariantList values;
};
// The statements for the ticked keys, listed from the lowest item up: ATP, APP, NAP.
QList<WriteBack> writeBackStatements(const QStringList &tickedKeys, qint32 user, int serverType);

class frmMain : public QWidget {
    Q_OBJECT
public:
    enum class Light { Grey, Green, Red };
    enum class LinkState { Down, Challenge, Confirm, Up };

    explicit frmMain(const Surroundings &surroundings, QWidget *parent = nullptr);
    ~frmMain() override;

    // The load: false when the command line did not let the dashboard start.
    bool Form_Load(const QString &commandLine, const QString &password, const QByteArray &token);

    QString sAppName() const { return m_sAppName; }
    qint32 idUtente() const { return m_lIDUtente; }
    qint16 tipoServer() const { return m_iTipoServer; }
    bool paused() const { return m_bPausa; }
    LinkState linkState() const { return m_link; }
    QString trayImage() const { return m_trayImage; }
    QTimer *refreshTimer() { return &m_tmrCruscotto; }
    QTimer *idleTimer() { return &m_tmrIdle; }
    CLog *logObject() const { return m_Log; }
    QMenu *trayMenu() const { return m_mnuCruscotto; }
    TrayIcon *tray() const { return m_tray.get(); }

    // The five values the next poll sends.
    SelectValues pollValues() const;
    void execIdle();
    void startIdle();
    void stopIdle();
    void restartTimer();
    bool notificaEvento(const QString &key);
    void connectSocket();

signals:
    // The program ends: the window closed and every object was released.
    void terminated();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildWindow();
    void initCruscotto();
    void setColors();
    void formattaListView();
    void loadWindowPosition();
    void saveWindowPosition();
    void setTrayIcon(bool modify);
    void setTrayImage(const QString &image);
    void setLight(QLabel *light, Light colour);
    void playSound(const QString &file);
    void bringToFront();
    void clearListView();
    void controllaHide();
    void orderListView();
    // A new item for a row not yet listed; null for a listed key or a type not ours.
    QTreeWidgetItem *newItem(int row, qint16 tipo, qint32 rid, bool notifica, const QVariant &data,
                             const QString &oggetto);
    void setCheckBoxes(bool on);
    int readTimeIdle() const;

    void lswCruscotto_ColumnClick(int column);
    void lswCruscotto_ItemClick();
    void lswCruscotto_ItemCheck(QTreeWidgetItem *item, int column);
    void lswCruscotto_DblClick();
    void tmrCruscotto_Timer();
    void tmrIdle_Timer();
    void picTray_MouseMove(TrayIcon::Click click);
    void cmdAction_Click();
    void cmdNascondi_Click();
    void mnuMain_Click();
    void mnuStart_Click() { startIdle(); }
    void mnuStop_Click() { stopIdle(); }
    void mnuVer_Click();
    void mnuEsc_Click() { close(); }

    void wskCruscotto_Connect();
    void wskCruscotto_Error();
    void wskCruscotto_Close();
    void wskCruscotto_DataArrival();
    void dropLink();
    bool sendMessage(const QString &flag, const QString &key);

    void m_Log_evtNewError(const QString &block);
    void m_Log_evtViolozioneVincolo(const QString &module, const QString &description);
    void m_Ado_evtUserCloseApplication();

    Surroundings m_surroundings;
    const QString nomeForm = QStringLiteral("frmMain");
    QString m_sAppName;
    QString regAppName;
    qint32 m_lIDUtente = 0;
    qint16 m_iTipoServer = 0;
    bool m_bInitDone = false;
    bool m_bPausa = false;
    bool m_bNoConfirm = false;
    bool m_bPolling = false;
    bool m_bFilling = false;
    bool m_bCheckBoxes = false;
    int m_sortColumn = 0;
    int m_sortOrder = 0;
    int m_twips[4] = {0, 0, 0, 0}; // Width, Height, Top, Left as restored

    QPointer<CLog> m_Log;
    QPointer<CAdoSqlServer> m_Ado;
    std::unique_ptr<CWarning> mCWarning;
    std::unique_ptr<CBlackBox> m_BBox;

    QTreeWidget *lswCruscotto = nullptr;
    QHash<QString, QTreeWidgetItem *> m_items;
    QColor m_textColour; // the list's text colour, noted at each poll
    QFrame *pctCommand = nullptr;
    QLabel *imgState = nullptr;
    QLabel *imgIdle = nullptr;
    QLabel *imgHost = nullptr;
    QCheckBox *chkNotify = nullptr;
    QPushButton *cmdAction = nullptr;
    QPushButton *cmdNascondi = nullptr;
    QMenu *m_mnuCruscotto = nullptr;
    QAction *mnuMain = nullptr;
    QAction *mnuStart = nullptr;
    QAction *mnuStop = nullptr;
    QAction *mnuVer = nullptr;
    QAction *mnuEsc = nullptr;
    QTimer m_tmrCruscotto;
    QTimer m_tmrIdle;
    std::unique_ptr<TrayIcon> m_tray;
    QString m_trayImage;
    QHash<QString, QIcon> m_trayImages;

    QTcpSocket *wskCruscotto = nullptr;
    LinkState m_link = LinkState::Down;
    QByteArray m_token;
    QByteArray m_ownNonce;
    QByteArray m_received;
    QTimer m_linkStep;
};

} // namespace cruscotto
