/*
 * Converts program bitmaps to QImage and builds the placeholder pack icon. The placeholder is
 * drawn once, on first call, and reused afterwards.
 */
#include "pack/PackIcons.h"

#include "pack/PackList.h"

#include <QPainter>
#include <QPixmap>
#include <cstring>

namespace tgx {

QImage BitmapToImage(const Bitmap& bitmap)
{
    if (bitmap.isNull())
        return QImage();
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGBA8888);
    // Each row is copied on its own, width times 4 bytes, so padding at row ends on either side
    // does not matter.
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(image.scanLine(y), bitmap.scanLine(y), size_t(bitmap.width()) * 4);
    return image;
}

QIcon DefaultPackIcon()
{
    // The static local is built on the first call only, and later calls return that same icon.
    static const QIcon icon = [] {
        const int side = PackIconSide;
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(4, 4, side - 8, side - 8, QColor(0x7d, 0x84, 0x8e));
        painter.fillRect(8, 8, side - 16, side - 16, QColor(0x9a, 0xa2, 0xad));
        painter.setPen(QPen(QColor(0x4b, 0x51, 0x59), 2));
        painter.drawRect(5, 5, side - 10, side - 10);
        painter.drawLine(8, 8, side - 8, side - 8);
        painter.drawLine(side - 8, 8, 8, side - 8);
        // The inner fill covers the crossing of the diagonals, so the question mark stands on
        // plain ground.
        painter.fillRect(20, 20, side - 40, side - 40, QColor(0x9a, 0xa2, 0xad));
        QFont font = painter.font();
        font.setPixelSize(28);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x2b, 0x2f, 0x35));
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
        painter.end();
        return QIcon(QPixmap::fromImage(image));
    }();
    return icon;
}

} // namespace tgx
