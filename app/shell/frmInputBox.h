#pragma once
// The general input box of Norv (the security component has an input window of the
// same name: this one lives in namespace norv). After Annulla sResult holds the SQL
// separator alone, so a caller tells it from an empty input.

#include <KtTypes.h>

#include <QDialog>

class CTextBox;
class QLabel;
class QLineEdit;

namespace norv {

class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget *parent = nullptr);

    // iconKind 0 information, 1 exclamation, other none.
    void startMe(int iconKind, const QString &message, eTypeFormat typeFormat, qint16 decimals,
                 const QString &initialText, const QString &caption);

    QString sResult;

private:
    QLabel *m_info;
    QLabel *m_exclam;
    QLabel *m_message;
    QLineEdit *m_input;
    CTextBox *m_wrapper;
};

} // namespace norv
