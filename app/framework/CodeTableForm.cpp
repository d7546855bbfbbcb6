#include "CodeTableForm.h"

#include <CTextBox.h>
#include <Globals.h>
#include <LikeText.h>
#include <SqlText.h>

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using zelmor::sqlText;

CodeTableForm::CodeTableForm(QWidget *parent) : RecordFormBase(parent)
{
    m_fields = new QFormLayout(fraMain());
    m_txtCodice = new QLineEdit(fraMain());
    m_txtCodice->setObjectName(QStringLiteral("txtCodice"));
    m_txtDescrizione = new QLineEdit(fraMain());
    m_txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    m_fields->addRow(QStringLiteral("Codice"), m_txtCodice);
    m_fields->addRow(QStringLiteral("Descrizione"), m_txtDescrizione);
    m_txtCodice->installEventFilter(this);
}

CodeTableForm::~CodeTableForm() = default;

void CodeTableForm::setTable(const QString &table)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    m_table = plainName.match(table).hasMatch() ? table : QString();
}

void CodeTableForm::initControlWrappers()
{
    try {
        m_codiceBox = std::make_unique<CTextBox>();
        m_codiceBox->setTextBoxRef(m_txtCodice);
        m_codiceBox->setCaseState(csUpperCase);
        m_descrizioneBox = std::make_unique<CTextBox>();
        m_descrizioneBox->setTextBoxRef(m_txtDescrizione);
        m_descrizioneBox->setCaseState(m_keepCase ? csNormal : csUpperCase);
    } catch (const std::exception &) {
    }
}

void CodeTableForm::releaseControlWrappers()
{
    m_codiceBox.reset();
    m_descrizioneBox.reset();
}

QString CodeTableForm::selectHead() const
{
    return QStringLiteral("SELECT RID, CODICE, DESCRIZIONE") + extraSelectColumns() + QStringLiteral(" FROM ") +
           m_table + u' ';
}

QString CodeTableForm::defaultStatement() const
{
    if (m_table.isEmpty())
        return {};
    return selectHead() + QStringLiteral("ORDER BY CODICE");
}

void CodeTableForm::clearFields()
{
    m_txtCodice->clear();
    m_txtDescrizione->clear();
    clearExtraFields();
    if (captionOnClear())
        setWindowTitle(m_caption + QStringLiteral(": "));
}

void CodeTableForm::showRow(const AdoRecordset &rs)
{
    const QString description = rs->value(QStringLiteral("DESCRIZIONE")).toString();
    m_txtCodice->setText(rs->value(QStringLiteral("CODICE")).toString());
    m_txtDescrizione->setText(description);
    showExtraFields(rs);
    setWindowTitle(m_caption + QStringLiteral(": ") + description);
}

QString CodeTableForm::missingFields() const
{
    QString message;
    if (m_txtCodice->text().trimmed().isEmpty())
        message += QStringLiteral(" - Campo [Codice] Obbligatorio.\n");
    if (m_txtDescrizione->text().trimmed().isEmpty())
        message += QStringLiteral(" - Campo [Descrizione] Obbligatorio.\n");
    return message + extraMissingFields();
}

qint32 CodeTableForm::writeRecord(qint32 rid)
{
    const QList<QPair<QString, QString>> extra = extraValues();
    if (rid <= 0) {
        QString columns = QStringLiteral("CODICE, DESCRIZIONE");
        QString values = sqlText(m_txtCodice->text()) + QStringLiteral(", ") + sqlText(m_txtDescrizione->text());
        for (const auto &[column, value] : extra) {
            columns += QStringLiteral(", ") + column;
            values += QStringLiteral(", ") + value;
        }
        const QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + columns +
                            QStringLiteral(") VALUES (") + values + QStringLiteral(") ");
        return mAdo->getIDByInsert(sql, label("saveRecord"), QStringLiteral("RID"), m_table);
    }
    QString sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET CODICE = ") + sqlText(m_txtCodice->text()) +
                  QStringLiteral(", DESCRIZIONE = ") + sqlText(m_txtDescrizione->text());
    for (const auto &[column, value] : extra)
        sql += QStringLiteral(", ") + column + QStringLiteral(" = ") + value;
    sql += QStringLiteral(" WHERE RID = ") + QString::number(rid);
    return mAdo->executeSQL(sql, label("saveRecord")) ? rid : 0;
}

QString CodeTableForm::deleteStatement(qint32 rid) const
{
    return QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE RID = ") + QString::number(rid);
}

QString CodeTableForm::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record ") + m_txtCodice->text() + u'?';
}

QString CodeTableForm::findStatement() const
{
    if (m_table.isEmpty())
        return {};
    QStringList criteria;
    if (!m_txtCodice->text().trimmed().isEmpty())
        criteria << likeStartsWith(QStringLiteral("CODICE"), m_txtCodice->text());
    if (!m_txtDescrizione->text().trimmed().isEmpty())
        criteria << likeStartsWith(QStringLiteral("DESCRIZIONE"), m_txtDescrizione->text());
    criteria << extraCriteria();
    if (criteria.isEmpty())
        return selectHead();
    return selectHead() + QStringLiteral("WHERE ") + criteria.join(QStringLiteral(" AND ")) + u' ' + findOrder();
}

QWidget *CodeTableForm::firstEditField() const
{
    return m_txtCodice;
}

void CodeTableForm::lockKeyFields(bool locked)
{
    m_txtCodice->setReadOnly(locked);
}

BrowseRequest CodeTableForm::browseRequest() const
{
    BrowseRequest request;
    if (m_table.isEmpty())
        return request;
    request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM ") + m_table;
    request.currentRID = shownRID();
    request.filterColumn = 2;
    return request;
}

QWidget *CodeTableForm::browseKeyField() const
{
    return m_txtCodice;
}

bool CodeTableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtCodice && event->type() == QEvent::FocusOut && !unloaded() && isEditing() &&
        shownRID() <= 0)
        checkCodice();
    return RecordFormBase::eventFilter(watched, event);
}

// A code typed in a new row that is already stored: the window edits that row.
void CodeTableForm::checkCodice()
{
    guarded("checkCodice", [&] {
        if (m_table.isEmpty())
            return false;
        const QString sql = QStringLiteral("SELECT RID FROM ") + m_table + QStringLiteral(" WHERE CODICE = ") +
                            sqlText(m_txtCodice->text());
        const AdoRecordset rs = mAdo->getNewRecordset(sql, label("checkCodice"));
        if (rs && !rs->eof()) {
            setShownRID(rs->value(0).toInt());
            refreshRecord();
            editRecord();
        }
        return true;
    });
}
