#pragma once
// The statements of the user and group administration. Names, descriptions and
// password hashes travel as parameters; each call reports through the database
// object and answers its neutral result.

#include <QString>
#include <QVariantList>

class CAdoSqlServer;

namespace zelmor::security {

class SecurityStore {
public:
    // The new user's RID, or 0. The password is stored as its hash.
    static qint32 addUser(const QString &name, const QString &description, const QString &password, qint32 groupId,
                          const QString &source);
    // An empty password keeps the stored one.
    static bool updateUser(qint32 userId, const QString &name, const QString &description, const QString &password,
                           qint32 groupId, const QString &source);
    static bool deleteUser(qint32 userId, const QString &source);

    // The new group's RID with its rights seeded on every securable window (all four
    // for an administrator group, none otherwise), or 0; all or nothing.
    static qint32 addGroup(const QString &name, const QString &description, bool administrator, const QString &source);
    static bool updateGroup(qint32 groupId, const QString &name, const QString &description, bool administrator,
                            const QString &source);
    // The rights and then the group, in one transaction.
    static bool deleteGroup(qint32 groupId, const QString &source);
    // True when no user belongs to the group.
    static bool groupIsEmpty(qint32 groupId, const QString &source);

    static CAdoSqlServer &ado();

private:
    static qint32 insertReturningId(const QString &sql, const QVariantList &values, const QString &source);
};

} // namespace zelmor::security
