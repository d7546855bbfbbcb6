#pragma once
// The start-up trace: one line per step in start.log of the program folder.

#include <QString>

// Appends "DD/MM/YY Hh:Nn:Ss  >" and the text as one line; failures are ignored.
void writeStartLog(const QString &text);
// start.log in the program folder.
QString startLogPath();
