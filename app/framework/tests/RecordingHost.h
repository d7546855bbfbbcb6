#pragma once
// A stand-in for the main window: records every button-state string it is sent and
// answers the keyboard wrapper's questions from the last one, as the toolbar would.

#include <RecordForm.h>
#include <RecordFormHost.h>

#include <QObject>
#include <QStringList>
#include <QWidget>

class RecordingHost : public RecordFormHost {
public:
    RecordingHost() { RecordFormHost::setCurrent(this); }
    ~RecordingHost() override { RecordFormHost::setCurrent(nullptr); }
    RecordingHost(const RecordingHost &) = delete;
    RecordingHost &operator=(const RecordingHost &) = delete;

    void setToolBarState(const QString &sState) override { states << sState; }
    bool canNew() const override { return on(1); }
    bool canSave() const override { return on(3); }
    bool canCancel() const override { return on(4); }
    bool canDelete() const override { return on(5); }
    bool canEdit() const override { return on(2); }
    void showRecordWindow(RecordForm &form) override
    {
        ++shown;
        form.formWidget()->show();
        form.formActivated();
    }
    std::unique_ptr<QObject> createKeyboardWrapper(RecordForm &) override
    {
        ++keyboards;
        return std::make_unique<QObject>();
    }

    QMenu *scanMenu() const override { return scanPopup; }

    QString last() const { return states.isEmpty() ? QString() : states.last(); }

    QStringList states;
    int shown = 0;
    int keyboards = 0;
    // What scanMenu answers.
    QMenu *scanPopup = nullptr;

private:
    bool on(int position) const { return last().mid(position - 1, 1) == QLatin1String("1"); }
};
