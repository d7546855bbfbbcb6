#pragma once
// A code made of levels, each level the beginning of the next (the chart of accounts:
// a mastro of two characters, a conto of five, a sottoconto of eight), stored in a code
// table (CODICE, DESCRIZIONE). A code has the length of one of the levels; a code below
// the top level needs every level above it stored; the levels that have a caption show
// the description of the code's own stored levels beside it, from the top down and no
// further than the first level that is not stored; a stored code that longer codes
// begin with keeps them (the rows of longerCodes).
//
//   LevelledCode chart(QStringLiteral("PianoConti"), {{2, QStringLiteral("Mastro")}, {5, QStringLiteral("Conto")},
//   {8}}); chart.validLength(QStringLiteral("01001"));   // true chart.storedLevels(QStringLiteral("01001001"), ado,
//   label); // {"ATTIVITA'", "CASSA"}

#include <SqlValues.h>

#include <QString>
#include <QStringList>

#include <vector>

class CAdoSqlServer;

struct CodeLevel {
    int length = 0;
    // The caption of the label that shows this level's description (none when empty).
    QString caption{};
};

class LevelledCode {
public:
    LevelledCode(QString table, std::vector<CodeLevel> levels);

    const std::vector<CodeLevel> &levels() const { return m_levels; }
    // The code has the length of one of the levels.
    bool validLength(const QString &code) const;
    // The code lies below the top level: there are levels above it to test.
    bool hasLevelsAbove(const QString &code) const;
    // The descriptions of the code's stored levels from the top (a Null description is
    // empty), ending before the first level that is not stored. Read are the levels
    // above the code and its own level when that has a caption.
    QStringList storedLevels(const QString &code, CAdoSqlServer &ado, const QString &label) const;
    // Every level above the code's own is among the stored levels read for it.
    bool levelsAboveStored(const QString &code, const QStringList &stored) const;
    // "SELECT RID FROM <table> WHERE CODICE LIKE ? ESCAPE '!' AND CODICE <> ?": the
    // longer codes that begin with the code ("%" and "_" in it match themselves).
    BoundSql longerCodes(const QString &code) const;

private:
    int levelsAbove(const QString &code) const;

    QString m_table;
    std::vector<CodeLevel> m_levels;
};
