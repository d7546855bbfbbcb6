#pragma once
// A password made for an account that nobody chose one for: letters and digits that
// cannot be taken for one another, drawn from the system's secure random source.

#include <QRandomGenerator>
#include <QString>

namespace zelmor {

inline QString randomPassword(int length = 16)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return out;
}

} // namespace zelmor
