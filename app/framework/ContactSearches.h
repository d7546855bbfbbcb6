#pragma once
// The searches of contacts that the lookups and record windows open, written once: each
// keeps other users' private contacts out (visibleContacts), its values bound, read at
// each call (the user, the bank category).

#include "BrowseDialog.h"

struct ContactSearch {
    // Firms only (PersonaFisica = 0).
    bool companiesOnly = false;
    // The columns RID, Categoria, Denominazione, Progressivo (the address book's own
    // list) in place of RID, Progressivo, Denominazione, Descrizione (the category).
    bool categoryFirst = false;
};

// The visible contacts, also those without a category.
BrowseRequest contactSearch(ContactSearch kind = {});
// The visible contacts of the bank category whose bank row is (own) or is not one of the
// firm's own accounts, by name: RID, Codice, Descrizione, Indirizzo, Agenzia.
BrowseRequest bankContactSearch(bool own);
