#pragma once
// The editors of the document master lists: one dialog class serves both the general
// editor "frmListaDocumentazione" (one of the five lists, chosen by the request's kind)
// and "frmListaDocumentazioneAfter" (the list of documents needed to carry out a won
// tender). Modal through the window registry. Opened with a pick code of 3 or 4 the
// general editor also hands the double-clicked description to its opener.

#include <OpenRequest.h>

#include <QDialog>
#include <QSet>

class CTextBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmListaDocumentazione : public QDialog, public OpenableWindow {
    Q_OBJECT
public:
    enum class Editor { General, After };
    explicit frmListaDocumentazione(Editor editor = Editor::General, QWidget *parent = nullptr);
    ~frmListaDocumentazione() override;

    // General editor: request.kind 0-4 and, with request.pickCode, the pick code
    // request.pickCodeValue. A kind outside 0-4 answers false and shows nothing.
    bool startMe(const OpenRequest &request) override;

    // The table of a kind (0-4), empty for any other.
    static QString tableOfKind(int kind);
    // Opens the general editor modally to pick from the list of kind 3 or 4: the
    // double-clicked description goes into the field and ends the dialog; then the
    // field takes the focus.
    static void pickInto(int kind, QLineEdit *field);
    bool isModified() const { return m_modified; }

    void addElement();
    void delElement();
    void nuovaLista();
    // True once the list is written; false when nothing was written.
    bool saveData();

    void done(int result) override;

signals:
    // A double click on an item while the pick code is 3 or 4: its text and the code.
    // A receiver may end the dialog inside it.
    void evtDblClick(const QString &descrizione, int pickCode);

private:
    QString typeName() const;
    QString label(const char *procedure) const;
    bool showData();
    bool verificaElemento(const QString &text) const;
    void doubleClicked();
    void afterChange();

    Editor m_editor;
    QLabel *m_info = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QListWidget *lstDocumentazione = nullptr;
    QPushButton *cmdAction[4] = {};
    CTextBox *m_descrizione = nullptr;
    QString m_table;
    int m_pickCode = 0;
    bool m_canWrite = false;
    bool m_canDelete = false;
    bool m_modified = false;
    // The RIDs read at opening (or written since) that the table holds for this list.
    QSet<qint32> m_stored;
};
