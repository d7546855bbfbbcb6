// The refresh-and-print-only protocol: the window's own string while it is active,
// the cleared string when it stops being, and every other operation refused.

#include "RecordingHost.h"

#include <ViewForm.h>

#include <QtTest>

namespace {

class Sample : public ViewForm {
public:
    Sample() : ViewForm(QStringLiteral("000000000110")) {}
    bool startMe(const OpenRequest &) override { return true; }
    void refreshRecord() override { ++refreshed; }
    void change(const QString &state) { setFormState(state); }
    int refreshed = 0;
};

} // namespace

class tst_ViewForm : public QObject {
    Q_OBJECT
private slots:
    void stateFollowsActivation()
    {
        RecordingHost host;
        Sample form;
        QCOMPARE(form.getFormInfoState(), QStringLiteral("000000000110"));
        form.change(QStringLiteral("000000000100"));
        QVERIFY(host.states.isEmpty()); // not active: nothing sent
        form.formActivated();
        QCOMPARE(host.last(), QStringLiteral("000000000100"));
        form.setButtonState(11, 1);
        QCOMPARE(form.getFormInfoState(), QStringLiteral("000000000110"));
        form.change(QStringLiteral("000000000010"));
        QCOMPARE(host.last(), QStringLiteral("000000000010"));
        form.formDeactivated();
        QCOMPARE(host.last(), QStringLiteral("000000000000"));
    }

    void otherOperationsRefuse()
    {
        Sample form;
        QVERIFY(!form.saveRecord());
        QVERIFY(!form.newRecord());
        QVERIFY(!form.deleteRecord());
        QVERIFY(!form.setNextRecord());
        QVERIFY(!form.findRecord(true));
        form.refreshRecord();
        QCOMPARE(form.refreshed, 1);
    }
};

QTEST_MAIN(tst_ViewForm)
#include "tst_viewform.moc"
