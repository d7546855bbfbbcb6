#include "ControlCharacters.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

namespace kt {

namespace {

bool dropped(QChar c, bool multiLine)
{
    if (multiLine && (c == u'\t' || c == u'\n' || c == u'\r'))
        return false;
    return c.category() == QChar::Other_Control;
}

// A QLineEdit hands every typed and pasted change to its validator, which may rewrite it.
class ControlCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (dropped(input.at(i), false))
                continue;
            kept += input.at(i);
            if (i < pos)
                ++keptBeforeCursor;
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = keptBeforeCursor;
        }
        return Acceptable;
    }
};

// The document's change comes from typing, pasting, dropping or the program alike.
void cleanInserted(QPlainTextEdit *edit, int position, int added)
{
    QTextDocument *doc = edit->document();
    const int end = qMin(position + added, doc->characterCount());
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
        if (!dropped(c, multiLine))
            out += c;
    }
    return out;
}

void dropControlCharacters(QWidget *field)
{
    if (!field || field->property(kMarked).toBool())
        return;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        if (line->validator())
            return;
        line->setValidator(new ControlCharacterValidator(line));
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
