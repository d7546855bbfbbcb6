#pragma once
// The error window: one error block's fields in a fixed modal dialog, with a normal
// and an advanced view. Only CWarning uses it.

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class frmWarning : public QDialog {
    Q_OBJECT
public:
    explicit frmWarning(QWidget *parent = nullptr);

    void setSeparator(const QString &separator) { m_separator = separator; }
    // Shows the block modally and returns when the window has closed; a block with fewer
    // than nine fields, or whose can-continue field is no truth value, shows nothing.
    void showWarning(const QString &sErrBlock);

    // Closing: Continua accepts, the rest rejects; a window that does not allow
    // continuing raises its close request when nothing else did.
    void done(int result) override;

signals:
    // The user asked to quit the application: raised at most once per showing.
    void closeRequest();

private:
    void build();
    QWidget *buildCloseBox();
    QWidget *buildAdvanced();
    void setAdvanced(bool advanced);
    void requestClose();

    QString m_separator;
    bool m_advanced = false;
    bool m_closeRequested = false;
    QLabel *m_number = nullptr;
    QLabel *m_source = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QPlainTextEdit *m_module = nullptr;
    QPlainTextEdit *m_extra = nullptr;
    QPlainTextEdit *m_lastSql = nullptr;
    QPushButton *m_continue = nullptr;
    QPushButton *m_quit = nullptr;
    QPushButton *m_advancedButton = nullptr;
    QWidget *m_closeBox = nullptr;
    QWidget *m_advancedPanel = nullptr;
};
