#pragma once
// The import of articles from a supplier's price list: the file and its layout, the
// list read from it, the brand of every article, the duplicate check and the import.
// A plain window of the shell's area; it takes no part in the record toolbar.

#include "ArticleImport.h"
#include "PriceListReaders.h"

#include <OpenRequest.h>

#include <QWidget>

class LookupField;
class NewRecordEditor;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace masterdata {
class PriceListModel;
}

class frmImportaArticoli : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmImportaArticoli(QWidget *parent = nullptr);
    ~frmImportaArticoli() override;

    bool startMe(const OpenRequest &request) override;

    void cmdSfoglia_Click(int index);
    void cmdAction_Click(int index);
    // The layout chosen now: optPrimus first, else optMetel, else the text columns.
    masterdata::PriceListFormat selectedFormat() const;

private:
    void selectFile();
    void readFile();
    void FormattaLista();
    void enableImport();
    void checkAndImport();
    masterdata::ImportOutcome executeImport();
    QString verificaImport();
    // lblVerifica shows the text and the window is repainted, at most every 50 ms (the
    // check and the import tell it once a batch) and at the last row.
    void progress(const QString &text, qsizetype row, qsizetype count);

    QLabel *m_lblFileName = nullptr;
    QPushButton *m_cmdSfoglia0 = nullptr;
    QPushButton *m_cmdSfoglia1 = nullptr;
    QRadioButton *m_optPrimus = nullptr;
    QRadioButton *m_optMetel = nullptr;
    QRadioButton *m_optTesto = nullptr;
    QPushButton *m_cmdAction0 = nullptr;
    QPushButton *m_cmdAction1 = nullptr;
    QLineEdit *m_txtMarca = nullptr;
    QLabel *m_lblMarca = nullptr;
    QTreeView *m_lswArticoli = nullptr;
    QLabel *m_lblTotRighe = nullptr;
    QLabel *m_lblVerifica = nullptr;
    masterdata::PriceListModel *m_model = nullptr;
    LookupField *m_marca = nullptr;
    NewRecordEditor *m_newBrand = nullptr;
    qint64 m_lastPaint = 0;
};
