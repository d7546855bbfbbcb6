// The list page renderer on a recording surface: scale factors and inset on screen and
// printer, cell rectangles, icons, alignment flags, row ranges, rulings, the
// out-of-sheet event, line widths and paging; on a real painter, the cell texts and the
// line ends.

#include <ListViewPrinter.h>
#include <ListViewPrinterSurface.h>

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Keeps each drawing call in a list in place of painting it, so the base gets no painter. The
// default sheet is so wide that its edge plays no part unless a test passes a width of its own.
class RecordingSurface : public ListPrintSurface {
public:
    // Font and colour are stored with the text, because the printer changes them on the surface
    // from cell to cell.
    struct Text {
        QRect rect;
        QString text;
        int flags;
        bool bold;
        QColor color;
    };
    // The member function Line hides this type's name inside the class, which is why the list
    // below has to be declared with "struct Line".
    struct Line {
        QLine line;
        int width;
    };
    RecordingSurface(Kind kind, double twipsPerPixel, int width = 100000)
        : ListPrintSurface(nullptr, kind, twipsPerPixel, twipsPerPixel, width, 100000)
    {
    }
    // The width is taken from the surface at the moment of the call, so a later setDrawWidth()
    // does not alter lines already recorded.
    void Line(int x1, int y1, int x2, int y2, const QColor &) override { lines.append({QLine(x1, y1, x2, y2), DrawWidth()}); }
    void PaintPicture(const QIcon &, int x, int y, int w, int h) override { pictures.append(QRect(x, y, w, h)); }
    void drawText(const QRect &rect, const QString &text, int flags) override
    {
        texts.append({rect, text, flags, FontBold(), ForeColor()});
    }
    // Gives the first text with exactly these words, or nullptr. The pointer leads into the list
    // and does not outlast a change to it.
    const Text *find(const QString &text) const
    {
        for (const Text &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    QList<Text> texts;
    QList<struct Line> lines;
    QList<QRect> pictures;
};

// An inch has 1440 twips, so a pixel at 600 dpi is 2.4 twips wide.
constexpr double kPrinter600 = 1440.0 / 600.0;
// Expected in the flags of every text checked here. The alignment is added in the low bits:
// nothing for left, 1 for centred, 2 for right.
constexpr int kEllipsis = 0x18000;

QIcon icon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Columns of the given screen widths; cell texts "r<row>c<column>" (rows from 1).
struct List {
    QTreeWidget tree;
    List(const QList<int> &widths, int rows)
    {
        QStringList headers;
        for (int c = 0; c < widths.size(); ++c)
            headers << QStringLiteral("H%1").arg(c);
        tree.setHeaderLabels(headers);
        // Without this the header would widen narrow columns to its own minimum, and the 10 pixel
        // column of the icon test would not be that narrow.
        tree.header()->setMinimumSectionSize(1);
        for (int c = 0; c < widths.size(); ++c)
            tree.setColumnWidth(c, widths[c]);
        for (int r = 1; r <= rows; ++r) {
            // Passing the tree as parent both appends the row and hands over its ownership.
            auto *item = new QTreeWidgetItem(&tree);
            for (int c = 0; c < widths.size(); ++c)
                item->setText(c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
    }
};

// The position is in twips and the basis of the coordinates below: at 15 twips a pixel, 700 and
// 1400 give 47 and 93, and the 5 pixel border puts the table's corner at (52, 98). Rows count from
// 1 and both ends are included.
void configure(ListViewPrinter &p, QTreeWidget *list, int from, int to)
{
    p.setListViewName(list);
    p.setPosX(700);
    p.setPosY(1400);
    p.setRowFrom(from);
    p.setRowTo(to);
}

} // namespace

class tst_ListViewPrinter : public QObject {
    Q_OBJECT
private slots:
    void scale_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("tpp");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("pad");
        QTest::addColumn<QRect>("firstHeader"); // H0's rectangle
        // On a picture H0 spans x from 52 + 3 = 55 to 52 + 100 - 3 = 149 and y from 98 + 2 = 100
        // to 98 + 17 = 115. The first row's text starts one row height lower, at 117. On the
        // printer the same sums give 342 to 929, 626 to 718, and 730.
        QTest::addColumn<int>("firstRowTop");
        // x0 = 700/15 = 46.67 -> 47, + 5 border = 52; y0 = 93 + 5; rows 250/15 = 16.67 -> 17.
        QTest::newRow("picture") << int(ListPrintSurface::Picture) << 15.0 << 1.0 << 3
                                 << QRect(QPoint(55, 100), QPoint(52 + 100 - 3, 98 + 17)) << 98 + 17 + 2;
        // x0 = 291.67 -> 292, + 31.25 -> 323; y0 = 583.33 -> 583, + 31; inset 18.75 -> 19;
        // 2 x 6.25 = 12.5 -> 12 (halves to even); rows 104.17 -> 104; width 100 x 6.25 = 625.
        QTest::newRow("600 dpi printer") << int(ListPrintSurface::Printer) << kPrinter600 << 6.25 << 19
                                         << QRect(QPoint(342, 626), QPoint(323 + 625 - 19, 614 + 104))
                                         << 614 + 104 + 12;
    }
    void scale()
    {
        QFETCH(int, kind);
        QFETCH(double, tpp);
        RecordingSurface surface(ListPrintSurface::Kind(kind), tpp);
        const ListPrintScale scale = ListViewPrinter::scaleFor(surface);
        // The factor turns screen pixels into pixels of the surface: 15 / 15 = 1 on a picture, 15
        // / 2.4 = 6.25 on the printer.
        QTEST(scale.sx, "factor");
        QTEST(scale.sy, "factor");
        QTEST(int(scale.pad), "pad");

        List list({100, 80}, 3);
        ListViewPrinter p;
        configure(p, &list.tree, 1, 3);
        // The head has to be printed first and by the same object, since the body goes on below
        // it. A body without a head starts at the table's top, as rowRanges() shows.
        p.PrintHead(surface);
        p.PrintBody(surface);
        QTEST(surface.find(QStringLiteral("H0"))->rect, "firstHeader");
        QTEST(surface.find(QStringLiteral("r1c0"))->rect.top(), "firstRowTop");
        // Both cells are inset from their common edge, so the gap is twice the inset: on a picture
        // 149 + 2 * 3 = 155, which is 52 + 100 + 3.
        QCOMPARE(surface.find(QStringLiteral("H1"))->rect.left(),
                 surface.find(QStringLiteral("H0"))->rect.right() + 2 * int(scale.pad));
    }

    void alignmentAndIcons()
    {
        // The fourth column is only 10 pixels wide, to see what happens to an icon that is wider
        // than its cell.
        List list({100, 100, 100, 10}, 1);
        QTreeWidgetItem *header = list.tree.headerItem();
        QTreeWidgetItem *row = list.tree.topLevelItem(0);
        header->setTextAlignment(1, Qt::AlignRight);
        header->setTextAlignment(2, Qt::AlignHCenter);
        row->setTextAlignment(1, Qt::AlignRight);
        for (int c = 0; c < 4; ++c) {
            header->setIcon(c, icon());
            row->setIcon(c, icon());
        }
        RecordingSurface surface(ListPrintSurface::Picture, 15);
        ListViewPrinter p;
        configure(p, &list.tree, 1, 1);
        p.setHasPicture(true);
        p.PrintHead(surface);
        // Only left-aligned headers show their icon: H0 and the narrow H3.
        QCOMPARE(surface.pictures.size(), 2);
        QCOMPARE(surface.find(QStringLiteral("H0"))->flags, kEllipsis);
        QCOMPARE(surface.find(QStringLiteral("H1"))->flags, 2 | kEllipsis);
        QCOMPARE(surface.find(QStringLiteral("H2"))->flags, 1 | kEllipsis);
        // Text starts after the icon gap: 400 twips = 26.67 -> 27 pixels.
        QCOMPARE(surface.find(QStringLiteral("H0"))->rect.left(), 55 + 27);
        // The icon sits at the inset corner of the cell, where the text would start without it,
        // and is 15 pixels square.
        QCOMPARE(surface.pictures[0], QRect(55, 100, 15, 15));
        // The narrow cell (10 px, 4 inside the insets): 4 + 4 = 8 wide, painted 7.
        QCOMPARE(surface.pictures[1].width(), 7);

        // Only the pictures are cleared. The header's texts stay, which does no harm because
        // find() looks for the cells' own names.
        surface.pictures.clear();
        p.PrintBody(surface);
        // Cells show their icon whatever their alignment; gap 260 twips = 17.33 -> 17.
        QCOMPARE(surface.pictures.size(), 4);
        QCOMPARE(surface.find(QStringLiteral("r1c0"))->rect.left(), 55 + 17);
        QCOMPARE(surface.find(QStringLiteral("r1c1"))->flags, 2 | kEllipsis);
    }

    void rowRanges_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("last");
        // Both ends of the range count, so 2 to 3 draws two rows. The flag tells whether the
        // list's last row was drawn; a range past the end is cut there.
        QTest::newRow("middle") << 2 << 3 << QStringList{"r2c0", "r3c0"} << false;
        QTest::newRow("up to the last") << 4 << 5 << QStringList{"r4c0", "r5c0"} << true;
        QTest::newRow("beyond the last") << 4 << 10 << QStringList{"r4c0", "r5c0"} << true;
        // The range starts beyond the five rows, so nothing is drawn and the flag stays false,
        // although no row is left to print.
        QTest::newRow("no row") << 6 << 10 << QStringList{} << false;
    }
    void rowRanges()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        List list({50}, 5);
        RecordingSurface surface(ListPrintSurface::Picture, 15);
        ListViewPrinter p;
        configure(p, &list.tree, from, to);
        p.PrintBody(surface);
        QStringList drawn;
        // No header was printed, so the recorded texts are those of the body's cells.
        for (const auto &t : surface.texts)
            drawn << t.text;
        QTEST(drawn, "rows");
        QTEST(p.LastRowPrinted(), "last");
        // Without a header the rows start at the table's top, which gets its own rule.
        if (!drawn.isEmpty())
            QCOMPARE(surface.texts[0].rect.top(), 98 + 2);
    }

