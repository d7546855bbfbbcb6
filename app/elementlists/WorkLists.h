#pragma once
// The private-work lists of the element list: all works, one award state (the
// awarded and the not-awarded lists with their own columns), one state and region,
// and one year of presentation.

#include <ElementListFillers.h>

namespace elementlists
{

ElementListFill fillLavori(const ElementListRequest &request);
// The state lists, by the list's prefix ("LDE_" ... "LUL_"; "LAG_" and "LNA_" give
// the awarded and not-awarded lists).
ElementListFill fillLavoriByStato(const QString &statePrefix);
ElementListFill fillLavoriByRegione(const ElementListRequest &request);
ElementListFill fillLavoriByAnno(const ElementListRequest &request);

} // namespace elementlists
