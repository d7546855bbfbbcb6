/*
 * Makes the fonts for drawing and finds how tall a wrapped text gets, both from one base font so
 * that layout and print agree. Callers work in points: a drawing font is shrunk by the device's
 * dpi, while a height is taken in pixels at 1200 dpi and divided back.
 */
#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>

namespace zelmor::report {

namespace {

// Text is measured at 1200 dpi, the PDF writer's resolution, so that the measure and
// the print agree.
constexpr int measureDpi = 1200;

const QImage &measureDevice()
{
    // Only the resolution of the image matters to the metrics, so one pixel is enough. 1200 /
    // 0.0254 rounds to 47244 dots per metre.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(int(measureDpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(measureDpi / 0.0254 + 0.5));
        return image;
    }();
    return device;
}

void installSubstitutions()
{
    // The static initialiser runs once per process, so later calls do not add the substitutes
    // again.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)done;
}

QFont baseFont(const FontSpec &fontSpec)
{
    installSubstitutions();
    QFont font(fontSpec.family);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

QString displayText(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out = text;
    // CR LF must go first, or each pair would become two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return out;
}

// At 1200 dpi a 12 point font is set to 0.72, which the painter's scale of 1200/72 brings back to
// 12.
QFont fontFor(const FontSpec &fontSpec, const QPaintDevice &device)
{
    QFont font = baseFont(fontSpec);
    // The painter is scaled by dpi/72, so the size is taken back by the same factor.
    font.setPointSizeF(fontSpec.size * 72.0 / device.logicalDpiY());
    return font;
}

qreal textHeight(const FontSpec &fontSpec, const QString &text, qreal width)
{
    QFont font = baseFont(fontSpec);
    font.setPointSizeF(fontSpec.size);
    const QFontMetricsF metrics(font, &measureDevice());
    const qreal scale = measureDpi / 72.0;
    // The box is 1e9 high so that only the width limits the text; 72 points are 1200 pixels here.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width * scale, 1e9), Qt::TextWordWrap, displayText(text));
    return box.height() / scale;
}

} // namespace zelmor::report
