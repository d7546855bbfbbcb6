#pragma once
// The delivery details of a document ("Informazioni Avanzate Documento"): the carriage,
// the delivery date and address, the penalty, the collection date and who is in charge
// of it, the notification. The document window runs it modally with its thirteen
// values and takes back what it hands out: the values confirmed by OK, the ones it
// came with after "Annulla" or the close box.

#include <Money.h>

#include <QDialog>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class CKtWrapper;
class DatePicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

struct DeliveryInfo {
    qint16 consegna = -1; // 0 "NS. Carico", 1 "VS. Carico", -1 none
    QVariant dataConsegna; // a date, or Null
    QString presso, via, citta, provincia, cap;
    zelmor::vb::Money penale;
    QString telefono, fax;
    QVariant dataRitiro; // a date and time, or Null
    QString incaricato;
    qint16 notifica = 0;
    bool operator==(const DeliveryInfo &other) const;
};

class frmAddInfoDocumento : public QDialog {
    Q_OBJECT
public:
    explicit frmAddInfoDocumento(QWidget *parent = nullptr);
    ~frmAddInfoDocumento() override;

    // Shows the values modally; OK only when editable. The values handed back.
    DeliveryInfo startMe(const DeliveryInfo &values, bool editable);

private:
    void show(const DeliveryInfo &values);
    void cmdSfoglia_Click();
    void cmdOK_Click();
    void dataRitiroChanged();

    QComboBox *cmbConsegna = nullptr;
    DatePicker *dtpDataConsegna = nullptr;
    DatePicker *dtpDataRitiro = nullptr;
    QLineEdit *txtPresso = nullptr;
    QLineEdit *txtVia = nullptr;
    QLineEdit *txtCitta = nullptr;
    QLineEdit *txtProvincia = nullptr;
    QLineEdit *TxtCAP = nullptr;
    QLineEdit *txtTelefono = nullptr;
    QLineEdit *txtFax = nullptr;
    QLineEdit *txtPenale = nullptr;
    QLineEdit *txtIncaricato = nullptr;
    QCheckBox *chkNotifica = nullptr;
    QPushButton *cmdOK = nullptr;
    DeliveryInfo m_values;
    std::vector<std::unique_ptr<CKtWrapper>> m_wrappers;
};
