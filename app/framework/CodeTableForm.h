#pragma once
// The code-table editor pattern: the table's records ordered by code, one at a time
// with its code (txtCodice) and description (txtDescrizione) declared as two fields,
// the code locked while a stored row is edited, and a code typed in a new row that
// already exists turning the window into the edit of that row (on leaving the code and
// before a save, leaveCodice). Editors with further columns declare them in fields()
// and lay them out in fieldsLayout(); editors over a joined record set name it with
// setKeySource (the key list, the row read and the query by example use it; writes,
// browse and the code check the plain table).

#include "RecordFormBase.h"

class QFormLayout;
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

private:
    QLineEdit *m_txtCodice = nullptr;
    QLineEdit *m_txtDescrizione = nullptr;
    QFormLayout *m_layout = nullptr;
};
