/*
 * Shows an image document's bitmap at a zoom, with its own scroll bars, an optional chessboard
 * background, a pixel grid, a selection outline that can march, and an optional darkening outside
 * the selection. Document changes go through documentChanged into refreshCache, which converts
 * only the changed pixels into the premultiplied display cache that paintEvent draws; selection
 * changes rebuild the outline runs and the outer mask before a repaint. Zoom changes go through
 * applyZoom, then layoutScrollBars and clampScroll, with m_syncingBars keeping the bars' own
 * valueChanged signals from feeding back. Mouse presses become wand or rectangle selections, drag
 * scrolling or click zooms, and every press, move and release is also reported in picture
 * coordinates. The view owns a document of its own, used whenever no shared one is set or the
 * shared one is destroyed.
 */
#include "image/ImageView.h"

#include "image/PictureFile.h"
#include "platform/Cursors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace tgx {

namespace {

// A thousand screen pixels per picture pixel: enough for a one-pixel tile to fill a tile preview.
constexpr double MaxZoom = 100000.0;
constexpr int ClickSlack = 2;    // pointer travel (screen pixels) still counted as a click
constexpr int AntInterval = 120; // ms between two steps of the animated outline
constexpr int ChessSquare = 8;
constexpr uint8_t OuterShade = 110; // darkening outside the selection (alpha of black)

// Zoom steps below 100 percent for NextZoomIn and NextZoomOut; from 100 percent on, the steps are
// whole hundreds.
const std::array<double, 8> ZoomLevels{2, 5, 10, 25, 33, 50, 75, 100};

// Content extent of `pixels` picture pixels at `scale`, cut so that an exact fit does not
// overflow by a rounding error.
int Extent(int pixels, double scale)
{
    // A non-empty picture always gets at least one screen pixel. The epsilon keeps exact products
    // whole: 10 pixels at 0.1 may come out a hair above 1.0 and would otherwise round up to 2.
    return std::max(pixels > 0 ? 1 : 0, int(std::ceil(pixels * scale - 1e-6)));
}

} // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    // Tracking lets mouseMovedAt be emitted while no button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills every pixel of the widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The bars are children placed by layoutScrollBars and stay hidden until the content outgrows
    // the widget.
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_hBar->hide();
    m_vBar->hide();
    // The user's moves of a bar reach m_scroll through syncFromScrollBars.
    connect(m_hBar, &QScrollBar::valueChanged, this, [this] { syncFromScrollBars(); });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this] { syncFromScrollBars(); });
    m_antTimer.setInterval(AntInterval);
    // The phase runs 0 to 7, one full period of the 4-on, 4-off dash pattern; only the selection's
    // screen bounds are repainted. The timer runs only after setAnimatedSelection(true).
    connect(&m_antTimer, &QTimer::timeout, this, [this] {
        m_antPhase = (m_antPhase + 1) % 8;
        if (!selection().isEmpty())
            update(selectionClientBounds());
    });
    // The own document must exist before setDocument(nullptr), which falls back to it.
    m_ownDocument = std::make_unique<ImageDocument>();
    setDocument(nullptr);
    // The cursors are registered before updateInteractionCursor asks for one.
    RegisterCursors();
    updateInteractionCursor();
}

ImageView::~ImageView()
{
    // The view's own document goes with it: nothing may call back into the view while it does.
    for (const QMetaObject::Connection& connection : m_documentConnections)
        disconnect(connection);
}

QSize ImageView::sizeHint() const
{
    return QSize(256, 256);
}

// ---------------------------------------------------------------------------------------- picture

void ImageView::setDocument(ImageDocument* document)
{
    // The previous document's signals are cut so it no longer drives this view.
    for (const QMetaObject::Connection& connection : m_documentConnections)
        disconnect(connection);
    m_documentConnections.clear();
    m_document = document ? document : m_ownDocument.get();
    // Picture and selection changes of the document drive the cache, the outline and the repaint.
    m_documentConnections << connect(m_document, &ImageDocument::changed, this, [this](const QRect& area) {
        documentChanged(area);
    }) << connect(m_document, &ImageDocument::selectionChanged, this, [this] {
        selectionUpdated();
    }) << connect(m_document, &QObject::destroyed, this, [this] {
        // A shared document that goes: the view shows its own again.
        m_document = m_ownDocument.get();
        // setDocument then drops the dead document's connections and rebuilds cache and outline
        // from the own document.
        setDocument(nullptr);
    });
    // With the cache emptied, documentChanged sees a new size for any non-empty picture and takes
    // the full rebuild path, refit included.
    m_display = QImage();
    documentChanged(bitmap().rect());
    selectionUpdated();
}

