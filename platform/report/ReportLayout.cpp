/*
 * Walks the main table once and lays bands down the page at a running height, m_y. Body bands go
 * through place, which measures a band and opens a new page when it does not fit; emitBand then
 * turns its objects into items, moves m_y on and lays subreports below, again through place.
 * RowContext tells an object which rows, formulas and totals to read, BandPlace which total a sum
 * takes by default. Page numbers are noted on the way and written once the last page is finished,
 * and CSV rows are gathered in the same walk.
 */
#include "ReportLayout.h"

#include "ObjectText.h"
#include "TextMeasure.h"
#include "Totals.h"

#include <VbDates.h>
#include <VbFormat.h>

#include <QDir>

#include <algorithm>
#include <numeric>

namespace zelmor::report {

namespace {

using Kind = ReportObject::Kind;
using Scope = Totals::Scope;

constexpr qreal mm = pointsPerMm;

// Where a band sits, which decides the default scope of its sums.
struct BandPlace {
    Scope scope = Scope::Running;
    // Index of the band's group, 0 being the outermost; details of the main report use the
    // innermost.
    int level = 0;
};

// The rows an object reads: the main report's or a subreport's.
struct RowContext {
    const ReportDesign *design = nullptr;
    const DataTable *table = nullptr;
    const QHash<QString, QString> *formulas = nullptr;
    Totals *totals = nullptr;
    int row = -1;
};

// Page and item are list positions rather than pointers, because both lists still grow after the
// entry is made.
struct PendingSpecial {
    int page;
    int item;
    QString kind;
};

// Collects the columns of the Sum objects from every band, since Totals is given them when it is
// constructed.
QStringList summedFields(const ReportDesign &d)
{
    QStringList fields;
    auto scan = [&](const Band &b) {
        for (const ReportObject &o : b.objects)
            if (o.kind == Kind::Sum)
                fields << o.name;
    };
    for (const Band *b : {&d.reportHeader, &d.pageHeader, &d.details, &d.pageFooter, &d.reportFooter})
        scan(*b);
    for (const Group &g : d.groups) {
        scan(g.header);
        scan(g.footer);
    }
    return fields;
}

// Letter case does not split a group: Rossi and ROSSI share a key. The marker keeps null rows
// apart from rows with an empty text.
QString groupKey(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("\x01") : v.toString().toLower();
}

Scope scopeOf(const QString &name, Scope fallback)
{
    if (name == u"report") return Scope::Report;
    if (name == u"group") return Scope::Group;
    if (name == u"page") return Scope::Page;
    if (name == u"running") return Scope::Running;
    // An empty or unlisted name takes the band's own scope, so a plain sum in a group footer
    // totals that group.
    return fallback;
}

class Layouter {
public:
    explicit Layouter(const LayoutInput &in)
        : m_in(in), m_design(*in.design),
          m_totals(*in.table, summedFields(*in.design), int(in.design->groups.size()))
    {
        m_out.name = m_design.name;
        m_out.pageSize = m_design.paper * mm;
        m_out.rowCount = in.table->rowCount();
        // m_main points at m_totals and into the caller's input, so the object must not be copied
        // or moved, and the input must outlive it.
        m_main = {&m_design, in.table, &in.formulas, &m_totals, -1};
        csvColumns();
    }

