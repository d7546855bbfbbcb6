// The dashboard program driven offscreen: start-up, the link and its handshake, the
// poll and its list, the write-back of ticked items, the tray, timers and the exit.

#include "BCruscotto.h"
#include "CruscottoFixture.h"
#include "TestListener.h"
#include "frmMain.h"

#include <CAdoSqlServer.h>
#include <CLog.h>
#include <ErrObject.h>
#include <PlatformError.h>
#include <Settings.h>
#include <TestResponder.h>
#include <TestWait.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace cruscotto;
using namespace cruscotto::test;
using zelmor::settings::GetSetting;
using zelmor::settings::SaveSetting;
using zelmor::test::TestDatabase;
using zelmor::ui::TestResponder;

namespace {

// Upper limit for the waits below. The QTRY macros return as soon as their condition holds, so a
// long limit costs time only when a test fails.
constexpr int kWait = zelmor::test::kGenerousWaitMs;
// Separates the fields of the command line and, as the single Latin-1 byte A4, the kind and the
// key in messages on the link, as in N¤APP125.
const QString kMark = QStringLiteral("\u00A4");

// Stands in for the system tray: it keeps what the window sets, so the tests can compare it, and
// plays the mouse by emitting the base class's signal.
class FakeTray : public TrayIcon {
public:
    // Image names are appended, not replaced, so last() is the current one. The QIcon is ignored:
    // the tests tell the images apart by name.
    void setImage(const QString &image, const QIcon &) override { images << image; }
    void setToolTip(const QString &tip) override { toolTip = tip; }
    // The menu is dropped here. Tests reach it through the window's trayMenu() instead.
    void setMenu(QMenu *) override {}
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void click(Click c) { emit clicked(c); }

    QStringList images;
    QString toolTip;
    bool shown = false;
};

// Cuts the password out of a connection string, so that a dashboard started with the result can
// get it only from ZELMOR_DB_PASSWORD. A pair goes together with the semicolon before it:
// "A=1;Pwd=x;B=2" becomes "A=1;B=2". When the pair comes first, "Pwd=x;B=2" leaves ";B=2", and the
// last line drops that leading semicolon.
QString withoutPassword(QString connection)
{
    static const QRegularExpression password(QStringLiteral("(^|;)\\s*(password|pwd)\\s*=[^;]*"),
                                             QRegularExpression::CaseInsensitiveOption);
    connection.replace(password, QString());
    return connection.startsWith(u';') ? connection.mid(1) : connection;
}

// A file that cannot be opened reads as an empty string, so comparing with the expected text also
// fails when the file is missing. Binary reading keeps the \r\n that the log tests compare.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

} // namespace

// Runs each test on a dashboard of its own: init() builds the folders, token, listener and ini
// file, start() or startWith() creates the window through BCruscotto::Main, and cleanup() takes it
// all down. Tests drive the window by its object names and by calling execIdle() in place of the
// timer. QtTest calls init() and cleanup() around each data row too, so rows share nothing through
// the members.
class TstCruscotto : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void badCommandLine_data();
    void badCommandLine();
    // Tests with engine rows open their database with ZELMOR_TEST_DATABASE and run once for each
    // row; those that build a TestDatabase themselves use SQLite.
    void startUp_data() { zelmor::test::addEngineRows(); }
    void startUp();
    void pollValues();
    void announce_data() { zelmor::test::addEngineRows(); }
    void announce();
    void announceLater();
    void sortAndClicks();
    void writeBack_data() { zelmor::test::addEngineRows(); }
    void writeBack();
    void writeBackFails_data() { zelmor::test::addEngineRows(); }
    void writeBackFails();
    void writeBackStatementTexts();
    void openRequest();
    void handshake_data();
    void handshake();
    void listenerFloods();
    void listenerCloses();
    void errors();
    void timeIdle_data();
    void timeIdle();
    void pauseAndTray();
    void exitAndVersion();

private:
    // Starts the dashboard on the database with a token the listener knows.
    frmMain *start(TestDatabase &db, const CruscottoDatabase &fixture, qint32 user = 7,
                   const QString &password = QString());
    // Takes the whole command line as one argument and returns null when Main gives no window. The
    // pointer is borrowed from m_window and dies at the next start or reset.
    frmMain *startWith(const QString &commandLine);
    QString commandLine(TestDatabase &db, int serverType, qint32 user) const;
    void writeIni(quint16 port);
    bool linkUp() const { return m_window && m_window->linkState() == frmMain::LinkState::Up; }
    // The lights are labels whose "colour" property holds the name of the colour, so no pixels are
    // compared. It needs a window: m_window is used unchecked here and in list().
    QString light(const char *name) const { return m_window->findChild<QLabel *>(name)->property("colour").toString(); }
    QTreeWidget *list() const { return m_window->findChild<QTreeWidget *>(QStringLiteral("lswCruscotto")); }
    QStringList rows() const;
    void closeWithYes();

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<QTemporaryDir> m_lock;
    std::unique_ptr<TestResponder> m_responder;
    std::unique_ptr<TestListener> m_listener;
    std::unique_ptr<zelmor::test::ErrorWindowCloser> m_errors;
    std::unique_ptr<frmMain> m_window;
    // Borrowed: the tray itself is handed over to the program in startWith(), and this pointer is
    // good only as long as the program keeps it.
    FakeTray *m_tray = nullptr;
    // Files the program asked to play, in order. Nothing is heard, because startWith() replaces
    // the player.
    QStringList m_sounds;
    QByteArray m_token;
    // Set by the window's terminated signal. It also tells cleanup() that the program has already
    // ended, so a test that starts a second window after an exit has to have it false again;
    // startWith() sees to that.
    bool m_terminated = false;
};

