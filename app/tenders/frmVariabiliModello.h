#pragma once
// The 28 variables of a subcontract contract, each in a box the user can correct, and
// their merge into a word-processor model of the models folder: the filled copy is
// written under the user's folder "Contratti" and opened with the desktop's
// application. A child window of the main window without the record-form protocol;
// the contract functions (ContractData.h) make, start and fill it.

#include <OpenRequest.h>

#include <QMap>
#include <QWidget>

class CTextBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmVariabiliModello : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmVariabiliModello(QWidget *parent = nullptr);
    ~frmVariabiliModello() override;

    // Fills the model list anew; the request is not used.
    bool startMe(const OpenRequest &request) override;

    void cmdOK_Click();
    // The folder the merged contracts are written to.
    static QString contractsFolder();
    // The file of the last merge (empty: none).
    const QString &lastMerged() const { return m_lastMerged; }
    // The placeholders with the texts of their boxes, in the order of the merge.
    QMap<QString, QString> values() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void getModelli();
    void ricalcolaIVA();
    bool esegui();
    QLineEdit *box(const char *name) const;

    QMap<QObject *, QString> m_descriptions;
    QLabel *lblInfo = nullptr;
    QComboBox *cmbModello = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QString m_lastMerged;
};
