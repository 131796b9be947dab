#pragma once

class QPainter;
class QRect;
class QWidget;

namespace tgx {

// The dark background of the main window and the About box: a vertical gradient from dark
// slate to near black with a thin light line along the top edge.
void PaintDarkGradient(QPainter& painter, const QRect& area);

// The style sheet of the glassy push buttons on the dark background.
const char* GlowButtonStyle();

} // namespace tgx
