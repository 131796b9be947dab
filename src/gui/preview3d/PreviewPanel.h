#pragma once

#include "image/Bitmap.h"
#include "preview3d/ItemExtrusion.h"
#include "preview3d/PreviewScene.h"
#include "preview3d/PreviewSurface.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace tgx {

// The 3D panel of a pack window: the scene's block standing on its floor, drawn with OpenGL 1.1.
// The texture is the whole picture of the shown image; the mouse spins the scene.
// The drawing happens in a native window of its own (PreviewSurface) that this widget holds, so
// the rest of the pack window is painted without OpenGL.
class PreviewPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewPanel(QWidget* parent = nullptr);

    // Whether this display can give the panel an OpenGL context at all (asked once per run).
    // A platform without a screen has none, and nothing to tell the user about it.
    enum class Availability { Available, Headless, Failed };
    static Availability OpenGLAvailability();

    PreviewScene& scene() { return m_surface->scene(); }
    // The OpenGL state is set up (the context exists and was initialised).
    bool PreviewReady() const { return m_surface->PreviewReady(); }

    void setBackground(const QColor& colour) { m_surface->setBackground(colour); }
    QColor background() const { return m_surface->background(); }

    // Reads a PNG file into the texture. A name not ending in ".png" gives false and changes
    // nothing; a palette PNG is told in an information box and gives false.
    bool LoadTexture(const QString& fileName);
    // The texture from a picture in memory.
    void SetTexture(const Bitmap& picture) { m_surface->SetTexture(picture); }
    // Drops the texture: the scene draws in its vertex colours only.
    void DeleteTexture() { m_surface->DeleteTexture(); }
    // The texture exists or waits for the context to be made.
    bool hasTexture() const { return m_surface->hasTexture(); }

    // What the panel shows: the scene's block, or an extruded item sprite (in vertex colours, with
    // no texture of its own).
    using Content = PreviewSurface::Content;
    void setContent(Content content) { m_surface->setContent(content); }
    Content content() const { return m_surface->content(); }
    void SetItem(const ExtrudedItem& item) { m_surface->SetItem(item); }
    // The wall: 3 x 3 copies of the content seen from the front, without the floor and the turn.
    void setWall(bool wall) { m_surface->setWall(wall); }
    bool wall() const { return m_surface->wall(); }

    // Replaces the pixels of `area` of the picture the texture was made from by `pixels` (of the
    // area's size), in place: one sub-image upload. False when the texture has no such exact copy
    // of the picture (none yet, or scaled to powers of two): the caller uploads the picture whole.
    bool UpdateTextureArea(const QRect& area, const Bitmap& pixels)
    {
        return m_surface->UpdateTextureArea(area, pixels);
    }

    // Asks for the next frame (drawn when the display is ready for it).
    void requestFrame() { m_surface->requestFrame(); }
    // One frame into the current context (the panel's context must be current).
    void drawFrame() { m_surface->drawFrame(); }
    // The panel's context, current or released; nothing happens before it was made.
    void makeCurrent() { m_surface->makeCurrent(); }
    void doneCurrent() { m_surface->doneCurrent(); }
    // A frame drawn now, as the panel shows it (null before the context was made).
    QImage grabFramebuffer();

    PreviewSurface* surface() const { return m_surface; }

Q_SIGNALS:
    // The context could not be made; the panel stays hidden.
    void openGLFailed();
    // New texels reached the texture (whole or in part); the next frame shows them.
    void textureUploaded();
    // A frame reached the display.
    void frameSwapped();

private:
    PreviewSurface* m_surface;
};

} // namespace tgx
