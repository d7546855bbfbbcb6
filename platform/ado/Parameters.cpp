/*
 * Looks parameters up in the list, failing through the owning command when one is missing, and
 * hands out references into the list itself, so that what a caller writes there changes the
 * command's own parameter.
 */
#include "Parameters.h"

#include "AdoErrors.h"
#include "Command.h"
#include "Connection.h"

namespace zelmor::ado {

Parameter &Parameters::item(int index)
{
    if (index < 0 || index >= m_list.size())
        m_owner.fail(errnum::ItemNotFound, QStringLiteral("No parameter at index %1").arg(index));
    return m_list[index];
}

Parameter *Parameters::find(const QString &name)
{
    for (Parameter &p : m_list) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Parameter &Parameters::item(const QString &name)
{
    Parameter *p = find(name);
    // The dereference below relies on fail() not returning.
    if (!p)
        m_owner.fail(errnum::ItemNotFound, QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return *p;
}

void Parameters::Refresh()
{
    m_owner.refreshParameters();
}

} // namespace zelmor::ado
