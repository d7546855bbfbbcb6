/*
 * Runs the dashboard window: a list, a strip of lights and buttons, and a tray icon with its menu.
 * After construction Form_Load must run; it reads the command line, connects the database and ends
 * in startIdle, which polls once through execIdle and starts m_tmrCruscotto for the polls that
 * follow. startIdle and stopIdle switch between running and paused and keep timer, light, button
 * and menu entries in step. closeEvent stops the timers and the link, lets go of the shared
 * objects and then has the module release them.
 */
#include "frmMain.h"

#include "DashboardAuth.h"

#include <CAdoSqlServer.h>
#include <CBlackBox.h>
#include <CFunctions.h>
#include <CLog.h>
#include <CWarning.h>
#include <Dialogs.h>
#include <Settings.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTcpSocket>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace zelmor::ui;
using zelmor::settings::GetSetting;
using zelmor::settings::SaveSetting;

namespace cruscotto {

namespace {

// 1440 twips to the inch at 96 pixels to the inch. Window sizes are stored in twips and divided by
// this for Qt.
constexpr int kTwipsPerPixel = 15;
const QString kNorv = QStringLiteral("Norv");
const QString kSection = QStringLiteral("Cruscotto");

QPixmap disc(const QColor &colour, int size = 12)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    // One pixel is left free on each side so that the outline is not cut off.
    painter.drawEllipse(1, 1, size - 2, size - 2);
    return pixmap;
}

// These names are also the keys of the colour table in setLight, so the two must change together.
QString lightName(frmMain::Light light)
{
    switch (light) {
    case frmMain::Light::Green:
        return QStringLiteral("green");
    case frmMain::Light::Red:
        return QStringLiteral("red");
    default:
        return QStringLiteral("grey");
    }
}

} // namespace

frmMain::frmMain(const Surroundings &surroundings, QWidget *parent) : QWidget(parent), m_surroundings(surroundings)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Cruscotto - [Norv]"));
    resize(6645 / kTwipsPerPixel, 6405 / kTwipsPerPixel);
    buildWindow();
    m_tmrCruscotto.setObjectName(QStringLiteral("tmrCruscotto"));
    // Only a starting value: startIdle sets the interval from the settings before it starts the
    // timer.
    m_tmrCruscotto.setInterval(10000);
    m_tmrIdle.setObjectName(QStringLiteral("tmrIdle"));
    m_tmrIdle.setInterval(10000);
    connect(&m_tmrCruscotto, &QTimer::timeout, this, &frmMain::tmrCruscotto_Timer);
    connect(&m_tmrIdle, &QTimer::timeout, this, &frmMain::tmrIdle_Timer);
    // Limits one step of the link's handshake: when it runs out, the link is dropped.
    m_linkStep.setSingleShot(true);
    m_linkStep.setInterval(dashboardauth::stepTimeoutMs);
    connect(&m_linkStep, &QTimer::timeout, this, &frmMain::dropLink);
}

frmMain::~frmMain()
{
    if (wskCruscotto)
        wskCruscotto->disconnect(this); // its last events find no window
    // Form_Load gave CFunctions a plain pointer to this window, which must not outlive it.
    CFunctions::instance().setMainForm(nullptr);
}

