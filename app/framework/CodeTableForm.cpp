#include "CodeTableForm.h"

#include <Globals.h>
#include <UsableSize.h>

#include <QAbstractScrollArea>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString kCodice = QStringLiteral("CODICE");
const QString kDescrizione = QStringLiteral("DESCRIZIONE");

} // namespace

void CodeTableForm::fitDesignToFields()
{
    zelmor::ui::keepFieldsUsable(this);
    QWidget *panel = fraMain()->parentWidget();
    if (!panel || !panel->layout())
        return;
    QSize needed = panel->layout()->totalMinimumSize();
    // The scrolling container the panel lies in, with its frame.
    for (QWidget *w = panel->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            needed += QSize(2 * area->frameWidth(), 2 * area->frameWidth());
    resize(size().expandedTo(needed));
}

CodeTableForm::CodeTableForm(QWidget *parent) : RecordFormBase(parent)
{
    m_layout = new QFormLayout(fraMain());
    m_txtCodice = new QLineEdit(fraMain());
    m_txtCodice->setObjectName(QStringLiteral("txtCodice"));
    m_txtDescrizione = new QLineEdit(fraMain());
    m_txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    m_layout->addRow(QStringLiteral("Codice"), m_txtCodice);
    m_layout->addRow(QStringLiteral("Descrizione"), m_txtDescrizione);
    addLeaveCheck(
        m_txtCodice, [this] { return leaveCodice(); }, true);
    fields().upperText(kCodice, QStringLiteral("Codice"), m_txtCodice).mandatory().key().findable();
    fields().upperText(kDescrizione, QStringLiteral("Descrizione"), m_txtDescrizione).mandatory().findable();
    setKeyOrder(kCodice);
}

CodeTableForm::~CodeTableForm() = default;

void CodeTableForm::setKeepCase(bool keepCase)
{
    fields().field(kDescrizione)->upperCase(!keepCase);
}

void CodeTableForm::setKeepCodeCase(bool keepCase)
{
    fields().field(kCodice)->upperCase(!keepCase);
}

void CodeTableForm::clearFields()
{
    RecordFormBase::clearFields();
    if (captionOnClear())
        setWindowTitle(m_caption + QStringLiteral(": "));
}

void CodeTableForm::showRow(const AdoRecordset &row)
{
    RecordFormBase::showRow(row);
    setWindowTitle(m_caption + QStringLiteral(": ") + m_txtDescrizione->text());
}

QString CodeTableForm::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record ") + m_txtCodice->text() + u'?';
}

BrowseRequest CodeTableForm::browseRequest() const
{
    BrowseRequest request;
    if (table().isEmpty())
        return request;
    request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM ") + table();
    request.currentRID = shownRID();
    request.filterColumn = 2;
    return request;
}

QWidget *CodeTableForm::browseKeyField() const
{
    return m_txtCodice;
}

QString CodeTableForm::columnPrefix() const
{
    const QString alias = tableAlias();
    return alias.isEmpty() ? QString() : alias + u'.';
}

// "SELECT <alias>.RID FROM <from> [WHERE <criteria>] ORDER BY <order>".
BoundSql CodeTableForm::keysFrom(const BoundSql &criteria) const
{
    const QString from = fromClause();
    if (from.isEmpty())
        return {};
    const QString prefix = columnPrefix();
    QString sql = QStringLiteral("SELECT ") + prefix + QStringLiteral("RID FROM ") + from;
    if (!criteria.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + criteria.sql;
    const QString order = keyOrder().contains(u'.') ? keyOrder() : prefix + keyOrder();
    return {sql + QStringLiteral(" ORDER BY ") + order, criteria.values};
}

BoundSql CodeTableForm::keyStatement() const
{
    return keysFrom({});
}

BoundSql CodeTableForm::findStatement() const
{
    return keysFrom(fields().criteria(columnPrefix()));
}

QString CodeTableForm::rowStatement() const
{
    const QString from = fromClause();
    if (from.isEmpty() || table().isEmpty())
        return {};
    const QString prefix = columnPrefix();
    return QStringLiteral("SELECT ") + fields().selectList(prefix) + QStringLiteral(" FROM ") + from +
           QStringLiteral(" WHERE ") + prefix + QStringLiteral("RID = ?");
}

// Only while no stored row is shown (a query by example shows rows in New mode).
bool CodeTableForm::leaveCodice()
{
    return mode() != Mode::New || shownRID() > 0 || !checkCodice();
}

bool CodeTableForm::checkCodice()
{
    bool opened = false;
    guarded("checkCodice", [&] {
        if (table().isEmpty() || !mAdo)
            return false;
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT RID FROM ") + table() + QStringLiteral(" WHERE CODICE = ?"),
                                  {m_txtCodice->text()}, label("checkCodice"));
        if (rs && !rs->eof()) {
            showRecord(rs->value(0).toInt());
            editRecord();
            opened = true;
        }
        return true;
    });
    return opened;
}
