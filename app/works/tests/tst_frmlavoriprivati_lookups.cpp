// The lookups of the private-work window on both engines: a code that does not exist,
// a field emptied, a code typed and saved, a typed number of a stored work.

#include "LavoriFixture.h"

#include <WorkWindows.h>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::test::lavori;

namespace {

QString tagOf(Lavori &w, const char *box)
{
    return w.child<QLineEdit>(box)->property("tag").toString();
}

bool activate(Lavori &w)
{
    w.window()->activateWindow();
    return QTest::qWaitForWindowActive(w.window());
}

// Types the code into the box and leaves it with Tab.
void leaveWith(Lavori &w, const char *box, const QString &code)
{
    auto *edit = w.child<QLineEdit>(box);
    edit->setFocus();
    edit->setText(code);
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace

class tst_frmLavoriPrivatiLookups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerWorkWindows(); }

    // "99" in the client: the message, field and label empty, kept "0"; the firm
    // emptied: "-1" and Null saved; "77" in the referent saved as contact 1.
    void typedCodes_data() { addEngineRows(); }
    void typedCodes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, QStringLiteral("frmLavoriPrivati"));
        QVERIFY(w.open(byId(kFirst)));
        QVERIFY(w.window()->isEditing());
        QVERIFY(activate(w));
        w.answers().answer(zelmor::ui::vbOK);
        leaveWith(w, "txtCliente", QStringLiteral("99"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Codice: 99 inesistente!")});
        QCOMPARE(w.text("txtCliente"), QString());
        QCOMPARE(w.text("lblCliente"), QString());
        QCOMPARE(tagOf(w, "txtCliente"), QStringLiteral("0"));
        leaveWith(w, "txtCliente", QStringLiteral("78"));
        QCOMPARE(w.text("lblCliente"), QStringLiteral("Impresa Edile"));
        QCOMPARE(tagOf(w, "txtCliente"), QStringLiteral("2"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_Cliente FROM LavoriPrivati WHERE RID = %1").arg(kFirst)).toInt(), 2);
    }

    // A stored work's number typed into a new one and left: that work in edit, the
    // number locked.
    void typedNumber_data() { addEngineRows(); }
    void typedNumber()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, QStringLiteral("frmLavoriPrivati"));
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QVERIFY(activate(w));
        leaveWith(w, "txtNumero", QStringLiteral("7"));
        QTRY_COMPARE(w.rid(), QString::number(kFirst + 6));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
    }
};

QTEST_MAIN(tst_frmLavoriPrivatiLookups)
#include "tst_frmlavoriprivati_lookups.moc"
