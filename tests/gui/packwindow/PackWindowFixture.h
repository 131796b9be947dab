#pragma once

#include "app/Config.h"
#include "packwindow/PackWindowManager.h"
#include "support/RecordingMessages.h"

#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tgx {
class Bitmap;
class TfTexturePack;
} // namespace tgx

namespace tgx::test {

// A picture whose pixel (x, y) has a colour made from its position, opaque.
Bitmap PositionPicture(int width, int height);

// Writes the demo pack: terrain.png (16 x tileSize wide), gui/items.png and misc/stoneglow.png,
// without mob/pig.png (a catalogued image that is missing). Returns the archive's path.
QString WriteDemoPack(const QString& folder, const QString& fileName, int tileSize, bool withTerrain = true);

// A configuration store over temporary folders with the demo catalogue, a recording message sink,
// a window manager whose pack windows read the demo catalogue, and a pack window opened on a demo
// pack.
class PackWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a window on the pack through the window manager, as the open command does; `window`
    // is the newest window.
    TfTexturePack* openWindow(const QString& packPath);
    TfTexturePack* openDemo(int tileSize = 16);

    template <typename T> T* child(const char* name) const;
    QString text(const char* labelName) const;

    void click(QPoint client, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void releaseKey(int key);
    QString packsDir() const { return root.filePath(QStringLiteral("packs")) + QLatin1Char('/'); }

    QTemporaryDir root;
    RecordingMessages messages;
    std::unique_ptr<PackWindowManager> packWindows;
    TfTexturePack* window = nullptr;
};

template <typename T> T* PackWindowTest::child(const char* name) const
{
    return reinterpret_cast<QObject*>(window)->findChild<T*>(QLatin1String(name));
}

} // namespace tgx::test
