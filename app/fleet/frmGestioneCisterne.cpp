/*
 * Records fuel loaded into tanks, one row of MovimentiCarburante per load, with litres, amount and
 * a unit price worked out from the two. The constructor ties each control to its column and
 * registers the hooks; the base class then drives them through the overrides at the end. The unit
 * price has no input of its own: its label is both what the user sees and what the save reads, so
 * it has to be refreshed before a save. New loads take their number from the highest one in the
 * table, under a lock where the engine needs one.
 */
#include "frmGestioneCisterne.h"

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <NewRecordEditor.h>
#include <RecordNumberField.h>
#include <VbNumbers.h>

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdlib>

namespace {

const QString kRights = QStringLiteral("frmGestioneCisterne");
// Zero in the comma notation the form displays; it stands in for an empty amount and for a unit
// price not yet computed.
const QString kZero = QStringLiteral("0,00");

} // namespace

frmGestioneCisterne::frmGestioneCisterne(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(kRights);
    // 8970 by 3360 twips.
    resize(8970 / 15, 3360 / 15);
    fraMain()->setTitle(QStringLiteral("Gestione Cisterne"));
    auto *form = new QFormLayout(fraMain());
    txtProgressivo = new QLineEdit(fraMain());
    txtProgressivo->setObjectName(QStringLiteral("txtProgressivo"));
    txtProgressivo->setMaxLength(10);
    form->addRow(QStringLiteral("Progressivo"), txtProgressivo);
    dtpDataCarico = new QDateTimeEdit(fraMain());
    dtpDataCarico->setObjectName(QStringLiteral("dtpDataCarico"));
    dtpDataCarico->setCalendarPopup(true);
    dtpDataCarico->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Data"), dtpDataCarico);
    m_cisterna = addLookupRow(form,
                              {QStringLiteral("Cisterna"), QStringLiteral("txtCisterna"), QStringLiteral("lblCisterna"),
                               QStringLiteral("cmdSfoglia_1"), 50},
                              validaCisterna,
                              [] {
                                  BrowseRequest request;
                                  request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Cisterne");
                                  request.showNew = true;
                                  return request;
                              })
                     .field;
    m_cisterna->setKeepsFocusOnUnknown(true);
    txtValore = new QLineEdit(fraMain());
    txtValore->setObjectName(QStringLiteral("txtValore"));
    form->addRow(QStringLiteral("Litri caricati"), txtValore);
    txtImporto = new QLineEdit(fraMain());
    txtImporto->setObjectName(QStringLiteral("txtImporto"));
    form->addRow(QStringLiteral("Importo"), txtImporto);
    lblImportoUnitario = new QLabel(kZero, fraMain());
    lblImportoUnitario->setObjectName(QStringLiteral("lblImportoUnitario"));
    form->addRow(QStringLiteral("Unitario"), lblImportoUnitario);
    txtDescrizione = new QPlainTextEdit(fraMain());
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    form->addRow(QStringLiteral("Note"), txtDescrizione);

    RecordField &numero = fields()
                              .integer(QStringLiteral("PROGRESSIVO"), QStringLiteral("Progressivo"), txtProgressivo,
                                       QStringLiteral("0000"))
                              .key()
                              .findable()
                              .thousands(false);
    RecordNumberField::Settings numbering{QStringLiteral("MovimentiCarburante"), 0, QString()};
    numbering.column = QStringLiteral("PROGRESSIVO");
    numbering.placeholder = QStringLiteral("(auto)");
    // The number comes from this form's own query, which takes the table lock before reading the
    // maximum.
    numbering.draw = [this] { return getNewProgressivo(); };
    new RecordNumberField(*this, numero, std::move(numbering));
    fields().date(QStringLiteral("DATA"), QStringLiteral("Data"), dtpDataCarico);
    fields()
        .lookup(QStringLiteral("FK_CISTERNA"), QStringLiteral("Cisterna"), m_cisterna)
        .joins(QStringLiteral("Cisterne C"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"))
        .mandatory();
    fields().upperText(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), txtDescrizione).mandatory().findable();
    fields()
        .integer(QStringLiteral("VALORE"), QStringLiteral("Litri Caricati"), txtValore, QStringLiteral("###,##0"))
        .nullText(QStringLiteral("0"))
        .mandatory()
        .findable()
        .inputType(tfNumberIntForced);
    fields()
        .money(QStringLiteral("IMPORTO"), QStringLiteral("Importo"), txtImporto)
        .format(QStringLiteral("###,##0.00"))
        .nullText(kZero)
        .mandatory()
        .findable()
        .inputType(tfNumberDecForced);
    // The value is parsed back from the label's text, so the stored price is the one shown,
    // already rounded to two decimals.
    fields().value(QStringLiteral("UNITARIO"), QStringLiteral("Unitario"), [this] {
        return zelmor::vb::Money::fromText(lblImportoUnitario->text()).toVariant();
    });

    // The unit price follows the amount and the litres as they stand.
    addLeaveCheck(
        txtImporto, [this] { return showUnitPrice(), true; }, false);
    addLeaveCheck(
        txtValore, [this] { return showUnitPrice(), true; }, false);
    // Recomputes once more at save time, because a save can start while the cursor is still in the
    // amount or litres and the leave check has not run. The comma expression yields true, so this
    // step never stops the save.
    addSaveStep(SaveStage::Check, [this](qint32) { return showUnitPrice(), true; });

    m_frmSimpleForm = new NewRecordEditor(this);
    connect(m_cisterna, &LookupField::newRequested, this, [this] {
        m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"),
                              NewRecordEditor::codeTableRequest(QStringLiteral("Cisterne"), QStringLiteral("Cisterne"),
                                                                QStringLiteral("Cisterne")),
                              m_cisterna);
    });

    setTable(QStringLiteral("MovimentiCarburante"));
    setKeySource(QStringLiteral("MovimentiCarburante MC"), QString(), QStringLiteral("MC."));
    setKeyOrder(QStringLiteral("MC.PROGRESSIVO"));
    setCaption({QStringLiteral("GestioneCisterne"), QStringLiteral("Carico Cisterna: "), QStringLiteral("CodFK_CISTERNA")});
    fitDesignToFields();
}

