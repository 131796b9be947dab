/*
 * Builds the 3D panel widget around a `PreviewSurface` native window and passes most calls
 * straight to it. The constructor embeds the surface in a window container and forwards its three
 * signals. `OpenGLAvailability` probes once per process whether a context can be made.
 * `LoadTexture` reads and checks a PNG file before handing the decoded picture to `SetTexture`.
 */
#include "preview3d/PreviewPanel.h"

#include "app/Messages.h"
#include "image/PngIo.h"
#include "preview3d/TextureSource.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QVBoxLayout>

namespace tgx {

PreviewPanel::PreviewPanel(QWidget* parent) : QWidget(parent), m_surface(new PreviewSurface)
{
    // The panel and its container may be squeezed to nothing by the layout; the surface copes with
    // a zero height.
    setMinimumSize(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The container owns the surface from here on.
    QWidget* container = QWidget::createWindowContainer(m_surface, this);
    // The container never takes keyboard focus, matching the surface's refusal of focus.
    container->setFocusPolicy(Qt::NoFocus);
    container->setMinimumSize(0, 0);
    layout->addWidget(container);
    connect(m_surface, &PreviewSurface::openGLFailed, this, &PreviewPanel::openGLFailed);
    connect(m_surface, &PreviewSurface::textureUploaded, this, &PreviewPanel::textureUploaded);
    connect(m_surface, &PreviewSurface::frameSwapped, this, &PreviewPanel::frameSwapped);
}

PreviewPanel::Availability PreviewPanel::OpenGLAvailability()
{
    // The lambda runs once, on the first call; later calls return the stored result.
    static const Availability availability = [] {
        // Platforms that draw into memory only (scripted runs) cannot put OpenGL on screen.
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return Availability::Headless;
        // A throwaway context with the panel's own format is made and made current on an offscreen
        // surface. Only if both steps work is OpenGL reported available.
        QOpenGLContext probe;
        probe.setFormat(PreviewSurface::PreviewFormat());
        if (!probe.create())
            return Availability::Failed;
        QOffscreenSurface surface;
        surface.setFormat(probe.format());
        surface.create();
        if (!surface.isValid() || !probe.makeCurrent(&surface))
            return Availability::Failed;
        // The probe and its surface are destroyed at the end of the lambda; only the verdict is
        // kept.
        probe.doneCurrent();
        return Availability::Available;
    }();
    return availability;
}

bool PreviewPanel::LoadTexture(const QString& fileName)
{
    // Checked first, so a file that is not a .png name is never opened.
    if (!IsTextureFileName(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // Palette PNGs are refused before decoding, and the user is told, with the colour-type number
    // in the box's title.
    const int colorType = PngColorType(data);
    if (colorType == PngPaletteColorType) {
        messages().informationTitled(
            tr("Information:") + QString::number(colorType),
            tr("Dieser PNG-Typ in der Datei:\r\n\"%1\"\r\nwird nicht unterstützt.").arg(fileName));
        return false;
    }
    Bitmap picture;
    try {
        // `DecodePng` reports a bad file by throwing; no texture is changed then.
        picture = DecodePng(data, QFileInfo(fileName).fileName());
    } catch (const std::exception&) {
        return false; // a file that is no readable PNG makes no texture
    }
    SetTexture(picture);
    return true;
}

QImage PreviewPanel::grabFramebuffer()
{
    // Before the surface's `initializeGL` has succeeded there is no context to draw with, so a
    // null image comes back.
    if (!m_surface->PreviewReady())
        return QImage();
    // The surface reads back the buffer just drawn, before any swap.
    m_surface->makeCurrent();
    m_surface->drawFrame();
    return m_surface->grabFramebuffer();
}

} // namespace tgx
