#pragma once
// The code-table editor pattern: the table's records ordered by code, one at a time
// with its code (txtCodice) and description (txtDescrizione) declared as two fields,
// the code locked while a stored row is edited, and a code typed in a new row that
// already exists turning the window into the edit of that row. Editors with further
// columns declare them in fields() and lay them out in fieldsLayout().

#include "RecordFormBase.h"

class QFormLayout;
class QLineEdit;

class CodeTableForm : public RecordFormBase {
    Q_OBJECT
public:
    ~CodeTableForm() override;

protected:
    explicit CodeTableForm(QWidget *parent = nullptr);

    // The caption and whether the description keeps the typed letter case.
    void setCaption(const QString &caption) { m_caption = caption; }
    void setKeepCase(bool keepCase);
    const QString &caption() const { return m_caption; }
    // Whether clearing the fields also sets the caption to "<caption>: ".
    virtual bool captionOnClear() const { return true; }

    QLineEdit *txtCodice() const { return m_txtCodice; }
    QLineEdit *txtDescrizione() const { return m_txtDescrizione; }
    // The layout of FraMain, for further fields.
    QFormLayout *fieldsLayout() const { return m_layout; }

    // RecordFormBase
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString deleteQuestion() const override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkCodice();

    QString m_caption;
    QLineEdit *m_txtCodice = nullptr;
    QLineEdit *m_txtDescrizione = nullptr;
    QFormLayout *m_layout = nullptr;
};
