#pragma once
// Follows SQL text character by character and tells whether the position is inside
// a quoted string, a quoted name or a PostgreSQL $tag$ body.

#include <QString>
#include <QStringView>

namespace zelmor::schema {

class QuoteTracker {
public:
    // Steps over the character (or dollar tag) at i; returns how many characters
    // it took.
    qsizetype step(QStringView text, qsizetype i);
    bool quoted() const { return m_mode != Mode::None; }

    // True at i when a "--" comment starts there outside quotes.
    bool commentAt(QStringView text, qsizetype i) const;

    // The text with its "--" comments removed, as seen from the current state;
    // the state moves to the end of the text.
    QString stripComment(QStringView text);

private:
    enum class Mode { None, Single, Double, Dollar };
    Mode m_mode = Mode::None;
    QString m_tag;
};

} // namespace zelmor::schema
