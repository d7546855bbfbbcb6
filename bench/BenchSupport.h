#pragma once
// What the window benchmarks share beside BenchCommon.h: their environment, and a fresh
// database of an engine with a logged-in session.

#include "BenchCommon.h"
#include "TestSession.h"

#include <OpenRequest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// Before the application: windows offscreen, the schema read from the source tree, unless
// the environment says otherwise.
inline void useWindowBenchEnvironment()
{
    useOffscreenWindows();
    if (qEnvironmentVariableIsEmpty("ZELMOR_SOURCE_DIR"))
        qputenv("ZELMOR_SOURCE_DIR", sourceDir);
}

// What a window bench was asked on its command line, to run one figure for profiling:
// "sqlite" or "postgresql" runs that engine alone (PostgreSQL only with a test server), the
// name of one of two figures leaves the other out, a number sets the rounds.
struct RunArgs {
    explicit RunArgs(const QCoreApplication &app) : words(app.arguments().mid(1)) {}
    bool sqlite() const { return !words.contains(QStringLiteral("postgresql")); }
    bool postgres() const
    {
        return !words.contains(QStringLiteral("sqlite")) && !qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET");
    }
    // The figure runs unless the run names only the other one.
    bool runs(const char *other) const { return !words.contains(QLatin1String(other)); }
    int rounds(int fallback) const
    {
        for (const QString &word : words)
            if (word.toInt() > 0)
                return word.toInt();
        return fallback;
    }
    QStringList words;
};

// A fresh database and a session on it; open() prints why not and answers false.
struct Session {
    explicit Session(zelmor::test::Engine engine) : db(engine) {}

    bool open(const char *name)
    {
        if (!db.failure().isEmpty()) {
            std::printf("%s: %s\n", name, qPrintable(db.failure()));
            return false;
        }
        session = std::make_unique<zelmor::test::TestSession>(db);
        if (!session->failure().isEmpty()) {
            std::printf("%s: %s\n", name, qPrintable(session->failure()));
            return false;
        }
        return true;
    }

    zelmor::test::TestDatabase db;
    std::unique_ptr<zelmor::test::TestSession> session;
};

// The IDs a key query answers, read into a list as a record window reads them.
inline std::vector<qint32> readKeyList(const BoundSql &statement, const QString &label)
{
    std::vector<qint32> keys;
    const AdoRecordset rs = mAdo->getNewRecordset(statement.sql, statement.values, label);
    keys.reserve(size_t(rs->RecordCount()));
    for (; !rs->eof(); rs->MoveNext())
        keys.push_back(rs->value(0).toInt());
    return keys;
}

// An opening on that record ID.
inline OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

// The bare opening of a record window: its key list read into a list, then one row read
// by the row statement (readRow) of the key at that place (0 the first, -1 the middle).
inline void readKeysAndRow(const BoundSql &keyList, const std::function<AdoRecordset(qint32)> &readRow, int place,
                           const QString &label)
{
    const std::vector<qint32> keys = readKeyList(keyList, label);
    const AdoRecordset row = readRow(keys.at(place < 0 ? keys.size() / 2 : size_t(place)));
    if (row->eof())
        std::printf("no row\n");
}

} // namespace bench
