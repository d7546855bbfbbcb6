#pragma once
// The personal activity editor: one row of AttivitaPersonali of the logged-in user,
// with its own two toolbars (tlbSave "salva"; tlbApp "nuovo", "salva", "elimina").
// After each successful save or delete it raises evtRefreshAttivita.
//
// OpenRequest: rid (> 0 the activity, else a new one). The rights are those of
// "frmAgenda": write to save, delete to delete.

#include <OpenRequest.h>

#include <QWidget>

#include <memory>
#include <vector>

class DatePicker;
class KtPanelContainer;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

class frmAttivitaPersonali : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmAttivitaPersonali(QWidget *parent = nullptr);
    ~frmAttivitaPersonali() override;

    bool startMe(const OpenRequest &request) override;
    qint32 recordID() const;

    void tlbSave_ButtonClick(const QString &key);
    void tlbApp_ButtonClick(const QString &key);

signals:
    void evtRefreshAttivita();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void setToolBar();
    void nuovaAttivita();
    void getAttivita(qint32 rid);
    bool salvaAttivita();
    void eliminaAttivita();
    bool allowed(bool toDelete) const;

    const QString m_name = QStringLiteral("frmAttivitaPersonali");
    QToolBar *m_tlbSave = nullptr;
    QToolBar *m_tlbApp = nullptr;
    QLineEdit *m_txtOggetto = nullptr;
    DatePicker *m_dtpDataScadenza = nullptr;
    DatePicker *m_dtpDataFine = nullptr;
    QPlainTextEdit *m_txtNote = nullptr;
    QLabel *m_lblRID = nullptr;
    QWidget *m_picCont = nullptr;
    KtPanelContainer *m_container = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