    // Can run only once per object, because the result is moved out at the end.
    LaidOutReport run()
    {
        const DataTable &t = *m_in.table;
        newPage(true);
        QStringList keys(m_design.groups.size());
        for (int r = 0; r < t.rowCount(); ++r) {
            const int changed = firstChangedGroup(r, keys);
            // Footers come before the row moves on, as they print from the last row of the group
            // that ends. At row 0 no group is open yet.
            if (r > 0 && changed >= 0)
                closeGroups(changed, r - 1);
            m_main.row = r;
            for (int level = std::max(changed, 0); changed >= 0 && level < m_design.groups.size(); ++level)
                openGroup(level, r);
            // The row is added before its band is placed and before csvRow, so the printed detail
            // and the CSV see the same running totals.
            m_totals.addRow(r);
            place(m_design.details, m_main, {Scope::Running, int(m_design.groups.size()) - 1});
            csvRow(r);
        }
        // No further row follows to close the last groups.
        if (t.rowCount() > 0)
            closeGroups(0, t.rowCount() - 1);
        place(m_design.reportFooter, m_main, {Scope::Report, 0});
        // The last page footer may hold page numbers, so it must be laid before they are resolved.
        finishPage();
        resolveSpecials();
        return std::move(m_out);
    }

private:
    // Gives the outermost level whose key differs from the previous row, or -1. From (A, x) to (B,
    // x) the result is 0, so the inner group restarts too although its own key is the same. All
    // keys are stored, also those below the changed level.
    int firstChangedGroup(int row, QStringList &keys) const
    {
        int changed = -1;
        for (int level = 0; level < m_design.groups.size(); ++level) {
            const QString key = groupKey(m_in.table->value(row, m_design.groups[level].field));
            if ((row == 0 || key != keys[level]) && changed < 0)
                changed = level;
            keys[level] = key;
        }
        return changed;
    }

    // Looks ahead for the end of the group, so its total can be set up before the header prints.
    // Outer keys are compared as well, since an inner key may repeat under the next outer group. A
    // group in rows 3 to 6 gives first 3 and end 7.
    void openGroup(int level, int first)
    {
        int end = first + 1;
        while (end < m_in.table->rowCount()) {
            bool same = true;
            for (int l = 0; l <= level && same; ++l)
                same = groupKey(m_in.table->value(end, m_design.groups[l].field)) ==
                       groupKey(m_in.table->value(first, m_design.groups[l].field));
            if (!same)
                break;
            ++end;
        }
        m_totals.startGroup(level, first, end);
        place(m_design.groups[level].header, m_main, {Scope::Group, level});
    }

    // Prints footers from the innermost group out to the given level.
    void closeGroups(int outermost, int lastRow)
    {
        m_main.row = lastRow;
        for (int level = int(m_design.groups.size()) - 1; level >= outermost; --level)
            place(m_design.groups[level].footer, m_main, {Scope::Group, level});
    }

    // Pages.
    qreal bodyBottom() const
    {
        // For A4 with a 10 mm margin and a 15 mm footer, the body ends at 272 mm, or 771 points.
        return m_out.pageSize.height() - (m_design.marginBottom + m_design.pageFooter.height) * mm;
    }

    void newPage(bool first)
    {
        // The old page's footer comes first, because emitObject writes to the last page in the
        // list and startPage begins the next page's totals.
        if (!first)
            finishPage();
        m_out.pages.append(LaidPage());
        m_y = m_design.marginTop * mm;
        m_totals.startPage();
        if (first) // the report header comes first, above the first page header
            emitWhole(m_design.reportHeader, m_main, {Scope::Report, 0});
        // Page headers read the main report's row even when a subreport band caused the break.
        emitWhole(m_design.pageHeader, m_main, {Scope::Page, 0});
        m_bodyTop = m_y;
    }

    // Lays a band without checking for room, as place could open another page while this one is
    // still being set up.
    void emitWhole(const Band &band, const RowContext &ctx, const BandPlace &where)
    {
        if (!band.isEmpty())
            emitBand(band, ctx, where, bandHeight(band, ctx, where), 0);
    }

    void finishPage()
    {
        // Keeps a page from getting its footer twice.
        if (m_pageDone == m_out.pages.size())
            return;
        m_pageDone = int(m_out.pages.size());
        // The footer goes to its fixed place, however far the body reached.
        m_y = bodyBottom();
        emitBand(m_design.pageFooter, m_main, {Scope::Page, 0}, m_design.pageFooter.height * mm, 0);
    }

    // Bands.
    qreal bandHeight(const Band &band, const RowContext &ctx, const BandPlace &where) const
    {
        qreal h = band.height * mm;
        for (const ReportObject &o : band.objects) {
            if (!o.grow)
                continue;
            // A 5 mm band is 14.17 points high; text placed 1 mm down that needs 24 points raises
            // it to 26.83.
            const qreal need = textHeight(o.font, objectText(o, ctx, where), o.rect.width() * mm);
            h = std::max(h, o.rect.y() * mm + need);
        }
        return h;
    }

