#pragma once
// Registers every list of contacts, vehicles, certificates, documents, tenders,
// private works and protocol registers in ElementListFillers::instance(), by the
// element-key prefixes of the tree catalog and by the search kinds. Called once at
// start-up; calling it again registers the same fillers again.

void registerElementListFillers();
