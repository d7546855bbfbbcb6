#pragma once
// Code 128 bar codes drawn by libzint, with the text under the bars.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zelmor::report {

// Throws PlatformError (err::Output) when the text cannot be encoded.
QImage barCodeImage(const QString &text, int barHeight = 50);
// The same image as PNG bytes, as a blob column holds it.
QByteArray barCodePng(const QString &text, int barHeight = 50);

} // namespace zelmor::report
