#pragma once
// The address picker of the protocol register: a modal list of candidate addresses,
// nine columns of whatever rows the statement returns (name, address, postcode, city,
// province, nation ID, nation code, nation description, e-mail). Enter or a double
// click takes the selected row; Esc and the close box take nothing.

#include <SqlValues.h>

#include <QDialog>
#include <QString>

class QTreeWidget;

class frmElencoIndirizzi : public QDialog {
    Q_OBJECT
public:
    explicit frmElencoIndirizzi(QWidget *parent = nullptr);

    // Lists the statement's rows (item keys "F_1", "F_2", ... in its order) under the
    // caption and waits for the user.
    void startMe(const BoundSql &statement, const QString &caption);
    // The chosen row's nine values, each followed by SEP_SQL; empty when none was taken.
    QString Risultato() const { return m_risultato; }
    // Nothing taken: the result empty, the window hidden.
    void esci();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void userSelected();
    void formattaElenco();

    QTreeWidget *lswElenco = nullptr;
    QString m_risultato;
};
