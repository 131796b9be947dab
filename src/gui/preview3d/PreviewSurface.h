#pragma once

#include "image/Bitmap.h"
#include "preview3d/ItemExtrusion.h"
#include "preview3d/PreviewScene.h"

#include <QColor>
#include <QOpenGLWindow>
#include <optional>
#include <vector>

namespace tgx {

// The native window the 3D panel draws into with OpenGL 1.1: the scene's block standing on its
// floor, or an extruded item, or the wall of either. It lives in a window of its own so that the
// pack window around it keeps Qt's plain raster painting; the mouse spins the scene.
class PreviewSurface : public QOpenGLWindow
{
    Q_OBJECT
public:
    PreviewSurface();
    ~PreviewSurface() override;

    // The OpenGL format of the panel: 2.1 with the fixed-function calls, 24-bit depth.
    static QSurfaceFormat PreviewFormat();

    PreviewScene& scene() { return m_scene; }
    bool PreviewReady() const { return m_ready; }

    // Draws a frame soon: at the next pass of the event loop.
    void requestFrame();

    void setBackground(const QColor& colour);
    QColor background() const { return m_background; }

    void SetTexture(const Bitmap& picture);
    void DeleteTexture();
    bool hasTexture() const { return m_texture != 0 || bool(m_pendingTexture); }
    bool UpdateTextureArea(const QRect& area, const Bitmap& pixels);

    enum class Content { Block, Item };
    void setContent(Content content);
    Content content() const { return m_content; }
    void SetItem(const ExtrudedItem& item);
    void setWall(bool wall);
    bool wall() const { return m_wall; }

    // One frame into the current context (the surface's context must be current).
    void drawFrame();

Q_SIGNALS:
    void openGLFailed();
    void textureUploaded();

protected:
    bool event(QEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct PendingTexture
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bottomUpRgba;
    };
    void upload(PendingTexture texture);
    void applyClearColor();
    void SetupProjection(int width, int height);
    void drawContent();

    PreviewScene m_scene;
    Content m_content = Content::Block;
    bool m_wall = false;
    // The item's quads as vertex arrays: 4 corners (x, y, z) and 4 colours (r, g, b) each.
    std::vector<float> m_itemVertices;
    std::vector<uint8_t> m_itemColours;
    // The size of the picture the texture holds texel for texel; empty when it was scaled.
    QSize m_exactTextureSize;
    bool m_ready = false;
    bool m_framePosted = false; // a frame is asked for at the next pass of the event loop
    QColor m_background = Qt::black;
    unsigned int m_texture = 0;
    std::optional<PendingTexture> m_pendingTexture;
};

} // namespace tgx
