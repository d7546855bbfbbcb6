#pragma once
// The login window: user name, password and, in the options panel, the server or the
// database file. It writes its values into the component-wide state and warns with a
// balloon when Caps Lock is on.

#include <QDialog>
#include <QPointer>

class CBalloonToolTip;
class CComboBox;
class CTextBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    static QString capsLockTitle();
    static QString capsLockText();
    // The server offered when none has been remembered (for type 2, the ODBC driver).
    static QString defaultServerName(int serverType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void reject() override;

private:
    void buildControls();
    void loadSettings();
    void showOptions(bool shown);
    void cmdOk();
    void cmdCancel();
    void chooseFile();
    void checkCapsLock();
    void removeBalloon();
    bool ownsWidget(QObject *object) const;

    QLabel *m_picture = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QWidget *m_options = nullptr;
    QLabel *m_srvInfo = nullptr;
    QComboBox *m_dataSource = nullptr;
    QLabel *m_pathName = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_toggle = nullptr;
    bool m_optionsShown = true;
    QPointer<CBalloonToolTip> m_balloon;
    CTextBox *m_userWrapper = nullptr;
    CTextBox *m_passwordWrapper = nullptr;
    CComboBox *m_comboWrapper = nullptr;
};
