#pragma once
// The parameter list of a command: by position or by name in any letter case.

#include "Parameter.h"

#include <QList>

namespace zelmor::ado {

class Command;

class Parameters {
public:
    explicit Parameters(Command &owner) : m_owner(owner) {}

    int count() const { return int(m_list.size()); }
    Parameter &item(int index);
    Parameter &item(const QString &name);
    Parameter &operator[](const QString &name) { return item(name); }
    // nullptr when there is no such parameter.
    Parameter *find(const QString &name);
    void append(const Parameter &parameter) { m_list.append(parameter); }
    void clear() { m_list.clear(); }
    // Reads the parameters of the command's stored procedure from the server.
    void Refresh();

    QList<Parameter>::iterator begin() { return m_list.begin(); }
    QList<Parameter>::iterator end() { return m_list.end(); }

private:
    Command &m_owner;
    QList<Parameter> m_list;
};

} // namespace zelmor::ado