    // A band that does not fit goes to a new page, unless the page holds nothing yet.
    void place(const Band &band, const RowContext &ctx, const BandPlace &where, qreal x = 0)
    {
        if (band.isEmpty())
            return;
        const qreal h = bandHeight(band, ctx, where);
        // The 0.01 absorbs rounding. A band taller than the whole body is laid on a fresh page and
        // runs over its end, since breaking again would not help.
        if (m_y + h > bodyBottom() + 0.01 && m_y > m_bodyTop + 0.01)
            newPage(false);
        emitBand(band, ctx, where, h, x);
    }

    void emitBand(const Band &band, const RowContext &ctx, const BandPlace &where, qreal h, qreal x)
    {
        const QPointF origin(m_design.marginLeft * mm + x, m_y);
        for (const ReportObject &o : band.objects) {
            if (o.kind == Kind::Subreport)
                continue;
            QRectF rect(origin + o.rect.topLeft() * mm, o.rect.size() * mm);
            // A growing object reaches down to the end of the stretched band.
            if (o.grow)
                rect.setHeight(std::max(rect.height(), h - o.rect.y() * mm));
            emitObject(o, rect, ctx, where);
        }
        // m_y moves first, so subreports start below the band; several in one band follow one
        // another downwards.
        m_y += h;
        for (const ReportObject &o : band.objects)
            if (o.kind == Kind::Subreport)
                subreport(o, ctx, x + o.rect.x() * mm);
    }

    void subreport(const ReportObject &o, const RowContext &parent, qreal x)
    {
        const ReportDesign *sub = parent.design->subreport(o.name);
        const SubreportData *data = m_in.subreports.value(o.name.toLower());
        // Subreports inside a subreport are not printed.
        if (!sub || !data || parent.design != &m_design)
            return;
        // Without a link column, each parent row shows all rows of the subreport.
        const QList<int> rows = sub->linkSub.isEmpty()
                                    ? allRows(data->table)
                                    : data->table.rowsWhere(sub->linkSub, parent.table->value(parent.row, sub->linkMain));
        // New totals for each printing, so nothing carries over from one parent row to the next.
        Totals totals(data->table, summedFields(*sub), 1);
        // With no linked rows, row is -1 and just the header and footer are placed.
        RowContext ctx{sub, &data->table, &data->formulas, &totals, rows.isEmpty() ? -1 : rows.first()};
        place(sub->reportHeader, ctx, {Scope::Report, 0}, x);
        for (int r : rows) {
            ctx.row = r;
            totals.addRow(r);
            place(sub->details, ctx, {Scope::Running, 0}, x);
        }
        place(sub->reportFooter, ctx, {Scope::Report, 0}, x);
    }

    static QList<int> allRows(const DataTable &t)
    {
        QList<int> rows(t.rowCount());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }

    // Objects.
    QString objectText(const ReportObject &o, const RowContext &ctx, const BandPlace &where) const
    {
        switch (o.kind) {
        case Kind::Text: return o.text;
        case Kind::Field: return formatValue(ctx.table->value(ctx.row, o.name), o.format);
        case Kind::Formula: return ctx.formulas->value(o.name.toLower());
        case Kind::Sum: {
            const vb::Money total = ctx.totals->sum(scopeOf(o.scope, where.scope), o.name, where.level);
            return total.format(o.format.isEmpty() ? QStringLiteral("###,##0.00") : o.format);
        }
        case Kind::Count:
            return QString::number(ctx.totals->count(scopeOf(o.scope, where.scope), where.level));
        case Kind::Special:
            if (o.text == u"printDate") return vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy"));
            if (o.text == u"printTime") return vb::Format(vb::Now(), QStringLiteral("hh:nn"));
            // Holds the place of a page number until resolveSpecials; an unknown special keeps
            // this 0.
            return QStringLiteral("0");
        default: return {};
        }
    }

