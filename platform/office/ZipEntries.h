#pragma once
// The entries of a zip package (an .odt, .ods or .docx file) read into memory and
// written back in the same order, each with its own compression: an OpenDocument
// package needs its "mimetype" entry first and stored uncompressed.
// Failures raise PlatformError.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zelmor::office {

struct ZipEntry {
    QString name;
    QByteArray data;
    bool stored = false; // no compression
};

QList<ZipEntry> readZip(const QString &path);
// Writes next to path first and moves the result over path at the end, so a failure
// never leaves half a package.
void writeZip(const QString &path, const QList<ZipEntry> &entries);

} // namespace zelmor::office