void ImageView::documentChanged(const QRect& area)
{
    // Only a change of picture size rebuilds the whole cache, refits and lays the bars out again;
    // otherwise just the changed area is converted.
    if (m_display.size() != bitmap().size()) {
        // A new size: the cache, the outline and the fit start over.
        m_display = QImage();
        refreshCache(bitmap().rect());
        refitIfNeeded();
        changedView();
    } else {
        refreshCache(area);
    }
    // Listeners get the area cut to the picture, then the general change signal.
    Q_EMIT imageAreaChanged(area.intersected(bitmap().rect()));
    Q_EMIT imageChanged();
}

void ImageView::loadFromFile(const QString& path)
{
    setBitmap(ReadPictureFile(path));
}

void ImageView::saveToFile(const QString& path) const
{
    WritePictureFile(path, bitmap());
}

void ImageView::blank()
{
    // The fill is the background colour made fully opaque, whatever alpha the colour has.
    const QColor c = m_background;
    editBitmap().fill(Rgba(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), 255));
    notifyChanged();
}

void ImageView::refreshCache(const QRect& area)
{
    if (bitmap().isNull()) {
        m_display = QImage();
        return;
    }
    // The cache is reallocated only when the picture size differs from it.
    if (m_display.size() != bitmap().size())
        m_display = QImage(bitmap().width(), bitmap().height(), QImage::Format_ARGB32_Premultiplied);
    // A cache that could not be allocated stays null, and the empty rectangle leaves nothing to
    // convert.
    const QRect clipped = (m_display.isNull() ? QRect() : area).intersected(bitmap().rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const uint32_t* from = bitmap().scanLine(y);
        auto* to = reinterpret_cast<QRgb*>(m_display.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const uint32_t c = from[x];
            // The bitmap holds straight alpha; the cache format wants premultiplied values, so
            // each pixel is premultiplied on the way in.
            to[x] = qPremultiply(qRgba(RedOf(c), GreenOf(c), BlueOf(c), AlphaOf(c)));
        }
    }
    // Only the screen pixels of the changed picture pixels are painted again (a pen stroke on a
    // large picture costs what the stroke covers, not what the picture holds).
    if (clipped == bitmap().rect())
        update();
    else if (!clipped.isEmpty())
        update(bitmapToClient(clipped).adjusted(-1, -1, 1, 1));
}

// ---------------------------------------------------------------------------------------- zoom

void ImageView::setZoom(double percent)
{
    // Anchored at the top-left client corner: the picture point there stays put.
    applyZoom(percent, QPointF(0, 0));
}

void ImageView::applyZoom(double percent, QPointF anchorClient)
{
    // Rejects zero, negative, NaN and infinite values; the negated comparison is what catches NaN.
    if (!(percent > 0.0) || !std::isfinite(percent))
        return;
    percent = std::min(percent, MaxZoom);
    if (percent == m_zoom)
        return;
    // The picture point under the anchor is taken at the old zoom and kept under the anchor at the
    // new one. Example: from 100 to 200 percent with the anchor at client (50,40) and scroll
    // (0,0), the picture point is (50,40) and the new scroll is (100-50, 80-40) = (50,40), which
    // maps (50,40) back to the same picture point.
    const QPointF anchorBitmap = clientToBitmapF(anchorClient);
    m_zoom = percent;
    const double s = m_zoom / 100.0;
    // The bars are laid out before the new offset is set, so clamping uses the content size at the
    // new zoom.
    layoutScrollBars();
    setScrollOffset(QPoint(qRound(anchorBitmap.x() * s - anchorClient.x()),
                           qRound(anchorBitmap.y() * s - anchorClient.y())));
    changedView();
    Q_EMIT zoomChanged(m_zoom);
}

