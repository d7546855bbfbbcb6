/*
 * Turns report XML into a ReportDesign tree in one forward pass. readDesignFile loads the bytes
 * and passes them with the file's folder to readDesign, whose Reader descends from body() through
 * section() to bands and objects, and enters body() again for a nested subreport. A method that
 * reads an element starts on its start tag and must leave the reader on the matching end tag,
 * because the calling loops take a further end tag as their own. Calls to error() stop the read at
 * once, while malformed XML only ends the loops and is reported by run().
 */
#include "DesignReader.h"

#include "ReportErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace zelmor::report {

namespace {

using Kind = ReportObject::Kind;

const QHash<QString, Kind> &objectKinds()
{
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("text"), Kind::Text},       {QStringLiteral("field"), Kind::Field},
        {QStringLiteral("formula"), Kind::Formula}, {QStringLiteral("special"), Kind::Special},
        {QStringLiteral("line"), Kind::Line},       {QStringLiteral("box"), Kind::Box},
        {QStringLiteral("picture"), Kind::Picture}, {QStringLiteral("sum"), Kind::Sum},
        {QStringLiteral("count"), Kind::Count},     {QStringLiteral("subreport"), Kind::Subreport},
    };
    return kinds;
}

int alignment(const QString &text)
{
    int flags = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (word == u"left") flags |= Qt::AlignLeft;
        else if (word == u"right") flags |= Qt::AlignRight;
        else if (word == u"center") flags |= Qt::AlignHCenter;
        else if (word == u"top") flags |= Qt::AlignTop;
        else if (word == u"bottom") flags |= Qt::AlignBottom;
        else if (word == u"vcenter") flags |= Qt::AlignVCenter;
    }
    // Each axis gets its default separately: "right" gives right and top, "vcenter" gives left and
    // vertically centred. Words not listed above add no flag.
    if (!(flags & Qt::AlignHorizontal_Mask))
        flags |= Qt::AlignLeft;
    if (!(flags & Qt::AlignVertical_Mask))
        flags |= Qt::AlignTop;
    return flags;
}

// Only the exact texts "true" and "1" switch a flag on; a missing attribute reads as empty and
// gives false.
bool flag(const QXmlStreamAttributes &a, const char *name)
{
    const QString v = a.value(QLatin1String(name)).toString();
    return v == u"true" || v == u"1";
}

class Reader {
public:
    Reader(const QByteArray &xml, const QString &folder) : m_xml(xml), m_folder(folder) {}

    std::shared_ptr<ReportDesign> run()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != u"report")
            error(QStringLiteral("The root element is not <report>"));
        auto design = body();
        // This check must follow body(): on broken XML readNextStartElement returns false, so the
        // loops end as if the element were complete and the design comes back partly filled.
        if (m_xml.hasError())
            error(m_xml.errorString());
        return design;
    }

