#pragma once
// The protocol registers of the element list: the entries of one year or of every year
// ("PRT_"), the incoming ("PTA_") or outgoing ("PTU_") entries of one year, the search
// result, and the accounting protocol of one year or of every year ("PTC_").

#include <ElementListFillers.h>

namespace elementlists
{

ElementListFill fillProtocolloByAnno(const ElementListRequest &request);
ElementListFill fillProtocolloByTipo(const ElementListRequest &request);
ElementListFill fillProtocolloByRicerca(const ElementListRequest &request);
ElementListFill fillProtocolloContabileByAnno(const ElementListRequest &request);

} // namespace elementlists
