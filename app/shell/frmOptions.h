#pragma once
// The options window: per-user settings, the server folders, the global options and
// the accounting options, shown from the globals and saved into the stores and the
// globals together.

#include <QDialog>
#include <QList>

#include <memory>
#include <vector>

class CKtWrapper;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QTabBar;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget *parent = nullptr);
    ~frmOptions() override;

    // The dashboard's notification sound: the one file the dashboard plays.
    static QString notifySoundPath();

    // The lookup fields, in the order of their browse buttons.
    enum Lookup { Banca, RigaLiberaLookup, CausaleFatturaLookup, CausaleNotaCLookup };
    // The stored RID of a lookup field ("-1" emptied, "0" not found).
    QString storedRID(Lookup lookup) const;

    bool setRegistryOptions();
    bool setOptions();
    bool setFileAvviso(const QString &sound);
    void cmdSfoglia_Click(int index);
    void lookupLostFocus(Lookup lookup);
    void txtIntervalloCruscotto_Validate();
    void cmdPlay_Click();

    QTabBar *tbsOptions = nullptr;
    QList<QWidget *> picOptions;
    QGroupBox *fraSample1_0 = nullptr;
    QGroupBox *fraSample1_1 = nullptr;
    QGroupBox *fraSample1_2 = nullptr;
    QGroupBox *fraSample = nullptr;
    QComboBox *cmbIntervalloAgenda = nullptr;
    QLineEdit *txtIntervalloCruscotto = nullptr;
    QLineEdit *txtOreCruscotto = nullptr;
    QComboBox *cmbAvviso = nullptr;
    QPushButton *cmdPlay = nullptr;
    QCheckBox *chkModalitaRemota = nullptr;
    QLineEdit *txtLocalPathReports = nullptr;
    QCheckBox *chkEmail = nullptr;
    QCheckBox *chkNoRegioni = nullptr;
    QWidget *pctPath = nullptr;
    QScrollBar *scrPath = nullptr;
    QLineEdit *txtPathAllegati = nullptr;
    QLineEdit *txtPathGare = nullptr;
    QLineEdit *txtPathLavori = nullptr;
    QLineEdit *txtPathProtocollo = nullptr;
    QLineEdit *txtPathCertificati = nullptr;
    QLineEdit *txtAllegatiVeicoli = nullptr;
    QLineEdit *txtAllegatiDocumenti = nullptr;
    QLineEdit *txtPathReports = nullptr;
    QLineEdit *txtPathModelliWord = nullptr;
    QLineEdit *txtScadGare = nullptr;
    QLineEdit *txtScadSopra = nullptr;
    QLineEdit *txtScadInterv = nullptr;
    QComboBox *cmbLivelloDiscrezioneAgenda = nullptr;
    QLabel *lblDiscrezioneAgenda = nullptr;
    QLineEdit *txtAnnoCorrente = nullptr;
    QList<QLineEdit *> lookupCode;  // txtBanca, txtRigaLibera, txtCausaleFattura, txtCausaleNotaC
    QList<QLabel *> lookupLabel;    // lblBanca, lblRigaLibera, lblCausaleFattura, lblCausaleNotaC
    QList<QPushButton *> cmdSfoglia;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;

signals:
    void evtOpzioniModificate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building (frmOptionsLayout.cpp).
    void buildWindow();
    QWidget *buildGenerale();
    QWidget *buildServer();
    QWidget *buildGlobal();
    QWidget *buildContabilita();
    QLineEdit *addLookup(QWidget *panel, class QFormLayout *form, int index, const QString &name,
                         const QString &caption);
    void setCmbDiscrezione();
    void fillAgendaIntervallo();
    void bindControls();
    void watchChanges();

    // Loading and saving (frmOptionsData.cpp).
    void getOptions();
    void cmbLivelloDiscrezioneAgenda_Click();
    void selectTab(int index);
    void scrPath_Change(int value);
    void cmdOK_Click();
    void cmdApply_Click();
    void checkValues() const;
    bool failOptions();
    void validate(Lookup lookup, QString code, qint32 rid);

    const QString m_name = QStringLiteral("frmOptions");
    std::vector<std::unique_ptr<CKtWrapper>> m_wrappers;
    QStackedWidget *m_panels = nullptr;
    QList<QString> m_storedRID{4, QStringLiteral("0")};
};
