#pragma once
// The code-table editor pattern: a record set of the whole table ordered by code, one
// row at a time with its code (txtCodice) and description (txtDescrizione), the code
// locked while a stored row is edited, a code typed in a new row that already exists
// turning the window into the edit of that row, and the statements built from the
// table's columns. Editors with further columns add them through the hooks below.

#include "RecordFormBase.h"

#include <QList>
#include <QPair>
#include <QStringList>

class CTextBox;
class QFormLayout;
class QLineEdit;

class CodeTableForm : public RecordFormBase {
    Q_OBJECT
public:
    ~CodeTableForm() override;

protected:
    explicit CodeTableForm(QWidget *parent = nullptr);

    // The table (a plain name; anything else leaves the window without a record set),
    // the caption and whether the description keeps the typed letter case.
    void setTable(const QString &table);
    void setCaption(const QString &caption) { m_caption = caption; }
    void setKeepCase(bool keepCase) { m_keepCase = keepCase; }
    const QString &table() const { return m_table; }
    const QString &caption() const { return m_caption; }

    // --- hooks of the editors with further columns ---
    // The columns of the record set's statement after RID, CODICE, DESCRIZIONE.
    virtual QString extraSelectColumns() const { return {}; }
    // Ends a query by example that has criteria ("ORDER BY CODICE"); none by default.
    virtual QString findOrder() const { return {}; }
    // Further mandatory lines, further column = value pairs written, further criteria.
    virtual QString extraMissingFields() const { return {}; }
    virtual QList<QPair<QString, QString>> extraValues() const { return {}; }
    virtual QStringList extraCriteria() const { return {}; }
    virtual void clearExtraFields() {}
    virtual void showExtraFields(const AdoRecordset &rs) { Q_UNUSED(rs) }
    // Whether clearing the fields also sets the caption to "<caption>: ".
    virtual bool captionOnClear() const { return true; }

    QLineEdit *txtCodice() const { return m_txtCodice; }
    QLineEdit *txtDescrizione() const { return m_txtDescrizione; }
    // The layout of FraMain, for further fields.
    QFormLayout *fieldsLayout() const { return m_fields; }

    // RecordFormBase
    QString defaultStatement() const override;
    void clearFields() override;
    void showRow(const AdoRecordset &rs) override;
    QString missingFields() const override;
    qint32 writeRecord(qint32 rid) override;
    QString deleteStatement(qint32 rid) const override;
    QString deleteQuestion() const override;
    QString findStatement() const override;
    QWidget *firstEditField() const override;
    void lockKeyFields(bool locked) override;
    void initControlWrappers() override;
    void releaseControlWrappers() override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkCodice();
    QString selectHead() const;

    QString m_table;
    QString m_caption;
    bool m_keepCase = false;
    QLineEdit *m_txtCodice = nullptr;
    QLineEdit *m_txtDescrizione = nullptr;
    QFormLayout *m_fields = nullptr;
    std::unique_ptr<CTextBox> m_codiceBox;
    std::unique_ptr<CTextBox> m_descrizioneBox;
};
