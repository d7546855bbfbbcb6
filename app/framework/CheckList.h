#pragma once
// A document checklist of a record window: a list box the window owns, with or without
// a mark per item, its add, clear and remove buttons and the rows of the owner record
// in a child table. Items come from a catalogue through the browse dialog or, for a
// list without catalogue, from a text box (Enter adds while add is enabled). The list
// is edited in memory; the window's writeDetails(rid) calls save(rid) inside the
// record's transaction, its showRow calls load(rid), its newRecord fillFromCatalogue().
//
//   m_docs = new CheckList(lstDocumentazione, formName(),
//                          {"DocumentazioneGare", "FK_Gara", "Descrizione", "Presente"});
//   m_docs->setButtons(cmdAction_5, cmdAction_4, cmdAction_3);
//   m_docs->setCatalogue({"DocumentiGare", validaDocumento, [this] { openCatalogue(0); }});
//   connect(this, &RecordFormBase::editingChanged, m_docs, &CheckList::setEditing);
//   connect(this, &RecordFormBase::fieldsCleared, m_docs, &CheckList::clear);
//
// Marks are written 1 and 0 and read as marked when non-zero. A mark the user changes
// while the list does not edit is set back at once.
//
// The grid form: the items are the data rows of a ChildGrid, the text in one column and
// one or two marks in others, each mark cell showing the ticked or the unticked
// picture. A click on a mark column flips that row's mark while the list edits; remove
// takes the current row.
//
//   m_forniti = new CheckList({flxDocForniti, 2, 3, {0, 1}, checked, unchecked}, formName(),
//                             {"LavoriPrivatiDocForniti", "FK_LavoriPrivati", "Descrizione", "Presente", "Completo"});

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class ChildGrid;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CheckList : public QObject {
    Q_OBJECT
public:
    // The lookup of Lookups.h that gives a catalogue row's description by its RID.
    using Validator = std::function<void(QString &code, QString &description, qint32 &rid)>;

    // Where the owner's rows live; no markColumn: a list without marks.
    struct Storage {
        QString table;
        QString ownerColumn;
        QString textColumn;
        QString markColumn;
        // The grid form's second mark.
        QString secondMarkColumn = {};
    };
    // The grid form: the grid, the columns of the text and of the item's ID (-1: none),
    // the columns of the marks (one or two) and the pictures of a ticked and an
    // unticked mark.
    struct Grid {
        ChildGrid *grid = nullptr;
        int textColumn = 0;
        int idColumn = -1;
        QList<int> markColumns;
        QPixmap checked;
        QPixmap unchecked;
    };
    // The catalogue of standard documents (RID, CODICE, DESCRIZIONE).
    struct Catalogue {
        QString table;
        Validator validator;
        // "Nuovo" in the search: the window's own action (the catalogue editor).
        std::function<void()> newEntry;
    };
    // The procedure names under which the list's statements and errors are labelled.
    struct Procedures {
        QString load = QStringLiteral("load");
        QString save = QStringLiteral("save");
        QString fill = QStringLiteral("fillFromCatalogue");
        QString add = QStringLiteral("add");
        QString remove = QStringLiteral("remove");
        QString clear = QStringLiteral("clearList");
    };

    // module: the window's name, the first part of every caller label.
    CheckList(QListWidget *list, const QString &module, const Storage &storage);
    CheckList(const Grid &grid, const QString &module, const Storage &storage);

    // Any of them may be null.
    void setButtons(QPushButton *add, QPushButton *clear, QPushButton *remove);
    void setCatalogue(const Catalogue &catalogue);
    // Typed entries in place of the catalogue; the box is emptied after an add, a
    // remove and a clear, and gets the focus.
    void setTextEntry(QLineEdit *box);
    // Whether the duplicate test trims both texts (it always ignores letter case).
    void setTrimmedDuplicates(bool trimmed) { m_trimmed = trimmed; }
    // The remove question is this text followed by the selected item's text.
    void setRemoveQuestion(const QString &prefix) { m_removeQuestion = prefix; }
    // askWhenEmpty: the question comes even when the list is empty.
    void setClearQuestion(const QString &question, bool askWhenEmpty);
    void setProcedures(const Procedures &procedures) { m_procedures = procedures; }
    // Whether a load that finds rows selects the first item.
    void setSelectsFirstLoaded(bool selects) { m_selectsFirst = selects; }

    // The list box (null in the grid form) and the grid (null in the list form).
    QListWidget *list() const { return m_list; }
    ChildGrid *grid() const { return m_grid.grid; }
    bool isEditing() const { return m_editing; }
    bool hasMarks() const { return !m_storage.markColumn.isEmpty(); }
    // The marks of an item: none, one, or two in a grid with two mark columns.
    int markCount() const;

    // --- the items, counted from 0 in either form ---
    int count() const;
    QString itemText(int index) const;
    bool isMarked(int index, int mark = 0) const;
    // 0 unticked, 1 ticked, -1 the opposite of its state.
    void setMarked(int index, int mark, int value);
    // The ID of the stored row the item shows (0: none).
    qint32 storedID(int index) const;
    void setStoredID(int index, qint32 rid);
    // The duplicate test: whether an item already holds the text.
    bool contains(const QString &text) const;

    // The whole catalogue in its order, no item marked (a new record).
    bool fillFromCatalogue();
    // The owner's rows ordered by their text; false when the read failed.
    bool load(qint32 rid);
    // Appends a stored row's item (a child table fills the list so); answers its index.
    int addStored(const QString &text, qint32 rid, const QList<bool> &marks);
    // Deletes the owner's rows, then writes one row per item in list order; false at
    // the first statement that fails (the rest is not written). Opens no transaction.
    bool save(qint32 rid);

public slots:
    // Add and clear while editing, remove while editing with a selected item.
    void setEditing(bool editing);
    // Empties the list (the window's fields are cleared).
    void clear();
    // The buttons: search the catalogue or take the typed text; ask and remove the
    // selected item; ask and empty the list.
    void add();
    void removeSelected();
    void clearList();

private:
    QString label(const QString &procedure) const;
    bool guarded(const QString &procedure, const std::function<bool()> &step);
    void addFromCatalogue();
    void addTypedText();
    int append(const QString &text, qint32 id, const QList<bool> &marks);
    void resetTextEntry();
    void updateButtons();
    // The current item when it is selected; in the grid form the current data row.
    QListWidgetItem *selectedItem() const;
    int selectedIndex() const;
    void removeAt(int index);
    void clearItems();
    void markChanged(QListWidgetItem *item);
    void gridClicked(int row, int col);
    QString markList() const;
    int markColumnAt(int mark) const;

    QListWidget *m_list = nullptr;
    Grid m_grid;
    QString m_module;
    Storage m_storage;
    Catalogue m_catalogue;
    Procedures m_procedures;
    QPointer<QPushButton> m_add;
    QPointer<QPushButton> m_clear;
    QPointer<QPushButton> m_remove;
    QPointer<QLineEdit> m_box;
    QString m_removeQuestion = QStringLiteral("Attenzione! Rimuovere il documento Selezionato: ");
    QString m_clearQuestion = QStringLiteral("Cancellare l'elenco della Documentazione?");
    bool m_clearAsksWhenEmpty = false;
    bool m_trimmed = false;
    bool m_selectsFirst = false;
    bool m_editing = false;
    // True while the list itself adds items: their marks are no user's change.
    bool m_filling = false;
};
