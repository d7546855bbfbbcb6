// The main window's settings and global options, and the dashboard link over a real
// loopback socket, on SQLite and PostgreSQL.

#include "ShellFixture.h"

#include <CAdoSqlServer.h>
#include <CLog.h>
#include <DashboardAuth.h>
#include <DashboardLink.h>
#include <GlobalOptions.h>
#include <Globals.h>
#include <Settings.h>
#include <TestResponder.h>
#include <WindowRegistry.h>
#include <frmMain.h>
#include <frmUserPicker.h>
#include <ModalClicker.h>
#include <RecordingWindow.h>

#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include <QDate>
#include <QDockWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <TestWait.h>

using namespace shelltest;

using zelmor::test::RecordingWindow;

namespace {

// The appointment window's starts, the shared recording stand-in's: interval and ID.
QList<QPair<int, int>> appointmentStarts()
{
    // Reduces each recorded start to the two values the tests compare, in the order the windows
    // were opened. The list is read through as_const so that the loop does not detach the shared
    // Qt container.
    QList<QPair<int, int>> starts;
    for (const RecordingWindow::Start &start : std::as_const(RecordingWindow::started()))
        starts << qMakePair(int(start.request.interval), int(start.request.rid));
    return starts;
}

} // namespace

namespace {

// The dashboard's side of the handshake: true once the listener has confirmed.
bool authenticate(QTcpSocket &client, const QByteArray &token)
{
    // TCP may deliver the challenge in pieces, so nothing is read until its full length is there.
    // The wait runs the event loop, which the listener needs as well because it lives in the same
    // thread.
    if (!QTest::qWaitFor([&] { return client.bytesAvailable() >= dashboardauth::challengeLength; },
                         zelmor::test::kGenerousWaitMs))
        return false;
    const QByteArray nonce = dashboardauth::challengeNonce(client.readAll());
    const QByteArray own = dashboardauth::newNonce();
    // The answer is built from the token, the listener's nonce and a nonce made here. The
    // confirmation is then checked against that second nonce, so the listener has to show that it
    // knows the token too and cannot simply repeat an earlier confirmation.
    client.write(dashboardauth::answerMessage(token, nonce, own));
    if (!QTest::qWaitFor([&] { return client.bytesAvailable() >= dashboardauth::confirmLength; },
                         zelmor::test::kGenerousWaitMs))
        return false;
    return dashboardauth::checkConfirm(client.readAll(), token, own);
}

// Connects to the link and goes through the handshake with the session's token.
bool connectAuthenticated(QTcpSocket &client, const DashboardLink &link)
{
    client.connectToHost(QHostAddress::LocalHost, link.serverPort());
    // The handshake is tried only on an established connection. The token is read at this moment,
    // so it must have been set before the call.
    return client.waitForConnected(3000) && authenticate(client, DashboardLink::sessionToken());
}

// A link on a free port with a fresh session token, the appointment window a stand-in.
bool openLink(DashboardLink &link)
{
    RecordingWindow::registerTypes({"frmAppuntamento"});
    RecordingWindow::started().clear();
    DashboardLink::setSessionToken(dashboardauth::newToken());
    return link.setSocket(0);
}

} // namespace



// Slots whose data come from addEngineRows run once per database engine, while dashboardHandshake
// has rows of its own, one for each way a peer can misbehave. The other link tests that need a
// database settle on SQLite.
class tst_shell_services : public QObject {
    Q_OBJECT
private slots:
    void emptySettingsGiveDefaults_data() { zelmor::test::addEngineRows(); }
    void emptySettingsGiveDefaults();
    void globalSettingInsertsThenUpdates_data() { zelmor::test::addEngineRows(); }
    void globalSettingInsertsThenUpdates();
    void foldersKeepTheirTextAndExist_data() { zelmor::test::addEngineRows(); }
    void foldersKeepTheirTextAndExist();
    void dashboardSocket_data() { zelmor::test::addEngineRows(); }
    void dashboardSocket();
    void dashboardHandshake_data();
    void dashboardHandshake();
    void newcomerReplacesOnceAuthenticated();
    void dashboardStartsWithToken();
    void peerCheckRefusesOthers();
    void endlessMessageDropsThePeer();
    void takenPortIsLogged();
    void userPickerAnswers_data() { zelmor::test::addEngineRows(); }
    void userPickerAnswers();

private:
    bool prepare(ShellFixture &fixture, int engine);
    int flag(ShellFixture &fixture, const QString &column, int rid);
};