// The order matters: the token must exist before the listener that checks it, and the listener
// must be listening before its port can go into the ini file. The settings folder is set before
// the first SaveSetting.
void TstCruscotto::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<QTemporaryDir>();
    m_lock = std::make_unique<QTemporaryDir>();
    qputenv("ZELMOR_CONFIG_DIR", m_settings->path().toLocal8Bit());
    // The program folder is an empty temporary one, so the db folder of the sources is linked into
    // it. The ini file and the log are then written beside the link and not into the sources.
    QFile::link(zelmor::test::sourceDir() + QStringLiteral("/db"), m_program->filePath(QStringLiteral("db")));
    BCruscotto::setProgramFolder(m_program->path());
    BCruscotto::setLockFolder(m_lock->path());
    m_responder = std::make_unique<TestResponder>();
    m_errors = std::make_unique<zelmor::test::ErrorWindowCloser>();
    m_token = dashboardauth::newToken();
    m_listener = std::make_unique<TestListener>(m_token);
    writeIni(m_listener->port());
    m_sounds.clear();
    m_terminated = false;
    m_tray = nullptr;
    // Polls come when a test asks for them.
    SaveSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("TimeIdle"), QStringLiteral("3600"));
}

// The window goes before the listener: a link closed by the listener ends the dashboard, and that
// must not happen to a window still under test. A window that has not ended is terminated first,
// so that the next test can start one.
void TstCruscotto::cleanup()
{
    if (m_window && !m_terminated)
        BCruscotto::terminateApplication();
    m_window.reset();
    m_listener.reset();
    m_errors.reset();
    m_responder.reset();
    // Objects given to deleteLater() are deleted now, before the next init() replaces the folders
    // and the responder they might still use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Written again whenever a test replaces the listener, since each listener takes whatever port is
// free. QVERIFY in a helper leaves only the helper, but it still marks the test as failed.
void TstCruscotto::writeIni(quint16 port)
{
    QFile ini(m_program->filePath(QStringLiteral("Zelmor.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Zelmor]\r\nAppName=Norv\r\nPortaCruscotto=%1\r\n").arg(port).toLatin1());
}

// Joins four fields: connection, user, application name and server type. User 7 on server type 1
// gives "<connection>¤7¤Norv¤1". The password is left out; see start() for how a test passes one.
QString TstCruscotto::commandLine(TestDatabase &db, int serverType, qint32 user) const
{
    return withoutPassword(db.connectionString(serverType)) + kMark + QString::number(user) + kMark +
           QStringLiteral("Norv") + kMark + QString::number(serverType);
}

frmMain *TstCruscotto::startWith(const QString &line)
{
    m_terminated = false;
    // Set again for each start, because the program removes the token from its environment once it
    // has read it, as startUp() checks.
    qputenv("ZELMOR_DASHBOARD_TOKEN", m_token);
    Surroundings surroundings;
    // The raw pointer is kept before ownership moves to the caller, so the test can look at the
    // tray and click it while the program owns it.
    surroundings.tray = [this] {
        auto tray = std::make_unique<FakeTray>();
        m_tray = tray.get();
        return std::unique_ptr<TrayIcon>(std::move(tray));
    };
    surroundings.sound = [this](const QString &file) { m_sounds << file; };
    // The old window, if there is one, stays alive until Main returns and is destroyed by this
    // assignment. A test that wants to keep it must move it out first, as startUp() does.
    m_window = BCruscotto::Main({line}, surroundings);
    if (m_window)
        connect(m_window.get(), &frmMain::terminated, this, [this] { m_terminated = true; });
    return m_window.get();
}

// A password travels in the environment and not on the command line. An empty one leaves the
// variable as it is.
frmMain *TstCruscotto::start(TestDatabase &db, const CruscottoDatabase &fixture, qint32 user, const QString &password)
{
    if (!password.isEmpty())
        qputenv("ZELMOR_DB_PASSWORD", password.toUtf8());
    return startWith(commandLine(db, fixture.serverType(), user));
}

// The date column is left out because it follows the database's clock. A row reads
// "position|type|subject", for example "0002|Scad. Appuntamento|Cantiere".
QStringList TstCruscotto::rows() const
{
    QStringList out;
    QTreeWidget *l = list();
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = l->topLevelItem(i);
        out << QStringLiteral("%1|%2|%3").arg(item->text(0), item->text(1), item->text(3));
    }
    return out;
}

// The answer is given before the action is triggered, because the question is asked while the
// action runs. The exit may complete later, hence the wait.
void TstCruscotto::closeWithYes()
{
    m_responder->answer(zelmor::ui::vbYes);
    m_window->findChild<QAction *>(QStringLiteral("mnuEsc"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_terminated, kWait);
}

void TstCruscotto::badCommandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString()
                           << "Impossibile avviare il Cruscotto, parametri delle riga di comando errati o mancanti";
    // A complete line has four fields; here the server type is missing. The message differs from
    // the one for an empty line, which also says "mancanti".
    QTest::newRow("three fields") << QStringLiteral("Provider=SQLite;Data Source=x\u00A47\u00A4Norv")
                                  << "Impossibile avviare il Cruscotto, parametri delle riga di comando errati!";
}

void TstCruscotto::badCommandLine()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    m_responder->answer(zelmor::ui::vbOK);
    // Main must refuse the line with a single message, before it shows a tray icon or connects to
    // the listener.
    QVERIFY(!startWith(line));
    QCOMPARE(m_responder->texts(), QStringList{message});
    QCOMPARE(m_responder->requests().first().title, QStringLiteral("Cruscotto Norv"));
    QCOMPARE(m_responder->requests().first().style, int(zelmor::ui::vbCritical));
    QVERIFY(!m_tray || !m_tray->shown);
    QCOMPARE(m_listener->connections(), 0);
    // Nothing is held: a right start follows.
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY(start(db, fixture));
}

