#pragma once
// The two one-line-per-article layouts: METEL's fixed columns after a header line, and
// text split at tabs.

#include "PriceListRow.h"

#include <QStringView>

namespace masterdata {

// Line 1 is the header; every later line is a row, blank and short ones too: code at
// 4-19, description at 33-75, unit at 129-131, each without its surrounding spaces.
PriceListRows readMetelLines(const QList<QStringView> &lines);

// Code, description and unit are the first three tab-separated fields, as written;
// a line of fewer fields gives no row (and is reported when it held text).
PriceListRows readTextColumnLines(const QList<QStringView> &lines);

} // namespace masterdata