    void cellStyleIsRestored()
    {
        List list({50, 50}, 1);
        QTreeWidgetItem *row = list.tree.topLevelItem(0);
        QFont bold = row->font(1);
        bold.setBold(true);
        row->setFont(1, bold);
        row->setForeground(1, QColor(Qt::blue));
        RecordingSurface surface(ListPrintSurface::Picture, 15);
        ListViewPrinter p;
        configure(p, &list.tree, 1, 1);
        p.PrintBody(surface);
        QVERIFY(!surface.find(QStringLiteral("r1c0"))->bold);
        QVERIFY(surface.find(QStringLiteral("r1c1"))->bold);
        QCOMPARE(surface.find(QStringLiteral("r1c1"))->color, QColor(Qt::blue));
        // The bold blue cell is the last one drawn, so a style that was not put back would still
        // be on the surface here.
        QVERIFY(!surface.FontBold());
        QCOMPARE(surface.ForeColor(), list.tree.palette().color(QPalette::Text));
    }

    void rulingsAndEdges()
    {
        List list({100, 80}, 2);
        RecordingSurface surface(ListPrintSurface::Picture, 15);
        ListViewPrinter p;
        configure(p, &list.tree, 1, 2);
        p.PrintHead(surface);
        // Header: two horizontal rules, no border and no vertical lines yet.
        QCOMPARE(surface.lines.size(), 2);
        // The rule runs across both columns: 52 + 100 + 80 = 232.
        QCOMPARE(surface.lines[0].line, QLine(52, 98, 232, 98));
        // The position is given in twips and includes the border: (232 + 5) * 15 = 3555 across and
        // (98 + 17 + 5) * 15 = 1800 down.
        QCOMPARE(p.CurrentX(), (232 + 5) * 15);
        QCOMPARE(p.CurrentY(), (98 + 17 + 5) * 15);
        // The header's rules are dropped so that the count and the indexes below belong to the
        // body alone.
        surface.lines.clear();
        p.PrintBody(surface);
        // Two row rules, three vertical lines down to the last row, four border sides.
        QCOMPARE(surface.lines.size(), 2 + 3 + 4);
        // One header and two rows of 17 pixels each: 98 + 51 = 149.
        const int lowest = 98 + 3 * 17;
        // The indexes rely on the order of drawing: row rules at 0 and 1, vertical lines from 2 to
        // 4, border sides from 5 on. The vertical lines begin at the header's top, so they cover
        // the header as well.
        QCOMPARE(surface.lines[2].line, QLine(52, 98, 52, lowest));
        QCOMPARE(surface.lines[4].line, QLine(232, 98, 232, lowest));
        // The border lies 5 pixels outside the table, and its right side is drawn upwards, from y
        // 154 to 93.
        QCOMPARE(surface.lines[5].line, QLine(237, lowest + 5, 237, 93));
        QCOMPARE(p.CurrentX(), 237 * 15);
        // The body leaves the vertical position below its border, at 154 * 15 = 2310.
        QCOMPARE(p.CurrentY(), (lowest + 5) * 15);
    }

