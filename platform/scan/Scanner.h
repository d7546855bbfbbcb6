#pragma once
// Scanning through SANE. Each call is a SANE session of its own (init, work, exit),
// serialised across threads, so a changed configuration is read at the next call.
// Texts for the user are Italian and our own, never SANE's.

#include <QImage>
#include <QList>
#include <QString>

#include <atomic>

namespace zelmor::scan {

struct Device {
    QString name;   // what SANE opens, such as "test:0"
    QString vendor;
    QString model;
    QString type;
    // "vendor model (name)" as the device list shows it.
    QString label() const;
};

// Our text for a SANE status ("carta inceppata nell'alimentatore", ...).
QString statusText(int saneStatus);
// The text when SANE knows no device.
QString noDeviceText();

struct DeviceList {
    QList<Device> devices;
    // Empty when the list could be read.
    QString error;
};
DeviceList devices();

struct ScanResult {
    QList<QImage> pages;
    bool cancelled = false;
    // Why the scan failed (statusText or noDeviceText); empty on success and on cancel.
    QString error;
    bool ok() const { return !cancelled && error.isEmpty(); }
};

// Scans from the device's current source: one page, or, when the source's name holds
// "ADF" or "Feeder", pages until the feeder has no more documents. A failure on a later
// page of a feeder gives the error and no pages. cancel is read between blocks of data.
// Bilevel pages come as Format_Mono (black 1), grey ones as Format_Grayscale8, colour
// ones as Format_RGB888, each with the scan's resolution.
ScanResult scanPages(const QString &deviceName, const std::atomic_bool &cancel);

} // namespace zelmor::scan
