#pragma once
// What the layout produces: pages of placed items in points (1/72 inch) from the
// page's top-left corner, every text final (page numbers and page count included),
// and the detail rows as texts for the CSV export.

#include "ReportDesign.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace zelmor::report {

struct LaidItem {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    FontSpec font;
    int align = 0;
    qreal penWidth = 0; // points
    QImage image;
};

struct LaidPage {
    QList<LaidItem> items;
    QStringList texts() const; // the texts of the page's items, in placement order
};

struct LaidOutReport {
    QString name;
    QSizeF pageSize; // points
    QList<LaidPage> pages;
    QStringList csvHeader;
    QList<QStringList> csvRows;
    int rowCount = 0; // rows of the main report
    int pageCount() const { return int(pages.size()); }
};

constexpr qreal pointsPerMm = 72.0 / 25.4;

} // namespace zelmor::report