    void outOfSheetOncePerInstance()
    {
        // Three columns of 300 pixels starting at 52 reach 952, far beyond the sheet of 400.
        List list({300, 300, 300}, 3);
        RecordingSurface surface(ListPrintSurface::Picture, 15, 400);
        ListViewPrinter p;
        QSignalSpy spy(&p, &ListViewPrinter::evtFuoriMargine);
        configure(p, &list.tree, 1, 2);
        p.PrintHead(surface);
        QCOMPARE(spy.count(), 0); // the header band alone never tests the edge
        p.PrintBody(surface);
        QCOMPARE(spy.count(), 1);
        // A further page of the same object overruns the sheet again, yet the signal count stays
        // at 1.
        p.setRowFrom(3);
        p.setRowTo(3);
        p.PrintHead(surface);
        p.PrintBody(surface);
        QCOMPARE(spy.count(), 1);

        ListViewPrinter fits;
        QSignalSpy none(&fits, &ListViewPrinter::evtFuoriMargine);
        // One column of 100 pixels ends at 152, well within the same sheet, so a new object sends
        // no signal.
        List narrow({100}, 1);
        configure(fits, &narrow.tree, 1, 1);
        fits.PrintBody(surface);
        QCOMPARE(none.count(), 0);
    }

    void setLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("tpp");
        QTest::addColumn<float>("width");
        // Fractions are cut off (2.7 gives 2), the sign is ignored (-3 gives 3) and the least
        // width is 1. A width of 1 stays one pixel on the printer too, while 2 is scaled: 2 * 6.25
        // = 12.5, giving 12.
        QTest::addColumn<int>("pixels");
        QTest::newRow("1 on a picture") << int(ListPrintSurface::Picture) << 15.0 << 1.0f << 1;
        QTest::newRow("1 on a printer") << int(ListPrintSurface::Printer) << 2.4 << 1.0f << 1;
        QTest::newRow("0.4 on a picture") << int(ListPrintSurface::Picture) << 15.0 << 0.4f << 1;
        QTest::newRow("2.7 on a picture") << int(ListPrintSurface::Picture) << 15.0 << 2.7f << 2;
        QTest::newRow("-3 on a picture") << int(ListPrintSurface::Picture) << 15.0 << -3.0f << 3;
        QTest::newRow("2 on a 2.4 printer") << int(ListPrintSurface::Printer) << 2.4 << 2.0f << 12;
    }
    void setLine()
    {
        QFETCH(int, kind);
        QFETCH(double, tpp);
        QFETCH(float, width);
        RecordingSurface surface(ListPrintSurface::Kind(kind), tpp);
        List list({50}, 1);
        ListViewPrinter p;
        configure(p, &list.tree, 1, 1);
        p.SetLine(surface, 1, width, Qt::red);
        p.SetLine(surface, 4, 9.0f, Qt::red); // no such kind: nothing changes
        // With the border and the horizontal rules off, a list of one column leaves just its left
        // and right vertical lines, the ones that kind 1 sets.
        p.setDrawBorder(false);
        p.setDrawHorizontalLines(false);
        p.PrintBody(surface);
        QCOMPARE(surface.lines.size(), 2);
        QTEST(surface.lines[0].width, "pixels");
    }

    void setRows()
    {
        List list({50}, 25);
        ListViewPrinter p;
        p.setListViewName(&list.tree);
        QList<QPair<int, int>> pages;
        // Each call moves on by ten rows, starting at 1. With 25 rows the third page still ends at
        // 30, as the range is not cut to the list; the fourth call finds no rows left and starts
        // over.
        for (int i = 0; i < 4; ++i) {
            p.SetRows();
            pages.append({p.RowFrom(), p.RowTo()});
        }
        const QList<QPair<int, int>> expected{{1, 10}, {11, 20}, {21, 30}, {1, 10}};
        QCOMPARE(pages, expected);
    }

    // The surface draws a cell's first line as the painter draws it in its rectangle,
    // ended by an ellipsis when it does not fit; a line on paper has the square ends of
    // one on screen.
    void drawnAsThePainterDraws_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("width");
        QTest::newRow("fits, left") << QStringLiteral("Gara 12") << kEllipsis << 200;
        QTest::newRow("fits, right") << QStringLiteral("1.234,50") << (2 | kEllipsis) << 200;
        QTest::newRow("fits, centred") << QStringLiteral("31/12/2005") << (1 | kEllipsis) << 200;
        QTest::newRow("too long") << QStringLiteral("Lavori di manutenzione della strada") << kEllipsis << 90;
        QTest::newRow("too long, right") << QStringLiteral("Lavori di manutenzione") << (2 | kEllipsis) << 70;
        QTest::newRow("two lines") << QStringLiteral("Prima riga\nseconda riga") << kEllipsis << 200;
        QTest::newRow("a tab") << QStringLiteral("Lotto\t2") << kEllipsis << 200;
    }
    void drawnAsThePainterDraws()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(int, width);
        // The rectangle stays clear of the image's edges even at the largest width, 5 + 200 of
        // 240, so text running out of it would show in the comparison.
        const QRect rect(5, 4, width, 24);
        QImage drawn(240, 32, QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            // The inner block ends the painter before the image is compared; the same holds for
            // the expected one below.
            QPainter painter(&drawn);
            ListPrintSurface surface(&painter, ListPrintSurface::Picture, 15, 15, drawn.width(), drawn.height());
            surface.drawText(rect, text, flags);
        }
        QImage expected(drawn.size(), drawn.format());
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            // The flags are read as in the printer tests: 2 for right, 1 for centred, neither for
            // left.
            const Qt::Alignment align = (flags & 2) ? Qt::AlignRight : (flags & 1) ? Qt::AlignHCenter : Qt::AlignLeft;
            // Only the part before the line break is expected, so a second line must not be drawn
            // at all.
            const QString line = text.section(u'\n', 0, 0);
            // TextSingleLine treats a tab as a space, which the case with a tab depends on. The
            // text is shortened to the rectangle's width before it is drawn; one that fits stays
            // as it is.
            painter.drawText(rect, int(align | Qt::AlignTop) | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(line, Qt::ElideRight, rect.width()));
        }
        QCOMPARE(drawn, expected);
    }

    void lineEnds_data()
    {
        QTest::addColumn<QLine>("line");
        QTest::addColumn<int>("width");
        QTest::newRow("across") << QLine(10, 20, 200, 20) << 5;
        QTest::newRow("down") << QLine(30, 5, 30, 90) << 4;
        QTest::newRow("one pixel") << QLine(10, 50, 150, 50) << 1;
    }
    void lineEnds()
    {
        QFETCH(QLine, line);
        QFETCH(int, width);
        // The line and one beside it, one by one or together (a page's row rulings).
        const QLine beside = line.translated(line.dy() == 0 ? QPoint(0, 9) : QPoint(9, 0));
        const auto draw = [&](ListPrintSurface::Kind kind, bool together) {
            QImage image(240, 100, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            ListPrintSurface surface(&painter, kind, 15, 15, image.width(), image.height());
            // The width has to be set before drawing, since both ways of drawing take it from the
            // surface.
            surface.setDrawWidth(width);
            if (together) {
                surface.Lines({line, beside}, Qt::black);
            } else {
                surface.Line(line.x1(), line.y1(), line.x2(), line.y2(), Qt::black);
                surface.Line(beside.x1(), beside.y1(), beside.x2(), beside.y2(), Qt::black);
            }
            // The painter must let go of the image before it is returned; its destructor would run
            // only after the return value is made.
            painter.end();
            return image;
        };
        // Lines drawn one by one on a picture are the measure. The printer and the joint drawing
        // must match it pixel for pixel, which also fixes the shape of the line ends.
        const QImage expected = draw(ListPrintSurface::Picture, false);
        QCOMPARE(draw(ListPrintSurface::Printer, false), expected);
        QCOMPARE(draw(ListPrintSurface::Printer, true), expected);
        QCOMPARE(draw(ListPrintSurface::Picture, true), expected);
    }
};

QTEST_MAIN(tst_ListViewPrinter)
#include "tst_listviewprinter.moc"
