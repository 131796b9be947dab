// The pack window's side of the 3D block preview: its panel and controls, when it shows and
// animates, its texture and the block of the picked tile.
#include "app/Config.h"
#include "app/Messages.h"
#include "image/ImageDocument.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/ColorSwatch.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackWindowLook.h"
#include "packwindow/PreviewViews.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "preview3d/ModelKinds.h"
#include "preview3d/PreviewPanel.h"
#include "preview3d/RenderContext.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tgx {

namespace {

const QString TextureFileName = QStringLiteral("opengl.png");
constexpr int FrameInterval = 20; // ms

// Keeps whether the preview shows in the settings. A settings file that cannot be written is
// told; the window keeps the choice all the same.
void RememberPreviewVisible(bool visible)
{
    RunCommand([visible] { Config().SetOglPreviewVisible(visible); });
}

} // namespace

QWidget* TfTexturePack::createPreviewPane()
{
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (PreviewPanel::OpenGLAvailability() == PreviewPanel::Availability::Available) {
        m_preview = new PreviewPanel(pane);
        pnlPreviewOpenGL = m_preview;
        connect(m_preview, &PreviewPanel::openGLFailed, this,
                [this] { previewUnavailable(tr("The display gave no OpenGL context for the 3D preview.")); });
    } else {
        auto* standIn = new QFrame(pane);
        standIn->hide();
        pnlPreviewOpenGL = standIn;
    }
    pnlPreviewOpenGL->setMinimumHeight(0);
    layout->addWidget(pnlPreviewOpenGL, 1);
    // With the panel hidden the strip stays at the bottom of the pane.
    layout->addStretch(0);

    pnlPreviewTools = new QWidget(pane);
    // Two rows: the 3D panel's own boxes, and below them the boxes of the further views, so no
    // caption is cut off in a narrow pane.
    pnlPreviewTools->setFixedHeight(48);
    auto* rows = new QVBoxLayout(pnlPreviewTools);
    rows->setContentsMargins(4, 0, 4, 0);
    rows->setSpacing(0);
    auto* strip = new QHBoxLayout;
    rows->addLayout(strip);
    chk3D = new QCheckBox(tr("显示3D预览"), pnlPreviewTools);
    chk3D->setChecked(true);
    chk3D->setEnabled(false);
    chk3D->setFocusPolicy(Qt::NoFocus);
    chkRotate = new QCheckBox(tr("环绕"), pnlPreviewTools);
    chkRotate->setChecked(true);
    chkRotate->setFocusPolicy(Qt::NoFocus);
    pnlBkColOpenGl = new ColorSwatch(pnlPreviewTools);
    pnlBkColOpenGl->setFixedSize(36, 21);
    pnlBkColOpenGl->setToolTip(tr("Background of the 3D preview"));
    strip->addWidget(chk3D);
    strip->addWidget(chkRotate);
    strip->addStretch(1);
    strip->addWidget(pnlBkColOpenGl);
    layout->addWidget(pnlPreviewTools);

    connect(chk3D, &QCheckBox::toggled, this, [this] { chk3DClick(); });
    connect(chkRotate, &QCheckBox::toggled, this, [this] { chkRotateClick(); });
    connect(pnlBkColOpenGl, &ColorSwatch::clicked, this, [this] { pnlBkColOpenGlClick(); });
    m_views = new PreviewViews(this, m_preview, strip, imgp);

    tmrOpenGL = new QTimer(this);
    tmrOpenGL->setInterval(FrameInterval);
    connect(tmrOpenGL, &QTimer::timeout, this, [this] { tmrOpenGLTimer(); });
    return pane;
}

void TfTexturePack::ApplyPreviewVisible(bool visible)
{
    if (m_preview)
        pnlPreviewOpenGL->setVisible(visible);
    // Without OpenGL the box stays unchecked: there is nothing to show.
    chk3D->setChecked(m_preview != nullptr);
    updatePreviewTimer();
}

bool TfTexturePack::CreatePreviewContext()
{
    PreviewContextCreated = true;
    PreviewContextIndex = RenderContexts().CreateContext(m_preview);
    if (!m_preview) {
        if (PreviewPanel::OpenGLAvailability() == PreviewPanel::Availability::Failed)
            previewUnavailable(tr("No OpenGL context can be made on this display."));
        return true;
    }
    m_preview->setBackground(pnlBkColOpenGl->color());
    // The texture follows the pack document's terrain.png in memory (textureChanged). A new
    // picture is uploaded whole, once for all the changes of one pass of the event loop.
    auto* whole = new QTimer(this);
    whole->setSingleShot(true);
    whole->setInterval(0);
    connect(whole, &QTimer::timeout, this, [this] {
        if (m_preview && m_doc->showsTerrain())
            m_preview->SetTexture(img->bitmap());
    });
    m_textureFollow = whole;
    return true;
}

