/*
 * Pixel operations on a Bitmap guided by a Selection or a rectangle: clearing alpha, copying the
 * selected area out, pasting a picture back in and nearest-neighbour scaling. Loops run only over
 * the selection's bounding rectangle clipped to the picture, since nothing is selected outside it,
 * and they index scan lines directly. Pasting and scaling share NearestMap, which computes one
 * source index per target column and row ahead of time, so the inner loops only look values up.
 */
#include "image/ImageOps.h"

#include <vector>

namespace tgx {

namespace {

// Keeps the three colour bytes of a pixel and clears its alpha byte.
constexpr uint32_t ColourBits = 0x00FFFFFFu;

// For each of `target` positions, the source position whose centre lies nearest: the target
// pixel's centre mapped into the source, cut to a whole pixel.
std::vector<int> NearestMap(int target, int source)
{
    // A negative target gives an empty map instead of a huge size_t length.
    std::vector<int> map(size_t(target > 0 ? target : 0));
    // Maps the centre (2i+1)/2 of target pixel i into the source, and integer division cuts it to
    // a whole pixel. The result stays below `source` because 2i+1 < 2*target. Example: target 4,
    // source 2 gives 0,0,1,1; target 2, source 5 gives 1,3.
    for (int i = 0; i < target; ++i)
        map[size_t(i)] = int((int64_t(2 * i + 1) * source) / (int64_t(2) * target));
    return map;
}

} // namespace

void ClearAlphaInMask(Bitmap& bitmap, const Selection& selection)
{
    const QRect area = selection.boundingRect().intersected(bitmap.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uint32_t* row = bitmap.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            if (selection.contains(x, y))
                row[x] &= ColourBits;
    }
}

void ClearAlphaInRect(Bitmap& bitmap, const QRect& area)
{
    // normalized() lets a rectangle with negative width or height still clear its pixels; the
    // intersection keeps every index inside the picture.
    const QRect clipped = area.normalized().intersected(bitmap.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        uint32_t* row = bitmap.scanLine(y);
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            row[x] &= ColourBits;
    }
}

Bitmap CopySelection(const Bitmap& bitmap, const Selection& selection)
{
    const QRect area = selection.boundingRect().intersected(bitmap.rect());
    if (area.isEmpty())
        return Bitmap();
    Bitmap result(area.width(), area.height());
    for (int y = 0; y < area.height(); ++y) {
        const uint32_t* source = bitmap.scanLine(area.y() + y);
        uint32_t* target = result.scanLine(y);
        for (int x = 0; x < area.width(); ++x)
            if (selection.contains(area.x() + x, area.y() + y))
                target[x] = source[area.x() + x];
    }
    return result;
}

void PasteIntoSelection(Bitmap& bitmap, const Selection& selection, const Bitmap& source, bool stretch)
{
    const QRect bounds = selection.boundingRect();
    if (bounds.isEmpty() || source.isNull())
        return;
    // Plainly, the area is the source's own size placed at the bounds' top-left and cut to the
    // bounds; stretched, it is the whole bounds. Either way it is then clipped to the picture, so
    // bounds that reach past the picture lose their outer part.
    const QRect area = (stretch ? bounds : QRect(bounds.topLeft(), source.size()).intersected(bounds))
                           .intersected(bitmap.rect());
    if (area.isEmpty())
        return;
    std::vector<int> columns(size_t(area.width()));
    std::vector<int> rows(size_t(area.height()));
    if (stretch) {
        const std::vector<int> cx = NearestMap(bounds.width(), source.width());
        const std::vector<int> cy = NearestMap(bounds.height(), source.height());
        for (int x = 0; x < area.width(); ++x)
            columns[size_t(x)] = cx[size_t(area.x() - bounds.x() + x)];
        for (int y = 0; y < area.height(); ++y)
            rows[size_t(y)] = cy[size_t(area.y() - bounds.y() + y)];
    } else {
        for (int x = 0; x < area.width(); ++x)
            columns[size_t(x)] = area.x() - bounds.x() + x;
        for (int y = 0; y < area.height(); ++y)
            rows[size_t(y)] = area.y() - bounds.y() + y;
    }
    // A rectangular selection needs no per-pixel mask test.
    const bool whole = selection.isRectangle();
    for (int y = 0; y < area.height(); ++y) {
        const int ty = area.y() + y;
        const uint32_t* from = source.scanLine(rows[size_t(y)]);
        uint32_t* to = bitmap.scanLine(ty);
        if (whole) {
            for (int x = 0; x < area.width(); ++x)
                to[area.x() + x] = from[columns[size_t(x)]];
        } else {
            for (int x = 0; x < area.width(); ++x)
                if (selection.contains(area.x() + x, ty))
                    to[area.x() + x] = from[columns[size_t(x)]];
        }
    }
}

Bitmap ResampleNearest(const Bitmap& bitmap, int width, int height)
{
    if (bitmap.isNull() || width <= 0 || height <= 0)
        return Bitmap();
    if (width == bitmap.width() && height == bitmap.height())
        return bitmap;
    // Uninitialized memory is enough because every target pixel is written below.
    Bitmap result = Bitmap::Uninitialized(width, height);
    const std::vector<int> columns = NearestMap(width, bitmap.width());
    const std::vector<int> rows = NearestMap(height, bitmap.height());
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = bitmap.scanLine(rows[size_t(y)]);
        uint32_t* to = result.scanLine(y);
        for (int x = 0; x < width; ++x)
            to[x] = from[columns[size_t(x)]];
    }
    return result;
}

} // namespace tgx
