#pragma once
// Rights of groups per securable window: the four-character permission string (view,
// write, delete, print; "1" granted, "0" refused) and the registration of a window.

#include <QString>

namespace zelmor::security {

class Permissions {
public:
    // The string of the user's group for the window; "0000" without a row, empty when
    // the query failed.
    static QString forWindow(const QString &sTableName, qint32 idUtente);
    // Right number index (0 view .. 3 print) of a permission string.
    static bool right(const QString &sPermissions, int index);
    // Registers a window and gives every group its rights on it: all four for the
    // administrator groups, view alone for the others. True when it is registered.
    static bool addTable(const QString &sTableName, const QString &sTableDesc);

private:
    static bool verificaEsistenzaTabella(const QString &sTableName);
    static bool seedRights(qint32 tableId);
};

} // namespace zelmor::security
