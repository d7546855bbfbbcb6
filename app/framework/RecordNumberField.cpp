/*
 * Gives a record its number through hooks on the form and the field, with few direct calls from
 * outside. During a save the check step prepares a blank field, then the write step draws or
 * accepts a number and keeps it in m_drawn. The field's value callback prefers m_drawn over the
 * text on screen, which is how a drawn number reaches the row. Clearing the fields resets m_drawn,
 * so the next record does not inherit it. Leaving the field can instead switch the window to the
 * stored record that holds the typed number.
 */
#include "RecordNumberField.h"

#include "RecordFields.h"
#include "RecordFormBase.h"

#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <Numbering.h>
#include <VbNumbers.h>

#include <QLineEdit>

namespace {

const QString kAuto = QStringLiteral("(Auto)");
const QString kBlank = QStringLiteral("(auto)");
const QString kToolTip = QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\"");

} // namespace

RecordNumberField::RecordNumberField(RecordFormBase &form, RecordField &field, Settings settings)
    : QObject(&form), m_form(form), m_field(field), m_edit(qobject_cast<QLineEdit *>(field.widget())),
      m_settings(std::move(settings))
{
    m_field.valueFrom([this]() -> QVariant {
        if (m_drawn > 0)
            return m_drawn;
        if (m_settings.blankIsMissing && m_edit && m_edit->text().trimmed().isEmpty())
            return QVariant();
        return typed();
    });
    connect(&form, &RecordFormBase::fieldsCleared, this, [this] {
        m_drawn = 0;
        if (m_edit)
            m_edit->setToolTip({});
    });
    // A new record shows the text from its clearing on (its box is not laid out twice).
    const bool ownText = !m_settings.placeholder.isEmpty();
    const QString newText = ownText ? m_settings.placeholder : kAuto;
    if (m_edit)
        m_field.newRecordText(newText);
    connect(&form, &RecordFormBase::editingChanged, this, [this, ownText, newText](bool editing) {
        if (!editing || !m_edit || m_form.mode() != RecordFormBase::Mode::New)
            return;
        // Only an empty box or one already showing the new-record text is touched, so a number
        // filled in beforehand survives the start of editing.
        if (const QString shown = m_edit->text(); shown.isEmpty() || shown == newText) {
            showText(m_edit, newText);
            if (!ownText)
                m_edit->setToolTip(kToolTip);
        }
    });
    // The text set here keeps the field from being blank, yet typed() still reads it as 0 under
    // the default reading, so the write step draws a number.
    form.addSaveStep(RecordFormBase::SaveStage::Check, [this](qint32) {
        if (m_edit && m_settings.placeholder.isEmpty() && !m_settings.blankIsMissing &&
            m_edit->text().trimmed().isEmpty())
            m_edit->setText(kBlank);
        return true;
    });
    form.addSaveStep(RecordFormBase::SaveStage::Write, [this](qint32 rid) {
        // Resetting first keeps a number drawn by an earlier, failed save from being reused. A
        // stored record keeps its shown number unless redraw answers true; it then calls
        // drawNumber() directly, because number() could take the old number on screen for a typed
        // one. A result of 0 or less stops the save.
        m_drawn = 0;
        if (rid > 0 && !(m_settings.redraw && m_settings.redraw(rid)))
            return true;
        m_drawn = rid > 0 ? drawNumber() : number();
        return m_drawn > 0;
    });
    if (m_edit && m_settings.opensTyped)
        form.addLeaveCheck(
            m_edit, [this] { return !leaveNumber() || !m_settings.leaveBeforeSave; }, m_settings.leaveBeforeSave);
}

QString RecordNumberField::label(const char *procedure) const
{
    return callerLabel(m_form.formName(), procedure);
}

qint32 RecordNumberField::typed() const
{
    const QString text = m_edit ? m_edit->text().trimmed() : QString();
    if (m_settings.reading)
        return m_settings.reading(text);
    return zelmor::vb::IsNumeric(text) ? zelmor::vb::CLng(text) : 0;
}

