#pragma once
// The texts a print window hands the report preview: a value as a text of the
// selection-formula language, and the items of the formula list that fill the design's
// formula fields (the headings of the chosen filters). A heading formula of text lines
// is filterFormula's (PrintFilters.h).
//
//   formula << "{ArticoliRidotto.DescrizioneCorta} startswith " + formulaString(typed);
//   headings += formulaItem("DESCRIZIONE", typed);   // DESCRIZIONE= 'typed'¤

#include <QString>
#include <QStringList>

// The text between double quotes, each double quote doubled: L'A"B gives "L'A""B".
QString formulaString(const QString &text);

// NAME= 'value' followed by the SQL literal marker that separates the list's items. The
// value loses any marker first, since one would split the list, then its apostrophes
// are doubled.
// equals is the spelling between the name and the quoted value ("=" gives NAME='value').
QString formulaItem(const QString &name, const QString &value, const QString &equals = QStringLiteral("= "));