void TstCruscotto::startUp()
{
    ZELMOR_TEST_DATABASE(db);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    // User 0 is turned into "abc" to show that a user that is not a number is read as 0. The marks
    // on both sides belong to the searched text, so a server type 0 at the end of the line is not
    // touched. The fifth field, "in più", must be ignored.
    const QString line = commandLine(db, fixture.serverType(), 0).replace(kMark + u'0' + kMark, kMark + "abc" + kMark) +
                         kMark + QStringLiteral("in più");
    qputenv("ZELMOR_DB_PASSWORD", "s3gr3t0");
    QVERIFY(startWith(line));
    QCOMPARE(m_window->idUtente(), 0);
    QCOMPARE(m_window->tipoServer(), qint16(fixture.serverType()));
    // Both secrets must be gone from the environment once the program is up, so that a process it
    // starts cannot inherit them.
    QVERIFY(!qEnvironmentVariableIsSet("ZELMOR_DB_PASSWORD"));
    QVERIFY(!qEnvironmentVariableIsSet("ZELMOR_DASHBOARD_TOKEN"));
    const bool server = fixture.serverType() == 0;
    // The password is put into the connection string for server type 0 only. It was stripped from
    // the command line, so finding it there proves that it came from the environment.
    QCOMPARE(BCruscotto::ado()->getStrConnection().contains(QStringLiteral("Password=\"s3gr3t0\"")), server);
    QVERIFY(m_tray && m_tray->shown);
    QCOMPARE(m_tray->toolTip, QStringLiteral("Cruscotto Norv"));
    QVERIFY(!m_window->isVisible()); // it starts in the tray
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Cruscotto - [Norv]"));
    const QString logFile = m_program->filePath(QStringLiteral("cruscotto_log.txt"));
    QCOMPARE(readFile(logFile), QStringLiteral("Start Cruscotto\r\nBefore frmMain.Show\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(linkUp(), kWait);
    // A second start ends at once, before any poll or link.
    std::unique_ptr<frmMain> first = std::move(m_window);
    // The running window was moved aside because startWith() assigns its result to m_window: the
    // null returned here would otherwise destroy it. A connection count still at 1 shows that the
    // refused start did not reach the listener.
    QVERIFY(!startWith(line));
    QCOMPARE(m_listener->connections(), 1);
    m_window = std::move(first);
    QVERIFY(m_responder->requests().isEmpty());
    closeWithYes();
    // The refused start and the exit have added nothing to the log. After the restart below the
    // same two lines are there once, so a start replaces the old log and does not append to it.
    QCOMPARE(readFile(logFile), QStringLiteral("Start Cruscotto\r\nBefore frmMain.Show\r\n"));
    for (const QString &secret : {QStringLiteral("s3gr3t0"), QString::fromLatin1(m_token)})
        QVERIFY(!readFile(logFile).contains(secret));
    // Closed, it starts again with the same log.
    QVERIFY(startWith(line));
    QCOMPARE(readFile(logFile), QStringLiteral("Start Cruscotto\r\nBefore frmMain.Show\r\n"));
}

void TstCruscotto::pollValues()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    QVERIFY(start(db, fixture, 7));
    // The hours are passed as negative offsets, 24 as -24. These are the values with no
    // OrePrecedenti saved and the options as the schema leaves them.
    QCOMPARE(accessCommandText(m_window->pollValues()), QStringLiteral("p_Cruscotto_Select -24, 7, -24, -24, -240"));
    closeWithYes();
    SaveSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("OrePrecedenti"), QStringLiteral("0"));
    // The three options are cleared, then two are written back: one with a usable value, one with
    // 0, and ScadInterv stays missing.
    fixture.run(QStringLiteral("DELETE FROM OpzioniGlobali WHERE Nome IN ('ScadPresGare', 'ScadSopra', 'ScadInterv')"));
    fixture.run(QStringLiteral("INSERT INTO OpzioniGlobali (Nome, Valore) VALUES ('ScadPresGare', '48'), ('ScadSopra', '0')"));
    m_terminated = false;
    QVERIFY(start(db, fixture, 3));
    // An OrePrecedenti of 0 is kept as 0, and 48 becomes -48. The option set to 0 and the missing
    // one fall back to the same -24 and -240 as in the first start.
    QCOMPARE(accessCommandText(m_window->pollValues()), QStringLiteral("p_Cruscotto_Select 0, 3, -48, -24, -240"));
}

