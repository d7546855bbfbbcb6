#pragma once
// A scan on a worker thread behind the progress box "Scansione in corso..." with its
// button "Annulla", which cancels the scan. The caller's thread keeps its events
// running until the scan has ended.

#include "Scanner.h"

class QWidget;

namespace zelmor::scan {

ScanResult scanWithProgress(QWidget *parent, const QString &deviceName);

} // namespace zelmor::scan
