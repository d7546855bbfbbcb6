#pragma once
// Splits what the dashboard sends into messages. A message is a flag ("V", "N", or the
// handshake's "A", "C", "K"), the separator "¤", a three-letter type and a record ID, with no terminator: it ends
// where the next flag and separator begin. Whatever comes before the first message is
// rubbish and dropped; the last message stays pending until the next one begins or
// the sender falls quiet. A record ID is a few characters: a pending message longer than
// maxPending is no message, and overflowed() tells the link to drop its sender.

#include <QString>
#include <QStringList>

class DashboardMessages {
public:
    static constexpr qsizetype maxPending = 4096;

    explicit DashboardMessages(QString separator = QStringLiteral("\u00A4")) : m_separator(std::move(separator)) {}

    // Adds text and answers the messages it completed.
    QStringList add(const QString &text);
    // The pending message, removed; empty when there is none.
    QString takePending();
    bool hasPending() const { return !m_buffer.isEmpty(); }
    // True once a pending message grew past maxPending (its text is gone); reset() ends it.
    bool overflowed() const { return m_overflowed; }
    void reset();

private:
    bool startsAt(qsizetype at) const;

    QString m_separator;
    QString m_buffer;
    bool m_overflowed = false;
};
