// The login: the window's answers, the user check against the hashes, the log-in and
// log-out rows, the connection strings and the Caps Lock warning.

#include "SecurityFixture.h"

#include <CapsLockProbe.h>
#include <ConnectionString.h>
#include <ConnectionTemplate.h>
#include <PasswordHash.h>
#include <SecurityShared.h>
#include <Settings.h>
#include <TestResponder.h>
#include <frmLogin.h>

#include <ModalClicker.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::security;
using sectest::Fixture;

// Drives CSecurity through the login window and reads back its state: 1 for accepted, 0 for
// refused, -1 for cancelled. Fixture::login() tells only whether the window appeared, so tests
// pair it with SecurityState() where the outcome counts. The tests further down leave the database
// out and look at connection strings, the layout of frmLogin, the Caps Lock balloon and the hash
// by themselves.
class tst_security_login : public QObject {
    Q_OBJECT

private slots:
    void cancelSetsMinusOne_data() { zelmor::test::addEngineRows(); }
    void cancelSetsMinusOne()
    {
        SECURITY_FIXTURE(fx);
        // The click is set up first because execLogin() blocks in the modal window until a button
        // closes it.
        zelmor::ui::test::clickLater(QStringLiteral("cmdAction_1"));
        QCOMPARE(fx.security->execLogin(), QString());
        QCOMPARE(fx.security->SecurityState(), qint16(-1));
        // Cancelling must leave no open connection behind on the database object.
        QVERIFY(!fx.ado.getActiveConnection());
    }

    void rightLoginFillsIdentity_data() { zelmor::test::addEngineRows(); }
    void rightLoginFillsIdentity()
    {
        SECURITY_FIXTURE(fx);
        const qint32 group = fx.addGroup(QStringLiteral("Ufficio"), false);
        const qint32 user = fx.addUser(QStringLiteral("Rossi"), QStringLiteral("Segreta1"), group,
                                       QStringLiteral("Mario Rossi"));
        // Typed in another case than the stored "Rossi": the name is matched without regard to
        // case, on both engines. UserName() below then returns the name as typed, not as stored.
        QVERIFY(fx.login(QStringLiteral("rOSSI"), QStringLiteral("Segreta1")));
        QCOMPARE(fx.security->SecurityState(), qint16(1));
        QCOMPARE(fx.security->IDUtente(), user);
        QCOMPARE(fx.security->IDGruppo(), group);
        QCOMPARE(fx.security->GrpName(), QStringLiteral("Ufficio"));
        QCOMPARE(fx.security->UserDescription(), QStringLiteral("Mario Rossi"));
        QCOMPARE(fx.security->UserName(), QStringLiteral("rOSSI"));
        QVERIFY(!fx.security->Administrator());
        // The count comes from the timer in the fixture, which also closes the windows; 0 means
        // that the login raised no error window.
        QCOMPARE(fx.warnings.shown(), 0);
    }

