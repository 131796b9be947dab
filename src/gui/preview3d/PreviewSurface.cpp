#include "preview3d/PreviewSurface.h"

#include "preview3d/ModelPainter.h"
#include "preview3d/TextureSource.h"
#include "preview3d/WallLayout.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <cstring>

namespace tgx {

// NoPartialUpdate means each frame is drawn whole into the back buffer and swapped, so `drawFrame`
// always clears and repaints everything.
PreviewSurface::PreviewSurface() : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate)
{
    setFormat(PreviewFormat());
    // The keys stay with the pack window: a click into the panel only spins the block.
    setFlag(Qt::WindowDoesNotAcceptFocus);
    // The scene is set up before any context exists; the GL state comes later in `initializeGL`.
    m_scene.InitPreviewScene();
}

PreviewSurface::~PreviewSurface()
{
    // The texture can only be deleted while the window still has a valid context, made current for
    // the call.
    if (isValid() && m_texture != 0) {
        makeCurrent();
        glDeleteTextures(1, &m_texture);
        doneCurrent();
    }
}

// OpenGL 2.1 with the fixed-function calls: a core profile would refuse glBegin.
QSurfaceFormat PreviewSurface::PreviewFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setOption(QSurfaceFormat::DeprecatedFunctions);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

void PreviewSurface::requestFrame()
{
    // update() is still called so that the platform's own repaint path also gets a request.
    update();
    // update() alone waits for the platform's next update moment (5 ms on X11): a change is drawn
    // at the next pass of the event loop instead, once however often it is asked for meanwhile.
    if (!m_framePosted && isExposed()) {
        // The flag stays set until `event` sees the UpdateRequest, so many calls within one pass
        // of the event loop post a single event. A window that is not exposed posts nothing.
        m_framePosted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
    }
}

bool PreviewSurface::event(QEvent* event)
{
    // The flag is cleared before the frame is drawn, so a request made while painting posts a new
    // frame.
    if (event->type() == QEvent::UpdateRequest)
        m_framePosted = false;
    return QOpenGLWindow::event(event);
}

void PreviewSurface::setBackground(const QColor& colour)
{
    m_background = colour;
    // Before the context exists the colour is only stored; `initializeGL` applies it.
    if (m_ready) {
        makeCurrent();
        applyClearColor();
        doneCurrent();
    }
    requestFrame();
}

void PreviewSurface::applyClearColor()
{
    // The scene's `ColorScale` turns the colour's 0–255 channels into GL's range.
    const float scale = m_scene.ColorScale;
    glClearColor(float(m_background.red()) * scale, float(m_background.green()) * scale,
                 float(m_background.blue()) * scale, 1);
}

void PreviewSurface::SetTexture(const Bitmap& picture)
{
    // A null picture leaves the texture and any pending one as they were.
    if (picture.isNull())
        return;
    PendingTexture texture{picture.width(), picture.height(), BottomUpRgba(picture)};
    if (m_ready) {
        makeCurrent();
        upload(std::move(texture));
        doneCurrent();
        requestFrame();
    } else {
        // Uploaded when the surface first gets its context.
        m_pendingTexture = std::move(texture);
    }
}

void PreviewSurface::DeleteTexture()
{
    // A picture still waiting for the context is dropped too, so it is never uploaded.
    m_pendingTexture.reset();
    if (m_ready && m_texture != 0) {
        makeCurrent();
        glDeleteTextures(1, &m_texture);
        doneCurrent();
    }
    // The id is cleared even without a context, so `hasTexture` reports false from here on.
    m_texture = 0;
    m_exactTextureSize = QSize();
}

void PreviewSurface::setContent(Content content)
{
    m_content = content;
    requestFrame();
}

void PreviewSurface::SetItem(const ExtrudedItem& item)
{
    m_itemVertices.clear();
    m_itemColours.clear();
    // Each quad adds four corners of three values to each array, hence 12 per quad.
    m_itemVertices.reserve(item.Quads.size() * 12);
    m_itemColours.reserve(item.Quads.size() * 12);
    for (const ItemQuad& quad : item.Quads) {
        for (const Vec3& p : quad.Corners) {
            m_itemVertices.insert(m_itemVertices.end(), {p.x, p.y, p.z});
            m_itemColours.insert(m_itemColours.end(), {quad.Colour.red, quad.Colour.green, quad.Colour.blue});
        }
    }
    requestFrame();
}

void PreviewSurface::setWall(bool wall)
{
    m_wall = wall;
    requestFrame();
}

bool PreviewSurface::UpdateTextureArea(const QRect& area, const Bitmap& pixels)
{
    // The area must match the pixels' size exactly and be non-empty.
    if (pixels.size() != area.size() || area.isEmpty())
        return false;
    // While the upload is still waiting, the pending bytes are patched in place; the area must lie
    // inside that picture. No signal is sent, since nothing reached GL yet.
    if (m_pendingTexture) {
        PendingTexture& t = *m_pendingTexture;
        if (!QRect(0, 0, t.width, t.height).contains(area))
            return false;
        // Rows are stored bottom-up, so row y of the area goes to stored row height−1−area.y−y.
        // With height 16 and area.y 2, area row 0 lands on stored row 13.
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(t.bottomUpRgba.data() +
                            (size_t(t.height - 1 - area.y() - y) * size_t(t.width) + size_t(area.x())) * 4,
                        pixels.scanLine(y), size_t(area.width()) * 4);
        return true;
    }
    // Only a texture held texel for texel (power-of-two sides within the GL limit) can be patched;
    // a scaled one would map the area to other texels.
    if (!m_ready || m_texture == 0 || !QRect(QPoint(0, 0), m_exactTextureSize).contains(area))
        return false;
    const std::vector<uint8_t> rows = BottomUpRgba(pixels);
    makeCurrent();
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The panel samples the first level only (nearest texel, no mipmap filter).
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x(), m_exactTextureSize.height() - area.y() - area.height(),
                    area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    doneCurrent();
    requestFrame();
    Q_EMIT textureUploaded();
    return true;
}

