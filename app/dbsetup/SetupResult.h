#pragma once
// What a database set-up step hands back instead of throwing.

#include <QString>
#include <QStringList>

namespace zelmor::dbsetup
{

struct SetupResult {
    bool ok = true;
    bool created = false; // the database did not exist before
    QString message;      // for the user, in Italian; empty on success
    QStringList details;  // the technical reasons, for the log
    QStringList applied;  // schema files applied (new or changed)
    QStringList notices;  // what the upgrade changed in stored rows, for the user

    static SetupResult failure(QString message, QStringList details = {})
    {
        SetupResult r;
        r.ok = false;
        r.message = std::move(message);
        r.details = std::move(details);
        return r;
    }
};

} // namespace zelmor::dbsetup