// Connects the global objects only after the database is ready, and turns a failure into a warning
// and false. Tests wrap it in QVERIFY, so they stop before touching an mAdo without a connection.
bool tst_shell_services::prepare(ShellFixture &fixture, int engine)
{
    const QString failure = fixture.prepareDatabase(zelmor::test::Engine(engine));
    if (!failure.isEmpty()) {
        qWarning("%s", qPrintable(failure));
        return false;
    }
    fixture.connectObjects();
    return mAdo->getActiveConnection() != nullptr;
}

// Reads settings in two rounds: first with nothing stored, where the defaults must appear, then
// with stored values for a second window, which is also saved again.
void tst_shell_services::emptySettingsGiveDefaults()
{
    QFETCH(int, engine);
    ShellFixture fixture;
    QVERIFY(prepare(fixture, engine));
    frmMain window;
    window.getStartSettings();
    // There are 15 twips to a pixel at 96 dpi, so 200 / 15 = 13.3 gives 13 and 4000 / 15 = 266.7
    // gives 267.
    QCOMPARE(window.pos(), QPoint(13, 13)); // 200 twips
    QCOMPARE(window.size(), QSize(267, 267)); // 4000 twips
    // The window is not shown in this test, so isVisible would be false in any case. isHidden
    // tells whether the panel itself was hidden.
    QVERIFY(!window.findChild<QDockWidget *>(QStringLiteral("pctTree"))->isHidden());
    QCOMPARE(IntervalloAgenda, qint16(30));
    QCOMPARE(TimeIdle, qint16(10));
    QCOMPARE(OrePrecedenti, qint16(24));
    QCOMPARE(AvvisoCruscotto, QStringLiteral("notifica1"));
    QCOMPARE(AnnoCorrente, qint16(QDate::currentDate().year()));
    QVERIFY(!window.sqlCommandFlag());

    // Only this one option is stored, so 12 must come from the database while its neighbours 24
    // and 240 are still defaults.
    QVERIFY(setGlobalSetting(QStringLiteral("ScadSopra"), QStringLiteral("12")));
    getGlobalOptions();
    QCOMPARE(ScadPresGare, qint16(24));
    QCOMPARE(ScadSopra, qint16(12));
    QCOMPARE(ScadInterv, qint16(240));
    QCOMPARE(GrpBanca, 0);
    QCOMPARE(PathReports, QStringLiteral("reports"));

    // Tree 0 hides the side panel and WindowState 2 means maximised. Both are stored before the
    // second window reads its settings.
    zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Tree"), QStringLiteral("0"));
    zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("WindowState"), QStringLiteral("2"));
    frmMain maximised;
    maximised.getStartSettings();
    QVERIFY(maximised.windowState() & Qt::WindowMaximized);
    QVERIFY(maximised.findChild<QDockWidget *>(QStringLiteral("pctTree"))->isHidden());
    // Left is removed before saving, so finding it still empty afterwards shows that a maximised
    // window stores its state but not its position.
    zelmor::settings::DeleteSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Left"));
    maximised.saveEndSettings();
    QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("WindowState")),
             QStringLiteral("2"));
    QVERIFY(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Left")).isEmpty());
}

