#pragma once
// Fonts and text measures in points, for the layout and every paint surface. Arial
// and Helvetica print as Liberation Sans, which the PDF embeds.

#include "ReportDesign.h"

#include <QFont>
#include <QSizeF>

class QPaintDevice;

namespace zelmor::report {

// The font to draw with on a device whose painter is scaled to points.
QFont fontFor(const FontSpec &fontSpec, const QPaintDevice &device);
// The text with CR LF and lone CR as line breaks, as the callers' CHR(13) means them.
QString displayText(const QString &text);
// The height in points that the text needs at the given width, wrapped at words.
qreal textHeight(const FontSpec &fontSpec, const QString &text, qreal width);

} // namespace zelmor::report