void frmMain::buildWindow()
{
    lswCruscotto = new QTreeWidget(this);
    lswCruscotto->setObjectName(QStringLiteral("lswCruscotto"));
    lswCruscotto->setRootIsDecorated(false);
    lswCruscotto->setUniformRowHeights(true);
    lswCruscotto->setSelectionMode(QAbstractItemView::SingleSelection);
    lswCruscotto->header()->setSectionsClickable(true);
    connect(lswCruscotto->header(), &QHeaderView::sectionClicked, this, &frmMain::lswCruscotto_ColumnClick);
    connect(lswCruscotto, &QTreeWidget::itemClicked, this, &frmMain::lswCruscotto_ItemClick);
    // itemChanged comes for every change of an item, also one made by the program, not just for a
    // click on a check box.
    connect(lswCruscotto, &QTreeWidget::itemChanged, this, &frmMain::lswCruscotto_ItemCheck);
    connect(lswCruscotto, &QTreeWidget::itemDoubleClicked, this, &frmMain::lswCruscotto_DblClick);

    pctCommand = new QFrame(this);
    pctCommand->setObjectName(QStringLiteral("pctCommand"));
    pctCommand->setAutoFillBackground(true);
    auto *strip = new QHBoxLayout(pctCommand);
    strip->setContentsMargins(4, 2, 4, 2);
    // Adds a caption and its light to the strip, starting grey; the index only goes into the
    // caption's object name.
    const auto light = [&](int index, const QString &caption, const QString &name) {
        auto *label = new QLabel(caption, pctCommand);
        label->setObjectName(QStringLiteral("lblInfo_%1").arg(index));
        auto *image = new QLabel(pctCommand);
        image->setObjectName(name);
        strip->addWidget(label);
        strip->addWidget(image);
        setLight(image, Light::Grey);
        return image;
    };
    imgState = light(0, QStringLiteral("Stato"), QStringLiteral("imgState"));
    imgIdle = light(1, QStringLiteral("Ciclo"), QStringLiteral("imgIdle"));
    imgHost = light(2, QStringLiteral("Host"), QStringLiteral("imgHost"));
    chkNotify = new QCheckBox(QStringLiteral("Continua senza notificare"), pctCommand);
    chkNotify->setObjectName(QStringLiteral("chkNotify"));
    chkNotify->setLayoutDirection(Qt::RightToLeft); // text on the left
    strip->addWidget(chkNotify);
    strip->addStretch();
    cmdAction = new QPushButton(QStringLiteral("&Pausa"), pctCommand);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdNascondi = new QPushButton(QStringLiteral("&Nascondi"), pctCommand);
    cmdNascondi->setObjectName(QStringLiteral("cmdNascondi"));
    strip->addWidget(cmdAction);
    strip->addWidget(cmdNascondi);
    connect(cmdAction, &QPushButton::clicked, this, &frmMain::cmdAction_Click);
    connect(cmdNascondi, &QPushButton::clicked, this, &frmMain::cmdNascondi_Click);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint); // the saved size wins over the strip's
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lswCruscotto, 1);
    layout->addWidget(pctCommand);

    m_mnuCruscotto = new QMenu(QStringLiteral("Cruscotto"), this);
    m_mnuCruscotto->setObjectName(QStringLiteral("mnuCruscotto"));
    const auto entry = [&](const QString &name, const QString &caption, void (frmMain::*slot)()) {
        QAction *action = m_mnuCruscotto->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    mnuMain = entry(QStringLiteral("mnuMain"), QStringLiteral("Cruscotto - Norv"), &frmMain::mnuMain_Click);
    mnuStart = entry(QStringLiteral("mnuStart"), QStringLiteral("&Avvia"), &frmMain::mnuStart_Click);
    mnuStop = entry(QStringLiteral("mnuStop"), QStringLiteral("&Pausa"), &frmMain::mnuStop_Click);
    m_mnuCruscotto->addSeparator();
    mnuVer = entry(QStringLiteral("mnuVer"), QStringLiteral("&Versione"), &frmMain::mnuVer_Click);
    m_mnuCruscotto->addSeparator();
    mnuEsc = entry(QStringLiteral("mnuEsc"), QStringLiteral("&Esci"), &frmMain::mnuEsc_Click);

    // The keys are the names that setTrayImage is given; setTrayIcon looks the icon up by them.
    m_trayImages.insert(QStringLiteral("start"), QIcon(disc(QColor(0, 160, 0), 22)));
    m_trayImages.insert(QStringLiteral("stop"), QIcon(disc(QColor(128, 128, 128), 22)));
    m_trayImages.insert(QStringLiteral("activity"), QIcon(disc(QColor(220, 0, 0), 22)));
    m_trayImage = QStringLiteral("start");
}

