#include "SecurityCommands.h"

#include <Parameter.h>

namespace zelmor::security {

namespace {

AdoCommand commandFor(CAdoSqlServer &ado, const QString &sql, const QVariantList &values)
{
    AdoCommand cmd = ado.getNewCmd();
    if (!cmd)
        return cmd;
    cmd->setCommandType(ado::Command::adCmdText);
    cmd->setCommandText(sql);
    cmd->parameters().clear();
    for (const QVariant &value : values) {
        const int type = value.typeId() == QMetaType::QString ? ado::adVarWChar : ado::adInteger;
        cmd->parameters().append(ado::Command::CreateParameter(QString(), type, ado::adParamInput, 0, value));
    }
    return cmd;
}

} // namespace

bool executeWith(CAdoSqlServer &ado, const QString &sql, const QVariantList &values, const QString &source)
{
    const AdoCommand cmd = commandFor(ado, sql, values);
    return cmd && ado.executeCmd(cmd, source);
}

AdoRecordset openWith(CAdoSqlServer &ado, const QString &sql, const QVariantList &values, const QString &source)
{
    const AdoCommand cmd = commandFor(ado, sql, values);
    if (!cmd)
        return {};
    return ado.getNewRecordsetByCmd(cmd, source);
}

QVariant textValue(const QString &text)
{
    return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
}

QString fieldText(const AdoRecordset &rs, const QString &name)
{
    const QVariant v = rs->value(name);
    return v.isNull() ? QString() : v.toString();
}

qint32 fieldInt(const AdoRecordset &rs, const QString &name)
{
    const QVariant v = rs->value(name);
    return v.isNull() ? 0 : v.toInt();
}

bool fieldFlag(const AdoRecordset &rs, const QString &name)
{
    const QVariant v = rs->value(name);
    return !v.isNull() && v.toInt() != 0;
}

} // namespace zelmor::security
