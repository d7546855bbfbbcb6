// The trip's header checks: the vehicle left in the vehicle field (its open trip
// brought up, else its last return and highest km taken as bounds of the exit), the
// exit time against the last return and the km against their bounds. The checks
// warn and put the focus back; none of them blocks the save.

#include "frmMovimentazioneVeicoli.h"

#include <CAdoSqlServer.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <Dialect.h>
#include <LookupField.h>
#include <Money.h>
#include <VbNumbers.h>

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kNoBound = QStringLiteral("-1");

// The date, then the time of day when it is not midnight.
QString generalDate(const QDateTime &when)
{
    return when.time() == QTime(0, 0) ? when.toString(QStringLiteral("dd/MM/yyyy"))
                                      : when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

qint32 km(const QString &text)
{
    return zelmor::vb::CLng(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
}

} // namespace

void frmMovimentazioneVeicoli::buildChecks()
{
    connect(m_automezzo, &LookupField::checked, this, [this] {
        if (!loading() && isEditing() && !m_saving)
            txtAutomezzo_LostFocus();
    });
    addLeaveCheck(
        dtpDataOraUscita->edit(), [this] { return dtpDataOraUscita_LostFocus(); }, false);
    addLeaveCheck(
        dtpDataOraRientro->edit(), [this] { return dtpDataOraRientro_LostFocus(); }, false);
    addLeaveCheck(
        txtKmUscita, [this] { return txtKmUscita_LostFocus(); }, false);
    addLeaveCheck(
        txtKmRientro, [this] { return txtKmRientro_LostFocus(); }, false);
    // The tank keeps the focus on an unknown code; a known one offers its price.
    m_cisterna->setKeepsFocusOnUnknown(true);
    connect(m_cisterna, &LookupField::checked, this, [this] {
        if (!loading() && isEditing() && m_cisterna->id() > 0)
            setPrezzoCarburante(m_cisterna->id());
    });
}

void frmMovimentazioneVeicoli::resetBounds(const QString &lowestKm)
{
    txtKmUscita->setProperty("tag", lowestKm);
    m_lastReturn = {};
}

void frmMovimentazioneVeicoli::txtAutomezzo_LostFocus()
{
    if (m_automezzo->box()->text().trimmed().isEmpty()) {
        m_automezzo->clear();
        m_autista->clear();
        txtKmUscita->setText(QStringLiteral("0,00"));
        resetBounds(kNoBound);
        return;
    }
    const qint32 vehicle = m_automezzo->id();
    if (vehicle <= 0 || !dtpDataOraRientro->value().isNull())
        return;
    if (!chekAutomezzo(vehicle))
        chekKmData(vehicle);
}

// The vehicle's open trip, the one on show left out: shown in edit.
bool frmMovimentazioneVeicoli::chekAutomezzo(qint32 vehicle)
{
    qint32 open = 0;
    guarded("chekAutomezzo", [&] {
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT RID FROM MovimentazioneVeicoli WHERE DATAORARIENTRO IS NULL AND DATAORAUSCITA IS "
                           "NOT NULL AND FK_AUTOMEZZO = ? AND RID <> ?"),
            {vehicle, shownRID()}, label("chekAutomezzo"));
        if (rs && !rs->eof())
            open = zelmor::vb::CLng(rs->value(0));
        return true;
    });
    if (open <= 0)
        return false;
    showRecord(open);
    editRecord();
    return true;
}

// The highest return km and the latest return of the vehicle; a vehicle without
// trips leaves no bounds.
void frmMovimentazioneVeicoli::chekKmData(qint32 vehicle)
{
    resetBounds(kNoBound);
    guarded("chekKmData", [&] {
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral(
                "SELECT MAX(KMRIENTRO), MAX(DATAORARIENTRO) FROM MovimentazioneVeicoli WHERE FK_AUTOMEZZO = ?"),
            {vehicle}, label("chekKmData"));
        if (!rs || rs->eof())
            return true;
        if (!rs->value(0).isNull()) {
            const QString highest = formattaIntero(rs->value(0));
            txtKmUscita->setText(highest);
            txtKmUscita->setProperty("tag", highest);
        }
        if (!rs->value(1).isNull())
            m_lastReturn = rs->value(1).toDateTime();
        return true;
    });
}