    void emitObject(const ReportObject &o, const QRectF &rect, const RowContext &ctx, const BandPlace &where)
    {
        LaidItem item;
        item.rect = rect;
        item.font = o.font;
        item.align = o.align;
        item.penWidth = o.penWidth * mm;
        switch (o.kind) {
        case Kind::Line: item.kind = LaidItem::Kind::Line; break;
        case Kind::Box: item.kind = LaidItem::Kind::Box; break;
        case Kind::Picture:
            item.kind = LaidItem::Kind::Picture;
            item.image = picture(o, ctx);
            // A missing or unreadable picture leaves no item on the page.
            if (item.image.isNull())
                return;
            break;
        default:
            item.text = objectText(o, ctx, where);
            // The size before the append is the index the item is about to get.
            if (o.kind == Kind::Special && o.text != u"printDate" && o.text != u"printTime")
                m_specials.append({int(m_out.pages.size()) - 1, int(m_out.pages.last().items.size()), o.text});
        }
        m_out.pages.last().items.append(item);
    }

    QImage picture(const ReportObject &o, const RowContext &ctx)
    {
        if (!o.column.isEmpty()) {
            const QByteArray bytes = ctx.table->value(ctx.row, o.column).toByteArray();
            return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
        }
        const QString path = QDir(ctx.design->folder).filePath(o.file);
        auto cached = m_files.find(path);
        // A file that fails to load is kept as a null image, so it is not tried again for every
        // row.
        if (cached == m_files.end())
            cached = m_files.insert(path, QImage(path));
        return *cached;
    }

    void resolveSpecials()
    {
        const QString total = QString::number(m_out.pages.size());
        for (const PendingSpecial &s : m_specials) {
            QString &text = m_out.pages[s.page].items[s.item].text;
            const QString page = QString::number(s.page + 1);
            // On the first of three pages the texts become 1, 3 and Pagina 1 di 3.
            if (s.kind == u"pageNumber") text = page;
            else if (s.kind == u"totalPages") text = total;
            else if (s.kind == u"pageOfTotal") text = QStringLiteral("Pagina %1 di %2").arg(page, total);
        }
    }

    // CSV: the texts of the detail band, left to right.
    void csvColumns()
    {
        for (const ReportObject &o : m_design.details.objects)
            if (o.kind == Kind::Field || o.kind == Kind::Formula || o.kind == Kind::Sum || o.kind == Kind::Count)
                m_csvObjects.append(&o);
        // Objects with the same x keep their order in the design.
        std::stable_sort(m_csvObjects.begin(), m_csvObjects.end(),
                         [](const ReportObject *a, const ReportObject *b) { return a->rect.x() < b->rect.x(); });
        for (const ReportObject *o : m_csvObjects)
            m_out.csvHeader << o->name;
    }

    void csvRow(int row)
    {
        (void)row;
        QStringList texts;
        texts.reserve(m_csvObjects.size());
        // Reads through m_main, whose row must still be the one just placed.
        for (const ReportObject *o : m_csvObjects)
            texts << objectText(*o, m_main, {Scope::Running, int(m_design.groups.size()) - 1});
        m_out.csvRows.append(texts);
    }

    const LayoutInput &m_in;
    const ReportDesign &m_design;
    Totals m_totals;
    RowContext m_main;
    LaidOutReport m_out;
    qreal m_y = 0;
    // Height at which the body starts below the page header; place compares m_y with it to tell
    // whether the page is still empty.
    qreal m_bodyTop = 0;
    int m_pageDone = 0;
    QList<PendingSpecial> m_specials;
    QHash<QString, QImage> m_files;
    QList<const ReportObject *> m_csvObjects;
};

} // namespace

QStringList LaidPage::texts() const
{
    QStringList out;
    for (const LaidItem &i : items)
        if (i.kind == LaidItem::Kind::Text)
            out << i.text;
    return out;
}

LaidOutReport layoutReport(const LayoutInput &input)
{
    return Layouter(input).run();
}

} // namespace zelmor::report
