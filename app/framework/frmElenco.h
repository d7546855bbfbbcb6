#pragma once
// The pick list: a short query shown as a list (the second column's text, the first
// column the key); Enter or a double click picks an entry, Escape leaves. Modal:
// startMe returns when the window is hidden; the answer is selectedValues, each part
// followed by the SQL separator: the chosen row read again by its key, or (simple
// selection) the texts of the selected entries.
//
// Widgets: lstElenco (the list).

#include <SqlValues.h>

#include <QDialog>
#include <QString>

class ListModel;
class QListView;

class frmElenco : public QDialog {
    Q_OBJECT
public:
    explicit frmElenco(QWidget *parent = nullptr);

    // The caller's sql receives the prepared text. The statement must hold WHERE; values
    // are bound to its "?" in order (the chosen row is read again with those that
    // stand before WHERE, and its key).
    void startMe(QString &sql, QString &caption, QString &keyField, bool &simpleSelection,
                 const SqlValues &values = {});
    // Empties the answer and hides the window.
    void esci();

    QString selectedValues;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void userSelected();
    void userSelectedSimple();
    bool handleKey(QKeyEvent *key);

    QString m_sql;
    SqlValues m_values;
    QString m_keyField;
    bool m_simple = false;
    QListView *m_list = nullptr;
    ListModel *m_model = nullptr;
};