// Answers false when the command line is missing or has too few fields, in both cases after
// terminateApplication, so the caller only has to drop the window.
bool frmMain::Form_Load(const QString &commandLine, const QString &password, const QByteArray &token)
{
    m_sAppName = QStringLiteral("Cruscotto ") + BCruscotto::appName();
    if (commandLine.isEmpty()) {
        MsgBox(QStringLiteral("Impossibile avviare il Cruscotto, parametri delle riga di comando errati o mancanti"),
               vbCritical, m_sAppName);
        BCruscotto::terminateApplication();
        return false;
    }
    mnuMain->setText(QStringLiteral("Cruscotto - ") + BCruscotto::appName());
    // log() and ado() answer null until this has run, so it comes before their first use.
    BCruscotto::createObjects();
    loadWindowPosition();
    BCruscotto::ado()->setTipoCursore(2);
    CFunctions &functions = CFunctions::instance();
    functions.setAppIni(BCruscotto::programFolder() + QStringLiteral("/Norv.ini"));
    functions.setIDFormShow(false);
    functions.setMainForm(this);
    functions.setTopMostUsage(true);
    m_sortColumn = 0;
    m_sortOrder = 0;
    setColors();
    m_Log = BCruscotto::log();
    connect(m_Log, &CLog::evtNewError, this, &frmMain::m_Log_evtNewError);
    connect(m_Log, &CLog::evtViolozioneVincolo, this, &frmMain::m_Log_evtViolozioneVincolo);
    m_BBox = std::make_unique<CBlackBox>();
    m_BBox->setCAppName(m_sAppName);
    m_BBox->setSeparator(m_Log->getErrSeparator());
    mCWarning = std::make_unique<CWarning>();
    connect(mCWarning.get(), &CWarning::evtUserCloseApplication, this, [this] { close(); });
    m_Ado = BCruscotto::ado();
    connect(m_Ado, &CAdoSqlServer::evtUserCloseApplication, this, &frmMain::m_Ado_evtUserCloseApplication);
    m_Ado->setBlackBoxRef(m_BBox.get());

    // The separator comes from the database object. Empty parts are kept so that each field stays
    // in its place: 0 the connection string, 1 the user, 2 the name the settings are read under, 3
    // the server type.
    const QStringList fields = commandLine.split(m_Ado->getSQLSeparator(), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (fields.size() < 4) {
        MsgBox(QStringLiteral("Impossibile avviare il Cruscotto, parametri delle riga di comando errati!"), vbCritical,
               m_sAppName);
        // terminateApplication destroys both objects, so the borrowed pointers are cleared first.
        m_Ado = nullptr;
        m_Log = nullptr;
        BCruscotto::terminateApplication();
        return false;
    }
    // Val takes the leading number and gives 0 for text without one, so a malformed user field
    // gives 0 instead of a type error.
    m_lIDUtente = zelmor::vb::CLng(std::nearbyint(zelmor::vb::Val(fields.at(1))));
    regAppName = fields.at(2);
    m_iTipoServer = zelmor::vb::CInt(std::nearbyint(zelmor::vb::Val(fields.at(3))));
    m_token = token;
    m_Ado->setTipoServer(m_iTipoServer);
    m_BBox->setUserID(m_lIDUtente);
    // The password came through the environment, not on the command line, and is joined to the
    // connection string only here.
    m_Ado->Connect(BCruscotto::withPassword(fields.at(0), m_iTipoServer, password), QStringLiteral("N/D"), 60, false);
    registerSelectQuery(BCruscotto::programFolder() + QStringLiteral("/db"));
    formattaListView();
    // Both an empty tray function and a desktop without a tray end in a null m_tray. With a tray
    // the window stays hidden until it is asked for.
    m_tray = m_surroundings.tray ? m_surroundings.tray() : nullptr;
    if (m_tray) {
        m_tray->setMenu(m_mnuCruscotto);
        connect(m_tray.get(), &TrayIcon::clicked, this, &frmMain::picTray_MouseMove);
    } else {
        show(); // no tray to live in
    }
    // Must run while m_bInitDone is still false: setTrayIcon then shows the icon for the first
    // time, and later calls only change it.
    startIdle();
    m_bInitDone = true;
    return true;
}

void frmMain::setColors()
{
    const QColor back(159, 168, 172);
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(pctCommand), static_cast<QWidget *>(chkNotify)}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, back);
        w->setPalette(palette);
        // Without this, child widgets would not paint the background colour just set.
        w->setAutoFillBackground(true);
    }
}

void frmMain::loadWindowPosition()
{
    const auto twips = [](const QString &key, int fallback) {
        const QString text = GetSetting(kNorv, kSection, key, QString::number(fallback));
        return zelmor::vb::CLng(std::nearbyint(zelmor::vb::Val(text)));
    };
    // The slots are width, height, top and left in twips, as restored; saveWindowPosition compares
    // with the same slots.
    m_twips[0] = twips(QStringLiteral("Width"), width() * kTwipsPerPixel);
    m_twips[1] = twips(QStringLiteral("Height"), height() * kTwipsPerPixel);
    m_twips[2] = twips(QStringLiteral("Top"), 200);
    m_twips[3] = twips(QStringLiteral("Left"), 200);
    resize(m_twips[0] / kTwipsPerPixel, m_twips[1] / kTwipsPerPixel);
    move(m_twips[3] / kTwipsPerPixel, m_twips[2] / kTwipsPerPixel);
}

