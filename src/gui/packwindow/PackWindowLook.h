#pragma once

#include "app/Utils.h"

#include <QColor>
#include <QIcon>
#include <QString>

namespace tgx {

// The program's colours (red in the lowest byte) as Qt colours and back.
QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

// The style sheet of the two save buttons: reddish while something is unsaved, grey when clean.
QString SaveButtonStyleSheet(bool modified);
// The style sheet of the window's other buttons (the clean look).
QString PlainButtonStyleSheet();
// The window's own style sheet (dark panels, light captions).
QString PackWindowStyleSheet();

// The row icons of the image tree.
enum class ImageTreeIconKind { Category = 0, PresentImage = 1, MissingImage = 2 };
QIcon ImageTreeIcon(ImageTreeIconKind kind);

// The background of a missing image or an empty category in the image tree.
inline QColor MissingRowColor()
{
    return QColor(0x4E, 0x27, 0x27);
}

} // namespace tgx
