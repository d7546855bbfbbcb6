#include "CodeTableForm.h"

#include <Globals.h>

#include <QEvent>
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
    m_txtCodice->installEventFilter(this);
    fields().upperText(kCodice, QStringLiteral("Codice"), m_txtCodice).mandatory().key().findable();
    fields().upperText(kDescrizione, QStringLiteral("Descrizione"), m_txtDescrizione).mandatory().findable();
    setKeyOrder(kCodice);
}

CodeTableForm::~CodeTableForm() = default;

void CodeTableForm::setKeepCase(bool keepCase)
{
    fields().field(kDescrizione)->upperCase(!keepCase);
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

bool CodeTableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtCodice && event->type() == QEvent::FocusOut && !unloaded() && mode() == Mode::New &&
        shownRID() <= 0)
        checkCodice();
    return RecordFormBase::eventFilter(watched, event);
}

// A code typed in a new row that is already stored: the window edits that row.
void CodeTableForm::checkCodice()
{
    guarded("checkCodice", [&] {
        if (table().isEmpty() || !mAdo)
            return false;
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT RID FROM ") + table() + QStringLiteral(" WHERE CODICE = ?"),
                                  {m_txtCodice->text()}, label("checkCodice"));
        if (rs && !rs->eof()) {
            setShownRID(rs->value(0).toInt());
            refreshRecord();
            editRecord();
        }
        return true;
    });
}
