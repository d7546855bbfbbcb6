// The tender's amounts: the lump-sum and measured split, the discounted amount and the
// number of progress payments, the planned end of the works, the clamped percentages
// and the subcontracted amount. Each runs when its field is left, after the field's
// keyboard wrapper formatted it.

#include "frmGare.h"

#include <DatePicker.h>
#include <Formatting.h>
#include <Money.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using zelmor::vb::Money;

namespace {

// This is the text written back into a percentage field that went over the limit. It uses the
// comma as decimal separator, so getValoreCurrency can read it again on the next leave.
const QString kHundred = QStringLiteral("100,000");

QString amountText(Money value)
{
    return formattaImporto(value.toDouble(), 2);
}

// A whole number as shown: its thousands points are part of it; anything else is 0.
qint64 wholeNumber(const QString &text)
{
    // "1.250" becomes 1250, while "12,5" fails the conversion and gives 0, because the comma is
    // not removed.
    bool ok = false;
    const qint64 value = QString(text).remove(u'.').trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// base x percent / 100 to four decimals, halves to even.
Money discountOf(Money base, Money percent)
{
    // The product of two 64-bit unit counts needs 128 bits. It carries the scale twice, so the
    // divisor takes out one UnitsPerOne along with the 100 of the percentage: 1.000,00 at 12,5
    // gives 125,00.
    const __int128 product = __int128(base.units()) * percent.units();
    const __int128 divisor = __int128(Money::UnitsPerOne) * 100;
    __int128 quotient = product / divisor;
    const __int128 rest = product % divisor;
    // The remainder has the sign of the product, so its absolute value is compared. Doubling it
    // tests for a half without fractions: a quotient of 2 with exactly half left stays 2, a 3
    // becomes 4, and a -3 becomes -4.
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return Money::fromUnits(std::int64_t(quotient));
}

} // namespace

void frmGare::connectAmounts()
{
    // The fields are found by object name, so the pages must be built before this runs. The names
    // here and in the page builders have to change together.
    const auto edit = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name)); };
    QLineEdit *ribasso = edit("txtImportoRibasso");
    QLineEdit *corpo = edit("txtImportoCorpo");
    QLineEdit *misura = edit("txtImportoMisura");
    QLineEdit *percent = edit("txtPercRibasso");
    QLineEdit *calcolato = edit("txtImportoRibassoCalcolato");
    QLineEdit *sal = edit("txtRaggiungimentoSAL");
    // Only the upper bound is enforced, and an empty field stays empty instead of turning into a
    // number.
    const auto clamp = [](QLineEdit *field) {
        if (!field->text().isEmpty() && getValoreCurrency(field->text()) > Money::fromUnits(100 * Money::UnitsPerOne))
            field->setText(kHundred);
    };
    addLeaveCheck(
        corpo,
        [=] {
            // The two parts add up to the amount subject to discount: with 100.000,00 and a lump
            // sum of 30.000,00 the measured part becomes 70.000,00.
            misura->setText(amountText(getValoreCurrency(ribasso->text()) - getValoreCurrency(corpo->text())));
            return true;
        },
        false);
    addLeaveCheck(
        misura,
        [=] {
            // This is the mirror of the check above, so whichever part was left last decides the
            // other.
            corpo->setText(amountText(getValoreCurrency(ribasso->text()) - getValoreCurrency(misura->text())));
            return true;
        },
        false);
    addLeaveCheck(
        percent,
        [=, this] {
            // The clamp comes first because the percentage is read again from the field below.
            // With 100.000,00 and 12,5 the discount is 12.500,00 and the field shows 87.500,00.
            // calcolaMaxSAL is then called directly, since writing a text is not leaving the
            // field.
            clamp(percent);
            const Money base = getValoreCurrency(ribasso->text());
            calcolato->setText(amountText(base - discountOf(base, getValoreCurrency(percent->text()))));
            calcolaMaxSAL();
            return true;
        },
        false);
    for (QLineEdit *field : {calcolato, sal})
        addLeaveCheck(
            field,
            [this] {
                calcolaMaxSAL();
                return true;
            },
            false);
    QLineEdit *ribassoImpresa = edit("txtRibassoImpresa");
    addLeaveCheck(
        ribassoImpresa,
        [=] {
            clamp(ribassoImpresa);
            return true;
        },
        false);
    addLeaveCheck(
        edit("txtTempoPrevisto"),
        [this] {
            calcolaDataFineLavori();
            return true;
        },
        false);
    // The planned end depends on two inputs, so a new start date recalculates it just as leaving
    // the number of days does.
    connect(findChild<DatePicker *>(QStringLiteral("dtpDataInizioLavori")), &DatePicker::valueChanged, this,
            [this] { calcolaDataFineLavori(); });
    QLineEdit *quantita = edit("txtQuantita");
    QLineEdit *unitario = edit("txtImportoUnitario");
    QLineEdit *subappaltato = edit("txtImportoSubappaltato");
    // The exact product, rounded once to cents; a price that is no number counts as 0.
    addLeaveCheck(
        unitario,
        [=] {
            const Money total = getValoreCurrency(unitario->text()) * double(wholeNumber(quantita->text()));
            subappaltato->setText(amountText(total.roundToCents()));
            return true;
        },
        false);
    for (const char *name : {"chkCorpo", "chkMisura"})
        connect(findChild<QCheckBox *>(QLatin1String(name)), &QCheckBox::toggled, this, [this] { ctrlCorpoMisura(); });
}

void frmGare::ctrlCorpoMisura()
{
    // The split is needed only when the tender has both kinds of work; with one box ticked the
    // whole amount is of that kind.
    const bool both = findChild<QCheckBox *>(QStringLiteral("chkCorpo"))->isChecked() &&
                      findChild<QCheckBox *>(QStringLiteral("chkMisura"))->isChecked();
    auto *box = findChild<QWidget *>(QStringLiteral("pctCorpoMisura"));
    box->setVisible(both);
    box->setEnabled(both);
}

void frmGare::calcolaMaxSAL()
{
    guarded("calcolaMaxSAL", [this] {
        const Money sal = getValoreCurrency(findChild<QLineEdit *>(QStringLiteral("txtRaggiungimentoSAL"))->text());
        double result = 0;
        // A threshold of zero or an empty field keeps the result at 0 and avoids the division.
        // Otherwise 87.500,00 with a threshold of 25.000,00 shows 3,50.
        if (sal != Money())
            result = getValoreCurrency(findChild<QLineEdit *>(QStringLiteral("txtImportoRibassoCalcolato"))->text())
                         .toDouble() /
                     sal.toDouble();
        lblMaxSAL->setText(formattaImporto(result, 2));
        return true;
    });
}

void frmGare::calcolaDataFineLavori()
{
    // The label is emptied first, so an old date does not stay when the days or the start are
    // missing.
    lblDataPrevistaFineLavori->clear();
    const qint64 days = wholeNumber(findChild<QLineEdit *>(QStringLiteral("txtTempoPrevisto"))->text());
    const QVariant start = findChild<DatePicker *>(QStringLiteral("dtpDataInizioLavori"))->value();
    // The start day itself is not counted: 30 days from 1 March give 31 March.
    if (days > 0 && !start.isNull())
        lblDataPrevistaFineLavori->setText(formattaData(start.toDate().addDays(days)));
}
