/*
 * Handles codes whose length tells their level, each level's code being a prefix of the longer
 * ones. storedLevels() reads the descriptions from the shortest level down, and
 * levelsAboveStored() judges its result by count alone, so both need the same code.
 */
#include "LevelledCode.h"

#include <CAdoSqlServer.h>
#include <LikeText.h>

#include <algorithm>

LevelledCode::LevelledCode(QString table, std::vector<CodeLevel> levels)
    : m_table(std::move(table)), m_levels(std::move(levels))
{
}

bool LevelledCode::validLength(const QString &code) const
{
    return std::any_of(m_levels.begin(), m_levels.end(),
                       [&](const CodeLevel &level) { return level.length == code.length(); });
}

int LevelledCode::levelsAbove(const QString &code) const
{
    return int(std::count_if(m_levels.begin(), m_levels.end(),
                             [&](const CodeLevel &level) { return level.length < code.length(); }));
}

bool LevelledCode::hasLevelsAbove(const QString &code) const
{
    return levelsAbove(code) > 0;
}

QStringList LevelledCode::storedLevels(const QString &code, CAdoSqlServer &ado, const QString &label) const
{
    QStringList stored;
    for (const CodeLevel &level : m_levels) {
        // With lengths 2, 4 and 6, code "0102" reads "01", then itself only if that level has a
        // caption, and stops at 6. Stopping at the first level not read requires levels ordered
        // from shortest to longest.
        const bool read = level.length < code.length() || (level.length == code.length() && !level.caption.isEmpty());
        if (!read)
            break;
        const AdoRecordset rs = ado.getNewRecordset(QStringLiteral("SELECT DESCRIZIONE FROM ") + m_table +
                                                        QStringLiteral(" WHERE CODICE = ?"),
                                                    {code.left(level.length)}, label);
        if (!rs || rs->eof())
            break;
        const QVariant description = rs->value(0);
        // A null description still adds an entry, because the count stands for the levels found.
        stored << (description.isNull() ? QString() : description.toString());
    }
    return stored;
}

bool LevelledCode::levelsAboveStored(const QString &code, const QStringList &stored) const
{
    return stored.size() >= levelsAbove(code);
}

BoundSql LevelledCode::longerCodes(const QString &code) const
{
    // The prefix pattern matches the code itself too, so the second condition takes it out.
    return {QStringLiteral("SELECT RID FROM ") + m_table + QStringLiteral(" WHERE ") +
                likeBound(QStringLiteral("CODICE")) + QStringLiteral(" AND CODICE <> ?"),
            {likeStartsWithValue(code), code}};
}
