// Draws the neutral company logo that ships beside the programs until a firm puts its
// own in place: the suite's name on a plain ground, as a BMP of the given path.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// The proportions of the logo's frame in the report headers (40 x 18 mm).
constexpr int kWidth = 320;
constexpr int kHeight = 144;

QImage drawLogo()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf4, 0xf0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(QColor(0x2f, 0x4f, 0x6f), 3));
    painter.drawRect(QRectF(image.rect()).adjusted(6, 6, -6, -6));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(60);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Zelmor"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: zelmor_logo <file.bmp>\n", stderr);
        return 2;
    }
    if (!drawLogo().save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "zelmor_logo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
