#include "ShellIcons.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

QString tileLetters(const QString &key)
{
    QString letters;
    for (const QChar c : key) {
        if (c.isLetterOrNumber())
            letters += c;
        if (letters.size() == 2)
            break;
    }
    return letters.left(1).toUpper() + letters.mid(1, 1).toLower();
}

QPixmap drawTile(const QString &key)
{
    const int hue = int(qHash(key) % 360u);
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromHsv(hue, 200, 120));
    painter.setBrush(QColor::fromHsv(hue, 110, 235));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor::fromHsv(hue, 230, 70));
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, tileLetters(key));
    return pixmap;
}

} // namespace

QIcon shellIcon(const QString &key)
{
    static QHash<QString, QIcon> icons;
    auto found = icons.constFind(key);
    if (found == icons.constEnd())
        found = icons.insert(key, QIcon(drawTile(key)));
    return *found;
}
