#pragma once

#include "image/ImageDocument.h"
#include "image/MouseInteraction.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <memory>

class QScrollBar;

namespace tgx {

class NavigatorView;

// Shows one picture at a zoom in percent, anchored at its top-left corner, and lets the user zoom,
// scroll and select with the mouse. The picture, its selection and its undo steps live in an
// ImageDocument: the view's own, or one that several views share; the view follows its signals.
// The picture, selection and undo operations below act on that document.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    enum class BackgroundStyle { Solid, Chessboard };

    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    // --- The document shown
    ImageDocument* document() const { return m_document; }
    // Shows `document` (nullptr: the view's own again); the view does not take ownership.
    void setDocument(ImageDocument* document);

    // --- The picture
    // Replaces the picture; the selection is cleared when the size changes.
    void setBitmap(const Bitmap& bitmap) { m_document->setBitmap(bitmap); }
    const Bitmap& bitmap() const { return m_document->bitmap(); }
    // For direct pixel writes; call notifyChanged() afterwards.
    Bitmap& editBitmap() { return m_document->editBitmap(); }
    // Repaints and reports imageChanged(); `area` limits the refresh to the pixels that changed.
    void notifyChanged() { m_document->notifyChanged(); }
    void notifyChanged(const QRect& area) { m_document->notifyChanged(area); }
    // Loads a picture: PNG through the program's own reader, other formats through Qt.
    // Raises Error naming the file.
    void loadFromFile(const QString& path);
    // Saves as ICO when the name ends in ".ico", in another format Qt knows for its ending
    // (".bmp"...), otherwise as PNG; always atomically. Raises Error naming the file.
    void saveToFile(const QString& path) const;
    // Fills the picture with the background colour, fully opaque; size and selection stay.
    void blank();

    // --- Zoom and display
    double zoom() const { return m_zoom; }
    // A zoom that is not above 0 is ignored.
    void setZoom(double percent);
    // Zooms once so the whole picture fits the view (aspect kept).
    void fit();
    // Automatic fit: while on, the picture is zoomed to fit the view (aspect kept) now, at every
    // resize and for every new picture. Switching it off keeps the zoom it reached.
    void setAutoFit(bool on);
    bool autoFit() const { return m_autoFit; }
    // Stretch: while on, small pictures are enlarged and large ones shrunk to fit the view, as with
    // automatic fit; the display stays anchored at the top-left corner.
    void setStretch(bool on);
    bool stretch() const { return m_stretch; }
    // The mouse wheel zooms by 8 % per step about the middle of the view (on by default), except
    // while automatic fit or stretch keeps the picture fitted.
    void setWheelZoom(bool on) { m_wheelZoom = on; }
    bool wheelZoom() const { return m_wheelZoom; }
    // The click-zoom steps: up by 100 points from 100 %, through 2, 5, 10, 25, 33, 50, 75, 100 below;
    // down by 100 points from 200 %, through the same levels below, never under 2 %.
    // zoomIn()/zoomOut() take one step (top-left anchored) and report zoomedIn()/zoomedOut().
    void zoomIn();
    void zoomOut();
    static double NextZoomIn(double percent);
    static double NextZoomOut(double percent);

    void setScrollBarsVisible(bool on);
    bool scrollBarsVisible() const { return m_scrollBarsVisible; }
    // The part of the picture scrolled out of view at the top-left, in screen pixels.
    QPoint scrollOffset() const { return m_scroll; }
    void setScrollOffset(QPoint offset);
    // Scrolls so the picture pixel `p` lies at the top-left of the view (as far as possible).
    void scrollToBitmapPoint(QPointF p);
    // The part of the picture that is visible, in picture pixels.
    QRectF visibleBitmapRect() const;

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundStyle(BackgroundStyle style);
    BackgroundStyle backgroundStyle() const { return m_backgroundStyle; }

    void setGridVisible(bool on);
    bool gridVisible() const { return m_gridVisible; }
    void setGridMinZoom(double percent);
    double gridMinZoom() const { return m_gridMinZoom; }

    // --- Coordinates (view client pixels <-> picture pixels)
    // pixel = truncate(100 / zoom x (client + scroll)); may lie outside the picture.
    QPoint clientToBitmap(QPoint client) const;
    QPointF clientToBitmapF(QPointF client) const;
    // The client point of the top-left corner of picture pixel `pixel`.
    QPoint bitmapToClient(QPoint pixel) const;
    // The client rectangle a picture rectangle covers.
    QRect bitmapToClient(const QRect& area) const;
    // The client area the picture covers.
    QRect imageClientRect() const;
    QSize viewportSize() const;

    // --- Selection
    const Selection& selection() const { return m_document->selection(); }
    void select(const QRect& area) { m_document->select(area); }
    void addSelect(const QRect& area) { m_document->addSelect(area); }
    void selectAll() { m_document->selectAll(); }
    void deselect() { m_document->deselect(); }
    void selectWand(QPoint pixel, bool add = false) { m_document->selectWand(pixel, add, m_wandTolerance); }
    void setWandTolerance(int tolerance) { m_wandTolerance = tolerance; }
    int wandTolerance() const { return m_wandTolerance; }
    void setMarkOuter(bool on);
    bool markOuter() const { return m_markOuter; }
    void setAnimatedSelection(bool on);
    bool animatedSelection() const { return m_animatedSelection; }

