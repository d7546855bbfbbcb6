#pragma once
// The contact lists of the element list: one category ("CAT_", kind 1), all contacts
// ("CTS_", kind 2), the names beginning with one letter ("CTA_", kind 3), and the
// search result. Other users' private contacts are in none of them.

#include <ElementListFillers.h>

namespace elementlists
{

ElementListFill fillContatti(const ElementListRequest &request, qint16 kind);
ElementListFill fillContattiByRicerca(const ElementListRequest &request);

} // namespace elementlists