frmGestioneCisterne::~frmGestioneCisterne() = default;

bool frmGestioneCisterne::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

// Depends on its two texts alone. Text that is not numeric, including an empty field, gives a
// default Money instead of an error, so it can be called while the user is still typing.
zelmor::vb::Money frmGestioneCisterne::unitPrice(const QString &amount, const QString &litres)
{
    const QString a = amount.trimmed();
    const QString l = litres.trimmed();
    if (!zelmor::vb::IsNumeric(a) || !zelmor::vb::IsNumeric(l))
        return {};
    const qint64 perLitre = zelmor::vb::CLng(l);
    // Tested after the conversion, since the whole number is what divides below.
    if (perLitre == 0)
        return {};
    // Units of a ten-thousandth: cents = units / (litres * 100), half away from zero.
    const qint64 num = zelmor::vb::Money::fromText(a).units();
    // Worked case: 1000,00 for 600 litres is 10,000,000 units over 60,000, which gives 166 cents
    // and a rest of 40,000. Twice the rest reaches the divisor, so the result becomes 167 cents,
    // or 1,67.
    const qint64 den = perLitre * 100;
    qint64 cents = num / den;
    // Integer division truncates toward zero and the rest keeps the sign of the amount. That is
    // why the rounding test compares absolute values and the correction takes its sign from the
    // operands: -1000,00 for 600 litres ends at -167.
    const qint64 rest = num % den;
    if (2 * std::abs(rest) >= std::abs(den))
        cents += ((num < 0) != (den < 0)) ? -1 : 1;
    // Back from cents to ten-thousandths: 167 cents become 16,700 units.
    return zelmor::vb::Money::fromUnits(cents * 100);
}