qint32 RecordNumberField::leadingNumber(const QString &text)
{
    const double value = zelmor::vb::Val(text);
    // The limits are those of the rounded result: 2147483647.4 passes and becomes 2147483647,
    // while 2147483647.5 would round past the range and gives 0. The negated test also sends NaN
    // to 0.
    if (!(value > -2147483648.5 && value < 2147483647.5))
        return 0;
    return zelmor::vb::CLng(value);
}

BoundSql RecordNumberField::numbered(qint32 number, Use use) const
{
    // For number 12 with the scope "YEAR(Data) = ?" this yields "Numero = ? AND YEAR(Data) = ?",
    // with 12 before the year in the values.
    BoundSql condition{m_settings.column + QStringLiteral(" = ?"), {number}};
    if (m_settings.scope) {
        const BoundSql scope = m_settings.scope(use);
        if (!scope.sql.isEmpty()) {
            condition.sql += QStringLiteral(" AND ") + scope.sql;
            condition.values << scope.values;
        }
    }
    return condition;
}

bool RecordNumberField::inUse(qint32 number, Use use) const
{
    const BoundSql condition = numbered(number, use);
    return mAdo && mAdo->getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM ") + m_settings.table +
                                           QStringLiteral(" WHERE ") + condition.sql,
                                       condition.values, label("esisteProgressivo")) > 0;
}

// With an in-use message a typed number is taken if free and refused with -1 if held. Without one
// it is drawn over, except that a hidden-in-use message still refuses a held number first.
qint32 RecordNumberField::number()
{
    const qint32 wanted = m_settings.inUseMessage.isEmpty() ? 0 : typed();
    if (wanted > 0) {
        if (!inUse(wanted, Use::LookUp))
            return wanted;
        zelmor::ui::MsgBox(m_settings.inUseMessage, zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation);
        return -1;
    }
    if (const qint32 hidden = m_settings.hiddenInUseMessage.isEmpty() ? 0 : typed();
        hidden > 0 && inUse(hidden, Use::LookUp)) {
        zelmor::ui::MsgBox(m_settings.hiddenInUseMessage, zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation);
        return -1;
    }
    return drawNumber();
}

// A number typed into an earlier record may already hold the next one.
qint32 RecordNumberField::drawNumber()
{
    // If 41 is drawn and a record holds it, the loop draws again and may return 42. A custom draw
    // must therefore advance at each call, or a held number would repeat forever. A draw of 0 or
    // less ends the loop and is returned as the failure.
    qint32 drawn = -1;
    do
        drawn = m_settings.draw ? m_settings.draw()
                                : getNewProgressivoRisorsa(m_settings.resourceType, label("getNewProgressivo"));
    while (drawn > 0 && inUse(drawn, Use::Draw));
    return drawn;
}

// A stored number typed into a new record: that record, in edit.
bool RecordNumberField::leaveNumber()
{
    if (m_form.mode() != RecordFormBase::Mode::New || !mAdo)
        return false;
    const qint32 wanted = typed();
    if (wanted <= 0)
        return false;
    const BoundSql condition = numbered(wanted, Use::LookUp);
    QString sql = QStringLiteral("SELECT RID FROM ") + m_settings.table + QStringLiteral(" WHERE ") + condition.sql;
    SqlValues values = condition.values;
    // The restriction limits which records may be opened, so a number held only by an excluded
    // record counts as not found here.
    if (!m_settings.restriction.isEmpty()) {
        sql += QStringLiteral(" AND ") + m_settings.restriction;
        values << m_settings.restrictionValues;
    }
    const AdoRecordset rs = mAdo->getNewRecordset(sql, values, label("checkCodice"));
    if (!rs || rs->eof())
        return false;
    m_form.showRecord(rs->value(0).toInt());
    m_form.editRecord();
    return true;
}
