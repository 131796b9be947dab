#include "packwindow/TfTexturePack.h"

namespace tgx {

TfTexturePack::TfTexturePack(QWidget* owner) : QWidget(owner, Qt::Window)
{
    resize(1100, 760);
}

TfTexturePack::~TfTexturePack() = default;

QString TfTexturePack::caption() const
{
    return windowTitle();
}

void TfTexturePack::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TfTexturePack::openPack(const QString& path)
{
    m_packPath = path;
    show();
}

} // namespace tgx
