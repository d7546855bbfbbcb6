#pragma once
// The configured folders (table Cartelle, the local reports folder) as the file system
// sees them. The globals keep the text as configured, "Data/Allegati/Gare" or
// "/srv/gare"; whoever opens a file there reads the folder through folderPath.

#include <QString>

// The folder of a configured text: "\" reads "/", no trailing "/", and a text not
// beginning "/" lies under programFolder() (an empty text is the program folder
// itself). A network path "//host/share" begins "/" and is kept.
QString folderPath(const QString &configured);

// Creates the folder of a configured text when it is missing; true when it exists
// afterwards. A network path ("//host/share") is never created here: it is true when
// it can be reached.
bool ensureFolder(const QString &configured);
