#pragma once
// The element list window: the records behind a node of the tree catalog, or the
// result of a search, as a report-style list (lswElement). It hands the node's key to
// the filler registered for its prefix (ElementListFillers), runs the common fill,
// and opens a row's record window by the row key's prefix through the window
// registry. Of the record-form protocol it offers refresh and print only
// ("000000000110").
//
// Windows it opens through the registry, each a new instance, with the request's
// members: frmContatti, frmGare, frmVeicoli, frmLavoriPrivati,
// frmCertificatoConformita, frmPorteTagliaFuoco (rid); frmProtocollo,
// frmProtocolloContabile (rid, year); frmDocumento (documentType, rid, nodeText);
// frmFatture (documentType, rid); the print preview frmActivePreview (caption, kind
// the first page, the list set before its start; signal prevClose()); the modal
// column chooser frmListaSettings (text the settings; signals listaChange(QString),
// closeLista()).

#include "ElementListFillers.h"
#include "ViewForm.h"
#include "WindowNotices.h"

#include <OpenRequest.h>

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ListModel;
class QTreeView;

class frmElementList : public ViewForm {
    Q_OBJECT
public:
    explicit frmElementList(QWidget *parent = nullptr);
    ~frmElementList() override;

    // With a nodeKey the tree catalog's entry (nodeKey, nodeText, parentText,
    // doubleKey), otherwise the search's (text the WHERE, values bound to its "?",
    // caption, kind). Always true:
    // its failures are reported inside the list.
    bool startMe(const OpenRequest &request) override;
    // The tree catalog's entry: the node's key and text, its parent's text.
    void startMe(const QString &nodeKey, const QString &nodeText, const QString &parentText, bool doubleKey);
    // The search's entry: 0 contacts, 1 tenders, 2 protocol entries; values are bound to
    // the "?" of where.
    void startFromRicerca(const QString &where, const QString &caption, qint32 kind, const SqlValues &values = {});

    // --- record-form protocol: refresh and print ---
    void printRecord() override;
    void refreshRecord() override;

    const QString &nodeKey() const { return m_nodeKey; }
    const QString &parentText() const { return m_parentText; }
    const QString &columnSettings() const { return m_columnSettings; }
    const QStringList &columnFlags() const { return m_columnFlags; }
    // The list's view and its model (the rows shown, their keys and cells).
    QTreeView *list() const { return m_lsw; }
    ListModel *model() const { return m_model; }

public slots:
    // The column chooser's confirmed choice: stored, applied and the list refilled.
    void m_ListSetting_listaChange(const QString &settings);
    void m_ListSetting_closeLista();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Dispatch and fill (frmElementListFill.cpp).
    void getElenco(const QString &key);
    void getElencoDoubleKey(const QString &key);
    void runFiller(const ElementListFiller &filler, const ElementListRequest &request, const QString &rightsOf);
    void fill(const ElementListFill &listFill);
    void initColumnSettings();
    void setColumns();
    void setColumnWidths();
    QString currentKey() const;
    void selectKey(const QString &key);
    bool allowed(const QString &windowType, bool print);

    // Rows and sorting (frmElementListOpen.cpp).
    void lswElement_DblClick();
    void lswElement_KeyPress(int key);
    void lswElement_ColumnClick(int column);
    void openRow(int row);
    void openChooser();
    // The year of the date in the definition column; a type mismatch when it is empty or
    // hidden.
    int yearOfColumn(int row, int definitionColumn) const;
    int definitionColumnOf(const QString &header) const;

    // A preview opened from the list has closed.
    void m_FrmPrev_prevClose(const QWidget *preview);

    QString m_nodeKey;
    QString m_nodeText;
    QString m_parentText;
    bool m_doubleKey = false;
    QString m_columnSettings;
    QStringList m_columnFlags;
    QList<ElementListColumn> m_columns; // the current list's definition
    QList<int> m_shownColumn;           // definition column -> list column, -1 hidden
    QString m_rightsWindow;             // whose rights govern the current list
    // A search list keeps what it was opened with, to refill after a column choice.
    QString m_where;
    SqlValues m_whereValues;
    qint32 m_searchKind = -1;

    QTreeView *m_lsw = nullptr;
    ListModel *m_model = nullptr;
    QList<QPointer<QWidget>> m_previews;
    QPointer<QWidget> m_listSetting;
    bool m_unloaded = false;
};
