// Group and user administration driven through the real windows, and the first
// administrator of a new database.

#include "SecurityFixture.h"

#include <FirstAdministrator.h>
#include <PasswordHash.h>
#include <Recordset.h>
#include <TestResponder.h>
#include <frmElencoUtenti.h>
#include <frmGruppi.h>
#include <frmUserInput.h>

#include <ModalClicker.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using sectest::Fixture;
using zelmor::ui::TestResponder;
namespace ui = zelmor::ui;

namespace {

// The text must match the entry exactly, mnemonic ampersand included, as in "&EliminaGruppo". A
// QVERIFY or QFAIL in here marks the test as failed but returns from this helper alone, so the
// caller carries on.
void trigger(QWidget *dialog, const char *menu, const QString &text)
{
    auto *m = dialog->findChild<QMenu *>(QString::fromLatin1(menu));
    QVERIFY(m);
    for (QAction *a : m->actions()) {
        if (a->text() == text) {
            a->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

// Selects the item whose first column reads text.
bool select(QWidget *dialog, const char *list, const QString &text)
{
    auto *tree = dialog->findChild<QTreeWidget *>(QString::fromLatin1(list));
    const auto found = tree->findItems(text, Qt::MatchExactly, 0);
    if (found.isEmpty())
        return false;
    tree->setCurrentItem(found.first());
    // setCurrentItem() does not emit itemClicked, so the signal is sent by hand for windows that
    // follow the click rather than the current item.
    emit tree->itemClicked(found.first(), 0);
    return true;
}

void closeWith(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

// Types into the user dialog that opens next and presses OK.
void fillUserDialog(const QString &description, const QString &password = {}, const QString &name = {})
{
    // Captures by value, because the handler runs when the dialog opens, after this function has
    // returned and its arguments are gone.
    ui::test::onModal([=](QWidget *d) {
        // A null name leaves the name box as the dialog filled it, which is what an edit wants. An
        // empty but non-null name would blank it.
        if (!name.isNull()) {
            d->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(name);
        }
        d->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(description);
        if (!password.isEmpty()) {
            // Typed key by key, which emits textEdited as a user's typing does; setText() does
            // not. With an empty password both boxes stay untouched, the case editKeepsPassword
            // relies on.
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("txtPassword")), password);
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("txtConfPassword")), password);
        }
        closeWith(d, "cmdOK");
    });
}

} // namespace

// Runs the group window, the user list and the user dialog on a new fixture per data row. The
// handlers registered with onModal act inside the windows, TestResponder supplies the answers to
// message boxes and keeps their texts, and the checks then read the database directly. Where a
// window opens a second one, the inner handler is registered from within the outer one, just
// before the menu entry that opens it.
class tst_security_admin : public QObject {
    Q_OBJECT

private slots:
    void firstAdministrator_data()
    {
        // The "engine" column picks the database that SECURITY_FIXTURE opens for the row.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("configured");
        for (const auto engine : {zelmor::test::Engine::SQLite, zelmor::test::Engine::PostgreSQL}) {
            const char *e = engine == zelmor::test::Engine::SQLite ? "sqlite" : "postgres";
            // The apostrophe in the configured password would break any SQL text it was pasted
            // into.
            QTest::newRow(qPrintable(QStringLiteral("%1 configured").arg(e))) << int(engine) << "Primo'Accesso1";
            QTest::newRow(qPrintable(QStringLiteral("%1 generated").arg(e))) << int(engine) << QString();
        }
    }
    // The first administrator logs in and opens the group administration.
    void firstAdministrator()
    {
        QFETCH(QString, configured);
        SECURITY_FIXTURE(fx);
        // The environment belongs to the whole process, so the variable is removed again right
        // after create(), ahead of the checks: a failing QCOMPARE returns at once and would
        // otherwise leave it set for later tests.
        qputenv("ZELMOR_ADMIN_PASSWORD", configured.toUtf8());
        const auto result =
            zelmor::security::FirstAdministrator::create(fx.db.connection(), QStringLiteral("nessuno.ini"));
        qunsetenv("ZELMOR_ADMIN_PASSWORD");
        QCOMPARE(result.error, QString());
        QVERIFY(result.created);
        // A password is generated exactly when none was configured: the two emptiness values must
        // be opposite.
        QCOMPARE(result.generatedPassword.isEmpty(), !configured.isEmpty());
        const QString password = configured.isEmpty() ? result.generatedPassword : configured;
        const QString stored = fx.scalar(QStringLiteral("SELECT Pswd FROM Utente WHERE UserName = 'Administrator'")).toString();
        QVERIFY(zelmor::security::PasswordHash::isHash(stored));
        // Beyond having the form of a hash, the stored text must not carry the password inside it.
        QVERIFY(!stored.contains(password));
        // A second run leaves the account alone.
        QVERIFY(!zelmor::security::FirstAdministrator::create(fx.db.connection()).created);

        QVERIFY(fx.login(QStringLiteral("Administrator"), password));
        // State 1 stands for an accepted login; the login tests also meet 0 for a refused one and
        // -1 for a cancelled one.
        QCOMPARE(fx.security->SecurityState(), qint16(1));
        QVERIFY(fx.security->Administrator());
        QCOMPARE(fx.security->getPermissions(QStringLiteral("frmGruppi")), QStringLiteral("1111"));
        QStringList groups;
        // The first group's name is collected here and compared after the window has closed. If
        // another window came up, the list would stay empty and the comparison would fail, yet the
        // window is closed in either case so that execGrpAdmin() can return.
        ui::test::onModal([&](QWidget *d) {
            if (d->objectName() == QLatin1String("frmGruppi"))
                groups << d->findChild<QTreeWidget *>(QStringLiteral("lswGruppi"))->topLevelItem(0)->text(0);
            closeWith(d, "cmdAction_1");
        });
        fx.security->execGrpAdmin();
        QCOMPARE(groups, QStringList{QStringLiteral("Amministratori")});
    }

