#include "packwindow/TileIconCache.h"

#include "image/PngIo.h"
#include "pack/TileIcon.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

namespace tgx {

size_t qHash(const TileIconKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.imagePath, key.area.x(), key.area.y(), key.area.width(), key.area.height(),
                      key.contentHash);
}

TileIconSource::TileIconSource(const QString& path) : m_path(path)
{
    try {
        m_bytes = ReadFileBytes(path);
        m_hash = qHash(m_bytes);
        m_readable = true;
    } catch (const Error&) {
        // A file that cannot be read gives no icons.
    }
}

TileIconKey TileIconSource::keyOf(const QRect& area) const
{
    return {m_path, area, m_bytes.size(), m_hash};
}

Bitmap TileIconSource::picture(const QRect& area)
{
    if (!m_readable)
        return Bitmap();
    if (!m_decoded) {
        m_decoded = true;
        try {
            m_picture = DecodePng(m_bytes, m_path);
        } catch (const Error&) {
            // Not a readable PNG: no icons, as for a file that cannot be read.
        }
    }
    return m_picture.isNull() ? Bitmap() : TileIconPicture(m_picture, area);
}

} // namespace tgx
