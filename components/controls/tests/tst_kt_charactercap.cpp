// Length caps count characters: the cut never keeps half of a surrogate pair, and a
// capped box holds to its cap whatever brings the text in, keeping its other rules.

#include "CTextBox.h"
#include "CharacterCap.h"
#include "TestForm.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace {
// One character that takes two UTF-16 units in a QString, so lengths and cursors below can exceed
// the cap.
const QString kEmoji = QStringLiteral("\U0001F600");
const QString kNine = QStringLiteral("ABCDEFGHI");
const QString kTen = QStringLiteral("ABCDEFGHIJ");
} // namespace

class TstKtCharacterCap : public QObject {
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
    void cappedBox_data();
    void cappedBox();
};

void TstKtCharacterCap::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");
    QTest::newRow("plain text within") << "ABC" << 3 << 10 << "ABC" << 3;
    // The two letters over the cap are taken out in front of the cursor, which goes from 12 to 10.
    QTest::newRow("plain text over") << "ABCDEFGHIJKL" << 12 << 10 << kTen << 10;
    QTest::newRow("accented letters") << QStringLiteral("àèìòùÀÈÌÒÙé") << 11 << 10 << QStringLiteral("àèìòùÀÈÌÒÙ")
                                      << 10;
    // Ten characters in eleven units: nothing is cut and the cursor stays at 11.
    QTest::newRow("emoji as the last character") << kNine + kEmoji << 11 << 10 << kNine + kEmoji << 11;
    // The emoji is the eleventh character and goes as a whole, both of its units.
    QTest::newRow("emoji across the cap") << kTen + kEmoji << 12 << 10 << kTen << 10;
    QTest::newRow("emoji only") << kEmoji.repeated(12) << 24 << 10 << kEmoji.repeated(10) << 20;
    // A lone first half counts as a character of its own, so it is the eleventh here.
    QTest::newRow("half a pair at the end") << kTen + kEmoji.left(1) << 11 << 10 << kTen << 10;
    // Seven characters against a cap of five. The cursor at 8 stands after the three emoji, and
    // the cut takes the two just before it, so "CD" survives and the cursor ends at 4.
    QTest::newRow("pasted in the middle") << QStringLiteral("AB") + kEmoji.repeated(3) + QStringLiteral("CD") << 8 << 5
                                          << QStringLiteral("AB") + kEmoji + QStringLiteral("CD") << 4;
    // With nothing in front of the cursor to remove, the cut falls on the end of the text.
    QTest::newRow("cursor at the start") << kTen + kEmoji << 0 << 10 << kTen << 0;
    // A letter and its accent mark are two characters here: twelve in all, cut to ten, which is
    // five accented letters.
    QTest::newRow("combining marks count apart") << QStringLiteral("e\u0301").repeated(6) << 12 << 10
                                                 << QStringLiteral("e\u0301").repeated(5) << 10;
    QTest::newRow("no cap") << kEmoji.repeated(3) << 6 << 0 << kEmoji.repeated(3) << 6;
}

void TstKtCharacterCap::cut()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, cap);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    const kt::CappedText capped = kt::capCharacters(text, cursor, cap);
    QCOMPARE(capped.text, kept);
    QCOMPARE(capped.cursor, keptCursor);
    // A cap of 0 is no limit, so the count is not compared with it.
    if (cap > 0)
        QVERIFY(kt::characterCount(capped.text) <= cap);
}

// A box of ten characters, its text set first, the cap given before or after its
// wrapper, then more text brought in.
void TstKtCharacterCap::cappedBox_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("capFirst");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("kept");
    const QString two = kEmoji + kEmoji;
    // Nine letters leave room for one of these two emoji.
    QTest::newRow("typed") << kNine << false << "typed" << two << kNine + kEmoji;
    QTest::newRow("composed") << kNine << false << "composed" << two << kNine + kEmoji;
    // The control character has to go before the count is taken, or it would use up the tenth
    // place and no emoji would fit.
    QTest::newRow("pasted") << kNine << false << "pasted" << QStringLiteral("\x01") + two << kNine + kEmoji;
    QTest::newRow("pasted, cap before the wrapper")
        << kNine << true << "pasted" << QStringLiteral("\x01") + two << kNine + kEmoji;
    QTest::newRow("ten emoji fit") << QString() << false << "pasted" << kEmoji.repeated(11) << kEmoji.repeated(10);
    QTest::newRow("set by the program") << QString() << false << "set" << kNine + two << kNine + kEmoji;
    // The box holds eleven characters before it has a cap, and setting the same text again must
    // still leave ten.
    QTest::newRow("held before the cap") << kTen + kEmoji << true << "set" << kTen + kEmoji << kTen;
}

void TstKtCharacterCap::cappedBox()
{
    QFETCH(QString, initial);
    QFETCH(bool, capFirst);
    QFETCH(QString, how);
    QFETCH(QString, incoming);
    QFETCH(QString, kept);
    TestForm form;
    auto *field = form.add<QLineEdit>(QStringLiteral("txtCodice"));
    field->setText(initial);
    CTextBox box;
    if (capFirst)
        kt::setCharacterCap(field, 10);
    box.setTextBoxRef(field);
    if (!capFirst)
        kt::setCharacterCap(field, 10);
    QCOMPARE(kt::characterCap(field), 10);
    QVERIFY(form.showActive());
    field->setFocus();
    // Puts the cursor at the end with nothing selected. The incoming text would replace a
    // selection instead of being added to the nine letters.
    field->end(false);
    if (how == u"typed") {
        // Sends two units per key event, so that each emoji arrives whole.
        for (qsizetype at = 0; at < incoming.size(); at += 2)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, incoming.mid(at, 2), Qt::NoModifier);
    } else if (how == u"composed") {
        // The input method delivers the whole string in one event, unlike the typed case.
        QInputMethodEvent commit;
        commit.setCommitString(incoming);
        QCoreApplication::sendEvent(field, &commit);
    } else if (how == u"pasted") {
        QGuiApplication::clipboard()->setText(incoming);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        field->setText(incoming);
    }
    QCOMPARE(field->text(), kept);
}

QTEST_MAIN(TstKtCharacterCap)
#include "tst_kt_charactercap.moc"
