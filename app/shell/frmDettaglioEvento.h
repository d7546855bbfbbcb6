#pragma once
// One row of the diagnostics viewer's list in full, with buttons to step to the row
// before or after it.

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class frmDettaglioEvento : public QDialog {
    Q_OBJECT
public:
    explicit frmDettaglioEvento(QWidget *parent = nullptr);

    // Shows the list's selected row; modal, returns when the window closes.
    void startMe(QTreeWidget *list, const QString &eventKind);
    // startMe without the modal display (the window is then shown by the caller).
    void prepare(QTreeWidget *list, const QString &eventKind);

    // The detail text of a row of the list.
    static QString detailText(const QTreeWidget *list, int row);

    void cmdUp_Click();
    void cmdDown_Click();

    QLabel *pctIco = nullptr;
    QLabel *lblInfo_0 = nullptr;
    QLabel *lblInfo_1 = nullptr;
    QPlainTextEdit *txtDettaglio = nullptr;
    QPushButton *cmdUp = nullptr;
    QPushButton *cmdDown = nullptr;

private:
    void showEvent();
    void step(int by, const QString &procedure);
    int selectedRow() const;

    const QString m_name = QStringLiteral("frmDettaglioEvento");
    QPointer<QTreeWidget> m_list;
};
