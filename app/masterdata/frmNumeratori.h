#pragma once
// The counters window "Numeratori (Contabilità)": every named counter with the last
// number it issued in the accounting year, and the setting of that number. A dialog
// opened modal through the window registry; it takes no part in the record toolbar.

#include <OpenRequest.h>

#include <QDialog>

#include <optional>

class CTextBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmNumeratori : public QDialog, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmNumeratori(QWidget *parent = nullptr);
    ~frmNumeratori() override;

    bool startMe(const OpenRequest &request) override;
    void cmdSalva_Click();

private:
    // The list anew from the database, selecting the counter of that ID (-1: none).
    void bindList(qint32 selectRID);
    void showItem(QTreeWidgetItem *item);
    bool getNewNumeroByNumeratore();
    // The counter chosen (the tag of txtNumero), -1 while there is none.
    qint32 chosenCounter() const;
    // The whole number typed (the grouping separators are no part of it; empty is 0).
    std::optional<qint32> typedNumber() const;
    void updateSaveButton();
    QString label(const char *procedure) const;

    QTreeWidget *m_lswElenco = nullptr;
    QLabel *m_lblDescrizione = nullptr;
    QLineEdit *m_txtNumero = nullptr;
    QLabel *m_lblAnno = nullptr;
    QPushButton *m_cmdSalva = nullptr;
    QPushButton *m_cmdClose = nullptr;
    CTextBox *m_numero = nullptr;
    bool m_canWrite = false;
    bool m_binding = false;
};