void TstCruscotto::announce()
{
    ZELMOR_TEST_DATABASE(db);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    const QString sound = m_program->filePath(QStringLiteral("Avviso.wav"));
    QFile(sound).open(QIODevice::WriteOnly);
    SaveSetting(QStringLiteral("KtCruscotto"), QStringLiteral("Settings"), QStringLiteral("NotifySound"), sound);
    // Two rows with opposite Notifica: 125 asks to be announced, 7 does not and has no subject.
    // The fixed date of row 7 is not a token, so it is bound as text; being the older, it takes
    // position 0001 and puts 125 second.
    fixture.run(QStringLiteral("INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Utente, FK_Creator, Notifica,"
                               " Minuti) VALUES (125, 'Cantiere', ?, ?, 7, 7, -1, 0), (7, NULL, ?, ?, 7, 7, 0, 0)"),
                {QStringLiteral("{h:-1}"), QStringLiteral("{h:+2}"), QStringLiteral("2020-05-06 07:08:09"),
                 QStringLiteral("{h:+2}")});
    QVERIFY(start(db, fixture));
    QTRY_VERIFY_WITH_TIMEOUT(m_listener->authenticated() && linkUp(), kWait);
    // The period is an hour here, so the message comes from the start-up and the link, not from a
    // tick of the timer. The raw bytes are compared to pin the encoding: the mark must be the one
    // byte a4, where UTF-8 would send two.
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->receivedBytes(), (QList<QByteArray>{QByteArray::fromHex("4ea4415050313235")}),
                              kWait);
    QCOMPARE(light("imgHost"), QStringLiteral("green"));
    // The window starts hidden, so an announcement must have brought it up. The sound is played
    // once for it.
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_sounds, QStringList{sound});
    QTreeWidget *l = list();
    QCOMPARE(l->headerItem()->text(0), QStringLiteral("Pos"));
    QCOMPARE(l->headerItem()->text(2), QStringLiteral("Data"));
    const QTreeWidgetItem *item = l->topLevelItem(1);
    QCOMPARE(item->text(0), QStringLiteral("0002"));
    QCOMPARE(item->text(1), QStringLiteral("Scad. Appuntamento"));
    // The expected time can be computed exactly, because the fixture took both the row's time and
    // now() from a single reading of the database's clock.
    QCOMPARE(item->text(2), fixture.now().addSecs(-3600).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    QCOMPARE(item->data(0, Qt::UserRole + 1).toString(), QStringLiteral("I1"));
    const QColor red(255, 0, 0);
    // An announced row turns red in the position, date and subject columns, while the type column
    // keeps its colour.
    QCOMPARE(item->foreground(0).color(), red);
    QCOMPARE(item->foreground(2).color(), red);
    QCOMPARE(item->foreground(3).color(), red);
    QVERIFY(item->foreground(1).color() != red);
    QCOMPARE(item->checkState(0), Qt::Unchecked);
    const QTreeWidgetItem *other = l->topLevelItem(0);
    QCOMPARE(other->text(0) + u'|' + other->text(2) + u'|' + other->text(3), QStringLiteral("0001|06/05/2020 07:08:09|"));
    QVERIFY(other->foreground(0).color() != red);
    // Announced once; a poll with no row leaves the list as it was.
    m_window->execIdle();
    fixture.run(QStringLiteral("DELETE FROM Diario"));
    m_window->execIdle();
    // The table is empty at the last poll, yet both rows are still listed. The single message
    // received shows that the second poll did not announce row 125 again.
    QCOMPARE(rows(), (QStringList{"0001|Scad. Appuntamento|", "0002|Scad. Appuntamento|Cantiere"}));
    QCOMPARE(m_listener->received().size(), 1);
}

// Not announced while the link is down or "Continua senza notificare" is ticked; a later
// poll announces it.
void TstCruscotto::announceLater()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    fixture.run(QStringLiteral("INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Utente, FK_Creator, Notifica)"
                               " VALUES (125, 'Cantiere', ?, ?, 7, 7, -1)"),
                {QStringLiteral("{h:-1}"), QStringLiteral("{h:+2}")});
    const quint16 port = m_listener->port();
    m_listener.reset(); // nobody listens
    QVERIFY(start(db, fixture));
    // With the link down the list is still filled, but its row is not red, has no check box and
    // makes no sound.
    QTRY_COMPARE_WITH_TIMEOUT(light("imgHost"), QStringLiteral("red"), kWait);
    QVERIFY(list()->topLevelItem(0)->foreground(0).color() != QColor(255, 0, 0));
    QVERIFY(!list()->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid()); // no check boxes
    QVERIFY(m_sounds.isEmpty());

    m_listener = std::make_unique<TestListener>(m_token);
    writeIni(m_listener->port());
    Q_UNUSED(port)
    m_window->findChild<QCheckBox *>(QStringLiteral("chkNotify"))->setChecked(true);
    // A poll also tries the link again and must read the new port from the ini file. The second
    // poll then runs with the link up, so only the ticked box can be holding the announcement
    // back.
    m_window->execIdle();
    QTRY_VERIFY_WITH_TIMEOUT(linkUp(), kWait);
    m_window->execIdle();
    QVERIFY(m_listener->received().isEmpty());
    QVERIFY(list()->topLevelItem(0)->foreground(0).color() != QColor(255, 0, 0));
    m_window->findChild<QCheckBox *>(QStringLiteral("chkNotify"))->setChecked(false);
    m_window->execIdle();
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->received(), QStringList{"N\u00A4APP125"}, kWait);
    QCOMPARE(list()->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
}

