#pragma once
// The vehicle, fire-door certificate and electrical-certificate lists of the element
// list: every record of the table, no condition.

#include <ElementListFillers.h>

namespace elementlists
{

ElementListFill fillVeicoli(const ElementListRequest &request);
ElementListFill fillPorteTagliaFuoco(const ElementListRequest &request);
ElementListFill fillImpiantiElettrici(const ElementListRequest &request);

} // namespace elementlists