    // --- Mouse
    // Also sets the view's cursor for them: the wand (1002) with miSelectMagicWand, else the
    // magnifier (1004) with miZoom, else the arrow (1003). An owner that wants another cursor sets
    // it afterwards.
    void setMouseInteractions(MouseInteractions interactions);
    MouseInteractions mouseInteractions() const { return m_mouseInteractions; }
    void updateInteractionCursor();

    // --- Undo (10 steps unless set otherwise)
    void setUndoLimit(int limit) { m_document->setUndoLimit(limit); }
    int undoLimit() const { return m_document->undoLimit(); }
    // Save the whole picture, or only the area about to change, before changing it.
    void saveUndo() { m_document->saveUndo(); }
    void saveUndo(const QRect& area) { m_document->saveUndo(area); }
    bool canUndo() const { return m_document->canUndo(); }
    // Restores the newest step and keeps it, so undoing twice gives the same picture; reports
    // imageChanged(). False when there is no step.
    bool undo() { return m_document->undo(); }
    // Restores the newest step and drops it, so the next call goes one step further back.
    bool undoAndDrop() { return m_document->undoAndDrop(); }
    void clearUndo() { m_document->clearUndo(); }
    const UndoStack& undoStack() const { return m_document->undoStack(); }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The pixels inside `area` changed (the whole picture when it was replaced); then imageChanged().
    void imageAreaChanged(const QRect& area);
    void imageChanged();
    void selectionChanged();
    // The view zoomed by its own zoom steps (click or wheel) or by setZoom.
    void zoomChanged(double percent);
    // A click zoom step (left button) or a wheel step towards the user.
    void zoomedIn(double percent);
    // A click zoom step (right button) or a wheel step away from the user.
    void zoomedOut(double percent);
    void mousePressedAt(QPoint bitmapPixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMovedAt(QPoint bitmapPixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseReleasedAt(QPoint bitmapPixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void viewScrolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class NavigatorView;
    void applyZoom(double percent, QPointF anchorClient);
    void layoutScrollBars();
    void syncFromScrollBars();
    void clampScroll();
    QSizeF displaySize() const;
    double scaleX() const;
    double scaleY() const;
    void refitIfNeeded();
    void changedView();
    void paintBackground(QPainter& painter, const QRect& imageArea);
    void paintSelection(QPainter& painter);
    void paintGrid(QPainter& painter, const QRect& imageArea);
    void refreshCache(const QRect& area);
    void documentChanged(const QRect& area);
    void selectionUpdated();
    QRect selectionClientBounds() const;
    void rebuildOutline();
    void rebuildOuterMask();
    void handleClick(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void updateRectSelection(QPoint client, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<ImageDocument> m_ownDocument;
    ImageDocument* m_document = nullptr;
    QList<QMetaObject::Connection> m_documentConnections;
    QImage m_display; // the picture as premultiplied ARGB32, kept in step with the document
    struct OutlineEdge
    {
        QLine line;        // along picture pixel edges
        bool insideBefore; // the selected pixels lie left of / above the line
    };
    QVector<OutlineEdge> m_outline; // the selection's border
    QImage m_outerMask;             // darkening outside the selection (alpha only), when mark outer is on
    double m_zoom = 100.0;
    bool m_autoFit = false;
    bool m_stretch = false;
    bool m_wheelZoom = true;
    bool m_scrollBarsVisible = true;
    QPoint m_scroll;
    QColor m_background = QColor(Qt::white);
    BackgroundStyle m_backgroundStyle = BackgroundStyle::Solid;
    bool m_gridVisible = false;
    double m_gridMinZoom = 400.0;
    bool m_markOuter = false;
    QRect m_selectionPainted; // client area of the selection outline last painted
    bool m_animatedSelection = false;
    int m_antPhase = 0;
    QTimer m_antTimer;
    int m_wandTolerance = 15;
    MouseInteractions m_mouseInteractions = miNone;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    bool m_syncingBars = false;
    int m_wheelRemainder = 0;

    // A press in progress.
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QPoint m_pressClient;
    QPoint m_lastClient;
    QPoint m_pressScroll;
    bool m_dragged = false;
    bool m_rectSelecting = false;
    Selection m_selectionAtPress;
    QPointer<NavigatorView> m_navigator;
};

// A small whole-picture view bound to an ImageView: it frames the part the view shows, and a
// click or a drag in it scrolls the view there. A double-click reports navigatorDoubleClicked().
class NavigatorView : public QWidget
{
    Q_OBJECT
public:
    explicit NavigatorView(QWidget* parent = nullptr);
    ~NavigatorView() override;

    void setImageView(ImageView* view);
    ImageView* imageView() const { return m_view; }
    void setFrameColor(const QColor& color);
    // The navigator client rectangle of the picture and of the visible frame.
    QRect pictureRect() const;
    QRect frameRect() const;

Q_SIGNALS:
    void navigatorDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void scrollViewTo(QPoint client);
    // The scaled picture, brought up to date where the picture changed since it was drawn.
    void refreshThumbnail();

    QPointer<ImageView> m_view;
    QImage m_thumbnail;
    QRect m_dirty; // picture pixels changed since the thumbnail was drawn
    QColor m_frameColor = QColor(Qt::red);
    QList<QMetaObject::Connection> m_connections;
};

} // namespace tgx
