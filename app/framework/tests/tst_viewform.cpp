// The refresh-and-print-only protocol: the window's own string, set by position,
// pushed when the window is activated, cleared when it is deactivated or closed; the
// other operations do nothing.

#include "RecordingHost.h"

#include <ButtonState.h>
#include <ViewForm.h>

#include <QtTest>



namespace {

class Statement : public ViewForm {
public:
    Statement() : ViewForm(QStringLiteral("000000000100")) {}
    bool startMe(const OpenRequest &) override { return true; }
};

} // namespace

class tst_ViewForm : public QObject {
    Q_OBJECT
private slots:
    void protocol()
    {
        RecordingHost host;
        Statement w;
        QCOMPARE(w.getFormInfoState(), QStringLiteral("000000000100"));
        QVERIFY(!w.saveRecord() && !w.newRecord() && !w.deleteRecord() && !w.setNextRecord() && !w.findRecord(true));
        w.setButtonState(ButtonState::Stampa, 1);
        QCOMPARE(w.getFormInfoState(), QStringLiteral("000000000110"));
        w.formActivated();
        QCOMPARE(host.last(), QStringLiteral("000000000110"));
        w.formDeactivated();
        QCOMPARE(host.last(), ButtonState::cleared());
        w.formActivated();
        w.show();
        w.esci();
        QCOMPARE(host.last(), ButtonState::cleared());
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(tst_ViewForm)
#include "tst_viewform.moc"