void frmGestioneCisterne::showUnitPrice()
{
    lblImportoUnitario->setText(formattaImporto(unitPrice(txtImporto->text(), txtValore->text()).toVariant(), 2));
}

// Returns the highest number plus one, or 0 when there is no connection, the lock is refused or
// the query fails; 0 is therefore a failure, not a number to use.
qint32 frmGestioneCisterne::getNewProgressivo()
{
    qint32 next = 0;
    guarded("getNewProgressivo", [&] {
        if (!mAdo)
            return false;
        // In PostgreSQL this lock mode conflicts with itself and with writers, while plain reads
        // go on. It lasts until the transaction ends, so the call must run inside the transaction
        // that inserts the row; otherwise two users could draw the same number.
        const auto dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
        // SQLite's transaction already holds the write lock (BEGIN IMMEDIATE).
        if (dialect.engine() == zelmor::ado::Engine::PostgreSQL &&
            !mAdo->executeSQL(QStringLiteral("LOCK TABLE MovimentiCarburante IN SHARE ROW EXCLUSIVE MODE"), {},
                              label("getNewProgressivo")))
            return false;
        const AdoRecordset rs = mAdo->getNewRecordset(QStringLiteral("SELECT MAX(PROGRESSIVO) FROM MovimentiCarburante"),
                                                      {}, label("getNewProgressivo"));
        if (!rs || rs->eof())
            return false;
        // MAX over an empty table still returns one row, holding null, so the first load gets 1.
        // With 41 as the highest, the next is 42; deleting the highest load makes its number
        // available again.
        next = (rs->value(0).isNull() ? 0 : zelmor::vb::CLng(rs->value(0))) + 1;
        return true;
    });
    return next;
}

void frmGestioneCisterne::clearFields()
{
    RecordFormBase::clearFields();
    // Set after the base has cleared the fields, so that a new load starts from today.
    dtpDataCarico->setDate(QDate::currentDate());
    lblImportoUnitario->setText(kZero);
}

void frmGestioneCisterne::showRow(const AdoRecordset &row)
{
    // The base goes first because the caption below reads the number from the field it fills.
    RecordFormBase::showRow(row);
    const int unit = row->fieldIndex(QStringLiteral("UNITARIO"));
    // Shows the stored price without recomputing it; a row lacking the column passes an empty
    // value to the formatter.
    lblImportoUnitario->setText(formattaImporto(unit < 0 ? QVariant() : row->value(unit), 2));
    // Starting from the declared caption replaces the previous record's number instead of adding
    // to it.
    Caption caption = declaredCaption();
    caption.prefix = QStringLiteral("Carico Cisterna: ") + txtProgressivo->text() + QStringLiteral(" - ");
    setCaption(caption);
}

QString frmGestioneCisterne::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record ") + txtProgressivo->text() + u'?';
}

int frmGestioneCisterne::deleteQuestionIcon() const
{
    return zelmor::ui::vbQuestion;
}

QWidget *frmGestioneCisterne::firstEditField() const
{
    return txtProgressivo;
}

QWidget *frmGestioneCisterne::browseKeyField() const
{
    return txtProgressivo;
}

BrowseRequest frmGestioneCisterne::browseRequest() const
{
    BrowseRequest request;
    // The inner join leaves out loads whose tank no longer exists in Cisterne.
    request.sql = QStringLiteral("SELECT MC.RID, MC.PROGRESSIVO, MC.DATA, C.DESCRIZIONE AS CISTERNA FROM "
                                 "MovimentiCarburante MC INNER JOIN Cisterne C ON MC.FK_CISTERNA = C.RID ORDER BY "
                                 "MC.PROGRESSIVO");
    // A negative RID is passed as 0, so the list gets no negative current record.
    request.currentRID = std::max<qint32>(shownRID(), 0);
    return request;
}
