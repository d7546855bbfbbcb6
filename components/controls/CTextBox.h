#pragma once
// The text-box wrapper: gives a QLineEdit (or a QPlainTextEdit) the suite's key
// filtering by content kind, Enter moving on like Tab, Up and Down moving the focus,
// the focus colour, formatting on leaving the field and the edit-state relay.

#include "CKtWrapper.h"
#include "KtTypes.h"

#include <QString>

class QKeyEvent;

class CTextBox : public CKtWrapper {
    Q_OBJECT
public:
    explicit CTextBox(QObject *parent = nullptr);

    eTypeFormat TypeFormat() const { return m_typeFormat; }
    // Throws when no text box is attached and the kind changes the control.
    void setTypeFormat(eTypeFormat iTypeFormat);
    bool IsCodice() const { return m_isCodice; }
    void setIsCodice(bool bIsCodice) { m_isCodice = bIsCodice; }
    bool NoTabSend() const { return m_noTabSend; }
    void setNoTabSend(bool bNoTabSend) { m_noTabSend = bNoTabSend; }
    QString DateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &sDateFormat);
    qint16 DecimalPrecision() const { return m_decimalPrecision; }
    void setDecimalPrecision(qint16 iDecimalPrecision) { m_decimalPrecision = iDecimalPrecision; }
    QWidget *TextBoxRef() const { return control(); }
    // A QLineEdit or QPlainTextEdit; anything else throws the runtime's error 13.
    void setTextBoxRef(QObject *mTextBox);
    void contentValidate();
    bool SeparatoreMigliaia() const { return m_thousands; }
    void setSeparatoreMigliaia(bool mbMilesSeparator) { m_thousands = mbMilesSeparator; }
    eCaseState CaseState() const { return m_caseState; }
    void setCaseState(eCaseState iCaseState) { m_caseState = iCaseState; }
    bool ActionKeyReturn() const { return m_actionKeyReturn; }
    void setActionKeyReturn(bool bActionKeyReturn) { m_actionKeyReturn = bActionKeyReturn; }

signals:
    void evtCodiceKeyRetunr();
    void evtActionKeyRetunr();

protected:
    bool controlEvent(QObject *watched, QEvent *event) override;

private:
    void gotFocus();
    void lostFocus();
    bool keyEvent(QKeyEvent *event);
    bool keyDown(int keyCode);
    bool keyPress(QKeyEvent *event, int keyAscii);
    // The typed character after the kind's rules; 0 discards the key.
    int filterCharacter(int keyAscii) const;
    bool enterPressed();
    QWidget *requireControl() const;

    eTypeFormat m_typeFormat = tfGeneral;
    bool m_isCodice = false;
    bool m_noTabSend = false;
    QString m_dateFormat = QStringLiteral("DD/MM/YYYY");
    qint16 m_decimalPrecision = 2;
    bool m_thousands = true;
    eCaseState m_caseState = csNormal;
    bool m_actionKeyReturn = false;
    bool m_resending = false;
};
