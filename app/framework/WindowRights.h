#pragma once
// The logged-in user's right to see or to print a window type, checked where a window
// opens or prints: refused (or with nobody logged in) the user is told so.
//
//   if (!printGranted(QStringLiteral("frmRegistroChiamate")))
//       return false;

#include <QString>

bool viewGranted(const QString &windowType);
bool printGranted(const QString &windowType);
