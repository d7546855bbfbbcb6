#pragma once
// Replaces placeholders such as "[@DEST@]" in the XML of a word-processor document.
// A word processor often splits what the user typed as one word across several runs
// (<text:span>, <w:r>), so the placeholders are looked for in the text of each
// paragraph with the markup taken out; the value goes where the placeholder began and
// the markup around it stays as it was.

#include <QMap>
#include <QString>

namespace zelmor::office {

struct XmlFill {
    QString xml;
    int replaced = 0;
};

// values: placeholder -> text (plain text; it is escaped for XML here).
XmlFill fillPlaceholders(const QString &xml, const QMap<QString, QString> &values);

} // namespace zelmor::office
