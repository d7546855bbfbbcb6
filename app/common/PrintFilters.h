#pragma once
// What several prints hand their design besides the selection: a heading formula of
// lines (the statement's and the ledger's FILTRI, the INFO of a print) and the key of
// the user's scratch rows.
//
//   filterFormula("FILTRI", {"Data inizio: 01/03/2024", "Conto: Cassa"})
//   // FILTRI = 'Data inizio: 01/03/2024' + CHR(13) + 'Conto: Cassa' + CHR(13) + ''

#include <QString>
#include <QStringList>

// NAME = 'line' + CHR(13) + ... + '': every line ends with a carriage return; apostrophes
// are doubled and the list marker dropped, so no typed text ends the formula or the list.
QString filterFormula(const QString &name, const QStringList &lines);

// A list of formulaItem()s without the marker after its last item, as the agenda's
// and the call register's prints write theirs.
QString closeFormulaList(QString items);

// The host name, "/" and the logged-in user's RID ("pc01/3"): the rows of two users
// sharing a host never mix.
QString printScratchKey();
