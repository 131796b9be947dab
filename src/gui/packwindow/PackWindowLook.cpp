#include "packwindow/PackWindowLook.h"

#include <QPainter>
#include <QPixmap>

namespace tgx {

QColor ToQColor(Color color)
{
    // Red sits in the lowest byte: for example 0x00302010 gives red 0x10, green 0x20 and blue
    // 0x30, and the top byte is ignored.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

Color FromQColor(const QColor& color)
{
    // Only red, green and blue are taken; the QColor's alpha is dropped.
    return MakeColor(uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()));
}

namespace {

// A glow button: the upper half runs from colour to colour-to, the lower (the mirror) from mirror
// to mirror-to; hovering uses the hot colours.
struct GlowColors
{
    const char* color;
    const char* colorTo;
    const char* mirror;
    const char* mirrorTo;
    const char* hot;
    const char* hotTo;
    const char* mirrorHot;
    const char* mirrorHotTo;
    const char* font;
};

// The values follow the fields in order: colour, colour-to, mirror, mirror-to, the four hover
// colours, then the font colour.
const GlowColors ModifiedLook{"#874949", "#723D3D", "#593131", "#3A2525", "#976868",
                              "#835050", "#6C4444", "#522E2E", "#D9C640"};
const GlowColors CleanLook{"#62676F", "#52565C", "#414649", "#2D3032", "#777D88",
                           "#636870", "#53595E", "#3D4143", "#B7B7B7"};

QString GlowStyle(const GlowColors& c)
{
    // Placeholders %1 to %9 take the struct's fields in order. The stops at 0.5 and 0.501 make a
    // hard edge between the upper half and the mirror, and a pressed or checked button shows the
    // flat mirror-to colour (%4).
    return QStringLiteral(
               "QToolButton { color: %9; border: 1px solid black; border-radius: 3px; padding: 3px 8px;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2,"
               " stop:0.501 %3, stop:1 %4); }"
               "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5,"
               " stop:0.5 %6, stop:0.501 %7, stop:1 %8); }"
               "QToolButton:pressed, QToolButton:checked { background: %4; }"
               "QToolButton:disabled { color: #6E6E6E; }"
               "QToolButton::menu-indicator { subcontrol-position: right center; right: 3px; }")
        .arg(QLatin1String(c.color), QLatin1String(c.colorTo), QLatin1String(c.mirror),
             QLatin1String(c.mirrorTo), QLatin1String(c.hot), QLatin1String(c.hotTo),
             QLatin1String(c.mirrorHot), QLatin1String(c.mirrorHotTo), QLatin1String(c.font));
}

QPixmap BlankIcon()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels, so it is filled transparent first; whatever an icon
    // kind leaves unpainted stays see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QString SaveButtonStyleSheet(bool modified)
{
    return GlowStyle(modified ? ModifiedLook : CleanLook);
}

QString PlainButtonStyleSheet()
{
    return GlowStyle(CleanLook);
}

QString PackWindowStyleSheet()
{
    return QStringLiteral(
        "QWidget#packWindowRoot, QWidget#pnlTop, QWidget#bottomBar { background: #2B2E31; }"
        "QWidget#pnlTop QLabel, QWidget#bottomBar QLabel, QWidget#packWindowRoot QCheckBox,"
        " QWidget#packWindowRoot QLabel { color: #D0D0D0; }"
        "QLabel[role=\"header\"] { background: #3A3E42; color: #E8E8E8; padding: 3px; }"
        "QLabel[role=\"value\"] { color: #F0D860; }"
        "QTreeWidget, QLineEdit { background: #1F2123; color: #E0E0E0; border: 1px solid #101010;"
        " selection-background-color: #55606E; }"
        "QFrame#pnlList { background: #2B2E31; border: 1px solid black; }"
        "QFrame#pnlPreviewOpenGL { background: #000000; border: 1px solid #101010; }"
        "QSplitter::handle { background: #1A1C1E; }");
}

QIcon ImageTreeIcon(ImageTreeIconKind kind)
{
    QPixmap pixmap = BlankIcon();
    QPainter p(&pixmap);
    // Antialiasing stays off so the 16 x 16 icons keep hard pixel edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (kind) {
    case ImageTreeIconKind::Category:
        p.fillRect(1, 4, 14, 10, QColor(0xD8, 0xB0, 0x4C));
        p.fillRect(1, 2, 6, 3, QColor(0xD8, 0xB0, 0x4C));
        p.setPen(QColor(0x6A, 0x50, 0x18));
        // With a one-pixel pen, drawRect covers one pixel more than its size, so 13 x 9 outlines
        // the 14 x 10 fill exactly.
        p.drawRect(1, 4, 13, 9);
        break;
    case ImageTreeIconKind::PresentImage:
        p.fillRect(2, 2, 12, 12, QColor(0x6F, 0xA8, 0x4A));
        p.fillRect(2, 2, 12, 5, QColor(0x86, 0xC2, 0xE8));
        p.setPen(QColor(0x20, 0x30, 0x20));
        p.drawRect(2, 2, 11, 11);
        break;
    case ImageTreeIconKind::MissingImage:
        p.fillRect(2, 2, 12, 12, QColor(0x70, 0x70, 0x70));
        p.setPen(QPen(QColor(0xE0, 0x40, 0x40), 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        break;
    }
    return QIcon(pixmap);
}

} // namespace tgx
