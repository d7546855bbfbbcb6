#include "NumberingSupport.h"

#include "Globals.h"

#include <CAdoSqlServer.h>
#include <Engine.h>
#include <PlatformError.h>
#include <VbNumbers.h>

namespace zelmor::common {

CAdoSqlServer &requireAdo()
{
    if (!mAdo)
        throw zelmor::PlatformError(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"),
                                    kModuleBNorv);
    return *mAdo;
}

bool onFileDatabase(const CAdoSqlServer &ado)
{
    return zelmor::ado::engineOfServerType(ado.TipoServer()) == zelmor::ado::Engine::SQLite;
}

QString sqlMoney(zelmor::vb::Money amount)
{
    const std::int64_t units = amount.units();
    const std::uint64_t magnitude = units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    const auto perOne = std::uint64_t(zelmor::vb::Money::UnitsPerOne);
    return QStringLiteral("%1%2.%3")
        .arg(units < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / perOne)
        .arg(magnitude % perOne, 4, 10, QLatin1Char('0'));
}

qint32 intOrZero(const QVariant &value)
{
    return value.isNull() ? 0 : zelmor::vb::CLng(value);
}

} // namespace zelmor::common