void ImageView::fit()
{
    if (bitmap().isNull() || width() <= 0 || height() <= 0)
        return;
    // The smaller ratio makes the whole picture fit: a 200x200 picture in an 800x400 widget gives
    // 4 and 2, so 200 percent. The whole widget size is used, not the viewport.
    const double fx = double(width()) / bitmap().width();
    const double fy = double(height()) / bitmap().height();
    applyZoom(std::min(fx, fy) * 100.0, QPointF(0, 0));
    // A fitted picture starts at its top-left corner.
    setScrollOffset(QPoint(0, 0));
}

void ImageView::refitIfNeeded()
{
    // Auto-fit and stretch both refit here, at one zoom for both axes.
    if (m_autoFit || m_stretch)
        fit();
}

void ImageView::setAutoFit(bool on)
{
    m_autoFit = on;
    refitIfNeeded();
}

void ImageView::setStretch(bool on)
{
    m_stretch = on;
    refitIfNeeded();
}

double ImageView::NextZoomIn(double percent)
{
    // From 100 percent on, each step adds 100 (150 goes to 250); below it, the next larger listed
    // level is taken (33 goes to 50, 1 goes to 2).
    if (percent >= 100.0)
        return percent + 100.0;
    for (double level : ZoomLevels)
        if (level > percent)
            return level;
    return 100.0;
}

double ImageView::NextZoomOut(double percent)
{
    // From 200 percent on, each step takes off 100; below it, the next smaller listed level is
    // taken (150 goes to 100, 10 goes to 5). At 2 percent or below the value comes back unchanged.
    if (percent >= 200.0)
        return percent - 100.0;
    for (auto it = ZoomLevels.rbegin(); it != ZoomLevels.rend(); ++it)
        if (*it < percent)
            return *it;
    return percent; // at the smallest level already
}

void ImageView::zoomIn()
{
    const double target = NextZoomIn(m_zoom);
    applyZoom(target, QPointF(0, 0));
    // Emitted even when applyZoom changed nothing, as at MaxZoom.
    Q_EMIT zoomedIn(m_zoom);
}

void ImageView::zoomOut()
{
    const double target = NextZoomOut(m_zoom);
    // An unchanged target means the bottom step is reached; no zoomedOut is emitted then.
    if (target == m_zoom)
        return;
    applyZoom(target, QPointF(0, 0));
    Q_EMIT zoomedOut(m_zoom);
}

// ---------------------------------------------------------------------------------------- scrolling

QSizeF ImageView::displaySize() const
{
    // scaleX and scaleY are the same value: one zoom serves both axes.
    const double s = m_zoom / 100.0;
    return QSizeF(Extent(bitmap().width(), s), Extent(bitmap().height(), s));
}

double ImageView::scaleX() const
{
    return m_zoom / 100.0;
}

double ImageView::scaleY() const
{
    return m_zoom / 100.0;
}

QSize ImageView::viewportSize() const
{
    // The viewport is the widget less the bars that are shown.
    return QSize(width() - (m_vBar->isVisible() ? m_vBar->width() : 0),
                 height() - (m_hBar->isVisible() ? m_hBar->height() : 0));
}

void ImageView::layoutScrollBars()
{
    const QSizeF content = displaySize();
    const int barH = m_hBar->sizeHint().height();
    const int barW = m_vBar->sizeHint().width();
    bool needH = false, needV = false;
    if (m_scrollBarsVisible) {
        // Two passes, because one bar narrows the room for the other. Example: content 290x310 in
        // a 300x300 widget with 16-pixel bars: the first pass sets only needV, and the second
        // finds 290 > 284 and adds the horizontal bar too.
        for (int pass = 0; pass < 2; ++pass) {
            needH = content.width() > width() - (needV ? barW : 0);
            needV = content.height() > height() - (needH ? barH : 0);
        }
    }
    const int vw = width() - (needV ? barW : 0);
    const int vh = height() - (needH ? barH : 0);
    // The guard keeps range and visibility changes, which may move a bar's value, from being taken
    // back into m_scroll by syncFromScrollBars.
    m_syncingBars = true;
    m_hBar->setVisible(needH);
    m_vBar->setVisible(needV);
    if (needH) {
        m_hBar->setGeometry(0, height() - barH, vw, barH);
        // The range is content minus viewport in screen pixels, so a bar's value equals the scroll
        // offset.
        m_hBar->setRange(0, std::max(0, int(content.width()) - vw));
        m_hBar->setPageStep(std::max(1, vw));
        // One arrow step scrolls one picture pixel (in screen pixels), never less than one.
        m_hBar->setSingleStep(std::max(1, int(scaleX())));
    }
    if (needV) {
        m_vBar->setGeometry(width() - barW, 0, barW, vh);
        m_vBar->setRange(0, std::max(0, int(content.height()) - vh));
        m_vBar->setPageStep(std::max(1, vh));
        m_vBar->setSingleStep(std::max(1, int(scaleY())));
    }
    m_syncingBars = false;
    // The offset is then cut to the new range and shown on the bars.
    clampScroll();
}

