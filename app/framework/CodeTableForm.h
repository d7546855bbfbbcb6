#pragma once
// The code-table editor pattern: the table's records ordered by code, one at a time
// with its code (txtCodice) and description (txtDescrizione) declared as two fields,
// the code locked while a stored row is edited, and a code typed in a new row that
// already exists turning the window into the edit of that row (on leaving the code and
// before a save, leaveCodice). Editors with further columns declare them in fields()
// and lay them out in fieldsLayout(); editors over a joined record set name it with
// setKeySource (the key list, the row read and the query by example use it; writes,
// browse and the code check the plain table). A levelled code (setCodeLevels) tests
// its length and its levels above on leaving, shows its levels' descriptions beside it
// and keeps a code that longer codes begin with from being deleted.

#include "LevelledCode.h"
#include "RecordFormBase.h"

#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;

class CodeTableForm : public RecordFormBase {
    Q_OBJECT
public:
    ~CodeTableForm() override;

protected:
    explicit CodeTableForm(QWidget *parent = nullptr);

    // The caption: bare on a blank record, "<caption>: <description>" on a stored one.
    using RecordFormBase::setCaption;
    void setCaption(const QString &caption);
    // Whether the description keeps the typed letter case.
    void setKeepCase(bool keepCase);
    // Whether the code keeps the typed letter case (default: capitals).
    void setKeepCodeCase(bool keepCase);

    QLineEdit *txtCodice() const { return m_txtCodice; }
    QLineEdit *txtDescrizione() const { return m_txtDescrizione; }
    // The layout of FraMain, for further fields.
    QFormLayout *fieldsLayout() const { return m_layout; }
    // RecordFormBase
    QString deleteQuestion() const override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;

    // Run when the user leaves txtCodice and before a save from it: on a new row
    // checkCodice(); false when that opened a stored row (the save then stops).
    virtual bool leaveCodice();
    // A code typed in a new row that is already stored: the window edits that row.
    // True when it did.
    bool checkCodice();

    // The code is levelled (LevelledCode.h): each level with a caption gets a label
    // "lbl<caption>" at the end of the form. Leaving the code, in edit too, and a save
    // from it: a wrong length shows formatMessage with the focus back in the code; a
    // new code that is stored edits that row; a code whose levels above are not all
    // stored shows missingMessage and gives up the entry. A delete of a code that
    // longer codes begin with shows dependentsMessage and deletes nothing. Declared once.
    struct CodeLevels {
        std::vector<CodeLevel> levels;
        QString formatMessage;
        QString missingMessage;
        QString dependentsMessage;
    };
    void setCodeLevels(CodeLevels levels);
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;

private:
    LevelledCode levelledCode() const;
    bool leaveLevelledCode();
    // Fills the level labels for the code; true when its levels above are stored.
    bool showLevels(const QString &code);

    std::optional<CodeLevels> m_levels;
    std::vector<QLabel *> m_levelLabels;
    QLineEdit *m_txtCodice = nullptr;
    QLineEdit *m_txtDescrizione = nullptr;
    QFormLayout *m_layout = nullptr;
};
