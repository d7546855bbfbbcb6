#pragma once
// The tender lists of the element list: all tenders, one award state, one year, one
// state and tender type, one state and region, and the search result. Every row is
// keyed "GAR_" & RID, shows its position in the result and carries the icon of its
// own award state.

#include <ElementListFillers.h>

namespace elementlists
{

ElementListFill fillGare(const ElementListRequest &request);
// The seven state lists, by the list's prefix ("GAE_" ... "GUL_").
ElementListFill fillGareByStato(const QString &statePrefix);
ElementListFill fillGareByAnno(const ElementListRequest &request);
ElementListFill fillGareByTipo(const ElementListRequest &request);
ElementListFill fillGareByRegione(const ElementListRequest &request);
ElementListFill fillGareByRicerca(const ElementListRequest &request);

} // namespace elementlists