void TfTexturePack::followTextureChange(const QRect& area)
{
    if (!m_textureFollow || !m_preview || m_textureFollow->isActive())
        return; // no panel, or a whole upload is coming that holds this change too
    // A part (a tile taken from an external editor) is uploaded at once, as one sub-image, so
    // that the block shows it in the same frame as the views.
    const Bitmap& picture = img->bitmap();
    if (area != picture.rect() && m_preview->UpdateTextureArea(area, picture.copy(area)))
        return;
    m_textureFollow->start();
}

void TfTexturePack::previewUnavailable(const QString& reason)
{
    // Told once in a run; every window then goes on without its 3D panel.
    static bool told = false;
    if (m_preview) {
        m_preview->hide();
        m_preview = nullptr;
    }
    chk3D->setChecked(false);
    chk3D->setEnabled(false);
    updatePreviewTimer();
    if (told)
        return;
    told = true;
    messages().error(tr("OpenGl initialization failed.\r\nMessage: ") + reason);
}

void TfTexturePack::ReleasePreviewContext()
{
    if (!PreviewContextCreated)
        return;
    PreviewContextCreated = false;
    tmrOpenGL->stop();
    RenderContexts().Release(PreviewContextIndex);
    RenderContexts().DestroyContext(PreviewContextIndex);
}

bool TfTexturePack::previewAnimating() const
{
    return tmrOpenGL->isActive();
}

void TfTexturePack::updatePreviewTimer()
{
    // Only the panel that shows, in the active window, draws and turns.
    const bool animate = m_preview && PreviewContextCreated && m_preview->isVisible() && isActiveWindow();
    if (animate && !tmrOpenGL->isActive())
        tmrOpenGL->start();
    else if (!animate)
        tmrOpenGL->stop();
}

void TfTexturePack::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && PreviewContextCreated) {
        if (isActiveWindow())
            RenderContexts().MakeCurrent(PreviewContextIndex);
        else
            RenderContexts().Release(PreviewContextIndex);
        updatePreviewTimer();
    }
    PackWindow::changeEvent(event);
}

void TfTexturePack::tmrOpenGLTimer()
{
    RenderPreview();
    if (m_preview)
        m_preview->scene().Tick(chkRotate->isChecked());
}

void TfTexturePack::RenderPreview()
{
    if (m_preview)
        m_preview->requestFrame();
}

void TfTexturePack::chk3DClick()
{
    if (!m_preview)
        return;
    pnlPreviewOpenGL->setVisible(chk3D->isChecked());
    updatePreviewTimer();
    RememberPreviewVisible(chk3D->isChecked());
}

void TfTexturePack::chkRotateClick()
{
    Config().OglRotation = chkRotate->isChecked();
}

void TfTexturePack::pnlBkColOpenGlClick()
{
    const QColor colour = QColorDialog::getColor(pnlBkColOpenGl->color(), this);
    if (!colour.isValid())
        return;
    pnlBkColOpenGl->setColor(colour);
    Config().BkColOpenGL = FromQColor(colour);
    if (m_preview)
        m_preview->setBackground(colour);
}

bool TfTexturePack::PreviewForImage()
{
    const bool terrain = m_doc->showsTerrain();
    const bool shown = terrain || PreviewViews::ShowsInPanel(m_doc->shownPath());
    if (!m_preview)
        return false;
    chk3D->setChecked(shown);
    pnlPreviewOpenGL->setVisible(shown);
    // Unchecking the box above has stored the choice already (or told why it could not).
    if (!shown && Config().OglPreviewVisible)
        RememberPreviewVisible(false);
    updatePreviewTimer();
    if (terrain)
        ChooseModelForTile();
    return shown;
}

void TfTexturePack::ChooseModelForTile()
{
    if (!m_preview || !m_doc->showsTerrain())
        return;
    const TImageItem& image = *shownImage();
    BuildTileModel(m_preview->scene(), image.CurrentTile, CatalogueTileRects(image));
    m_views->Refresh();
    RenderPreview();
}

bool TfTexturePack::writePreviewTextureFile()
{
    // The texture file is a by-product: a file that cannot be written changes nothing in the view.
    const QString file = pack()->TmpDir + TextureFileName;
    QFile::remove(file);
    try {
        WritePng(file, img->bitmap());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TfTexturePack::ReloadPreviewTexture()
{
    if (!m_preview || !pack() || !m_doc->showsTerrain())
        return;
    m_textureFollow->stop();
    writePreviewTextureFile();
    // The texture comes from the picture in memory, not read back from the file just written.
    m_preview->DeleteTexture();
    m_preview->SetTexture(img->bitmap());
}

} // namespace tgx
