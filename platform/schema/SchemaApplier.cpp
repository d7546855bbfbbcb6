/*
 * Loads and parses all schema files first, refuses the whole batch when one of them has a problem,
 * then applies the changed ones in turn and finally has missing references added. Every phase
 * writes into one ApplyResult, and its ok() decides whether anything is applied at all. A file's
 * changes and its checksum row share one transaction, so the checksum compared on a later run
 * stands only for changes that were committed.
 */
#include "SchemaApplier.h"

#include "FileApplier.h"
#include "References.h"
#include "SchemaParser.h"
#include "VersionTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>

#include <algorithm>
#include <exception>

namespace zelmor::schema {

namespace {

struct LoadedFile {
    SchemaFile schema;
    QString checksum;
};

QList<LoadedFile> load(QStringList files, ApplyResult &result)
{
    // Orders by bare file name, whatever folder each path names. That name is also the key in
    // SchemaVersione, so the names in one call must differ.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    QList<LoadedFile> loaded;
    for (const QString &path : files) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            result.errors << QStringLiteral("%1: cannot be read: %2").arg(QFileInfo(path).fileName(), in.errorString());
            // Goes on to the next file, so that one run reports the problems of all of them.
            continue;
        }
        const QByteArray bytes = in.readAll();
        // The checksum covers the raw bytes: a changed comment or line ending is enough for the
        // file to be applied again.
        LoadedFile file{parseText(QString::fromUtf8(bytes), QFileInfo(path).fileName()),
                        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
        result.errors << file.schema.errors;
        loaded << file;
    }
    return loaded;
}

void checkDuplicateTables(const QList<LoadedFile> &files, ApplyResult &result)
{
    QHash<QString, QString> owner; // lower-case table name -> file
    for (const LoadedFile &file : files) {
        for (const Table &table : file.schema.tables()) {
            // Names that differ only in letter case are one table to the engines, so "Clienti" and
            // "CLIENTI" collide. The first definition stays the owner, and later ones are reported
            // against it.
            const QString key = table.name.toLower();
            if (owner.contains(key))
                result.errors << QStringLiteral("table %1 is defined in %2 and in %3")
                                     .arg(table.name, owner.value(key), file.schema.fileName);
            else
                owner.insert(key, file.schema.fileName);
        }
    }
}

// Empty on success; the file's changes are rolled back on failure.
QString applyFile(QSqlDatabase &db, Engine engine, const LoadedFile &file)
{
    if (!db.transaction())
        return QStringLiteral("%1: no transaction: %2").arg(file.schema.fileName, db.lastError().text());
    QString error = FileApplier(db, engine).apply(file.schema);
    if (error.isEmpty()) {
        // Recorded before the commit: were it a separate step, a crash in between could leave
        // changes without their checksum, or the reverse.
        error = VersionTable(db, engine).record(file.schema.fileName, file.checksum);
        if (!error.isEmpty())
            error = QStringLiteral("%1: %2").arg(file.schema.fileName, error);
    }
    if (error.isEmpty() && !db.commit())
        error = QStringLiteral("%1: commit failed: %2").arg(file.schema.fileName, db.lastError().text());
    // Reached after a failed commit too. The error text has been taken by now, since the rollback
    // may replace the connection's last error.
    if (!error.isEmpty())
        db.rollback();
    return error;
}

void applyAll(QSqlDatabase &db, Engine engine, const QStringList &files, ApplyResult &result)
{
    const QList<LoadedFile> loaded = load(files, result);
    checkDuplicateTables(loaded, result);
    // The last exit before the database is touched.
    if (!result.ok())
        return;
    VersionTable versions(db, engine);
    if (const QString error = versions.ensure(); !error.isEmpty()) {
        result.errors << QStringLiteral("SchemaVersione: %1").arg(error);
        return;
    }
    for (const LoadedFile &file : loaded) {
        // No value means the query failed. A file never applied gives an empty string, which
        // cannot equal a checksum of 64 hex digits and so leads to applyFile.
        const auto recorded = versions.checksum(file.schema.fileName);
        if (!recorded) {
            result.errors << QStringLiteral("SchemaVersione: %1").arg(versions.lastError());
            return;
        }
        if (*recorded == file.checksum) {
            result.skipped << file.schema.fileName;
            continue;
        }
        if (const QString error = applyFile(db, engine, file); !error.isEmpty()) {
            result.errors << error;
            // Later files may build on this one, so none is tried and the reference step is left
            // out. Files committed earlier in the loop stay applied.
            return;
        }
        result.applied << file.schema.fileName;
    }
    if (result.applied.isEmpty())
        return;
    QList<Table> tables;
    QList<Index> indexes;
    // Takes the skipped files too: a table in an unchanged file may have been waiting for a table
    // that a file applied just now has created.
    for (const LoadedFile &file : loaded) {
        tables << file.schema.tables();
        for (const Statement &statement : file.schema.statements)
            if (const auto *index = std::get_if<Index>(&statement))
                indexes << *index;
    }
    // Each file's transaction has ended here, as addMissingReferences requires.
    const ReferenceUpgrade references = addMissingReferences(db, engine, tables, indexes);
    result.notices << references.notices;
    if (!references.error.isEmpty())
        result.errors << references.error;
}

} // namespace

ApplyResult apply(QSqlDatabase &db, Engine engine, const QStringList &files)
{
    ApplyResult result;
    // Turns exceptions into errors of the result. As applyAll fills the result by reference, the
    // files listed before the throw stay in it.
    try {
        applyAll(db, engine, files, result);
    } catch (const std::exception &e) {
        result.errors << QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.errors << QStringLiteral("schema application failed");
    }
    return result;
}

ApplyResult applyFolder(QSqlDatabase &db, Engine engine, const QString &path)
{
    const QDir folder(path);
    QStringList files;
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    // An empty or mistyped folder is an error, so it cannot pass for a schema with nothing to do.
    if (files.isEmpty()) {
        ApplyResult result;
        result.errors << QStringLiteral("no schema files in %1").arg(folder.path());
        return result;
    }
    return apply(db, engine, files);
}

} // namespace zelmor::schema