void TstCruscotto::sortAndClicks()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    // The due times are 9, 8 and 7 hours ago for rows 1, 2 and 3; the oldest comes first and is
    // numbered 0001.
    for (int rid : {1, 2, 3})
        fixture.run(QStringLiteral("INSERT INTO AttivitaPersonali (RID, Oggetto, DataScadenza, FK_Utente) VALUES (?, ?, ?, 7)"),
                    {rid, QStringLiteral("A%1").arg(rid), QStringLiteral("{h:-%1}").arg(10 - rid)});
    QVERIFY(start(db, fixture));
    const auto order = [this] {
        QStringList pos;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            pos << list()->topLevelItem(i)->text(0);
        return pos.join(u' ');
    };
    QCOMPARE(order(), QStringLiteral("0001 0002 0003"));
    QHeaderView *header = list()->header();
    // Each click on a header flips the direction of one sort by position, whichever column is
    // clicked. The poll in between must not put the order back. The numbers are padded with zeros,
    // so their order as text is their order as numbers.
    emit header->sectionClicked(2); // "Data" sorts by "Pos"
    QCOMPARE(order(), QStringLiteral("0003 0002 0001"));
    m_window->execIdle();
    QCOMPARE(order(), QStringLiteral("0003 0002 0001"));
    emit header->sectionClicked(2);
    QCOMPARE(order(), QStringLiteral("0001 0002 0003"));
    emit header->sectionClicked(3); // any column turns the order round
    QCOMPARE(order(), QStringLiteral("0003 0002 0001"));

    // An item click restarts the full period.
    SaveSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("TimeIdle"), QStringLiteral("60"));
    // The saved period takes effect when the timer is started again, hence the stop and start. It
    // is 60000 ms: the test waits until over a second has gone, then the click must bring the
    // remaining time back above 59000.
    m_window->stopIdle();
    m_window->startIdle();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->refreshTimer()->remainingTime() < 59000, kWait);
    emit list()->itemClicked(list()->topLevelItem(0), 0);
    QVERIFY(m_window->refreshTimer()->remainingTime() > 59000);
}

void TstCruscotto::writeBack()
{
    ZELMOR_TEST_DATABASE(db);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    const QString diario = QStringLiteral("INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Utente, FK_Creator,"
                                          " HideString) VALUES (?, ?, ?, ?, 7, ?, ?)");
    // Diario rows created by user 7 are listed as APP; rows 30 and 31, created by user 3, come as
    // NAP. The two kinds are written back differently: Hide is set for the first, while the second
    // only adds the user to HideString.
    fixture.run(diario, {9, QStringLiteral("nove"), QStringLiteral("{h:-3}"), QStringLiteral("{h:+5}"), 7, QStringLiteral("")});
    fixture.run(diario, {12, QStringLiteral("dodici"), QStringLiteral("{h:-2}"), QStringLiteral("{h:+5}"), 7, QStringLiteral("")});
    fixture.run(diario, {30, QStringLiteral("trenta"), QStringLiteral("{h:+40}"), QStringLiteral("{h:+41}"), 3, QStringLiteral("")});
    fixture.run(diario, {31, QStringLiteral("trentuno"), QStringLiteral("{h:+40}"), QStringLiteral("{h:+41}"), 3,
                         QStringLiteral("|3|")});
    fixture.run(QStringLiteral("INSERT INTO AttivitaPersonali (RID, Oggetto, DataScadenza, FK_Utente) VALUES (5, 'cinque', ?, 7)"),
                {QStringLiteral("{h:-1}")});
    fixture.run(QStringLiteral("INSERT INTO Gare (RID, Oggetto, DataScadenza, Aggiudicata) VALUES (40, 'Ponte', ?, 0)"),
                {QStringLiteral("{h:+3}")});
    QVERIFY(start(db, fixture));
    QTRY_VERIFY_WITH_TIMEOUT(linkUp(), kWait);
    QTreeWidget *l = list();
    QCOMPARE(l->topLevelItemCount(), 6);
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = l->topLevelItem(i);
        const QString key = item->data(0, Qt::UserRole).toString();
        // The key is the code of the type followed by the RID. All six rows are ticked, so the one
        // left in the list at the end was ticked too.
        if (QStringList{"APP9", "APP12", "ATP5", "NAP30", "NAP31", "SPG40"}.contains(key))
            item->setCheckState(0, Qt::Checked);
    }
    // One poll first writes the ticked items and then reads the list again, so the checks on the
    // database and on the list below both follow this single call.
    m_window->execIdle();
    const auto value = [&](const QString &sql) {
        return zelmor::ado::Recordset::open(sql, db.connection())->value(0);
    };
    QVERIFY(!value(QStringLiteral("SELECT DataFine FROM AttivitaPersonali WHERE RID = 5")).isNull());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE Hide = 1")).toInt(), 2);
    QCOMPARE(value(QStringLiteral("SELECT HideString FROM Diario WHERE RID = 30")).toString(), QStringLiteral("|7|"));
    // The user is appended with a mark on each side, so "|3|" becomes "|3||7|" and an empty string
    // becomes "|7|".
    QCOMPARE(value(QStringLiteral("SELECT HideString FROM Diario WHERE RID = 31")).toString(), QStringLiteral("|3||7|"));
    // What the procedure still returns is back at once; the rest is gone.
    QStringList keys;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        keys << l->topLevelItem(i)->data(0, Qt::UserRole).toString();
    // No statement is written for an SPG item, so the procedure returns it again and it reappears
    // in the same poll.
    QCOMPARE(keys, QStringList{"SPG40"});
    QCOMPARE(m_errors->closed(), 0);
}

