#pragma once
// Filling a word-processor model: its placeholders replaced by values in the XML
// parts that hold text (body, headers, footers), the rest of the package copied as it
// is. Models are OpenDocument text (.odt) or Office Open XML (.docx); the old binary
// .doc cannot be filled.

#include <QMap>
#include <QString>

namespace zelmor::office {

enum class ModelFormat { Odt, Docx, Legacy, Unknown };

// By the file's extension, in any letter case.
ModelFormat modelFormat(const QString &path);

// Writes the filled copy of model to target (which may be the model itself) and
// returns the number of placeholders replaced. Raises PlatformError when the model is
// not .odt/.docx or cannot be read, or the target cannot be written.
int fillModel(const QString &model, const QString &target, const QMap<QString, QString> &values);

} // namespace zelmor::office