void PreviewSurface::upload(PendingTexture texture)
{
    // Each upload makes a fresh texture name and frees the old one.
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Both filters are NEAREST, so only level 0 of the built mipmaps is ever sampled and pixels
    // stay sharp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GLU scales a picture whose sides are no powers of two.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture.bottomUpRgba.data());
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // GLU leaves the picture unscaled only when both sides are powers of two and within
    // GL_MAX_TEXTURE_SIZE. For example, 16×16 counts as exact, but 24×24 is scaled and leaves the
    // exact size empty.
    const bool exact = powerOfTwo(texture.width) && powerOfTwo(texture.height) && texture.width <= largest &&
                       texture.height <= largest;
    m_exactTextureSize = exact ? QSize(texture.width, texture.height) : QSize();
    Q_EMIT textureUploaded();
}

void PreviewSurface::initializeGL()
{
    // On failure `m_ready` stays false, so `resizeGL`, `paintGL`, `setBackground` and texture
    // changes do no GL work; the panel signals its failure instead.
    if (!context() || !context()->isValid()) {
        Q_EMIT openGLFailed();
        return;
    }
    applyClearColor();
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    if (m_pendingTexture) {
        upload(std::move(*m_pendingTexture));
        m_pendingTexture.reset();
    }
    // When there is no texture, name 0 is bound, so faces draw in vertex colours only.
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // `m_ready` is set last, so the other methods touch GL only after this state exists.
    m_ready = true;
}

void PreviewSurface::SetupProjection(int width, int height)
{
    // On a scaled screen the panel has more device pixels than its size says.
    const qreal ratio = devicePixelRatioF();
    // The viewport is in device pixels; the aspect below uses the logical size, which has the same
    // ratio.
    glViewport(0, 0, GLsizei(width * ratio), GLsizei(height * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A panel squeezed to no height shows nothing; its aspect is not divided by zero.
    const double aspect = height > 0 ? double(width) / double(height) : 1.0;
    // A 45° vertical field of view; anything nearer than 1 or farther than 100 units is clipped.
    gluPerspective(45.0, aspect, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void PreviewSurface::resizeGL(int w, int h)
{
    if (m_ready)
        SetupProjection(w, h);
}

void PreviewSurface::paintGL()
{
    if (m_ready)
        drawFrame();
}

void PreviewSurface::drawFrame()
{
    // The projection is set again on every frame because `drawFrame` is also called outside
    // `paintGL`, when the panel grabs a frame.
    SetupProjection(width(), height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Culling is turned off here, but each face of the block then sets it for itself in
    // `DrawFace`.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // The wall uses its own fixed camera from `MakeWallLayout`, ignores the scene's camera and the
    // floor, and draws the content once per offset.
    if (m_wall) {
        const WallLayout wall = MakeWallLayout();
        glTranslatef(0, 0, wall.CamZ);
        glRotatef(wall.CamRotX, 1, 0, 0);
        glRotatef(wall.CamRotY, 0, 1, 0);
        for (const Vec3& offset : wall.Offsets) {
            glPushMatrix();
            glTranslatef(offset.x, offset.y, offset.z);
            drawContent();
            glPopMatrix();
        }
        return;
    }
    glTranslatef(m_scene.CamX, m_scene.CamY, m_scene.CamZ);
    glRotatef(m_scene.CamRotX, 1, 0, 0);
    glRotatef(m_scene.CamRotY, 0, 1, 0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    DrawFloor();
    drawContent();
}

void PreviewSurface::drawContent()
{
    // The block path binds the texture again because the item path below switches texturing off.
    if (m_content == Content::Block) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        if (m_scene.Model)
            DrawModel(*m_scene.Model);
        return;
    }
    // With no item set yet, nothing is drawn.
    if (m_itemVertices.empty())
        return;
    // Items carry their colours per vertex, so texturing, blending and the alpha test are switched
    // off for them.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_itemVertices.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_itemColours.data());
    // The count is the number of corners: every three floats make one vertex, and every four
    // vertices one quad.
    glDrawArrays(GL_QUADS, 0, GLsizei(m_itemVertices.size() / 3));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Texturing is switched back on, the state the rest of the drawing expects.
    glEnable(GL_TEXTURE_2D);
}

void PreviewSurface::mousePressEvent(QMouseEvent* event)
{
    // Clicks and drags go to the scene, which turns them into camera spin. No redraw is requested
    // here.
    m_scene.MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewSurface::mouseMoveEvent(QMouseEvent* event)
{
    m_scene.MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewSurface::mouseReleaseEvent(QMouseEvent*)
{
    m_scene.MouseUp();
}

} // namespace tgx
