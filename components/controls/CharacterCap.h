#pragma once
// A length cap counts characters (code points), so an emoji is one character and a cap
// never keeps half of one. QLineEdit's own maxLength counts UTF-16 units: it lets half
// as many emoji in and cuts a pair in two, which the databases then store as U+FFFD or
// "?".
//
//   kt::setCharacterCap(txtCodice, 10);

#include <QString>
#include <QStringView>

class QLineEdit;

namespace kt {

// A surrogate pair counts one; so does a stray half of one.
qsizetype characterCount(QStringView text);

struct CappedText {
    QString text;
    qsizetype cursor = 0;
};
// At most cap characters (cap 0: no cap). Typed or pasted text ends at the cursor, so
// what does not fit goes from just before it, then from the end; a pair goes whole.
CappedText capCharacters(const QString &text, qsizetype cursor, qsizetype cap);

// The box keeps at most cap characters of what is typed, pasted, dropped or set, and
// cuts what it holds now; 0 lifts the cap.
void setCharacterCap(QLineEdit *box, int cap);
// The box's character cap; 0 when it has none.
int characterCap(const QLineEdit *box);

} // namespace kt
