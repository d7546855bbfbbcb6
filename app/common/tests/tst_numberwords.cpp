/*
 * Checks numbers and money amounts written out in Italian words, as one word with a capital
 * initial. Whole numbers go through numeroInLettere; amounts go through getNumeroLetterale, which
 * adds the cents as two digits after a slash. The rows aim at the places where the joined words
 * change: dropped vowels, singular and plural, rounding and the ends of the range.
 */
#include <NumberWords.h>

#include <QtTest>

using zelmor::vb::Money;

class TstNumberWords : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void amounts_data();
    void amounts();
};

void TstNumberWords::words_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // Zero gives no word here, so that it adds nothing inside a longer number; amounts below one
    // unit write "Zero" all the same, as the rows further down show.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "Uno";
    QTest::newRow("17") << 17 << "Diciassette";
    QTest::newRow("21") << 21 << "Ventuno";
    // Venti loses its i before otto, as it does before uno; the tens in the rows below follow the
    // same rule.
    QTest::newRow("28") << 28 << "Ventotto";
    QTest::newRow("38") << 38 << "Trentotto";
    QTest::newRow("98") << 98 << "Novantotto";
    QTest::newRow("23") << 23 << "Ventitre";
    QTest::newRow("100") << 100 << "Cento";
    QTest::newRow("101") << 101 << "Centouno";
    // Cento loses its o before otto and ottanta but keeps it before uno, as in Centouno above.
    QTest::newRow("108") << 108 << "Centotto";
    QTest::newRow("180") << 180 << "Centottanta";
    QTest::newRow("188") << 188 << "Centottantotto";
    QTest::newRow("208") << 208 << "Duecentotto";
    QTest::newRow("381") << 381 << "Trecentottantuno";
    QTest::newRow("999") << 999 << "Novecentonovantanove";
    // Mille keeps its e before otto, unlike the hundreds.
    QTest::newRow("1008") << 1008 << "Milleotto";
    QTest::newRow("1234") << 1234 << "Milleduecentotrentaquattro";
    QTest::newRow("2001") << 2001 << "Duemilauno";
    QTest::newRow("21000") << 21000 << "Ventunomila";
    QTest::newRow("28180") << 28180 << "Ventottomilacentottanta";
    QTest::newRow("1000000") << 1000000 << "Unmilione";
    QTest::newRow("2000000") << 2000000 << "Duemilioni";
    // One million is "Unmilione" and one thousand is plain "Mille", without "un"; from two on the
    // plurals milioni and mila are used.
    QTest::newRow("1001001") << 1001001 << "Unmilionemilleuno";
    QTest::newRow("2000000000") << 2000000000 << "Duemiliardi";
    QTest::newRow("max") << 2147483647
                         << "Duemiliardicentoquarantasettemilioniquattrocentottantatremilaseicentoquarantasette";
    // A negative number gives this fixed text instead of words.
    QTest::newRow("negative") << -5 << "##error##";
}

void TstNumberWords::words()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(numeroInLettere(n), expected);
}

void TstNumberWords::amounts_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("expected");
    // Units are ten-thousandths: 12345000 / 10000 = 1234.50.
    QTest::newRow("1234.50") << qint64(12345000) << "Milleduecentotrentaquattro/50";
    QTest::newRow("1000") << qint64(10000000) << "Mille/00";
    QTest::newRow("12.05") << qint64(120500) << "Dodici/05";
    // Exactly half a cent goes to the even neighbour: 98.5 cents become 98, and so do the 97.5 of
    // the next row.
    QTest::newRow("12.985 half to even down") << qint64(129850) << "Dodici/98";
    QTest::newRow("12.975 half to even up") << qint64(129750) << "Dodici/98";
    QTest::newRow("12.9851 above half") << qint64(129851) << "Dodici/99";
    // 99.5 cents round to 100, which has to carry into the whole part: 13 and 00, not 12 and 100.
    QTest::newRow("12.995 carries") << qint64(129950) << "Tredici/00";
    QTest::newRow("0.75") << qint64(7500) << "Zero/75";
    QTest::newRow("0") << qint64(0) << "Zero/00";
    // These units make 3000000000, above the largest 32-bit number 2147483647, so the text stays
    // empty instead of showing a wrapped value.
    QTest::newRow("beyond 32 bits") << qint64(30000000000000) << "";
}

void TstNumberWords::amounts()
{
    QFETCH(qint64, units);
    QFETCH(QString, expected);
    QCOMPARE(getNumeroLetterale(Money::fromUnits(units)), expected);
}

QTEST_GUILESS_MAIN(TstNumberWords)
#include "tst_numberwords.moc"