    // A password taken from the settings file is cleared there once the account exists,
    // also when the account was already there; the file's other lines stay.
    void adminPasswordLeavesTheSettingsFile_data() { zelmor::test::addEngineRows(); }
    void adminPasswordLeavesTheSettingsFile()
    {
        SECURITY_FIXTURE(fx);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Zelmor.ini"));
        // Opened without text translation, so the bytes compared later are the ones written, line
        // ends included. Truncate drops the content of the previous step.
        const auto write = [&ini](const QByteArray &text) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        };
        // A file that cannot be opened reads as empty, which then fails the comparison with the
        // expected text.
        const auto read = [&ini] {
            QFile file(ini);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // With the variable gone, the password can come from the settings file alone.
        qunsetenv("ZELMOR_ADMIN_PASSWORD");
        // The password line sits between two others, so the later comparison shows that the lines
        // before and after it survive and that the key itself stays with an empty value.
        write("[Zelmor]\nAppName=Norv\nAdminPassword=Dal'File-3\nMSAccess=1\n");
        const auto result = zelmor::security::FirstAdministrator::create(fx.db.connection(), ini);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.warning, QString());
        QVERIFY(result.created);
        QVERIFY(result.generatedPassword.isEmpty());
        QCOMPARE(read(), QByteArray("[Zelmor]\nAppName=Norv\nAdminPassword=\nMSAccess=1\n"));
        // Logging in with the file's password proves that it was read whole, apostrophe and hyphen
        // included, before the line was emptied.
        QVERIFY(fx.login(QStringLiteral("Administrator"), QStringLiteral("Dal'File-3")));
        QCOMPARE(fx.security->SecurityState(), qint16(1));