void frmMain::saveWindowPosition()
{
    // A side left as restored keeps its twips; pixels lose the rest of 15.
    const auto twips = [](int pixels, int restored) {
        // With 6650 restored the window is 6650 / 15 = 443 pixels wide; if it still is, 6650 is
        // saved again and not 443 * 15 = 6645. So repeated starts don't shrink the stored size.
        return pixels == restored / kTwipsPerPixel ? restored : pixels * kTwipsPerPixel;
    };
    SaveSetting(kNorv, kSection, QStringLiteral("Width"), QString::number(twips(width(), m_twips[0])));
    SaveSetting(kNorv, kSection, QStringLiteral("Height"), QString::number(twips(height(), m_twips[1])));
    SaveSetting(kNorv, kSection, QStringLiteral("Top"), QString::number(twips(y(), m_twips[2])));
    SaveSetting(kNorv, kSection, QStringLiteral("Left"), QString::number(twips(x(), m_twips[3])));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Comes first so that the size and position saved below are those of the normal window.
    showNormal();
    if (!m_bNoConfirm) {
        const VbMsgBoxResult answer =
            MsgBox(QStringLiteral("Terminare l'esecuzione del Cruscotto ") + BCruscotto::appName() + u'?',
                   vbYesNo + vbQuestion + vbDefaultButton2, m_sAppName);
        if (answer != vbYes) {
            // Nothing has been stopped or released yet, so after a refusal the dashboard simply
            // goes on.
            event->ignore();
            return;
        }
    }
    // The timers stop before the objects go, so that no tick polls without them.
    m_tmrCruscotto.stop();
    m_tmrIdle.stop();
    m_linkStep.stop();
    if (wskCruscotto) {
        // abort can report the disconnection at once, so the window stops listening first.
        wskCruscotto->disconnect(this);
        wskCruscotto->abort();
    }
    // Both are borrowed from the module and end in terminateApplication below.
    m_Log = nullptr;
    m_Ado = nullptr;
    mCWarning.reset();
    m_BBox.reset();
    saveWindowPosition();
    BCruscotto::terminateApplication();
    if (m_tray)
        m_tray->hide();
    event->accept();
    // Sent last, when the position is saved and the shared objects are released.
    emit terminated();
}

void frmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // With a tray, minimising hides the window instead. The minimised flag is then cleared so that
    // the next show brings it up at normal size; without a tray it minimises as usual.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray) {
        hide();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
}

void frmMain::m_Log_evtNewError(const QString &block)
{
    // The log is connected before these two are created in Form_Load, and closeEvent resets them,
    // so either may be null here.
    if (m_BBox)
        m_BBox->addError(block);
    if (mCWarning)
        mCWarning->showWarning(block);
}

void frmMain::m_Log_evtViolozioneVincolo(const QString &, const QString &description)
{
    MsgBox(nomeForm + u'\n' + description, vbExclamation, m_sAppName);
}

void frmMain::m_Ado_evtUserCloseApplication()
{
    // Polling stops before the question in closeEvent; if the user answers no, the window stays
    // open but paused.
    stopIdle();
    close();
}

// --- polling states, tray and timers

int frmMain::readTimeIdle() const
{
    double seconds = zelmor::vb::Val(GetSetting(regAppName, kSection, QStringLiteral("TimeIdle"), QStringLiteral("10")));
    // Zero, a negative number or text without a number gives 10 seconds. The upper limit of an
    // hour is 3600000 ms, well inside an int; 0.5 gives 500 ms.
    if (!(seconds > 0))
        seconds = 10;
    seconds = std::min(seconds, 3600.0);
    return int(std::nearbyint(seconds * 1000));
}

void frmMain::startIdle()
{
    try {
        setTrayImage(QStringLiteral("start"));
        // Polls at once, so the list need not wait a whole interval for its first data. An
        // exception here skips the steps below, the start of the timer included, and is only
        // logged.
        execIdle();
        m_tmrCruscotto.setInterval(readTimeIdle());
        m_tmrCruscotto.start();
        setTrayIcon(m_bInitDone);
        setLight(imgState, Light::Green);
        cmdAction->setText(QStringLiteral("&Pausa"));
        mnuStop->setEnabled(true);
        mnuStart->setEnabled(false);
        m_bPausa = false;
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("startIdle"));
    }
}

