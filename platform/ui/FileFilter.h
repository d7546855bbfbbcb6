#pragma once
// File dialog filters. Callers pass the original's form, description and pattern
// pairs separated by '|' ("File di database (*.mdb)|*.mdb|Tutti i file (*.*)|*.*");
// a text without '|' is taken as Qt's own form ("Testi (*.txt);;Tutti (*)") unchanged.

#include <QString>

namespace zelmor::ui {

// The Qt name filter list for QFileDialog. Patterns separated by ';' become
// space-separated, "*.*" (every file on Windows) becomes "*", and each description
// ends with the patterns Qt will use, replacing a pattern list it already showed.
QString toQtFilter(const QString &filter);

} // namespace zelmor::ui
