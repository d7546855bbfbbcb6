#pragma once
// The search and pick dialog: shows the rows of a caller's SELECT (first column the
// key, hidden), narrows them by the beginning of a value typed for one chosen column,
// and answers the chosen key, 0 when cancelled, -1 when the user asked for a new
// record. Modal: starMe returns when the dialog is hidden.
//
// Widgets: flxMain (the grid: column 0 the selector, 1 the key, 2.. the shown
// columns), txtFiltro, txtMax ("Max. Righe"), lblInfo (the filter column's header,
// its index in the property "tag"), cmdOK, cmdCancel, cmdNuovo, pctMain.

#include "BrowseDialog.h"

#include <CAdoSqlServer.h>

#include <QDialog>

#include <memory>

class CTextBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListModel;
class QTableView;

class frmRicerca : public QDialog {
    Q_OBJECT
public:
    explicit frmRicerca(QWidget *parent = nullptr);
    ~frmRicerca() override;

    // filterFirst opens the grid empty (set to true in remote mode); showNew offers
    // "&Nuovo"; filterColumn 1..9 the n-th shown column; an empty caption keeps "Ricerca".
    // values are bound to the "?" of sql in order (those of its WHERE; the typed filter
    // joins it before any ORDER BY, its own values after them).
    void starMe(QString &sql, qint32 currentRID, bool &filterFirst, bool &showNew, qint16 &filterColumn,
                QString &caption, const SqlValues &values = {});
    qint32 RID() const { return m_rid; }
    QString StrRID() const { return m_strRid; }

    // Makes a fresh dialog per use the browse dialog of the record windows.
    static void installAsBrowseDialog();
    static qint32 browse(const BrowseRequest &request);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildUi();
    bool handleKey(QObject *watched, QKeyEvent *key);
    void runStatement(const QString &statement, const SqlValues &filter, const char *procedure);
    void bindData(const AdoRecordset &fields, const QString &statement, const SqlValues &values);
    void sFiltro(const QString &text);
    void chooseFilterColumn(int digit);
    void takeCurrentRow();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdNuovo_Click();
    void txtFiltro_Enter();
    int rowLimit();
    void unload();

    QString m_working;
    SqlValues m_values;          // the caller's
    QList<bool> m_numberColumns; // by grid column, as the driver declared them
    qint32 m_currentKey = 0;
    bool m_remote = false;
    int m_defaultLimit = 500;
    qint32 m_rid = 0;
    QString m_strRid = QStringLiteral("0");

    QTableView *m_flxMain = nullptr;
    ListModel *m_model = nullptr;
    QLineEdit *m_txtFiltro = nullptr;
    QLineEdit *m_txtMax = nullptr;
    QLabel *m_lblInfo = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdNuovo = nullptr;
    std::unique_ptr<CTextBox> m_maxBox;
};
