#pragma once
// A window that answers only part of the record-form protocol (refresh and print, as a
// list or an agenda does): it keeps its own button-state string, sends it to the main
// window while it is the active child and "000000000000" when it stops being; every
// other operation does nothing and answers false.
//
//   class frmAgenda : public ViewForm {
//       frmAgenda() : ViewForm(QStringLiteral("000000000110")) {}
//       void refreshRecord() override;
//       void printRecord() override;
//   };

#include "RecordForm.h"

#include <OpenRequest.h>

#include <QWidget>

class ViewForm : public QWidget, public RecordForm, public OpenableWindow {
    Q_OBJECT
public:
    explicit ViewForm(const QString &state, QWidget *parent = nullptr);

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
    // A new string, sent at once while the window is the active child.
    void setFormState(const QString &state);
    // Sends a string to the main window now.
    void pushState(const QString &state) const;

private:
    QString m_state;
    bool m_active = false;
};