void ImageView::clampScroll()
{
    const QSizeF content = displaySize();
    const QSize view = viewportSize();
    // The largest offset is content minus viewport, zero when the picture is smaller than the
    // viewport, which then shows it at the top-left corner.
    const int maxX = std::max(0, int(content.width()) - view.width());
    const int maxY = std::max(0, int(content.height()) - view.height());
    m_scroll = QPoint(std::clamp(m_scroll.x(), 0, maxX), std::clamp(m_scroll.y(), 0, maxY));
    // The bars are set under the guard, so this does not count as a user scroll.
    m_syncingBars = true;
    if (m_hBar->isVisible())
        m_hBar->setValue(m_scroll.x());
    if (m_vBar->isVisible())
        m_vBar->setValue(m_scroll.y());
    m_syncingBars = false;
}

void ImageView::syncFromScrollBars()
{
    // Changes made by the view itself are ignored; an axis whose bar is hidden keeps its current
    // offset.
    if (m_syncingBars)
        return;
    const QPoint next(m_hBar->isVisible() ? m_hBar->value() : m_scroll.x(),
                      m_vBar->isVisible() ? m_vBar->value() : m_scroll.y());
    if (next == m_scroll)
        return;
    m_scroll = next;
    update();
    Q_EMIT viewScrolled();
}

void ImageView::setScrollOffset(QPoint offset)
{
    const QPoint before = m_scroll;
    m_scroll = offset;
    clampScroll();
    // Repaint and signal come only when clamping left a real change.
    if (m_scroll != before) {
        update();
        Q_EMIT viewScrolled();
    }
}

void ImageView::scrollToBitmapPoint(QPointF p)
{
    // The given picture point goes to the viewport's top-left corner, or as near as clamping
    // allows.
    setScrollOffset(QPoint(qRound(p.x() * scaleX()), qRound(p.y() * scaleY())));
}

QRectF ImageView::visibleBitmapRect() const
{
    const QSize view = viewportSize();
    // Picture coordinates of the viewport, fractional, cut to the picture.
    const QRectF visible(m_scroll.x() / scaleX(), m_scroll.y() / scaleY(), view.width() / scaleX(),
                         view.height() / scaleY());
    return visible.intersected(QRectF(QPointF(0, 0), QSizeF(bitmap().size())));
}

void ImageView::setScrollBarsVisible(bool on)
{
    m_scrollBarsVisible = on;
    layoutScrollBars();
    update();
}

void ImageView::changedView()
{
    // viewScrolled is emitted even with an unchanged offset, so its listeners also hear of zoom
    // and size changes.
    layoutScrollBars();
    update();
    Q_EMIT viewScrolled();
}

void ImageView::resizeEvent(QResizeEvent*)
{
    // The refit comes first, so the bars are laid out for the new zoom.
    refitIfNeeded();
    changedView();
}

// ---------------------------------------------------------------------------------------- coordinates

QPointF ImageView::clientToBitmapF(QPointF client) const
{
    // Example: at 400 percent with scroll (20,0), client (6,3) maps to ((6+20)/4, 3/4) = (6.5,
    // 0.75).
    return QPointF((client.x() + m_scroll.x()) / scaleX(), (client.y() + m_scroll.y()) / scaleY());
}