// The options must keep the folder text just as stored while the folders themselves are made on
// disk. The three cases are a relative path, one with backslashes and a network path.
void tst_shell_services::foldersKeepTheirTextAndExist()
{
    QFETCH(int, engine);
    ShellFixture fixture;
    QVERIFY(prepare(fixture, engine));
    fixture.connection().execute(QStringLiteral("UPDATE Cartelle SET Path = ? WHERE RID = 9"),
                                 {QStringLiteral("//zelmor-host-assente/share")});
    fixture.connection().execute(QStringLiteral("UPDATE Cartelle SET Path = ? WHERE RID = 8"),
                                 {QStringLiteral("Data\\Veicoli\\")});
    const QString gare = fixture.folder() + QStringLiteral("/Data/Allegati/Gare");
    // Checked beforehand, since the folder's existence afterwards proves something only if it was
    // missing until now.
    QVERIFY(!QFileInfo::exists(gare));
    getGlobalOptions();
    QCOMPARE(PathGare, QStringLiteral("Data/Allegati/Gare"));
    QVERIFY(QFileInfo(gare).isDir());
    // The text keeps its backslashes, yet the folder found on disk is Data/Veicoli, so the
    // separators are converted only for creating it.
    QCOMPARE(AllegatiVeicoli, QStringLiteral("Data\\Veicoli\\"));
    QVERIFY(QFileInfo(fixture.folder() + QStringLiteral("/Data/Veicoli")).isDir());
    for (const QString &folder : {QStringLiteral("reports"), QStringLiteral("models"), QStringLiteral("Data/Protocollo")})
        QVERIFY2(QFileInfo(fixture.folder() + u'/' + folder).isDir(), qPrintable(folder));
    // A path starting with two slashes names another host. Taken for a local path on Unix it would
    // create /zelmor-host-assente at the root, which the next check rules out.
    QCOMPARE(PathLavori, QStringLiteral("//zelmor-host-assente/share"));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/zelmor-host-assente")));
}

// Writes the same name twice and reads it back each time. The apostrophes would end an SQL string
// early if they went in unescaped.
void tst_shell_services::globalSettingInsertsThenUpdates()
{
    QFETCH(int, engine);
    ShellFixture fixture;
    QVERIFY(prepare(fixture, engine));
    QVERIFY(getGlobalSetting(QStringLiteral("Nuova")).isEmpty());
    QVERIFY(setGlobalSetting(QStringLiteral("Nuova"), QStringLiteral("l'uno")));
    QCOMPARE(getGlobalSetting(QStringLiteral("Nuova")), QStringLiteral("l'uno"));
    QVERIFY(setGlobalSetting(QStringLiteral("Nuova"), QStringLiteral("dell'altro \u00A4x")));
    QCOMPARE(getGlobalSetting(QStringLiteral("Nuova")), QStringLiteral("dell'altro x"));
    // One row after two writes shows that the second one updated the first instead of adding
    // another.
    QCOMPARE(countRows(fixture.connection(), QStringLiteral("SELECT COUNT(*) FROM OpzioniGlobali WHERE Nome = 'Nuova'")),
             1);
}

// Uses countRows to fetch a single number: one column of one row gives the flag's value, for
// example -1 while a notice is pending and 0 once it is cleared. The column name goes into the SQL
// text as it is, so it must be a plain column name.
int tst_shell_services::flag(ShellFixture &fixture, const QString &column, int rid)
{
    return countRows(fixture.connection(), QStringLiteral("SELECT %1 FROM Diario WHERE RID = %2").arg(column).arg(rid));
}

