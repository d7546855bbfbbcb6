#pragma once
// The SQLite file database of the run: created with the schema, the seeds and the
// first administrator when missing (his generated password shown once), else brought
// up to the schema. A failure is shown; the login then reports the connection.

#include <QString>

void prepareFileDatabase(const QString &path);