void TstCruscotto::writeBackFails()
{
    ZELMOR_TEST_DATABASE(db);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    fixture.run(QStringLiteral("INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Utente, FK_Creator)"
                               " VALUES (9, 'nove', ?, ?, 7, 7)"),
                {QStringLiteral("{h:-3}"), QStringLiteral("{h:+5}")});
    fixture.run(QStringLiteral("INSERT INTO AttivitaPersonali (RID, Oggetto, DataScadenza, FK_Utente) VALUES (5, 'cinque', ?, 7)"),
                {QStringLiteral("{h:-1}")});
    QVERIFY(start(db, fixture));
    QTRY_VERIFY_WITH_TIMEOUT(linkUp(), kWait);
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
        list()->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // The table is renamed under the running program, so the statement on Diario fails. It comes
    // second, after the one on AttivitaPersonali; writeBackStatementTexts() shows the order.
    fixture.run(QStringLiteral("ALTER TABLE Diario RENAME TO DiarioAltrove"));
    m_window->execIdle();
    QTRY_VERIFY_WITH_TIMEOUT(m_errors->closed() > 0, kWait);
    const auto rs = zelmor::ado::Recordset::open(QStringLiteral("SELECT DataFine FROM AttivitaPersonali WHERE RID = 5"),
                                                 db.connection());
    // The first statement had nothing wrong with it, yet its date is still null: a failure in one
    // statement undoes the whole write-back.
    QVERIFY(rs->value(0).isNull());
}

void TstCruscotto::writeBackStatementTexts()
{
    // The keys are given in nearly the reverse of the order of the statements. The result goes by
    // type, ATP, APP, NAP, whatever the input order, while keys of one type keep theirs: APP12
    // before APP9 gives [12, 9]. SPG40 yields no statement.
    const QList<WriteBack> statements =
        writeBackStatements({"SPG40", "NAP30", "ATP5", "APP12", "APP9"}, 7, 1);
    QStringList texts;
    for (const WriteBack &s : statements) {
        QStringList values;
        for (const QVariant &v : s.values)
            values << v.toString();
        texts << s.sql + QStringLiteral(" [") + values.join(QStringLiteral(", ")) + u']';
    }
    // RIDs and the user mark are bound as values, with one placeholder for each RID. In the NAP
    // statement the mark comes first in the values, because its placeholder precedes the list.
    QCOMPARE(texts, (QStringList{"UPDATE AttivitaPersonali SET DataFine = GetDate() WHERE RID IN(?) [5]",
                                 "UPDATE DIARIO SET HIDE = 1 WHERE RID IN(?, ?) [12, 9]",
                                 "UPDATE DIARIO SET HideString = HideString || ? WHERE RID IN(?) [|7|, 30]"}));
    // Types run up to 13 here; the number after it must give an empty code.
    QCOMPARE(getDescrizioneTipo(14).code, QString());
    QCOMPARE(getDescrizioneTipo(13).caption, QStringLiteral("Scad. Intervento Temporale"));
}

void TstCruscotto::openRequest()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    fixture.run(QStringLiteral("INSERT INTO Gare (RID, Oggetto, DataScadenza, Aggiudicata) VALUES (40, 'Ponte', ?, 0)"),
                {QStringLiteral("{h:+3}")});
    QVERIFY(start(db, fixture));
    QTRY_VERIFY_WITH_TIMEOUT(linkUp(), kWait);
    QTreeWidgetItem *item = list()->topLevelItem(0);
    list()->setCurrentItem(item);
    emit list()->itemDoubleClicked(item, 0);
    // A double click asks the main program to open the item: V in place of the N of an
    // announcement, then the same kind of key.
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->received(), QStringList{"V\u00A4SPG40"}, kWait);
}

void TstCruscotto::handshake_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rightToken");
    // Each row breaks the handshake at a different step: the listener rejects the dashboard's
    // answer, does not send a challenge, stays silent after a good answer, or confirms with a
    // token the dashboard does not know.
    QTest::newRow("wrong token") << int(TestListener::Mode::Proper) << false;
    QTest::newRow("no challenge") << int(TestListener::Mode::NoChallenge) << true;
    QTest::newRow("listener cannot answer") << int(TestListener::Mode::NoConfirm) << true;
    QTest::newRow("wrong confirmation") << int(TestListener::Mode::WrongConfirm) << true;
}

