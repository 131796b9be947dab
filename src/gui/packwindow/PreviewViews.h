#pragma once

#include "image/Bitmap.h"
#include "preview3d/AnimationStrip.h"
#include "preview3d/BiomeTint.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QTimer;

namespace tgx {

class ImageView;
class PreviewPanel;
class TfTexturePack;

// The further views of a pack window's picked tile, beside the block of terrain.png: an item of
// gui/items.png extruded in the 3D panel, the pack's animation strip of the tile playing, the
// wall of blocks (and the tile preview tiled 3 x 3), and the game's biome colours on its grey
// tiles. Its check boxes stand in the 3D panel's strip; the tile preview's look for these modes
// is a second view laid over the window's own tile preview, which keeps the plain tile.
class PreviewViews : public QObject
{
    Q_OBJECT
public:
    PreviewViews(TfTexturePack* window, PreviewPanel* panel, QHBoxLayout* strip, ImageView* tilePreview);

    // Whether the 3D panel shows for that image beside terrain.png (the item sheets).
    static bool ShowsInPanel(const QString& path);
    // The shown image, tile or picture changed: item, tints, strip and tile look follow.
    void Refresh();

    QCheckBox* animateBox() const { return chkAnimate; }
    QCheckBox* wallBox() const { return chkWall; }
    QCheckBox* biomeBox() const { return chkBiome; }
    // The strip playing on the picked tile, if any, and its frame shown.
    const AnimationStrip* playingStrip() const { return m_strip ? &*m_strip : nullptr; }
    int shownFrame() const { return m_frame; }
    // Shows the frame at that tick of the game's clock now (tests step the clock by hand).
    void ShowTick(qint64 tick);
    ImageView* tileLook() const { return m_look; }
    QLabel* stripLabel() const { return m_stripLabel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown
    {
        QString relPath;
        int tile = -1;
        QRect rect;
        Bitmap picture; // the tile as the picture in memory holds it
    };
    std::optional<Shown> shownTile() const;
    std::optional<Rgb> tintOf(const Shown& shown) const;
    void loadStrip(const Shown& shown);
    Bitmap currentTilePicture(const Shown& shown) const;
    void pushFrame();
    void restoreStaticTile();
    void showItem(const Shown& shown, const Bitmap& picture);
    void showTileLook(const Shown& shown, const Bitmap& picture);
    void tick();
    const BiomeTintTable& tints();

    TfTexturePack* m_window;
    QPointer<PreviewPanel> m_panel;
    ImageView* m_tilePreview;
    ImageView* m_look = nullptr;
    QLabel* m_stripLabel = nullptr;
    QCheckBox* chkAnimate = nullptr;
    QCheckBox* chkWall = nullptr;
    QCheckBox* chkBiome = nullptr;
    QTimer* m_timer = nullptr;
    QTimer* m_follow = nullptr;
    QElapsedTimer m_clock;

    std::optional<BiomeTintTable> m_tints;
    std::optional<AnimationStrip> m_strip;
    Bitmap m_stripPicture;
    QString m_stripFile;
    QDateTime m_stripTime;
    QSet<QString> m_toldStrips;
    // Where the strip's frames go into the texture, while one plays on the block.
    QRect m_animatedArea;
    int m_frame = -1;
    bool m_textureStale = false;
};

} // namespace tgx
