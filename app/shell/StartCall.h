#pragma once
// Calls a window's start operation by name with any number of arguments: each value
// is converted to the type the operation declares. True when the operation ran and
// did not answer false.

#include <QVariantList>

class QObject;

bool callStart(QObject *window, const char *operation, const QVariantList &arguments);
