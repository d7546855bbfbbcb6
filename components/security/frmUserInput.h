#pragma once
// The user dialog: name, password twice, description and group. A stored password
// is never shown: editing starts with both password boxes empty, and leaving both
// empty keeps the stored password.

#include <QDialog>

class CTextBox;
class QComboBox;
class QLineEdit;

class frmUserInput : public QDialog {
    Q_OBJECT
public:
    explicit frmUserInput(QWidget *parent = nullptr);

    // Opens the dialog prefilled, with the group chosen when lIDGruppo is positive;
    // modal. m_bEdit makes OK raise evtsetUsrInfo, else evtsetNewUsrInfo.
    void setInfo(const QString &sNome, const QString &sDesc, qint32 lIDGruppo, bool m_bEdit);

signals:
    // sPassword is empty when an edit keeps the stored password.
    void evtsetUsrInfo(const QString &sUsrName, const QString &sUsrDesc, const QString &sPassword, qint32 lIDGruppo);
    void evtsetNewUsrInfo(const QString &sUsrName, const QString &sUsrDesc, const QString &sPassword,
                          qint32 lIDGruppo);

private:
    void fillGrpCombo();
    bool controllaInserimento();
    void cmdOk();
    qint32 chosenGroup() const;

    const QString m_objectName = QStringLiteral("frmUserInput");
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    QLineEdit *m_description;
    QComboBox *m_group;
    bool m_edit = false;
};