// Sends messages over one authenticated connection and watches their effect in Diario and in the
// recorded windows, then breaks the connection and goes on with a new one. The recorded starts are
// not cleared in between, so their count keeps growing.
void tst_shell_services::dashboardSocket()
{
    QFETCH(int, engine);
    ShellFixture fixture;
    QVERIFY(prepare(fixture, engine));
    for (int rid : {3, 12, 13, 25})
        fixture.connection().execute(
            QStringLiteral("INSERT INTO Diario (RID, Oggetto, Notifica, Letto) VALUES (%1, 'x', -1, 0)").arg(rid));
    RecordingWindow::registerTypes({"frmAppuntamento"});
    // The link passes this global on as the interval of the window it opens, which is why the
    // first start is expected as the pair 45 and 25.
    IntervalloAgenda = 45;
    RecordingWindow::started().clear();

    DashboardLink link;
    QVERIFY(link.setSocket(0));
    DashboardLink::setSessionToken(dashboardauth::newToken());
    QTcpSocket client;
    QVERIFY(connectAuthenticated(client, link));
    const auto send = [&client](const QString &text) {
        client.write(text.toLatin1());
        client.flush();
    };
    send(QStringLiteral("V\u00A4APP25"));
    ZTRY_COMPARE(appointmentStarts(), (QList<QPair<int, int>>{{45, 25}}));
    // X is no known command. It goes out ahead of an N message on the same stream, so once the
    // effect of N is seen, X has been handled too and the number of starts can be trusted to be
    // final.
    send(QStringLiteral("X\u00A4APP25"));
    send(QStringLiteral("N\u00A4APP25"));
    ZTRY_COMPARE(flag(fixture, QStringLiteral("Notifica"), 25), 0);
    // With NAP the N command marks the row as read through Letto, whereas with APP it clears
    // Notifica.
    send(QStringLiteral("N\u00A4NAP3"));
    ZTRY_COMPARE(flag(fixture, QStringLiteral("Letto"), 3), 1);
    // Two messages in one write must be taken apart. The wait is on the second, 13, and as they
    // are handled in order, 12 can then be compared at once.
    send(QStringLiteral("N\u00A4APP12N\u00A4APP13"));
    ZTRY_COMPARE(flag(fixture, QStringLiteral("Notifica"), 13), 0);
    QCOMPARE(flag(fixture, QStringLiteral("Notifica"), 12), 0);
    QCOMPARE(appointmentStarts().size(), 1); // X opened nothing

    fixture.connection().execute(QStringLiteral("UPDATE Diario SET Notifica = -1"));
    send(QStringLiteral("N\u00A4APP1"));
    // The pause lets the first piece arrive on its own. Acting on it at once would address number
    // 1 and leave row 12 at -1, so the flag of row 12 shows that "1" and "2" were joined. Row 3
    // must stay as it was.
    QTest::qWait(20);
    send(QStringLiteral("2"));
    ZTRY_COMPARE(flag(fixture, QStringLiteral("Notifica"), 12), 0);
    QCOMPARE(flag(fixture, QStringLiteral("Notifica"), 3), -1);

    // A connection that breaks: the link listens again and the next dashboard gets in.
    client.abort();
    ZTRY_VERIFY(!link.isConnected());
    ZTRY_VERIFY(link.isListening());
    QTcpSocket next;
    // The new connection goes through the whole handshake again with the same session token;
    // nothing carries over from the broken one.
    QVERIFY(connectAuthenticated(next, link));
    next.write(QStringLiteral("V\u00A4NAP13").toLatin1());
    ZTRY_COMPARE(appointmentStarts().size(), 2);
    QCOMPARE(appointmentStarts().last(), qMakePair(45, 13));
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmAppuntamento"));
}

// Each row is one way of failing the handshake. An empty step sends nothing, so that peer can be
// dropped only because its time runs out, while the last two send real commands too early.
void tst_shell_services::dashboardHandshake_data()
{
    QTest::addColumn<QByteArray>("step"); // what the peer sends after the challenge; "answer": a wrong-token answer
    QTest::newRow("wrong token") << QByteArray("answer");
    QTest::newRow("no answer") << QByteArray();
    QTest::newRow("V before the answer") << QStringLiteral("V\u00A4APP25").toLatin1();
    QTest::newRow("N before the answer") << QStringLiteral("N\u00A4APP25").toLatin1();
}

// A peer that does not answer the challenge with the session's token is dropped within
// 2 s and nothing it sent is acted on.
void tst_shell_services::dashboardHandshake()
{
    QFETCH(QByteArray, step);
    ShellFixture fixture;
    QVERIFY(prepare(fixture, int(zelmor::test::Engine::SQLite)));
    fixture.connection().execute(QStringLiteral("INSERT INTO Diario (RID, Oggetto, Notifica) VALUES (25, 'x', -1)"));
    DashboardLink link;
    QVERIFY(openLink(link));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, link.serverPort());
    QVERIFY(peer.waitForConnected(3000));
    ZTRY_VERIFY(peer.bytesAvailable() >= dashboardauth::challengeLength);
    const QByteArray nonce = dashboardauth::challengeNonce(peer.readAll());
    QVERIFY(!nonce.isEmpty());
    // This answer has the right form and the right nonce, but it is made with a freshly drawn
    // token that differs from the session's, so only the token check can turn it down.
    if (step == "answer")
        peer.write(dashboardauth::answerMessage(dashboardauth::newToken(), nonce, dashboardauth::newNonce()));
    else if (!step.isEmpty())
        peer.write(step + step);
    ZTRY_COMPARE(peer.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!link.isConnected());
    QVERIFY(link.isListening());
    QCOMPARE(appointmentStarts().size(), 0);
    // The row still at -1 shows that the early N command changed nothing, just as the empty list
    // of starts shows it for V.
    QCOMPARE(flag(fixture, QStringLiteral("Notifica"), 25), -1);
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmAppuntamento"));
}

