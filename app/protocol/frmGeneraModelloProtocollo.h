#pragma once
// The model chooser of the protocol's letters: the files of the protocol's model folder
// by name, the first chosen. The result is the chosen file's name, empty after
// "&Annulla", the close box or with no file.

#include <QDialog>
#include <QString>

class QComboBox;

class frmGeneraModelloProtocollo : public QDialog {
    Q_OBJECT
public:
    explicit frmGeneraModelloProtocollo(const QString &folder, QWidget *parent = nullptr);

    QString result() const { return m_result; }

private:
    void getModelli(const QString &folder);

    QComboBox *cmbModello = nullptr;
    QString m_result;
};