    // Names and passwords go as parameters and through the hash: nothing typed can
    // change the query, and the case of a password counts.
    void refusedOrAcceptedAsTyped_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<bool>("accepted");
        // Plain C strings keep the table short; they are turned into QString when the rows are
        // made, once for each engine, so five cases give ten rows.
        struct Case {
            const char *tag, *storedName, *storedPassword, *typedName, *typedPassword;
            bool accepted;
        };
        // The stored and the typed pair differ where a refusal is expected. The accepted case has
        // both an apostrophe and the marker character in name and password, so those characters
        // alone are no reason to refuse.
        const Case cases[] = {
            {"password case", "Bianchi", "Segreta", "Bianchi", "SEGRETA", false},
            {"apostrophe and marker", "O'Neil¤", "a'b¤c", "O'Neil¤", "a'b¤c", true},
            {"quote injection in name", "Verdi", "x", "Verdi' OR '1'='1", "x", false},
            {"quote injection in password", "Verdi", "x", "Verdi", "' OR '1'='1", false},
            {"marker in name ends nothing", "Neri", "p", "¤Neri¤", "p", false},
        };
        for (const auto engine : {zelmor::test::Engine::SQLite, zelmor::test::Engine::PostgreSQL}) {
            for (const Case &c : cases) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2")
                                             .arg(engine == zelmor::test::Engine::SQLite ? "sqlite" : "postgres",
                                                  c.tag)))
                    << int(engine) << QString::fromUtf8(c.storedName) << QString::fromUtf8(c.storedPassword)
                    << QString::fromUtf8(c.typedName) << QString::fromUtf8(c.typedPassword) << c.accepted;
            }
        }
    }
    void refusedOrAcceptedAsTyped()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, storedPassword);
        QFETCH(QString, typedName);
        QFETCH(QString, typedPassword);
        QFETCH(bool, accepted);
        SECURITY_FIXTURE(fx);
        fx.addUser(storedName, storedPassword, 1);
        // True for refused logins too, since it reports that the window came up; whether the user
        // got in is read from SecurityState() next.
        QVERIFY(fx.login(typedName, typedPassword));
        QCOMPARE(fx.security->SecurityState(), qint16(accepted ? 1 : 0));
        // The table must still hold the one user, whatever was typed.
        QCOMPARE(fx.count(QStringLiteral("Utente")), 1);
        // A quote that reached the SQL text would show as a syntax error and so as a warning
        // window. None may appear, also for the refused rows.
        QCOMPARE(fx.warnings.shown(), 0);
    }

    void logInOutRows_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("written");
        for (const auto engine : {zelmor::test::Engine::SQLite, zelmor::test::Engine::PostgreSQL}) {
            const char *e = engine == zelmor::test::Engine::SQLite ? "sqlite" : "postgres";
            QTest::newRow(qPrintable(QStringLiteral("%1 at 2").arg(e))) << int(engine) << "2" << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 at 0").arg(e))) << int(engine) << "0" << false;
            // A null string means that the setting is not written at all, as opposed to "0". The
            // fixture deletes the settings when it starts, so the value is really missing.
            QTest::newRow(qPrintable(QStringLiteral("%1 missing").arg(e))) << int(engine) << QString() << false;
        }
    }
    // An unknown name, a known name with a wrong password and then a success, then the
    // log-out: Info rows for the first two, an FK_Utente row and an InOut 0 row after.
    void logInOutRows()
    {
        QFETCH(QString, setting);
        QFETCH(bool, written);
        SECURITY_FIXTURE(fx);
        // isNull() tells the missing setting from one with a value; calling logs() here would
        // write the key and lose that case.
        if (!setting.isNull())
            Fixture::logs(QStringLiteral("0"), QStringLiteral("0"), setting);
        const qint32 user = fx.addUser(QStringLiteral("Gialli"), QStringLiteral("pw"), 1);
        // The order gives three different kinds of row: a name that matches no user, a user with a
        // wrong password, and a success whose identity addLogOut() then uses.
        QVERIFY(fx.login(QStringLiteral("Nessuno"), QStringLiteral("pw")));
        QVERIFY(fx.login(QStringLiteral("Gialli"), QStringLiteral("sbagliata")));
        QCOMPARE(fx.security->SecurityState(), qint16(0));
        QVERIFY(fx.login(QStringLiteral("Gialli"), QStringLiteral("pw")));
        QCOMPARE(fx.security->SecurityState(), qint16(1));
        fx.security->addLogOut();
        if (!written) {
            QCOMPARE(fx.count(QStringLiteral("LogInOut")), 0);
            return;
        }
        // Two refused attempts, one success and one log-out make four rows.
        QCOMPARE(fx.count(QStringLiteral("LogInOut")), 4);
        // The unknown name has no user to point at, so FK_Utente is null and the typed name is
        // kept in Info.
        QCOMPARE(fx.count(QStringLiteral("LogInOut"), QStringLiteral("WHERE Info = 'Nessuno' AND InOut = 1 AND "
                                                                      "FK_Utente IS NULL AND Data IS NOT NULL")),
                 1);
        // A wrong password for an existing user is recorded by name in Info as well. The success
        // below has it the other way round: the user's key, and no Info.
        QCOMPARE(fx.count(QStringLiteral("LogInOut"), QStringLiteral("WHERE Info = 'Gialli' AND InOut = 1")), 1);
        QCOMPARE(fx.count(QStringLiteral("LogInOut"),
                          QStringLiteral("WHERE FK_Utente = %1 AND InOut = 1 AND Info IS NULL").arg(user)),
                 1);
        QCOMPARE(fx.count(QStringLiteral("LogInOut"), QStringLiteral("WHERE FK_Utente = %1 AND InOut = 0").arg(user)), 1);
    }

    // With every log on, a wrong password, a success and an error: the typed password
    // is in no diagnostic row and not in the last SQL command.
    void passwordNeverLogged_data() { zelmor::test::addEngineRows(); }
    void passwordNeverLogged()
    {
        SECURITY_FIXTURE(fx);
        // Has to come before the logins, so that the attempts themselves fall under the logs.
        Fixture::logs(QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("2"));
        const QString password = QStringLiteral("Zq7PasswordTipica");
        fx.addUser(QStringLiteral("Blu"), password, 1);
        // The wrong password is the right one with "x" added, so it contains the same search text
        // and one pattern covers both attempts.
        QVERIFY(fx.login(QStringLiteral("Blu"), password + QStringLiteral("x")));
        QVERIFY(fx.login(QStringLiteral("Blu"), password));
        QCOMPARE(fx.security->SecurityState(), qint16(1));
        // The table does not exist, so this statement fails and makes the database object write an
        // error row, with the logins already behind it.
        fx.ado.executeSQL(QStringLiteral("SELECT * FROM TabellaCheNonEsiste"), QStringLiteral("prova"));
        // These two checks show that errors really were reported and logged. Without them the
        // counts of 0 below could pass simply because no log was being written.
        QVERIFY(fx.warnings.shown() >= 1);
        QVERIFY(fx.count(QStringLiteral("Errori")) >= 1);
        // Searches for the first part of the password, so that a value cut short in a log column
        // would be found too.
        const QString like = QStringLiteral("'%Zq7Password%'");
        QCOMPARE(fx.count(QStringLiteral("SqlCommands"), QStringLiteral("WHERE SqlCommand LIKE ") + like), 0);
        QCOMPARE(fx.count(QStringLiteral("Errori"), QStringLiteral("WHERE Avanzate LIKE %1 OR LastSQL LIKE %1 OR "
                                                                   "Descrizione LIKE %1").arg(like)),
                 0);
        QVERIFY(!fx.ado.getLastSQLCommand().contains(QStringLiteral("Zq7Password")));
    }

    void connectionStrings_data()
    {
        QTest::addColumn<int>("serverType");
        QTest::addColumn<QString>("expected");
        // For types 0 and 1 the text is the complete masked string, for 2 and 3 just its
        // beginning; connectionStrings() compares them accordingly.
        QTest::newRow("type0") << 0
                               << "Provider=PostgreSQL;Password=****;User Id=\"utente\";Initial Catalog=\"ditta\";"
                                  "Data Source=\"srv\"";
        QTest::newRow("type1") << 1 << "Provider=SQLite;Data Source=\"ditta\";Persist Security Info=False";
        QTest::newRow("type2") << 2 << "Provider=MSDASQL.1;DBQ=ditta;Driver=srv;LoadExt=";
        QTest::newRow("type3") << 3
                               << "Provider=MSDASQL.1;Driver=PostgreSQL Unicode;Server=srv;Database=ditta;Uid=utente;"
                                  "Pwd=****";
    }
    // As the logs show them: the password masked for 0 and 3, absent for 1 and 2. The
    // types our own layer reads take a password holding ";" and a placeholder as typed.
    void connectionStrings()
    {
        QFETCH(int, serverType);
        QFETCH(QString, expected);
        const bool odbc = serverType >= 2;
        // For types 0 and 1 the password holds ";", which separates the fields, and "@03", which
        // looks like a placeholder. Filled in carelessly it would end its field early or be
        // replaced a second time.
        const QString password = odbc ? QStringLiteral("Segreta") : QStringLiteral("Pw;d@03");
        const ConnectionValues values{password, QStringLiteral("utente"), QStringLiteral("ditta"), QStringLiteral("srv")};
        // Starts as true, so the check below passes only if fill() clears it.
        bool refused = true;
        const QString filled = ConnectionTemplate::fill(serverType, values, &refused);
        QVERIFY(!refused);
        const QString masked = zelmor::ado::ConnectionString::masked(filled);
        // The ODBC strings may go on after the expected part, so their beginning is compared; the
        // others must match as a whole. A failure prints the masked string, which does not show
        // the password.
        QVERIFY2(odbc ? masked.startsWith(expected) : masked == expected, qPrintable(masked));
        QVERIFY(!masked.contains(password));
        // Reading the string back must give "Pw;d@03" unchanged, which the masked form cannot
        // show. Type 1 carries no password to read back.
        if (serverType == 0)
            QCOMPARE(zelmor::ado::ConnectionString::parse(filled).password, password);
    }

    void unsafeOdbcServerIsRefused_data()
    {
        QTest::addColumn<QString>("server");
        // Each name would change the connection string if pasted in: the first adds a Database
        // field, the second brings in the braces ODBC uses for quoting, the third holds a
        // placeholder.
        QTest::newRow("semicolon") << "srv;Database=altro";
        QTest::newRow("brace") << "{srv}";
        QTest::newRow("placeholder") << "srv@01";
    }
    void unsafeOdbcServerIsRefused()
    {
        QFETCH(QString, server);
        zelmor::test::TestDatabase db(zelmor::test::Engine::SQLite);
        QVERIFY(db.failure().isEmpty());
        // Built by hand because SECURITY_FIXTURE passes no server type. Type 3 on a SQLite
        // database is enough, as the login must stop before it connects.
        Fixture fx(db, 3);
        QVERIFY(fx.problem().isEmpty());
        // Saved after the fixture is built, since its constructor deletes the settings of App.
        zelmor::settings::SaveSetting(sectest::App, QStringLiteral("LogInfo"), QStringLiteral("ServerName"), server);
        zelmor::ui::TestResponder responder;
        responder.answer(zelmor::ui::vbOK);
        QVERIFY(fx.login(QStringLiteral("Administrator"), QStringLiteral("x")));
        // Exactly one message, with the text that ConnectionTemplate itself supplies, so a change
        // of wording needs no change here.
        QCOMPARE(responder.texts(), QStringList{ConnectionTemplate::refusedMessage()});
        QCOMPARE(fx.security->SecurityState(), qint16(0));
        // State 0 alone could also come from a wrong password; the missing connection shows that
        // the server name was refused before any was opened.
        QVERIFY(!fx.ado.getActiveConnection());
    }

    // With the probe saying on, the balloon shows over the password box at once; a key
    // press in the box removes it.
    // The logo takes what the fields leave: with the shipped logo's size, at the
    // desktop's font and at a larger one, the fields keep the height they ask for and
    // twenty characters, and the logo stays out of them.
    void logoLeavesTheFieldsTheirRoom_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("logo");
        // The sizes put pressure on the layout from two sides: a wide picture, and one of 600
        // pixels that is taller than the fields need. The invalid QSize() stands for no picture.
        QTest::newRow("10 points, shipped logo") << 10 << QSize(320, 144);
        QTest::newRow("12 points, shipped logo") << 12 << QSize(320, 144);
        QTest::newRow("10 points, tall logo") << 10 << QSize(200, 600);
        QTest::newRow("12 points, no logo") << 12 << QSize();
    }
    void logoLeavesTheFieldsTheirRoom()
    {
        QFETCH(int, points);
        QFETCH(QSize, logo);
        // The font applies to the whole application, so the old one is kept and put back at the
        // end.
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        QPixmap picture;
        if (logo.isValid()) {
            picture = QPixmap(logo);
            picture.fill(Qt::darkBlue);
        }
        // Set before the window is built, together with the font, so that its first layout already
        // takes both into account.
        SecurityShared::instance().loginPicture = picture;
        {
            frmLogin window;
            window.show();
            // Sizes are read after the window is exposed, when the layout has been applied; before
            // that the geometries need not be final.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto *pictureLabel = window.findChild<QLabel *>(QStringLiteral("pctLogIn"));
            QVERIFY(pictureLabel);
            for (const char *name : {"txtUserName", "txtPassword"}) {
                auto *field = window.findChild<QLineEdit *>(QLatin1String(name));
                QVERIFY(field);
                QVERIFY2(field->height() >= field->minimumSizeHint().height(), name);
                // Measured in the field's own font, so the demand grows with it: at an average
                // width of 8 pixels, twenty characters need 160.
                QVERIFY2(field->width() >= field->fontMetrics().averageCharWidth() * 20, name);
                // The geometries can be compared directly only while label and field share the
                // same parent; the same holds for window.rect() below, which expects children of
                // the window itself.
                QVERIFY2(!pictureLabel->geometry().intersects(field->geometry()), name);
                QVERIFY2(window.rect().contains(field->geometry()), name);
            }
            for (const char *name : {"LblInfo", "Label1"}) {
                auto *label = window.findChild<QLabel *>(QLatin1String(name));
                // The width of the text against the room inside the label: a label squeezed by the
                // logo would cut its text off.
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
            }
        }
        SecurityShared::instance().loginPicture = QPixmap();
        QApplication::setFont(before);
    }

    void capsLockBalloon()
    {
        // Replaces the real keyboard state, so the result does not depend on the machine that runs
        // the test. It is set before the window is built, as the balloon is expected without any
        // key press.
        CapsLockProbe::setProbe([] { return CapsLockState::On; });
        frmLogin window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *balloon = window.findChild<QWidget *>(QStringLiteral("CBalloonToolTip"));
        QVERIFY(balloon && balloon->isVisible());
        QCOMPARE(balloon->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("BLOC MAIUSC Attivo"));
        QCOMPARE(balloon->findChild<QLabel *>(QStringLiteral("lblTipText"))->text(),
                 QStringLiteral("Se il tasto BLOC MAIUSC è attivo può accadere di digitare la\npassword in modo "
                                "errato.\n\nPremere il tasto BLOC MAIUSC per disattivarlo\nprima di digitare la "
                                "password."));
        QTest::keyClick(window.findChild<QLineEdit *>(QStringLiteral("txtPassword")), Qt::Key_A);
        // Looks for the object rather than its visibility: a balloon that was hidden but still a
        // child of the window would be found and fail the test.
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("CBalloonToolTip")));
        // The probe is shared by the whole process, so it is emptied for the tests that follow.
        CapsLockProbe::setProbe({});
    }

    void capsLockOffShowsNothing()
    {
        CapsLockProbe::setProbe([] { return CapsLockState::Off; });
        frmLogin window;
        window.show();
        // Even pressing the Caps Lock key itself must not bring up the balloon while the probe
        // reports it off, so the window has to go by the probe and not by the key.
        QTest::keyClick(&window, Qt::Key_CapsLock);
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("CBalloonToolTip")));
        CapsLockProbe::setProbe({});
    }

    void hashIsSaltedAndChecked()
    {
        // Called here because this test builds no Fixture, whose constructor otherwise does it.
        PasswordHash::setMinimalLimits(true);
        const QString a = PasswordHash::hash(QStringLiteral("uguale"));
        const QString b = PasswordHash::hash(QStringLiteral("uguale"));
        // The same password hashed twice gives two texts, so stored values cannot be compared with
        // each other; verify() is the way to check one.
        QVERIFY(a != b);
        QVERIFY(PasswordHash::verify(QStringLiteral("uguale"), a));
        QVERIFY(!PasswordHash::verify(QStringLiteral("Uguale"), a));
        // A stored value that is the plain password itself must fail, though both strings are
        // equal: what is not a hash never counts as a match.
        QVERIFY(!PasswordHash::verify(QStringLiteral("uguale"), QStringLiteral("uguale")));
    }
};

// The widgets above need the QApplication that QTEST_MAIN creates; the moc include after it
// supplies the code behind Q_OBJECT for a class defined in a .cpp file.
QTEST_MAIN(tst_security_login)
#include "tst_security_login.moc"