// A newcomer replaces the link only once it has authenticated.
void tst_shell_services::newcomerReplacesOnceAuthenticated()
{
    ShellFixture fixture;
    QVERIFY(prepare(fixture, int(zelmor::test::Engine::SQLite)));
    DashboardLink link;
    QVERIFY(openLink(link));
    QTcpSocket first;
    QVERIFY(connectAuthenticated(first, link));
    QTcpSocket stranger;
    stranger.connectToHost(QHostAddress::LocalHost, link.serverPort());
    QVERIFY(stranger.waitForConnected(3000));
    // The stranger is left at this point with its challenge unanswered. The message sent next on
    // the first connection must still be acted on, so a pending newcomer does not disturb the link
    // in use.
    ZTRY_VERIFY(stranger.bytesAvailable() >= dashboardauth::challengeLength);
    first.write(QStringLiteral("V\u00A4APP7").toLatin1());
    ZTRY_COMPARE(appointmentStarts().size(), 1);
    QCOMPARE(first.state(), QAbstractSocket::ConnectedState);

    QTcpSocket second;
    QVERIFY(connectAuthenticated(second, link));
    // Once the second peer has authenticated, the link closes the first connection by itself; this
    // side does not hang up.
    ZTRY_COMPARE(first.state(), QAbstractSocket::UnconnectedState);
    second.write(QStringLiteral("V\u00A4APP8").toLatin1());
    ZTRY_COMPARE(appointmentStarts().size(), 2);
    QCOMPARE(appointmentStarts().last().second, 8);
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmAppuntamento"));
}