void frmMain::stopIdle()
{
    try {
        setTrayImage(QStringLiteral("stop"));
        // m_tmrIdle keeps running, so a cycle light that is still red goes back to grey during the
        // pause.
        m_tmrCruscotto.stop();
        setTrayIcon(m_bInitDone);
        setLight(imgState, Light::Grey);
        cmdAction->setText(QStringLiteral("&Avvia"));
        mnuStop->setEnabled(false);
        mnuStart->setEnabled(true);
        m_bPausa = true;
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("stopIdle"));
    }
}

// Counts a full interval again from now: called 8 seconds into 10, the next tick comes 10 seconds
// later. It also starts a timer that was stopped.
void frmMain::restartTimer()
{
    const int interval = m_tmrCruscotto.interval();
    m_tmrCruscotto.stop();
    m_tmrCruscotto.setInterval(interval);
    m_tmrCruscotto.start();
}

void frmMain::tmrCruscotto_Timer()
{
    // A tick during a pause or an unfinished poll is dropped, not made up for later.
    if (m_bPausa || m_bPolling)
        return;
    setLight(imgIdle, Light::Red);
    // The activity picture is only lent to the icon: the earlier name is put back without drawing,
    // and tmrIdle_Timer draws it again when the 1.5 seconds are over.
    const QString noted = m_trayImage;
    setTrayImage(QStringLiteral("activity"));
    setTrayIcon(true);
    m_trayImage = noted;
    execIdle();
    m_tmrIdle.start(1500);
}

void frmMain::tmrIdle_Timer()
{
    setLight(imgIdle, Light::Grey);
    setTrayIcon(true);
    // This timer repeats by default, so it is stopped after one tick; the next poll starts it
    // again.
    m_tmrIdle.stop();
}

void frmMain::setTrayImage(const QString &image)
{
    // Only notes the name; the icon changes at the next setTrayIcon.
    m_trayImage = image;
}

void frmMain::setTrayIcon(bool modify)
{
    if (!m_tray)
        return;
    m_tray->setImage(m_trayImage, m_trayImages.value(m_trayImage));
    m_tray->setToolTip(m_sAppName);
    // Setting the picture and tooltip is enough for an icon already shown.
    if (!modify)
        m_tray->show();
}

void frmMain::setLight(QLabel *light, Light colour)
{
    static const QHash<QString, QColor> colours{{QStringLiteral("green"), QColor(0, 192, 0)},
                                                {QStringLiteral("red"), QColor(255, 0, 0)},
                                                {QStringLiteral("grey"), QColor(128, 128, 128)}};
    const QString name = lightName(colour);
    light->setPixmap(disc(colours.value(name)));
    // Keeps the state readable as text beside the picture.
    light->setProperty("colour", name);
}

void frmMain::picTray_MouseMove(TrayIcon::Click click)
{
    if (click == TrayIcon::Click::Right || click == TrayIcon::Click::Middle) {
        // popup returns at once, so the handler does not wait for a choice.
        m_mnuCruscotto->popup(QCursor::pos());
        return;
    }
    if (click != TrayIcon::Click::Left)
        return; // the press toggles; a double click adds nothing
    if (isVisible()) {
        hide();
        return;
    }
    showNormal();
    bringToFront();
}

void frmMain::bringToFront()
{
    raise();
    activateWindow();
}

void frmMain::playSound(const QString &file)
{
    // A missing file or an empty player means silence, not an error.
    if (QFileInfo::exists(file) && m_surroundings.sound)
        m_surroundings.sound(file);
}

void frmMain::cmdAction_Click()
{
    // The caption is the state: startIdle and stopIdle write these same texts, ampersand included,
    // so a caption changed in one place must change in all of them.
    if (cmdAction->text() == u"&Avvia")
        startIdle();
    else if (cmdAction->text() == u"&Pausa")
        stopIdle();
}

void frmMain::cmdNascondi_Click()
{
    hide();
}

void frmMain::mnuMain_Click()
{
    // Toggles as a left click on the tray icon does, but without calling bringToFront.
    if (isVisible()) {
        hide();
        return;
    }
    showNormal();
    update();
}

void frmMain::mnuVer_Click()
{
    MsgBox(QStringLiteral("Cruscotto %1 ver.%2.%3.%4")
               .arg(BCruscotto::appName())
               .arg(ZELMOR_VERSION_MAJOR)
               .arg(ZELMOR_VERSION_MINOR)
               .arg(ZELMOR_VERSION_PATCH),
           vbInformation, QStringLiteral("KtCruscotto"));
}

} // namespace cruscotto