// A peer that is not the main program is dropped within 2 s; nothing opens, nothing is
// announced, the host light is red and the dashboard runs on.
void TstCruscotto::handshake()
{
    QFETCH(int, mode);
    QFETCH(bool, rightToken);
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    fixture.run(QStringLiteral("INSERT INTO Gare (RID, Oggetto, DataScadenza, Aggiudicata) VALUES (40, 'Ponte', ?, 0)"),
                {QStringLiteral("{h:+3}")});
    // For the wrong token it is the listener that gets a different one; the dashboard keeps
    // m_token, which the last check looks for in the log.
    m_listener = std::make_unique<TestListener>(rightToken ? m_token : dashboardauth::newToken(),
                                                TestListener::Mode(mode));
    writeIni(m_listener->port());
    QVERIFY(start(db, fixture));
    QTRY_COMPARE_WITH_TIMEOUT(light("imgHost"), QStringLiteral("red"), kWait);
    QVERIFY(!linkUp());
    QTRY_VERIFY_WITH_TIMEOUT(!m_listener->peerConnected(), kWait);
    QVERIFY(!list()->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    list()->setCurrentItem(list()->topLevelItem(0));
    emit list()->itemDoubleClicked(list()->topLevelItem(0), 0);
    // This weighs most for the wrong confirmation: there the listener already counts the dashboard
    // as authenticated and would record whatever it sent. The double click must therefore be
    // stopped on the dashboard's side.
    QVERIFY(m_listener->received().isEmpty());
    QVERIFY(!m_terminated);
    const QString log = readFile(m_program->filePath(QStringLiteral("cruscotto_log.txt")));
    QVERIFY(!log.contains(QString::fromLatin1(m_token)));
}

void TstCruscotto::listenerFloods()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    QVERIFY(start(db, fixture));
    QTRY_VERIFY_WITH_TIMEOUT(linkUp(), kWait);
    // An authenticated peer sends 5120 bytes that are no part of the exchange. The dashboard must
    // drop the link and go on running, unlike in listenerCloses(), where the peer hangs up and the
    // dashboard ends.
    m_listener->send(QByteArray(5 * 1024, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(light("imgHost"), QStringLiteral("red"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!m_listener->peerConnected(), kWait);
    QVERIFY(!m_terminated);
}

// The listener closing an authenticated link ends the dashboard with no question, its
// position saved; a refused connection turns "Host" red.
void TstCruscotto::listenerCloses()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    QVERIFY(start(db, fixture));
    QTRY_VERIFY_WITH_TIMEOUT(linkUp(), kWait);
    m_window->move(40, 50);
    m_listener->closePeer();
    QTRY_VERIFY_WITH_TIMEOUT(m_terminated, kWait);
    QVERIFY(m_responder->requests().isEmpty());
    // Positions are saved in units of a fifteenth of a pixel: 40 * 15 = 600 and 50 * 15 = 750.
    QCOMPARE(GetSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("Left")), QStringLiteral("600"));
    QCOMPARE(GetSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("Top")), QStringLiteral("750"));
    m_window.reset();
    // Only the listening socket is closed. The ini file still names its port, so the next start
    // finds nobody there, turns red and, unlike after a closed link, does not end.
    m_listener->stop();
    m_terminated = false;
    QVERIFY(start(db, fixture));
    QTRY_COMPARE_WITH_TIMEOUT(light("imgHost"), QStringLiteral("red"), kWait);
    // The saved 600 and 750 are divided by 15 again on the way back.
    QCOMPARE(m_window->pos(), QPoint(40, 50));
}

void TstCruscotto::errors()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    QVERIFY(start(db, fixture));
    m_responder->answer(zelmor::ui::vbOK);
    ErrObject violation(zelmor::errnum::ConstraintViolation, QStringLiteral("Valore duplicato"));
    m_window->logObject()->setNewError(violation, QStringLiteral("frmMain"), QStringLiteral("execIdle"));
    // The message shows the module and the description; the method name, execIdle, does not appear
    // in it.
    QCOMPARE(m_responder->texts(), QStringList{"frmMain\nValore duplicato"});
    QCOMPARE(m_responder->requests().last().style, int(zelmor::ui::vbExclamation));
    QCOMPARE(m_responder->requests().last().title, QStringLiteral("Cruscotto Norv"));
    // The database object's close request pauses and asks the exit question.
    m_responder->answer(zelmor::ui::vbNo);
    // The question is asked within this emit. Answered with No, the program goes on running but
    // stays paused.
    emit BCruscotto::ado()->evtUserCloseApplication();
    QCOMPARE(m_responder->texts().last(), QStringLiteral("Terminare l'esecuzione del Cruscotto Norv?"));
    QVERIFY(m_window->paused());
    QVERIFY(!m_terminated);
}

void TstCruscotto::timeIdle_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("interval");
    // The setting is in seconds and the interval in milliseconds. Zero, text and negative values
    // fall back to 10 seconds, while fractions are accepted: 2.5 gives 2500.
    QTest::newRow("0") << "0" << 10000;
    QTest::newRow("abc") << "abc" << 10000;
    QTest::newRow("-5") << "-5" << 10000;
    QTest::newRow("2.5") << "2.5" << 2500;
    QTest::newRow("30") << "30" << 30000;
    // Long periods are cut to one hour: 86400 seconds would be 86400000 ms, and 3600000 is
    // expected.
    QTest::newRow("a day") << "86400" << 3600000;
}

void TstCruscotto::timeIdle()
{
    QFETCH(QString, setting);
    QFETCH(int, interval);
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    SaveSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("TimeIdle"), setting);
    QVERIFY(start(db, fixture));
    QCOMPARE(m_window->refreshTimer()->interval(), interval);
    QVERIFY(m_window->refreshTimer()->isActive());
}