// The dashboard gets a fresh token in its environment only, beside the password.
void tst_shell_services::dashboardStartsWithToken()
{
    ShellFixture fixture;
    QVERIFY(prepare(fixture, int(zelmor::test::Engine::SQLite)));
    // An empty file is enough to stand for the dashboard program, because the fixture records the
    // start instead of running anything.
    QFile program(fixture.folder() + QStringLiteral("/KtCruscotto"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    const ShellEnvironment previous = ShellEnvironment::current();
    // The shell environment is global, so it is swapped for the fixture's and put back before the
    // first comparison. A failing QCOMPARE leaves the function at once and would otherwise keep
    // the fixture's environment in place for later tests.
    ShellEnvironment::current() = fixture.environment();
    DashboardLink::startCruscotto();
    // Kept from the first start so that the second can be compared with it: each start must draw a
    // new token, and the last one drawn is the session's.
    const QByteArray first = DashboardLink::sessionToken();
    DashboardLink::startCruscotto();
    ShellEnvironment::current() = previous;
    QCOMPARE(fixture.started.size(), 2);
    const QString token = fixture.started.last().environment.value(QStringLiteral("ZELMOR_DASHBOARD_TOKEN"));
    QCOMPARE(token.toLatin1(), DashboardLink::sessionToken());
    QCOMPARE(token.size(), 64);
    QVERIFY(first != DashboardLink::sessionToken());
    QVERIFY(fixture.started.last().environment.contains(QStringLiteral("ZELMOR_DB_PASSWORD")));
    // Command line arguments can be read by other processes through the process list, so the token
    // must not appear there.
    QVERIFY(!fixture.started.last().arguments.join(u' ').contains(token));
}

// Only the loopback addresses pass, for IPv4 and IPv6 alike. Addresses of a private network are
// refused just as any other host would be.
void tst_shell_services::peerCheckRefusesOthers()
{
    QVERIFY(DashboardLink::acceptsPeer(QHostAddress::LocalHost));
    QVERIFY(DashboardLink::acceptsPeer(QHostAddress::LocalHostIPv6));
    QVERIFY(!DashboardLink::acceptsPeer(QHostAddress(QStringLiteral("192.168.1.5"))));
    QVERIFY(!DashboardLink::acceptsPeer(QHostAddress(QStringLiteral("10.0.0.1"))));
}

// A peer that sends a message without end is cut off once the message passes the cap;
// the link keeps listening and the next dashboard gets in.
void tst_shell_services::endlessMessageDropsThePeer()
{
    ShellFixture fixture;
    QVERIFY(prepare(fixture, int(zelmor::test::Engine::SQLite)));
    DashboardLink link;
    QVERIFY(openLink(link));
    QTcpSocket flood;
    QVERIFY(connectAuthenticated(flood, link));
    ZTRY_VERIFY(link.isConnected());
    // The digits keep extending the number, so the message does not come to an end. Its start
    // takes 7 bytes, which puts the total 7 bytes above maxPending and so past the cap.
    flood.write(QStringLiteral("V\u00A4APP25").toLatin1() + QByteArray(DashboardMessages::maxPending, '7'));
    flood.flush();
    ZTRY_COMPARE(flood.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!link.isConnected());
    QVERIFY(link.isListening());
    // The message began like a valid command to open appointment 25, so the empty list shows that
    // no part of it was carried out.
    QCOMPARE(appointmentStarts().size(), 0);

    QTcpSocket next;
    QVERIFY(connectAuthenticated(next, link));
    next.write(QStringLiteral("V\u00A4APP13").toLatin1());
    ZTRY_COMPARE(appointmentStarts().size(), 1);
    QCOMPARE(appointmentStarts().last().second, 13);
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmAppuntamento"));
}

// A port another program holds: the link does not start, and the error log says why.
void tst_shell_services::takenPortIsLogged()
{
    // Holds a port the system picked for as long as the test runs, so setSocket meets a port that
    // is surely taken.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    CLog log;
    // The global log is replaced by a local one to catch the entry. It is put back before the
    // first check, because a failing check returns at once and would leave mLog pointing to a
    // destroyed object.
    CLog *const previous = std::exchange(mLog, &log);
    QStringList blocks;
    connect(&log, &CLog::evtNewError, this, [&blocks](const QString &block) { blocks << block; });
    DashboardLink link;
    const bool listening = link.setSocket(other.serverPort());
    mLog = previous;
    QVERIFY(!listening);
    QVERIFY(!link.isListening());
    QCOMPARE(blocks.size(), 1);
    // A log entry is one text with its fields joined by the separator. The first four are the
    // window, the method, the error number and the message; what follows them is not compared.
    const QStringList fields = blocks.first().split(log.getErrSeparator());
    QCOMPARE(fields.mid(0, 4), (QStringList{QStringLiteral("frmMain"), QStringLiteral("setSocket"),
                                            QStringLiteral("10048"),
                                            QStringLiteral("Impossibile attivare il collegamento con il cruscotto "
                                                           "sulla porta %1 di 127.0.0.1: la porta è già in uso")
                                                .arg(other.serverPort())}));
}

QTEST_MAIN(tst_shell_services)

// The user picker answers the chosen user's RID, and -1 on Annulla.
void tst_shell_services::userPickerAnswers()
{
    QFETCH(int, engine);
    ShellFixture fixture;
    QVERIFY(prepare(fixture, engine));
    fixture.connection().execute(QStringLiteral(
        "INSERT INTO Utente (UserName, Pswd, Descrizione, FK_GruppoUtenti) VALUES ('mrossi', 'x', 'Mario Rossi', 1)"));
    // The database assigns the RID on insert, so it is read back by user name and not assumed.
    const int rid = countRows(fixture.connection(), QStringLiteral("SELECT RID FROM Utente WHERE UserName = 'mrossi'"));
    QVERIFY(rid > 0);

    norv::frmElencoUtenti picker;
    // The handler is set up before getUtente is called, since that call blocks in the dialog until
    // a button is clicked.
    zelmor::ui::test::onModal([](QWidget *dialog) {
        auto *list = dialog->findChild<QTreeWidget *>();
        const QList<QTreeWidgetItem *> found = list->findItems(QStringLiteral("Mario Rossi"), Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    picker.getUtente();
    QCOMPARE(picker.IDutente(), rid);

    // The same picker is used again, so -1 also shows that cancelling replaces the RID left over
    // from the first choice.
    zelmor::ui::test::onModal(
        [](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); });
    picker.getUtente();
    QCOMPARE(picker.IDutente(), -1);
}

#include "tst_shell_services.moc"