        // Second run with the account already present: nothing is created, but the new password
        // must be removed from the file all the same.
        write("[Zelmor]\nAdminPassword=Di-Nuovo-4\n");
        const auto again = zelmor::security::FirstAdministrator::create(fx.db.connection(), ini);
        QVERIFY(!again.created);
        QCOMPARE(again.warning, QString());
        QCOMPARE(read(), QByteArray("[Zelmor]\nAdminPassword=\n"));
        QCOMPARE(zelmor::security::FirstAdministrator::configuredPassword(ini), QString());
    }

    void deleteGroupRules_data() { zelmor::test::addEngineRows(); }
    void deleteGroupRules()
    {
        SECURITY_FIXTURE(fx);
        const qint32 own = fx.addGroup(QStringLiteral("Proprio"), false);
        // The group is no administrator, so it gets a rights row of its own: for table 1,
        // Visualizza and Scrivi are -1 (yes), Elimina and Stampa 0 (no).
        fx.db.connection().execute(QStringLiteral("INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, "
                                                  "Visualizza, Scrivi, Elimina, Stampa) VALUES (?, 1, -1, -1, 0, 0)"),
                                   {own});
        // A group with one user in it who is not the one logged in, so that the rule about groups
        // holding users is met without the rule about one's own group.
        const qint32 full = fx.addGroup(QStringLiteral("Pieno"), true);
        fx.addUser(QStringLiteral("Ospite"), QStringLiteral("x"), full);
        fx.addUser(QStringLiteral("Io"), QStringLiteral("pw"), own);
        QVERIFY(fx.login(QStringLiteral("Io"), QStringLiteral("pw")));
        QVERIFY(fx.security->addTable(QStringLiteral("frmNuova"), QStringLiteral("Nuova")));
        const qint32 empty = fx.addGroup(QStringLiteral("Vuoto"), false);
        // Gives the group without users a rights row, so that the deletion has something to clear
        // in GruppoPermessi too.
        fx.db.connection().execute(QStringLiteral("INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle) "
                                                  "VALUES (?, 2)"),
                                   {empty});
        TestResponder responder;
        // Answers are given in the order the boxes appear: OK to the two refusals, Yes to the
        // question about the third group.
        responder.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbYes);
        ui::test::onModal([&](QWidget *d) {
            // Proprio holds the user Io as well, so two rules forbid its deletion. The first
            // expected text is the one about the user's own group, which shows that this rule is
            // checked before the one about contained users.
            QVERIFY(select(d, "lswGruppi", QStringLiteral("Proprio")));
            trigger(d, "menupop", QStringLiteral("&EliminaGruppo"));
            QVERIFY(select(d, "lswGruppi", QStringLiteral("Pieno")));
            trigger(d, "menupop", QStringLiteral("&EliminaGruppo"));
            QVERIFY(select(d, "lswGruppi", QStringLiteral("Vuoto")));
            trigger(d, "menupop", QStringLiteral("&EliminaGruppo"));
            // The lookup must fail now: the window has to refresh its list after the deletion
            // while it is still open.
            QVERIFY(!select(d, "lswGruppi", QStringLiteral("Vuoto")));
            closeWith(d, "cmdAction_1");
        });
        fx.security->execGrpAdmin();
        // Comparing the whole list also fixes the number of boxes; an additional message would
        // fail the test.
        QCOMPARE(responder.texts(),
                 (QStringList{QStringLiteral("Impossibile eliminare un gruppo Amministratore dall'utente appartenente "
                                             "allo stesso gruppo!"),
                              QStringLiteral("Impossibile eliminare un gruppo contenente utenti!\nRimuvere prima gli "
                                             "utenti associati al gruppo."),
                              QStringLiteral("Eliminare il gruppo selezionato?")}));
        QCOMPARE(fx.count(QStringLiteral("GruppoUtenti"), QStringLiteral("WHERE RID = %1").arg(empty)), 0);
        // The rights rows must go with their group, or they would be left pointing at a RID that
        // no longer exists.
        QCOMPARE(fx.count(QStringLiteral("GruppoPermessi"), QStringLiteral("WHERE FK_GruppoUtenti = %1").arg(empty)), 0);
        // Both refused groups are still there, so the refusals were more than messages.
        QCOMPARE(fx.count(QStringLiteral("GruppoUtenti"), QStringLiteral("WHERE RID IN (%1, %2)").arg(own).arg(full)), 2);
    }

    void userDialogChecks_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("message");
        // The rows stay on SQLite because the rules under test concern what the dialog accepts,
        // not how an engine stores it.
        const int sqlite = int(zelmor::test::Engine::SQLite);
        // Two faults at once, "a" against "b" and no group, must be told in one message rather
        // than in two boxes.
        QTest::newRow("mismatch and no group")
            << sqlite << false << "Neri" << "a" << "b" << false
            << "Attenzione:\n - Password Errata. - Selezionare un gruppo.";
        // Three blanks count as no name, so the name is checked after trimming or in an equivalent
        // way.
        QTest::newRow("blank name, no password")
            << sqlite << false << "   " << "" << "" << true << "Attenzione:\n - Inserire un Nome.\n - Inserire una Password.\n";
        // For an edit, two empty password boxes are valid. The next row types "nuova" in the first
        // box only, and that is a mismatch, not an unchanged password.
        QTest::newRow("edit keeps empty password") << sqlite << true << "Neri" << "" << "" << true << "";
        QTest::newRow("edit with mismatch") << sqlite << true << "Neri" << "nuova" << "" << true
                                            << "Attenzione:\n - Password Errata.";
    }
    void userDialogChecks()
    {
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(bool, group);
        QFETCH(QString, message);
        SECURITY_FIXTURE(fx);
        fx.addUser(QStringLiteral("Io"), QStringLiteral("pw"), 1);
        QVERIFY(fx.login(QStringLiteral("Io"), QStringLiteral("pw")));
        TestResponder responder;
        int events = 0;
        frmUserInput dialog;
        // Both signals feed one counter, so the same check serves rows that add and rows that
        // edit: an accepted dialog raises exactly one of them, a refused one none.
        connect(&dialog, &frmUserInput::evtsetUsrInfo, this, [&] { ++events; });
        connect(&dialog, &frmUserInput::evtsetNewUsrInfo, this, [&] { ++events; });
        ui::test::onModal([&](QWidget *d) {
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("txtPassword")), password);
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("txtConfPassword")), confirm);
            closeWith(d, "cmdOK");
            // A refused OK leaves the dialog open. It must then be cancelled, or setInfo() would
            // not return; after an accepted OK it is already closed and the second click is
            // skipped.
            if (d->isVisible())
                closeWith(d, "cmdAnnulla");
        });
        // The third argument is the group to preselect: 1 when the row has a group, 0 for none.
        dialog.setInfo(name, QStringLiteral("Descrizione"), group ? 1 : 0, edit);
        QCOMPARE(responder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(events, message.isEmpty() ? 1 : 0);
    }

    void deleteSelfFromUserList_data() { zelmor::test::addEngineRows(); }
    void deleteSelfFromUserList()
    {
        SECURITY_FIXTURE(fx);
        fx.addUser(QStringLiteral("Io"), QStringLiteral("pw"), 1);
        const qint32 other = fx.addUser(QStringLiteral("Altro"), QStringLiteral("pw"), 1);
        QVERIFY(fx.login(QStringLiteral("Io"), QStringLiteral("pw")));
        TestResponder responder;
        // The first answer dismisses the refusal for Io, the second confirms the deletion of
        // Altro.
        responder.answer(ui::vbOK).answer(ui::vbYes);
        ui::test::onModal([&](QWidget *d) {
            QVERIFY(select(d, "lswUtenti", QStringLiteral("Io")));
            trigger(d, "menupopuser", QStringLiteral("&Elimina utente"));
            // Altro is in the same group and has the same password as Io, so the differing outcome
            // can come only from Io being the one logged in.
            QVERIFY(select(d, "lswUtenti", QStringLiteral("Altro")));
            trigger(d, "menupopuser", QStringLiteral("&Elimina utente"));
            closeWith(d, "cmdAction_1");
        });
        frmElencoUtenti list;
        // The list is opened directly, with its rights passed as a string instead of being looked
        // up. The call blocks until the handler above closes the window, so the handler has to be
        // registered first.
        list.startMe(QStringLiteral("1111"));
        QCOMPARE(responder.texts(), (QStringList{QStringLiteral("Impossibile eliminare l'utente dallo stesso utente!"),
                                                 QStringLiteral("Eliminare l'utente selezionato?")}));
        QCOMPARE(fx.count(QStringLiteral("Utente"), QStringLiteral("WHERE RID = %1").arg(other)), 0);
        // The one row left is Io, so the refused deletion removed nothing.
        QCOMPARE(fx.count(QStringLiteral("Utente")), 1);
    }

    void editKeepsPassword_data()
    {
        QTest::addColumn<int>("engine");
        // Both windows offer the user edit, so the same steps run once through each of them on
        // either engine.
        QTest::addColumn<bool>("fromGroups");
        for (const auto engine : {zelmor::test::Engine::SQLite, zelmor::test::Engine::PostgreSQL}) {
            const char *e = engine == zelmor::test::Engine::SQLite ? "sqlite" : "postgres";
            QTest::newRow(qPrintable(QStringLiteral("%1 user list").arg(e))) << int(engine) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 group window").arg(e))) << int(engine) << true;
        }
    }
    // Editing without touching the password boxes keeps the password: the user logs in
    // with the old one.
    void editKeepsPassword()
    {
        QFETCH(bool, fromGroups);
        SECURITY_FIXTURE(fx);
        fx.addUser(QStringLiteral("Io"), QStringLiteral("pw"), 1);
        const qint32 carlo = fx.addUser(QStringLiteral("Carlo"), QStringLiteral("Vecchia"), 1, QStringLiteral("prima"));
        // Taken before the edit, to be compared with the stored value afterwards.
        const QVariant hash = fx.scalar(QStringLiteral("SELECT Pswd FROM Utente WHERE RID = ?"), {carlo});
        QVERIFY(fx.login(QStringLiteral("Io"), QStringLiteral("pw")));
        ui::test::onModal([&](QWidget *d) {
            QVERIFY(select(d, "lswUtenti", QStringLiteral("Carlo")));
            // Must precede trigger(): the menu entry opens the dialog and does not return until it
            // is closed. The missing password argument leaves both boxes alone.
            fillUserDialog(QStringLiteral("dopo"));
            // The two windows spell the entry differently, "Utente" against "utente", and
            // trigger() compares the text exactly.
            trigger(d, "menupopuser", fromGroups ? QStringLiteral("&Modifica Utente") : QStringLiteral("&Modifica utente"));
            closeWith(d, "cmdAction_1");
        });
        if (fromGroups) {
            fx.security->execGrpAdmin();
        } else {
            frmElencoUtenti list;
            list.startMe(QStringLiteral("1111"));
        }
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Descrizione FROM Utente WHERE RID = ?"), {carlo}).toString(),
                 QStringLiteral("dopo"));
        // Hashes are salted, so hashing even the same password again would give another text.
        // Equality therefore shows that the old value was kept, not computed anew.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Pswd FROM Utente WHERE RID = ?"), {carlo}), hash);
        QVERIFY(fx.login(QStringLiteral("Carlo"), QStringLiteral("Vecchia")));
        // The identity must change from Io to Carlo with the second login on the same security
        // object.
        QCOMPARE(fx.security->IDUtente(), carlo);
    }

    // Users added and re-passworded through the windows: the stored Pswd is a hash, the
    // typed password reaches no log, and a name differing only in case is refused.
    void storedPasswordsAreHashes_data() { zelmor::test::addEngineRows(); }
    void storedPasswordsAreHashes()
    {
        SECURITY_FIXTURE(fx);
        // Error and command logs are switched on before the first login, so that the searches for
        // the password below cover all that follows. The log of log-ins and log-outs stays off.
        Fixture::logs(QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("0"));
        fx.addUser(QStringLiteral("Io"), QStringLiteral("pw"), 1);
        QVERIFY(fx.login(QStringLiteral("Io"), QStringLiteral("pw")));
        TestResponder responder;
        ui::test::onModal([&](QWidget *d) {
            // Three rounds in one window: add Rosa, try to add ROSA, then change the password of
            // Io. The three passwords begin with "Kx9", so a single pattern finds any of them.
            fillUserDialog(QStringLiteral("Nuovo"), QStringLiteral("Kx9Primaria"), QStringLiteral("Rosa"));
            trigger(d, "menupop", QStringLiteral("&Aggiungi Utente"));
            fillUserDialog(QStringLiteral("Doppio"), QStringLiteral("Kx9Seconda"), QStringLiteral("ROSA"));
            trigger(d, "menupop", QStringLiteral("&Aggiungi Utente"));
            QVERIFY(select(d, "lswUtenti", QStringLiteral("Io")));
            // No name is given, so the account keeps the name Io and the login at the end can use
            // it with the new password.
            fillUserDialog(QStringLiteral("Io stesso"), QStringLiteral("Kx9Cambiata"));
            trigger(d, "menupopuser", QStringLiteral("&Modifica Utente"));
            closeWith(d, "cmdAction_1");
        });
        fx.security->execGrpAdmin();
        // Between the two, the database object tells of the refused row in its own words.
        QCOMPARE(responder.texts().first(), QStringLiteral("Utente: Rosa inserito!"));
        QCOMPARE(responder.texts().last(), QStringLiteral("Impossibile aggiungere l'utente: ROSA!"));
        // Io and Rosa; the refused ROSA must not have left a row.
        QCOMPARE(fx.count(QStringLiteral("Utente")), 2);
        const auto rs = zelmor::ado::Recordset::open(QStringLiteral("SELECT Pswd FROM Utente"), fx.db.connection());
        // Covers the user inserted by the fixture and the one added through the window alike,
        // including the password changed by the edit.
        for (; !rs->eof(); rs->MoveNext())
            QVERIFY(zelmor::security::PasswordHash::isHash(rs->value(0).toString()));
        const QString like = QStringLiteral("'%Kx9%'");
        QCOMPARE(fx.count(QStringLiteral("Utente"), QStringLiteral("WHERE Pswd LIKE ") + like), 0);
        QCOMPARE(fx.count(QStringLiteral("SqlCommands"), QStringLiteral("WHERE SqlCommand LIKE ") + like), 0);
        // The same pattern goes into both places marked %1: the advanced text of an error and the
        // SQL recorded with it. The refused insert is the statement most likely to show up there.
        QCOMPARE(fx.count(QStringLiteral("Errori"), QStringLiteral("WHERE Avanzate LIKE %1 OR LastSQL LIKE %1").arg(like)), 0);
        // The last command is kept in memory as well, so it is checked apart from the log tables.
        QVERIFY(!fx.ado.getLastSQLCommand().contains(QStringLiteral("Kx9")));
        QVERIFY(fx.login(QStringLiteral("Io"), QStringLiteral("Kx9Cambiata")));
        QCOMPARE(fx.security->SecurityState(), qint16(1));
    }
};

QTEST_MAIN(tst_security_admin)
#include "tst_security_admin.moc"
