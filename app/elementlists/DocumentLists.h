#pragma once
// The document list of the element list: the documents of one type and one year
// ("ADO_TDC_<type>_<year>"), or only the cancelled ones ("ADO_TDD_<type>_<year>").
// The year is the tree node's text.

#include <ElementListFillers.h>

namespace elementlists
{

ElementListFill fillDocumenti(const ElementListRequest &request);

} // namespace elementlists