QPoint ImageView::clientToBitmap(QPoint client) const
{
    // 100 / zoom x (client + scroll), cut to whole pixels (towards minus infinity, so a point left of
    // or above the picture never lands on its first column or row).
    const QPointF p = clientToBitmapF(client);
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

QPoint ImageView::bitmapToClient(QPoint pixel) const
{
    // The left or top edge of a picture pixel, floored: at 150 percent, pixel 3 starts at screen
    // pixel 4 (4.5 floored), less the scroll.
    return QPoint(int(std::floor(pixel.x() * scaleX())) - m_scroll.x(),
                  int(std::floor(pixel.y() * scaleY())) - m_scroll.y());
}

QRect ImageView::bitmapToClient(const QRect& area) const
{
    const QPoint topLeft = bitmapToClient(area.topLeft());
    // The end comes from where the next pixel starts, less one, so neighbouring rectangles tile
    // with no gap or overlap. At 150 percent, pixels 0 to 1 cover screen pixels 0 to 2 and pixel 2
    // covers screen pixel 3.
    const QPoint bottomRight = bitmapToClient(area.bottomRight() + QPoint(1, 1));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

QRect ImageView::imageClientRect() const
{
    return bitmapToClient(bitmap().rect());
}

// ---------------------------------------------------------------------------------------- background

void ImageView::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void ImageView::setBackgroundStyle(BackgroundStyle style)
{
    m_backgroundStyle = style;
    update();
}

void ImageView::setGridVisible(bool on)
{
    m_gridVisible = on;
    update();
}

void ImageView::setGridMinZoom(double percent)
{
    // The grid shows only at zooms from this percentage up.
    m_gridMinZoom = percent;
    update();
}

// ---------------------------------------------------------------------------------------- selection

QRect ImageView::selectionClientBounds() const
{
    const QRect bounds = selection().boundingRect();
    // The outline is drawn on the outermost screen pixels of the selection; a margin covers rounding.
    return bounds.isEmpty() ? QRect() : bitmapToClient(bounds).adjusted(-2, -2, 2, 2);
}

void ImageView::selectionUpdated()
{
    // Outline and mask are rebuilt before the repaint is asked for, so the next paint sees the new
    // selection.
    rebuildOutline();
    rebuildOuterMask();
    // Without the darkening outside it, a new selection changes only where the old outline was
    // and where the new one is: a tile pick on a large picture repaints two tiles, not the view.
    if (m_markOuter)
        update();
    else
        update(m_selectionPainted.united(selectionClientBounds()));
    Q_EMIT selectionChanged();
}

void ImageView::setMarkOuter(bool on)
{
    // Skipping an unchanged setting avoids rebuilding a mask over the whole picture.
    if (on == m_markOuter)
        return;
    m_markOuter = on;
    rebuildOuterMask();
    update();
}

void ImageView::setAnimatedSelection(bool on)
{
    m_animatedSelection = on;
    // The timer runs only while the outline is animated.
    if (on)
        m_antTimer.start();
    else
        m_antTimer.stop();
    update();
}

// The border between selected and unselected pixels as runs along pixel edges. Each run remembers
// on which side the selected pixels lie, so it can be drawn on them.
void ImageView::rebuildOutline()
{
    // Edges use pixel-edge coordinates with exclusive ends. Example: a lone selected pixel (3,5)
    // gives horizontal runs (3,5)-(4,5) with the selection below and (3,6)-(4,6) with it above,
    // plus two vertical runs at x 3 and 4.
    m_outline.clear();
    const QRect b = selection().boundingRect();
    if (b.isEmpty())
        return;
    const Selection& s = selection();
    // side: 0 no edge, 1 selected after the edge (right of / below it), 2 selected before it
    auto side = [](bool before, bool after) { return before == after ? 0 : (after ? 1 : 2); };
    // Horizontal pass: for each row boundary y, between rows y-1 and y, neighbouring columns with
    // the same side merge into one run.
    for (int y = b.top(); y <= b.bottom() + 1; ++y) {
        int start = 0, current = 0;
        for (int x = b.left(); x <= b.right() + 1; ++x) {
            // The column one past the right end counts as no edge, so a run still open at the
            // right end is closed there.
            const int next = x <= b.right() ? side(s.contains(x, y - 1), s.contains(x, y)) : 0;
            if (next != current) {
                if (current)
                    m_outline.append({QLine(start, y, x, y), current == 2});
                start = x;
                current = next;
            }
        }
    }
    // Vertical pass: the same, for each column boundary x, between columns x-1 and x.
    for (int x = b.left(); x <= b.right() + 1; ++x) {
        int start = 0, current = 0;
        for (int y = b.top(); y <= b.bottom() + 1; ++y) {
            const int next = y <= b.bottom() ? side(s.contains(x - 1, y), s.contains(x, y)) : 0;
            if (next != current) {
                if (current)
                    m_outline.append({QLine(x, start, x, y), current == 2});
                start = y;
                current = next;
            }
        }
    }
}

void ImageView::rebuildOuterMask()
{
    if (!m_markOuter || selection().isEmpty() || bitmap().isNull()) {
        m_outerMask = QImage();
        return;
    }
    // Alpha only: drawn as black at that alpha, one byte per pixel.
    m_outerMask = QImage(bitmap().width(), bitmap().height(), QImage::Format_Alpha8);
    const int width = bitmap().width();
    for (int y = 0; y < bitmap().height(); ++y) {
        uint8_t* row = m_outerMask.scanLine(y);
        // The selection mask is read as one byte per picture pixel in rows of the picture's width;
        // any non-zero byte counts as selected.
        const uint8_t* selected = selection().mask() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = selected[x] ? 0 : OuterShade;
    }
}

// ---------------------------------------------------------------------------------------- painting

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize view = viewportSize();
    if (view != size())
        painter.fillRect(rect(), palette().window()); // the corner between the scroll bars
    // Nothing paints over the bars.
    painter.setClipRect(QRect(QPoint(0, 0), view));
    // Outside the picture, the background colour shows.
    painter.fillRect(QRect(QPoint(0, 0), view), m_background);
    if (bitmap().isNull())
        return;
    const QRect imageArea = imageClientRect().intersected(QRect(QPoint(0, 0), view));
    if (imageArea.isEmpty())
        return;
    paintBackground(painter, imageArea);

    // Only the visible picture pixels are drawn, each as a block of screen pixels.
    const double s = scaleX();
    // Visible picture pixels only; the extra column and row cover pixels only partly shown.
    // Example: at 400 percent with scroll x 10 and view width 100, x0 is 2 and x1 is 28 + 1 = 29,
    // and pixel 2 starts 2 screen pixels left of the view.
    const int x0 = std::max(0, int(std::floor(m_scroll.x() / s)));
    const int y0 = std::max(0, int(std::floor(m_scroll.y() / s)));
    const int x1 = std::min(bitmap().width(), int(std::ceil((m_scroll.x() + view.width()) / s)) + 1);
    const int y1 = std::min(bitmap().height(), int(std::ceil((m_scroll.y() + view.height()) / s)) + 1);
    const QRect source(x0, y0, x1 - x0, y1 - y0);
    const QRectF target(x0 * s - m_scroll.x(), y0 * s - m_scroll.y(), source.width() * s,
                        source.height() * s);
    // No smoothing: each picture pixel is drawn as a hard-edged block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, m_display, source);
    // The mask uses the same source and target, so the darkening lines up with the pixels.
    if (!m_outerMask.isNull())
        painter.drawImage(target, m_outerMask, source);
    paintGrid(painter, imageArea);
    paintSelection(painter);
    // The outline bounds drawn now; selectionUpdated repaints them after the next selection
    // change.
    m_selectionPainted = selectionClientBounds();
}

void ImageView::paintBackground(QPainter& painter, const QRect& imageArea)
{
    // Only the chessboard style draws anything beyond the background fill, and only under the
    // picture.
    if (m_backgroundStyle != BackgroundStyle::Chessboard)
        return;
    // Built once: a 16x16 tile of white and light grey 8-pixel squares.
    static const QPixmap tile = [] {
        QPixmap p(2 * ChessSquare, 2 * ChessSquare);
        p.fill(Qt::white);
        QPainter tp(&p);
        tp.fillRect(ChessSquare, 0, ChessSquare, ChessSquare, QColor(204, 204, 204));
        tp.fillRect(0, ChessSquare, ChessSquare, ChessSquare, QColor(204, 204, 204));
        return p;
    }();
    painter.save();
    // The brush origin follows the scroll, so the squares move with the picture.
    painter.setBrushOrigin(-m_scroll);
    painter.fillRect(imageArea, QBrush(tile));
    painter.restore();
}

void ImageView::paintGrid(QPainter& painter, const QRect& imageArea)
{
    if (!m_gridVisible || m_zoom < m_gridMinZoom)
        return;
    painter.save();
    // White XOR the screen: each line pixel shows the inverse of what lies under it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    const QPoint first = clientToBitmap(imageArea.topLeft());
    const QPoint last = clientToBitmap(imageArea.bottomRight());
    // One line on the first screen column of each visible pixel from column 1 on; the picture's
    // own left and top edges get none.
    for (int x = std::max(1, first.x()); x <= last.x(); ++x) {
        const int cx = bitmapToClient(QPoint(x, 0)).x();
        painter.drawLine(cx, imageArea.top(), cx, imageArea.bottom());
    }
    for (int y = std::max(1, first.y()); y <= last.y(); ++y) {
        const int cy = bitmapToClient(QPoint(0, y)).y();
        painter.drawLine(imageArea.left(), cy, imageArea.right(), cy);
    }
    painter.restore();
}

void ImageView::paintSelection(QPainter& painter)
{
    if (m_outline.isEmpty())
        return;
    // The region is two pixels larger than the viewport, so lines just outside it are still drawn;
    // edges with no part in it are skipped.
    const QRect view(QPoint(-2, -2), viewportSize() + QSize(4, 4));
    // Two tones side by side, so the outline stands out on any picture: black on the screen pixels
    // just outside the selection, white on its outermost pixels (black dashes marching over the
    // white while the outline is animated).
    QVector<QLine> inner;
    QVector<QLine> outer;
    inner.reserve(m_outline.size());
    outer.reserve(m_outline.size());
    for (const OutlineEdge& edge : m_outline) {
        const bool horizontal = edge.line.y1() == edge.line.y2();
        QPoint a = bitmapToClient(edge.line.p1());
        // The run ends are exclusive, so the end point is moved back one screen pixel for the
        // inner line; the outer line starts one pixel earlier and keeps the original end, which
        // makes it one pixel longer at each end and covers the corners.
        QPoint b = bitmapToClient(edge.line.p2());
        QPoint outA = a;
        QPoint outB = b;
        if (horizontal) {
            b.rx() -= 1;
            outA.rx() -= 1;
            // With the selection before the edge, the inner line moves one screen pixel back onto
            // the selected pixels; otherwise the outer line moves back, off them.
            if (edge.insideBefore)
                a.ry() -= 1, b.ry() -= 1;
            else
                outA.ry() -= 1, outB.ry() -= 1;
        } else {
            b.ry() -= 1;
            outA.ry() -= 1;
            if (edge.insideBefore)
                a.rx() -= 1, b.rx() -= 1;
            else
                outA.rx() -= 1, outB.rx() -= 1;
        }
        if (QRect(outA, outB).normalized().intersects(view)) {
            inner.append(QLine(a, b));
            outer.append(QLine(outA, outB));
        }
    }
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLines(outer);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLines(inner);
    if (m_animatedSelection) {
        QPen dashes(Qt::black, 1, Qt::CustomDashLine);
        dashes.setDashPattern({4, 4});
        // The offset advances with the phase, so the dashes march; the 8-pixel period matches the
        // phase's modulo.
        dashes.setDashOffset(m_antPhase);
        painter.setPen(dashes);
        painter.drawLines(inner);
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------- mouse

void ImageView::setMouseInteractions(MouseInteractions interactions)
{
    m_mouseInteractions = interactions;
    updateInteractionCursor();
}

void ImageView::updateInteractionCursor()
{
    // The wand comes before zoom when both are on.
    if (m_mouseInteractions & miSelectMagicWand)
        setCursor(ScreenCursor(crWand));
    else if (m_mouseInteractions & miZoom)
        setCursor(ScreenCursor(crMagnifier));
    else
        setCursor(ScreenCursor(crArrow));
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    const QPoint pixel = clientToBitmap(client);
    // Only the first button of a press starts a gesture; other buttons pressed meanwhile are only
    // reported.
    if (m_pressButton == Qt::NoButton) {
        m_pressButton = event->button();
        m_pressClient = client;
        m_lastClient = client;
        m_pressScroll = m_scroll;
        m_dragged = false;
        if (event->button() == Qt::LeftButton) {
            // The wand selects on the press itself; the Shift state is handed on to selectWand.
            if (m_mouseInteractions & miSelectMagicWand)
                selectWand(pixel, event->modifiers().testFlag(Qt::ShiftModifier));
            if (m_mouseInteractions & miSelect) {
                m_rectSelecting = true;
                // Without Shift the rectangle replaces the selection; in both cases the selection
                // at press time is kept as the base the dragged rectangle is added to.
                if (!event->modifiers().testFlag(Qt::ShiftModifier))
                    deselect();
                m_selectionAtPress = selection();
            }
        }
    }
    // Reported for every press, gesture or not.
    Q_EMIT mousePressedAt(pixel, event->button(), event->modifiers());
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    if (m_pressButton != Qt::NoButton) {
        // Once the pointer has moved more than ClickSlack screen pixels, the gesture stays a drag
        // until release.
        if ((client - m_pressClient).manhattanLength() > ClickSlack)
            m_dragged = true;
        if ((m_mouseInteractions & miScroll) && m_pressButton == Qt::LeftButton && m_dragged)
            setScrollOffset(m_pressScroll - (client - m_pressClient));
        if (m_rectSelecting && m_dragged)
            updateRectSelection(client, event->modifiers());
        m_lastClient = client;
    }
    // buttons() gives every button held, not only the one that started the gesture.
    Q_EMIT mouseMovedAt(clientToBitmap(client), event->buttons(), event->modifiers());
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    // Only the release of the button that started the gesture ends it; a release without dragging
    // counts as a click.
    if (event->button() == m_pressButton) {
        if (!m_dragged)
            handleClick(client, event->button(), event->modifiers());
        m_pressButton = Qt::NoButton;
        m_rectSelecting = false;
    }
    Q_EMIT mouseReleasedAt(clientToBitmap(client), event->button(), event->modifiers());
}

void ImageView::handleClick(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    // Clicks act only while zoom is on: left zooms in, right zooms out, anchored at the click so
    // the pixel under the pointer stays under it.
    if (!(m_mouseInteractions & miZoom))
        return;
    if (button == Qt::LeftButton) {
        applyZoom(NextZoomIn(m_zoom), client);
        Q_EMIT zoomedIn(m_zoom);
    } else if (button == Qt::RightButton) {
        const double target = NextZoomOut(m_zoom);
        if (target != m_zoom) {
            applyZoom(target, client);
            Q_EMIT zoomedOut(m_zoom);
        }
    }
}

void ImageView::updateRectSelection(QPoint client, Qt::KeyboardModifiers)
{
    // The press point is moved by the scrolling since the press, so that corner stays on the same
    // picture pixel while the view scrolls.
    const QPoint a = clientToBitmap(m_pressClient + m_pressScroll - m_scroll);
    const QPoint b = clientToBitmap(client);
    const QRect area = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    // Each move starts again from the selection at press time, so dragging back shrinks the
    // rectangle; both corner pixels are included.
    Selection grown = m_selectionAtPress;
    grown.addRect(area);
    m_document->setSelection(grown);
}

void ImageView::changeEvent(QEvent* event)
{
    // The view looks the same enabled or not: switching it (as a wait for an external editor
    // does) repaints nothing, which on a large picture would cost a whole redraw.
    if (event->type() == QEvent::EnabledChange)
        return;
    QWidget::changeEvent(event);
}

// Nor does the focus change its look.
void ImageView::focusInEvent(QFocusEvent*)
{
}

void ImageView::focusOutEvent(QFocusEvent*)
{
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    // A fitted view stays fitted: the wheel zooms only while neither fit nor stretch is on.
    if (!m_wheelZoom || m_autoFit || m_stretch || bitmap().isNull()) {
        event->ignore();
        return;
    }
    // angleDelta comes in eighths of a degree, 120 per notch; smaller deltas from fine-grained
    // wheels add up until a notch is reached.
    m_wheelRemainder += event->angleDelta().y();
    const QSize view = viewportSize();
    const QPointF middle(view.width() / 2.0, view.height() / 2.0);
    // Several notches in one event each take a step.
    while (std::abs(m_wheelRemainder) >= 120) {
        const bool towardsUser = m_wheelRemainder < 0;
        m_wheelRemainder += towardsUser ? 120 : -120;
        // Each notch changes the zoom by 8 percent of the current value, at least 1: at 50 percent
        // the step is 4.
        const double step = std::max(1.0, m_zoom * 0.08);
        // A negative delta zooms in, a positive one zooms out, anchored at the viewport's middle;
        // a step that would reach zero or below is skipped.
        if (towardsUser) {
            applyZoom(m_zoom + step, middle);
            Q_EMIT zoomedIn(m_zoom);
        } else if (m_zoom - step > 0.0) {
            applyZoom(m_zoom - step, middle);
            Q_EMIT zoomedOut(m_zoom);
        }
    }
    event->accept();
}

} // namespace tgx
