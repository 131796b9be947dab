/*
 * Drives a pack window's extra tile views: an item of an item sheet extruded in the 3D panel, the
 * pack's animation strip of the tile playing on the block texture and in the tile preview, a 3 x 3
 * wall, and biome tinting. Refresh is the central step: it finds the shown tile, reloads the strip
 * when its file or time changes, writes the current frame into terrain.png's texture and redraws
 * the overlay that lies over the tile preview. A timer at the game's tick rate drives ShowTick,
 * which only redraws on a new frame; picture changes reach Refresh through a zero-interval
 * single-shot timer.
 */
#include "packwindow/PreviewViews.h"

#include "packwindow/PackDocument.h"

#include "app/Config.h"
#include "app/Messages.h"
#include "image/ImageDocument.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/ImageItem.h"
#include "pack/TexturePack.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"
#include "preview3d/ItemExtrusion.h"
#include "preview3d/ModelKinds.h"
#include "preview3d/PreviewPanel.h"
#include "preview3d/WallLayout.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tgx {

namespace {

const QString Terrain = QStringLiteral("terrain.png");
// Milliseconds per game tick, rounded down; the timer only wakes the view, while the elapsed clock
// decides the frame.
constexpr int TickInterval = 1000 / TicksPerSecond; // ms

// A frame of another size than the tile's, scaled to it texel by texel.
Bitmap ScaledNearest(const Bitmap& picture, QSize size)
{
    if (picture.size() == size || picture.isNull())
        return picture;
    Bitmap scaled(size.width(), size.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            scaled.setPixel(
                x, y,
                picture.pixel(x * picture.width() / size.width(), y * picture.height() / size.height()));
    return scaled;
}

QCheckBox* StripBox(const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    box->setFocusPolicy(Qt::NoFocus);
    // On a narrow window the boxes give up room before the panel's half does (cut captions keep
    // their tool tips).
    box->setMinimumWidth(16);
    return box;
}

// The choice goes into the settings, written with them (as the turn's is).
void Remember(bool TConfig::*field, bool on)
{
    Config().*field = on;
}

} // namespace

PreviewViews::PreviewViews(TfTexturePack* window, PreviewPanel* panel, QHBoxLayout* strip,
                           ImageView* tilePreview)
    : QObject(window), m_window(window), m_panel(panel), m_tilePreview(tilePreview)
{
    QWidget* stripWidget = strip->parentWidget();
    chkAnimate = StripBox(tr("播放动画"), Config().OglAnimations, stripWidget);
    chkAnimate->setToolTip(tr("Play the pack's animation strip of the picked tile"));
    chkWall = StripBox(tr("墙面"), Config().OglWall, stripWidget);
    chkWall->setToolTip(tr("A 3 x 3 wall of the block, and the tile 3 x 3, to show the seams"));
    chkBiome = StripBox(tr("生物群系颜色"), Config().OglBiomeColors, stripWidget);
    chkBiome->setToolTip(tr("Colour grass, leaves and the like as the game does in plains"));
    // In a row of their own below the 3D panel's boxes.
    auto* row = new QHBoxLayout;
    row->addWidget(chkAnimate);
    row->addWidget(chkWall);
    row->addWidget(chkBiome);
    row->addStretch(1);
    // When the strip's parent is laid out in rows, the boxes get a row of their own below;
    // otherwise their row is nested into the strip.
    if (auto* rows = qobject_cast<QVBoxLayout*>(stripWidget->layout()))
        rows->addLayout(row);
    else
        strip->addLayout(row);

    // The look of the tile for these modes lies over the tile preview, in its place.
    m_look = new ImageView(tilePreview->parentWidget());
    m_look->setScrollBarsVisible(false);
    m_look->setAutoFit(true);
    m_look->setMouseInteractions(miNone);
    m_look->setBackgroundStyle(ImageView::BackgroundStyle::Chessboard);
    m_look->setObjectName(QStringLiteral("Tile look"));
    m_look->hide();
    m_stripLabel = new QLabel(m_look);
    m_stripLabel->setStyleSheet(
        QStringLiteral("background: rgba(0,0,0,160); color: white; padding: 1px 3px;"));
    m_stripLabel->hide();
    // The filter keeps the overlay's geometry equal to the tile preview's.
    tilePreview->installEventFilter(this);

    m_timer = new QTimer(this);
    m_timer->setInterval(TickInterval);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_follow = new QTimer(this);
    m_follow->setSingleShot(true);
    // With a zero interval and a single shot, several picture changes in one pass of the event
    // loop end in one Refresh.
    m_follow->setInterval(0);
    connect(m_follow, &QTimer::timeout, this, [this] { Refresh(); });
    connect(window->imageView()->document(), &ImageDocument::changed, this, [this] {
        // The whole texture may be made anew from the picture: the frame goes back in.
        m_textureStale = true;
        m_follow->start();
    });

    connect(chkAnimate, &QCheckBox::toggled, this, [this](bool on) {
        Remember(&TConfig::OglAnimations, on);
        Refresh();
    });
    connect(chkWall, &QCheckBox::toggled, this, [this](bool on) {
        Remember(&TConfig::OglWall, on);
        Refresh();
    });
    connect(chkBiome, &QCheckBox::toggled, this, [this](bool on) {
        Remember(&TConfig::OglBiomeColors, on);
        // The block is built anew in its own colours, then tinted (the build ends in Refresh).
        m_window->ChooseModelForTile();
        Refresh();
    });
}

bool PreviewViews::ShowsInPanel(const QString& path)
{
    return QString(path)
        .replace(QLatin1Char('\\'), QLatin1Char('/'))
        .endsWith(QLatin1String("/gui/items.png"));
}

const BiomeTintTable& PreviewViews::tints()
{
    // Loaded once: the table is emplaced before the read, so a failed read leaves it empty and is
    // not tried again.
    if (!m_tints) {
        m_tints.emplace();
        // Beside the pack's catalogue files, else beside the program (a catalogue of its own
        // need not bring one). Without its table no tile is tinted; the reason is told once.
        const QString name = QStringLiteral("biometint.dat");
        QString file = (m_window->pack() ? m_window->pack()->CatalogueDir : QString()) + name;
        if (!QFileInfo::exists(file))
            file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        RunCommand([&] { *m_tints = ReadBiomeTints(file); });
    }
    return *m_tints;
}

std::optional<PreviewViews::Shown> PreviewViews::shownTile() const
{
    const TImageItem* image = m_window->shownImage();
    // There is no tile when no image is shown, when the document's shown path is not the image
    // item's file, or when the current tile index lies outside the item's tiles.
    if (!image || m_window->document()->shownPath() != image->FullPath || image->CurrentTile < 0 ||
        image->CurrentTile >= image->TileCount())
        return std::nullopt;
    Shown shown;
    shown.relPath = image->RelPath;
    shown.tile = image->CurrentTile;
    shown.rect = image->CurrentTileRect();
    shown.picture = m_window->imageView()->bitmap().copy(shown.rect);
    if (shown.picture.isNull())
        return std::nullopt;
    return shown;
}

std::optional<Rgb> PreviewViews::tintOf(const Shown& shown) const
{
    // There is no tint until tints() has loaded the table; Refresh calls it first whenever the
    // biome box is checked.
    if (!chkBiome->isChecked() || !m_tints)
        return std::nullopt;
    return m_tints->TintOf(shown.relPath, shown.tile);
}

void PreviewViews::loadStrip(const Shown& shown)
{
    const TTexturePack* pack = m_window->pack();
    QString file;
    if (chkAnimate->isChecked() && pack) {
        // The first candidate that exists under the pack's ZipDir wins. With animation off or no
        // pack, file stays empty and the strip is dropped below.
        for (const QString& candidate : StripFilesOf(shown.relPath, shown.tile)) {
            if (QFileInfo::exists(pack->ZipDir + candidate)) {
                file = candidate;
                break;
            }
        }
    }
    const QDateTime time = file.isEmpty() ? QDateTime() : QFileInfo(pack->ZipDir + file).lastModified();
    // The same file with the same modification time keeps the loaded strip and its frame; a strip
    // file changed on disk is read again.
    if (file == m_stripFile && time == m_stripTime)
        return;
    m_stripFile = file;
    m_stripTime = time;
    m_strip.reset();
    m_stripPicture = Bitmap();
    // -1 means no frame is chosen yet; Refresh then takes the frame from the clock.
    m_frame = -1;
    if (file.isEmpty())
        return;
    try {
        m_stripPicture = ReadPng(pack->ZipDir + file);
        QStringList properties;
        // The properties file is optional: if it cannot be opened, the strip is made from its
        // picture size alone.
        QFile list(pack->ZipDir + PropertiesOfStrip(file));
        if (list.open(QIODevice::ReadOnly | QIODevice::Text))
            properties = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'));
        m_strip = MakeAnimationStrip(file, m_stripPicture.size(), properties);
    } catch (const std::exception& error) {
        m_strip.reset();
        // A broken strip is told once in the window's life; the tile stays still.
        if (!m_toldStrips.contains(file)) {
            m_toldStrips.insert(file);
            messages().error(tr("The animation strip cannot be played.\r\n") + ErrorText(error));
        }
    }
}

Bitmap PreviewViews::currentTilePicture(const Shown& shown) const
{
    if (!m_strip || m_frame < 0)
        return shown.picture;
    // The frame is cut from the strip picture and scaled to the tile's size, so frames of another
    // size still fill the tile's area.
    return ScaledNearest(m_stripPicture.copy(m_strip->FrameRect(m_frame)), shown.rect.size());
}

void PreviewViews::Refresh()
{
    const std::optional<Shown> shown = shownTile();
    if (!shown) {
        // The texture gets its still tile back before the area is forgotten, and the strip file is
        // cleared so the next tile loads its strip anew.
        restoreStaticTile();
        m_strip.reset();
        m_stripFile.clear();
        m_timer->stop();
        m_look->hide();
        return;
    }
    if (chkBiome->isChecked())
        tints();
    const QRect oldArea = m_animatedArea;
    loadStrip(*shown);
    const bool terrain = shown->relPath == Terrain;
    // Frames go into the texture only for terrain.png; for other sheets the area stays invalid and
    // pushFrame writes nothing.
    const QRect area = m_strip && terrain ? shown->rect : QRect();
    // When the animated area moves or ends, the old tile gets its still picture back first, or its
    // last frame would stay in the texture.
    if (oldArea.isValid() && oldArea != area)
        restoreStaticTile();
    m_animatedArea = area;
    if (m_strip) {
        if (!m_timer->isActive()) {
            // The clock restarts only when the timer was idle, so moving between animated tiles
            // keeps the game's time running.
            m_clock.start();
            m_timer->start();
        }
        if (m_frame < 0)
            m_frame = m_strip->FrameAtTick(TickAt(m_clock.elapsed()));
        // Forces pushFrame to write the frame even if it did not change, since the texture may
        // have been built anew.
        m_textureStale = true;
    } else {
        m_timer->stop();
    }
    const Bitmap picture = currentTilePicture(*shown);
    if (m_panel) {
        m_panel->setWall(chkWall->isChecked());
        if (IsItemSheet(shown->relPath)) {
            m_panel->setContent(PreviewPanel::Content::Item);
            showItem(*shown, picture);
        } else {
            m_panel->setContent(PreviewPanel::Content::Block);
            // Tinting needs terrain.png, a tint for this tile and a model in the scene; the
            // model's faces are tinted in place.
            if (terrain && tintOf(*shown) && m_panel->scene().Model)
                TintModelFaces(*m_panel->scene().Model, *m_tints, Terrain,
                               CatalogueTileRects(*m_window->shownImage()));
        }
    }
    pushFrame();
    showTileLook(*shown, picture);
}

void PreviewViews::showItem(const Shown& shown, const Bitmap& picture)
{
    m_panel->SetItem(ExtrudeSprite(picture, tintOf(shown)));
}

void PreviewViews::showTileLook(const Shown& shown, const Bitmap& picture)
{
    const std::optional<Rgb> tint = tintOf(shown);
    // The overlay shows only when a mode changes the look; otherwise the window's own tile preview
    // shows through.
    if (!m_strip && !chkWall->isChecked() && !tint) {
        m_look->hide();
        return;
    }
    // The tint comes before the tiling, so all nine copies carry it.
    Bitmap look = tint ? TintedPicture(picture, *tint) : picture;
    if (chkWall->isChecked())
        look = TiledPicture(look);
    m_look->setBitmap(look);
    m_look->setGeometry(m_tilePreview->geometry());
    m_look->show();
    m_look->raise();
    if (m_strip) {
        m_stripLabel->setText(QStringLiteral("%1: %2 frames, frame %3")
                                  .arg(m_strip->Name)
                                  .arg(m_strip->FrameCount)
                                  .arg(m_frame + 1));
        m_stripLabel->adjustSize();
        m_stripLabel->move(0, m_look->height() - m_stripLabel->height());
        m_stripLabel->show();
    } else {
        m_stripLabel->hide();
    }
}

void PreviewViews::pushFrame()
{
    // Nothing is written unless a frame plays on terrain.png and is not yet in the texture; the
    // stale flag clears only after a write.
    if (!m_panel || !m_animatedArea.isValid() || !m_textureStale)
        return;
    const std::optional<Shown> shown = shownTile();
    if (!shown)
        return;
    Bitmap frame = currentTilePicture(*shown);
    if (!m_panel->UpdateTextureArea(m_animatedArea, frame)) {
        // A texture scaled to powers of two takes the picture whole, the frame put in.
        Bitmap whole = m_window->imageView()->bitmap();
        whole.draw(frame, m_animatedArea.topLeft());
        m_panel->SetTexture(whole);
    }
    m_textureStale = false;
}

void PreviewViews::restoreStaticTile()
{
    if (!m_panel || !m_animatedArea.isValid())
        return;
    const Bitmap& picture = m_window->imageView()->bitmap();
    if (m_window->document()->shownPath().endsWith(Terrain) &&
        !m_panel->UpdateTextureArea(m_animatedArea, picture.copy(m_animatedArea)))
        m_panel->SetTexture(picture);
    m_animatedArea = QRect();
}

void PreviewViews::ShowTick(qint64 tick)
{
    if (!m_strip)
        return;
    const int frame = m_strip->FrameAtTick(tick);
    // Returns early on the same frame already in the texture; a new frame marks the texture stale
    // so pushFrame writes it.
    if (frame == m_frame && !m_textureStale)
        return;
    if (frame != m_frame)
        m_textureStale = true;
    m_frame = frame;
    const std::optional<Shown> shown = shownTile();
    if (!shown)
        return;
    const Bitmap picture = currentTilePicture(*shown);
    pushFrame();
    // The item is extruded from the picture, so an item sheet's 3D item is rebuilt for each new
    // frame.
    if (m_panel && IsItemSheet(shown->relPath))
        showItem(*shown, picture);
    showTileLook(*shown, picture);
}

void PreviewViews::tick()
{
    // The frame comes from elapsed time rather than from counting timeouts, so late timer events
    // do not slow the animation.
    ShowTick(TickAt(m_clock.elapsed()));
}

bool PreviewViews::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tilePreview && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        m_look->setGeometry(m_tilePreview->geometry());
    return QObject::eventFilter(watched, event);
}

} // namespace tgx
