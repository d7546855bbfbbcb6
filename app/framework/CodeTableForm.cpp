#include "CodeTableForm.h"

#include <Globals.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString kCodice = QStringLiteral("CODICE");
const QString kDescrizione = QStringLiteral("DESCRIZIONE");

} // namespace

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

void CodeTableForm::setCaption(const QString &caption)
{
    setCaption(Caption{caption, caption + QStringLiteral(": "), kDescrizione});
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