void TstCruscotto::pauseAndTray()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    QVERIFY(start(db, fixture));
    QCOMPARE(light("imgState"), QStringLiteral("green"));
    QMenu *menu = m_window->trayMenu();
    // From here on this name hides the member function start(), which is why the dashboard is
    // started above it.
    auto *start = m_window->findChild<QAction *>(QStringLiteral("mnuStart"));
    auto *stop = m_window->findChild<QAction *>(QStringLiteral("mnuStop"));
    m_tray->click(TrayIcon::Click::Right);
    // The menu may open only after the click has returned, hence the wait. Of its two entries only
    // the one that changes the present state is enabled.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWait);
    QVERIFY(!start->isEnabled());
    QVERIFY(stop->isEnabled());
    menu->hide();

    auto *action = m_window->findChild<QPushButton *>(QStringLiteral("cmdAction"));
    QCOMPARE(action->text(), QStringLiteral("&Pausa"));
    action->click();
    QCOMPARE(m_tray->images.last(), QStringLiteral("stop"));
    QCOMPARE(light("imgState"), QStringLiteral("grey"));
    QCOMPARE(action->text(), QStringLiteral("&Avvia"));
    QVERIFY(start->isEnabled());
    QVERIFY(!stop->isEnabled());
    QVERIFY(m_window->paused());
    // Ticks are ignored while paused.
    fixture.run(QStringLiteral("INSERT INTO AttivitaPersonali (RID, Oggetto, DataScadenza, FK_Utente) VALUES (5, 'x', ?, 7)"),
                {QStringLiteral("{h:-1}")});
    // Emits the timer's signal by hand, so the pause is tested even if the timer is stopped. The
    // new row must not be read.
    QMetaObject::invokeMethod(m_window->refreshTimer(), "timeout");
    QCOMPARE(list()->topLevelItemCount(), 0);

    // A left click toggles the window, a double click adds nothing.
    QVERIFY(!m_window->isVisible());
    m_tray->click(TrayIcon::Click::Left);
    QVERIFY(m_window->isVisible());
    m_tray->click(TrayIcon::Click::Double);
    QVERIFY(m_window->isVisible());
    m_tray->click(TrayIcon::Click::Left);
    QVERIFY(!m_window->isVisible());
    start->trigger();
    QVERIFY(!m_window->paused());
    // Starting again polls at once: the row added during the pause is there without waiting for
    // the hour's period.
    QCOMPARE(list()->topLevelItemCount(), 1);
    QCOMPARE(m_tray->images.last(), QStringLiteral("start"));

    // Minimising hides the window; the menu's first entry shows it again, not minimised.
    m_window->showNormal();
    m_window->setWindowState(Qt::WindowMinimized);
    // The window hides itself in response to the change of state, possibly later in the event
    // loop. It must also lose the minimised state, or showing it again would bring up nothing to
    // see.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), kWait);
    m_window->findChild<QAction *>(QStringLiteral("mnuMain"))->trigger();
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMinimized());
}

void TstCruscotto::exitAndVersion()
{
    TestDatabase db(zelmor::test::Engine::SQLite);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    QVERIFY(start(db, fixture));
    m_responder->answer(zelmor::ui::vbOK);
    m_window->findChild<QAction *>(QStringLiteral("mnuVer"))->trigger();
    QCOMPARE(m_responder->texts().last(), QStringLiteral("Cruscotto Norv ver.%1").arg(QStringLiteral(ZELMOR_VERSION_TEXT)));
    QCOMPARE(m_responder->requests().last().style, int(zelmor::ui::vbInformation));
    QCOMPARE(m_responder->requests().last().title, QStringLiteral("KtCruscotto"));

    m_responder->answer(zelmor::ui::vbNo);
    // No is the default button of this question, so a stray Enter does not end the program. Asking
    // also brings up the window, which has been hidden since the start, and it stays visible after
    // the No.
    m_window->findChild<QAction *>(QStringLiteral("mnuEsc"))->trigger();
    QCOMPARE(m_responder->texts().last(), QStringLiteral("Terminare l'esecuzione del Cruscotto Norv?"));
    QCOMPARE(m_responder->requests().last().style,
             int(zelmor::ui::vbYesNo + zelmor::ui::vbQuestion + zelmor::ui::vbDefaultButton2));
    QCOMPARE(m_responder->requests().last().title, QStringLiteral("Cruscotto Norv"));
    QVERIFY(!m_terminated);
    QVERIFY(m_window->isVisible());
    closeWithYes();
    QStringList saved;
    for (const char *key : {"Width", "Height", "Top", "Left"})
        saved << GetSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QString::fromLatin1(key));
    // Sizes are saved in the same fifteenths of a pixel as positions: 6645 / 15 is a width of 443
    // pixels and 6405 / 15 a height of 427.
    QCOMPARE(saved, (QStringList{"6645", "6405", "200", "200"}));
    QVERIFY(!m_tray->shown);

    SaveSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("Width"), QStringLiteral("7500"));
    SaveSetting(QStringLiteral("Norv"), QStringLiteral("Cruscotto"), QStringLiteral("Left"), QStringLiteral("1500"));
    // The ended window is destroyed before the new start, which must take its geometry from the
    // settings: 7500 / 15 = 500 pixels wide and 1500 / 15 = 100 from the left.
    m_window.reset();
    m_terminated = false;
    QVERIFY(start(db, fixture));
    QCOMPARE(m_window->width(), 500);
    QCOMPARE(m_window->x(), 100);
}

QTEST_MAIN(TstCruscotto)
#include "tst_cruscotto.moc"
