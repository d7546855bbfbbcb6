#pragma once
// The Primus (ACCA) layout: an article takes a description line beginning "|Nr" and the
// next line that does not begin so, its code line.

#include "PriceListRow.h"

#include <QStringView>

namespace masterdata {

PriceListRows readPrimusLines(const QList<QStringView> &lines);

} // namespace masterdata
