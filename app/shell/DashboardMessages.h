#pragma once
// Splits what the dashboard sends into messages. A message is the flag "V" or "N",
// the separator "¤", a three-letter type and a record ID, with no terminator: it ends
// where the next flag and separator begin. Whatever comes before the first message is
// rubbish and dropped; the last message stays pending until the next one begins or
// the sender falls quiet.

#include <QString>
#include <QStringList>

class DashboardMessages {
public:
    explicit DashboardMessages(QString separator = QStringLiteral("\u00A4")) : m_separator(std::move(separator)) {}

    // Adds text and answers the messages it completed.
    QStringList add(const QString &text);
    // The pending message, removed; empty when there is none.
    QString takePending();
    bool hasPending() const { return !m_buffer.isEmpty(); }

private:
    bool startsAt(qsizetype at) const;

    QString m_separator;
    QString m_buffer;
};
