/*
 * Builds one dark QPalette from six base colours and applies it to the whole QApplication over the
 * Fusion style. The shade roles Light, Midlight, Mid and Dark are derived from the button colour;
 * lighter(140), for example, is 40 percent brighter. Disabled text uses the muted grey, and a
 * disabled highlight takes the button colour.
 */
#include "platform/ProgramLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace tgx {

QPalette ProgramPalette()
{
    const QColor window(0x2B, 0x2E, 0x31);
    const QColor base(0x22, 0x24, 0x27);
    const QColor text(0xD0, 0xD0, 0xD0);
    const QColor button(0x3A, 0x3E, 0x42);
    const QColor highlight(0x3D, 0x6F, 0xA8);
    const QColor muted(0x7A, 0x7E, 0x84);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3E, 0x42));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, button.lighter(140));
    palette.setColor(QPalette::Midlight, button.lighter(120));
    palette.setColor(QPalette::Mid, button.darker(130));
    palette.setColor(QPalette::Dark, button.darker(170));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6F, 0xA8, 0xE8));
    // Only the Disabled group is changed here. The setColor calls above, made without a group, set
    // all groups, so Active and Inactive keep those colours.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, muted);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, button);
    return palette;
}

void ApplyProgramLook(QApplication& app)
{
    // If the Fusion style cannot be created, the current style stays and only the palette changes.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    app.setPalette(ProgramPalette());
}

} // namespace tgx
