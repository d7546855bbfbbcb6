#pragma once
// A window of the record toolbar that answers refresh and print only (the element
// list, the account statement): the other operations do nothing and answer false,
// the button-state string is the window's own, pushed when it is activated and
// cleared when it is deactivated or closed; esci closes it.

#include "RecordForm.h"

#include <OpenRequest.h>

#include <QString>
#include <QWidget>

class ViewForm : public QWidget, public RecordForm, public OpenableWindow {
    Q_OBJECT
public:
    ~ViewForm() override;

    bool saveRecord() override { return false; }
    bool annullaRecord() override { return false; }
    bool newRecord() override { return false; }
    bool editRecord() override { return false; }
    bool deleteRecord() override { return false; }
    bool setFirstRecord() override { return false; }
    bool setPrevRecord() override { return false; }
    bool setNextRecord() override { return false; }
    bool setLastRecord() override { return false; }
    void printRecord() override {}
    void refreshRecord() override {}
    bool findRecord(bool) override { return false; }
    QString getFormInfoState() override { return m_state; }
    void setButtonState(qint32 lIndex, qint32 lValue) override;
    void esci() override;
    void formActivated() override;
    void formDeactivated() override;
    QWidget *formWidget() override { return this; }

protected:
    // state: the string the window offers ("000000000100": refresh only).
    explicit ViewForm(const QString &state, QWidget *parent = nullptr);
    void setState(const QString &state) { m_state = state; }
    // A new string, sent at once while the window is the active child.
    void setFormState(const QString &state);
    // Sends a string to the main window's record toolbar.
    static void pushState(const QString &state);
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_state;
    bool m_active = false;
};
