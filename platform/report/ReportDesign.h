#pragma once
// A banded report design as read from its file. Positions and sizes are millimetres,
// relative to the band (objects) or the page (margins).

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace zelmor::report {

struct FontSpec {
    QString family = QStringLiteral("Liberation Sans");
    qreal size = 9;
    bool bold = false;
    bool italic = false;
};

struct ReportObject {
    enum class Kind { Text, Field, Formula, Special, Line, Box, Picture, Sum, Count, Subreport };
    Kind kind = Kind::Text;
    QRectF rect;        // a line runs from the top-left to the bottom-right corner
    QString text;       // Text: the text; Special: pageNumber, totalPages, pageOfTotal, printDate, printTime
    QString name;       // Field/Sum: the column; Formula: the formula field; Subreport: its name
    QString format;     // a pattern of the format module ("###,##0.00", "dd/mm/yyyy")
    QString scope;      // Sum/Count: "group", "report", "page", "running"; empty: by band
    QString file;       // Picture: a file, relative to the design's folder
    QString column;     // Picture: a blob column of the row
    FontSpec font;
    int align = 0;      // Qt::Alignment flags
    bool grow = false;  // Text/Field/Formula: the band grows to show every line
    qreal penWidth = 0.2;
};

struct Band {
    qreal height = 0;
    QList<ReportObject> objects;
    bool isEmpty() const { return objects.isEmpty() && height <= 0; }
};

struct Group {
    QString field;
    Band header;
    Band footer;
};

struct DataSource {
    QString select = QStringLiteral("*");
    QString from;       // a table, a view, or joined tables
    QString where;      // the design's own SQL condition; may use :user
    QString orderBy;
    QHash<QString, QString> aliases; // formula table name (lower case) -> name in the query
};

struct ReportDesign {
    QString name;
    QString folder;     // where the design file lies (pictures are relative to it)
    QSizeF paper{210, 297};
    qreal marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    DataSource source;
    QString selection;  // the design's own selection formula
    QList<std::pair<QString, QString>> formulas; // name and default value, in design order
    Band reportHeader, pageHeader, details, pageFooter, reportFooter;
    QList<Group> groups; // outermost first
    // Subreports: linked by the main row's linkMain value to the sub row's linkSub value.
    QString linkMain, linkSub;
    QList<std::shared_ptr<ReportDesign>> subreports;

    const ReportDesign *subreport(const QString &name) const;
};

} // namespace zelmor::report