private:
    [[noreturn]] void error(const QString &what)
    {
        fail(err::BadDesign, QStringLiteral("Line %1: %2").arg(m_xml.lineNumber()).arg(what));
    }

    // A missing or empty attribute gives the fallback; any other text that does not convert stops
    // the read.
    qreal number(const QXmlStreamAttributes &a, const char *name, qreal fallback = 0)
    {
        const QString v = a.value(QLatin1String(name)).toString();
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const qreal n = v.toDouble(&ok);
        if (!ok)
            error(QStringLiteral("%1=\"%2\" is not a number").arg(QLatin1String(name), v));
        return n;
    }

    // The current element is <report> or <subreport>.
    std::shared_ptr<ReportDesign> body()
    {
        auto d = std::make_shared<ReportDesign>();
        // Taken before the loop below, which moves the reader off this start tag and its
        // attributes.
        const QXmlStreamAttributes a = m_xml.attributes();
        d->name = a.value(QLatin1String("name")).toString();
        // Nested subreports get the same folder as the main report.
        d->folder = m_folder;
        d->linkMain = a.value(QLatin1String("linkMain")).toString();
        d->linkSub = a.value(QLatin1String("linkSub")).toString();
        paper(a, *d);
        while (m_xml.readNextStartElement())
            section(*d);
        return d;
    }

    void paper(const QXmlStreamAttributes &a, ReportDesign &d)
    {
        // "210x297" splits into 210 and 297. With any other number of parts the design keeps the
        // size it already has. Margins work the same way, with four parts in the order left, top,
        // right, bottom.
        const QStringList size = a.value(QLatin1String("paper")).toString().split(u'x', Qt::SkipEmptyParts);
        if (size.size() == 2)
            d.paper = QSizeF(size[0].toDouble(), size[1].toDouble());
        const QStringList m = a.value(QLatin1String("margins")).toString().split(u',', Qt::SkipEmptyParts);
        if (m.size() == 4) {
            d.marginLeft = m[0].toDouble();
            d.marginTop = m[1].toDouble();
            d.marginRight = m[2].toDouble();
            d.marginBottom = m[3].toDouble();
        }
    }

    // Handles one child element of the design. A band element that occurs twice adds its objects
    // to the same band and overwrites the height, while formulas, groups and subreports are
    // appended in file order.
    void section(ReportDesign &d)
    {
        const auto name = m_xml.name();
        if (name == u"source") return source(d.source);
        if (name == u"selection") { d.selection = m_xml.readElementText().trimmed(); return; }
        if (name == u"formula") {
            // The name must be read first, since readElementText moves on to the end tag.
            const QString fname = m_xml.attributes().value(QLatin1String("name")).toString();
            d.formulas.append({fname, m_xml.readElementText()});
            return;
        }
        if (name == u"reportHeader") return band(d.reportHeader);
        if (name == u"pageHeader") return band(d.pageHeader);
        if (name == u"details") return band(d.details);
        if (name == u"pageFooter") return band(d.pageFooter);
        if (name == u"reportFooter") return band(d.reportFooter);
        if (name == u"group") return group(d);
        // body() consumes the subreport up to its end tag, so the caller's loop goes on with the
        // next sibling.
        if (name == u"subreport") { d.subreports.append(body()); return; }
        error(QStringLiteral("Unknown element <%1>").arg(name.toString()));
    }

    void source(DataSource &s)
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        // Assigned only when the attribute is present, so that otherwise the value DataSource
        // starts with stays. The other three become empty when absent, and from is then refused.
        if (a.hasAttribute(QLatin1String("select"))) s.select = a.value(QLatin1String("select")).toString();
        s.from = a.value(QLatin1String("from")).toString();
        s.where = a.value(QLatin1String("where")).toString();
        s.orderBy = a.value(QLatin1String("orderBy")).toString();
        if (s.from.isEmpty())
            error(QStringLiteral("<source> needs from"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"alias")
                error(QStringLiteral("Unknown element <%1> in <source>").arg(m_xml.name().toString()));
            const QXmlStreamAttributes al = m_xml.attributes();
            // The key is in lower case: table="Contatti" name="c" is stored as "contatti" with
            // "c", so a lookup has to use the lower-case table name.
            s.aliases.insert(al.value(QLatin1String("table")).toString().toLower(), al.value(QLatin1String("name")).toString());
            // Goes to the end tag of <alias>. Without it the next readNextStartElement would meet
            // that tag, return false and end the loop before the remaining aliases.
            m_xml.skipCurrentElement();
        }
    }

    void group(ReportDesign &d)
    {
        Group g;
        g.field = m_xml.attributes().value(QLatin1String("field")).toString();
        if (g.field.isEmpty())
            error(QStringLiteral("<group> needs field"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"header") band(g.header);
            else if (m_xml.name() == u"footer") band(g.footer);
            else error(QStringLiteral("Unknown element <%1> in <group>").arg(m_xml.name().toString()));
        }
        d.groups.append(g);
    }

    void band(Band &b)
    {
        b.height = number(m_xml.attributes(), "height");
        while (m_xml.readNextStartElement())
            b.objects.append(object());
    }

    ReportObject object()
    {
        const auto kind = objectKinds().constFind(m_xml.name().toString());
        if (kind == objectKinds().constEnd())
            error(QStringLiteral("Unknown object <%1>").arg(m_xml.name().toString()));
        // Copied here because reading the element's text or skipping it, further down, leaves the
        // start tag.
        const QXmlStreamAttributes a = m_xml.attributes();
        ReportObject o;
        o.kind = *kind;
        o.rect = QRectF(number(a, "x"), number(a, "y"), number(a, "w"), number(a, "h"));
        o.name = a.value(QLatin1String("name")).toString();
        o.format = a.value(QLatin1String("format")).toString();
        o.scope = a.value(QLatin1String("scope")).toString();
        o.file = a.value(QLatin1String("file")).toString();
        o.column = a.value(QLatin1String("column")).toString();
        o.align = alignment(a.value(QLatin1String("align")).toString());
        o.grow = flag(a, "grow");
        o.penWidth = number(a, "pen", 0.2);
        if (a.hasAttribute(QLatin1String("font"))) o.font.family = a.value(QLatin1String("font")).toString();
        // The size already in the object's font serves as the fallback; likewise the family above
        // changes only when given.
        o.font.size = number(a, "size", o.font.size);
        o.font.bold = flag(a, "bold");
        o.font.italic = flag(a, "italic");
        // The element name already fills the object's kind, so the "kind" attribute of <special>
        // is kept in text.
        if (o.kind == Kind::Special)
            o.text = a.value(QLatin1String("kind")).toString();
        // Both branches end on the object's end tag, as band() needs. A child element inside
        // <text> makes readElementText raise a reader error, which run() reports; inside other
        // objects children are skipped.
        if (o.kind == Kind::Text)
            o.text = m_xml.readElementText();
        else
            m_xml.skipCurrentElement();
        return o;
    }

    QXmlStreamReader m_xml;
    QString m_folder;
};

} // namespace

// Looks only at direct subreports, not at those nested deeper, and returns the first match in file
// order. The design keeps ownership, so the pointer is valid only while the design holds that
// subreport; nullptr means no match.
const ReportDesign *ReportDesign::subreport(const QString &wanted) const
{
    for (const auto &s : subreports)
        if (s->name.compare(wanted, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

std::shared_ptr<ReportDesign> readDesign(const QByteArray &xml, const QString &folder)
{
    return Reader(xml, folder).run();
}

std::shared_ptr<ReportDesign> readDesignFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(err::MissingFile, QStringLiteral("Cannot open the report file %1").arg(path));
    // The folder is made absolute, so it does not depend on a later change of the working
    // directory.
    return readDesign(file.readAll(), QFileInfo(path).absolutePath());
}

} // namespace zelmor::report
