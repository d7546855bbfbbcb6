/*
 * Strips control characters from a plain string or from a live field. A one-line field leaves the
 * work to its LineEditRules, while a multi-line one is cleaned after each insertion, through its
 * document's contentsChange signal. A property on the widget records that the rule is in place.
 */
#include "ControlCharacters.h"

#include "LineEditRules.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace kt {

namespace {

bool dropped(QChar c, bool multiLine)
{
    if (multiLine && (c == u'\t' || c == u'\n' || c == u'\r'))
        return false;
    return c.category() == QChar::Other_Control;
}

// The document's change comes from typing, pasting, dropping or the program alike.
void cleanInserted(QPlainTextEdit *edit, int position, int added)
{
    QTextDocument *doc = edit->document();
    const int end = qMin(position + added, doc->characterCount());
    // Runs backwards because removing a character shifts the ones after it; the positions still to
    // be tested stay valid.
    for (int at = end - 1; at >= position; --at) {
        if (!dropped(doc->characterAt(at), true))
            continue;
        QTextCursor cursor(doc);
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

const char *const kMarked = "ktDropsControlCharacters";

} // namespace

QString withoutControlCharacters(const QString &text, bool multiLine)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The tab is tested before dropped, which would remove it as a control character: a tab
        // between "a" and "b" gives "a b", not "ab".
        if (!multiLine && c == u'\t')
            out += u' ';
        else if (!dropped(c, multiLine))
            out += c;
    }
    return out;
}

void dropControlCharacters(QWidget *field)
{
    // The mark keeps a second call for the same field from connecting the signal twice.
    if (!field || field->property(kMarked).toBool())
        return;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        LineEditRules::of(line)->setDropsControlCharacters(true);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        QObject::connect(plain->document(), &QTextDocument::contentsChange, plain,
                         [plain](int position, int, int added) {
                             if (added > 0)
                                 cleanInserted(plain, position, added);
                         });
    } else {
        return;
    }
    field->setProperty(kMarked, true);
}

} // namespace kt