bool frmMovimentazioneVeicoli::dtpDataOraUscita_LostFocus()
{
    const QVariant out = dtpDataOraUscita->value();
    if (!m_lastReturn.isValid() || out.isNull() || out.toDateTime() >= m_lastReturn)
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione il veicolo non puo uscire in data [") +
                           generalDate(out.toDateTime()) + QStringLiteral("]. \nL'ultima volta è rientrato il [") +
                           m_lastReturn.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("]."),
                       zelmor::ui::vbExclamation);
    return false;
}

bool frmMovimentazioneVeicoli::txtKmUscita_LostFocus()
{
    const QString lowest = txtKmUscita->property("tag").toString();
    if (km(txtKmUscita->text()) >= km(lowest))
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione i km in uscita non possono essere inferiori a ") +
                           formattaIntero(km(lowest)) + u'.',
                       zelmor::ui::vbInformation);
    txtKmUscita->setText(lowest);
    return false;
}

bool frmMovimentazioneVeicoli::txtKmRientro_LostFocus()
{
    txtKmRientro->setText(formattaIntero(km(txtKmRientro->text())));
    if (dtpDataOraRientro->value().isNull() || km(txtKmUscita->text()) <= km(txtKmRientro->text()))
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione il veicolo non puo rientrare con meno Km di quando è uscito \n Km "
                                      "Uscita: [ ") +
                           txtKmUscita->text() + QStringLiteral(" ] - Km Rientro: [ ") + txtKmRientro->text() +
                           QStringLiteral(" ]"),
                       zelmor::ui::vbExclamation);
    return false;
}

// Warns only: the focus and the values stay.
bool frmMovimentazioneVeicoli::dtpDataOraRientro_LostFocus()
{
    const QVariant out = dtpDataOraUscita->value();
    const QVariant back = dtpDataOraRientro->value();
    if (out.isNull() || back.isNull() || back.toDateTime() >= out.toDateTime())
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione il veicolo non puo rientrare con una data antecedente a quella di "
                                      "uscita.\nData di uscita: [ ") +
                           generalDate(out.toDateTime()) + QStringLiteral(" ] - Data di rientro: [ ") +
                           generalDate(back.toDateTime()) + QStringLiteral(" ]"),
                       zelmor::ui::vbExclamation);
    return true;
}

// The price of the tank's latest load on or before the exit day, times the litres,
// compared and written at cents; a price never stored (Null) or litres that are no
// number leave the amount as it is.
void frmMovimentazioneVeicoli::setPrezzoCarburante(qint32 tank)
{
    guarded("setPrezzoCarburante", [&] {
        using zelmor::vb::Money;
        const QVariant out = dtpDataOraUscita->value();
        Money price;
        if (!out.isNull()) {
            const auto dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
            const QString sql =
                dialect.top(1, QStringLiteral("SELECT UNITARIO FROM MovimentiCarburante WHERE FK_CISTERNA = ? AND "
                                              "DATA <= ? ORDER BY ") +
                                   dialect.orderBy(QStringLiteral("DATA"), true));
            // The whole exit day, whether a load's date was stored with its midnight or without.
            const AdoRecordset rs = mAdo->getNewRecordset(
                sql, {tank, QDateTime(out.toDateTime().date(), QTime(23, 59, 59))}, label(""));
            if (rs && !rs->eof()) {
                if (rs->value(0).isNull())
                    return true;
                price = Money::fromSql(rs->value(0));
            }
        }
        const QString litres = txtLitri->text().trimmed();
        const QString shown = txtImportoCarburante->text().trimmed();
        if (!zelmor::vb::IsNumeric(litres) || !zelmor::vb::IsNumeric(shown))
            return true;
        const Money amount = price == Money() ? Money() : (price * Money::fromText(litres)).roundToCents();
        if (amount == Money::fromText(shown).roundToCents())
            return true;
        if (zelmor::ui::MsgBox(QStringLiteral("Impostare il prezzo del carburante in modo automatico?"),
                               zelmor::ui::vbYesNo + zelmor::ui::vbInformation) == zelmor::ui::vbYes)
            txtImportoCarburante->setText(formattaImporto(amount.toVariant(), 2));
        return true;
    });
}
