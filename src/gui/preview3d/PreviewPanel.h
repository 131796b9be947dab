#pragma once

#include "image/Bitmap.h"
#include "preview3d/ItemExtrusion.h"
#include "preview3d/PreviewScene.h"

#include <QColor>
#include <QOpenGLWidget>
#include <optional>
#include <vector>

namespace tgx {

// The 3D panel of a pack window: the scene's block standing on its floor, drawn with OpenGL 1.1.
// The texture is the whole picture of the shown image; the mouse spins the scene.
class PreviewPanel : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit PreviewPanel(QWidget* parent = nullptr);
    ~PreviewPanel() override;

    // Whether this display can give the panel an OpenGL context at all (asked once per run).
    // A platform without a screen has none, and nothing to tell the user about it.
    enum class Availability { Available, Headless, Failed };
    static Availability OpenGLAvailability();

    PreviewScene& scene() { return m_scene; }
    // The OpenGL state is set up (the context exists and was initialised).
    bool PreviewReady() const { return m_ready; }

    void setBackground(const QColor& colour);
    QColor background() const { return m_background; }

    // Reads a PNG file into the texture. A name not ending in ".png" gives false and changes
    // nothing; a palette PNG is told in an information box and gives false.
    bool LoadTexture(const QString& fileName);
    // The texture from a picture in memory.
    void SetTexture(const Bitmap& picture);
    // Drops the texture: the scene draws in its vertex colours only.
    void DeleteTexture();
    // The texture exists or waits for the context to be made.
    bool hasTexture() const { return m_texture != 0 || bool(m_pendingTexture); }

    // What the panel shows: the scene's block, or an extruded item sprite (in vertex colours, with
    // no texture of its own).
    enum class Content { Block, Item };
    void setContent(Content content);
    Content content() const { return m_content; }
    void SetItem(const ExtrudedItem& item);
    // The wall: 3 x 3 copies of the content seen from the front, without the floor and the turn.
    void setWall(bool wall);
    bool wall() const { return m_wall; }

    // Replaces the pixels of `area` of the picture the texture was made from by `pixels` (of the
    // area's size), in place: one sub-image upload. False when the texture has no such exact copy
    // of the picture (none yet, or scaled to powers of two): the caller uploads the picture whole.
    bool UpdateTextureArea(const QRect& area, const Bitmap& pixels);

    // One frame into the current context (the panel's context must be current).
    void drawFrame();

Q_SIGNALS:
    // The context could not be made; the panel stays hidden.
    void openGLFailed();
    // New texels reached the texture (whole or in part); the next frame shows them.
    void textureUploaded();

protected:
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
    QColor m_background = Qt::black;
    unsigned int m_texture = 0;
    std::optional<PendingTexture> m_pendingTexture;
};

} // namespace tgx
