#pragma once

#include "app/PackWindowRegistry.h"

#include <QWidget>

namespace tgx {

// The window of one open texture pack: the image with its tiles, the tile preview, the tile list
// and the image tree. A top-level window with its own taskbar entry.
class TfTexturePack : public QWidget, public PackWindowHandle {
    Q_OBJECT
public:
    explicit TfTexturePack(QWidget* owner = nullptr);
    ~TfTexturePack() override;

    QString caption() const override;
    void setCaption(const QString& caption) override;
    QString packPath() const override { return m_packPath; }
    void setPackPath(const QString& path) override { m_packPath = path; }
    void openPack(const QString& path) override;
    void rebuildPackMenus() override {}

private:
    QString m_packPath;
};

} // namespace tgx
