#pragma once

#include "image/Bitmap.h"

#include <QByteArray>
#include <QHash>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tgx {

// A tile whose icon is wanted: its image file and the tile's rectangle in it. An empty path
// wants no icon (an image row of the search).
struct TileIconRequest
{
    QString imagePath;
    QRect area;
};

// What an icon shows: the tile's rectangle in an image file of a certain content. An image that
// was changed and saved has another content, so its tiles get other keys.
struct TileIconKey
{
    QString imagePath;
    QRect area;
    qsizetype contentSize = 0;
    size_t contentHash = 0;

    bool operator==(const TileIconKey& other) const
    {
        return contentHash == other.contentHash && contentSize == other.contentSize && area == other.area &&
               imagePath == other.imagePath;
    }
};
size_t qHash(const TileIconKey& key, size_t seed = 0) noexcept;

// One image file read for tile icons: its bytes are read and hashed at once, its picture is
// decoded for the first icon that needs it. A file that cannot be read or decoded gives no icons.
class TileIconSource
{
public:
    explicit TileIconSource(const QString& path);

    const QString& path() const { return m_path; }
    bool readable() const { return m_readable; }
    TileIconKey keyOf(const QRect& area) const;
    // The icon picture of the area (TileIconPicture); null when the file is not a readable PNG or
    // the area is empty.
    Bitmap picture(const QRect& area);

private:
    QString m_path;
    QByteArray m_bytes;
    size_t m_hash = 0;
    bool m_readable = false;
    bool m_decoded = false;
    Bitmap m_picture;
};

// The tile icons of the search list, kept from one search to the next, so that a search makes
// only the icons of tiles it did not show last time or whose image file changed since. `Icon` is
// what the list shows; the cache makes it from the tile's picture with the function it is given.
template <typename Icon> class TileIconCache
{
public:
    using MakeIcon = std::function<Icon(const Bitmap&)>;

    // One icon per request, in order; a default Icon where no icon can be made. An icon of the
    // last call whose image file has the same content is used again; the others are made from
    // their files, each decoded at most once while the requests of one file follow each other.
    // Icons of the last call not asked for again are dropped.
    std::vector<Icon> icons(const std::vector<TileIconRequest>& requests, const MakeIcon& makeIcon)
    {
        std::vector<Icon> result(requests.size());
        QHash<TileIconKey, Icon> kept;
        std::unique_ptr<TileIconSource> file;
        for (size_t i = 0; i < requests.size(); ++i) {
            const TileIconRequest& request = requests[i];
            if (request.imagePath.isEmpty())
                continue;
            if (!file || file->path() != request.imagePath)
                file = std::make_unique<TileIconSource>(request.imagePath);
            if (!file->readable())
                continue;
            const TileIconKey key = file->keyOf(request.area);
            auto icon = kept.constFind(key);
            if (icon == kept.cend()) {
                const auto earlier = m_icons.constFind(key);
                if (earlier != m_icons.cend()) {
                    icon = kept.insert(key, earlier.value());
                } else {
                    const Bitmap picture = file->picture(request.area);
                    if (picture.isNull())
                        continue;
                    icon = kept.insert(key, makeIcon(picture));
                }
            }
            result[i] = icon.value();
        }
        m_icons.swap(kept);
        return result;
    }

    // Icons kept from the last call.
    qsizetype size() const { return m_icons.size(); }

private:
    QHash<TileIconKey, Icon> m_icons;
};

} // namespace tgx
