#pragma once

#include "image/Bitmap.h"

#include <QRect>
#include <deque>

namespace tgx {

// Undo steps for one picture. Each step keeps only the region saved before the change, so the
// memory held follows what changed, not the number of steps times the picture size. When the
// limit is reached the oldest step is dropped.
class UndoStack
{
public:
    explicit UndoStack(int limit = 10);

    int limit() const { return m_limit; }
    // A limit below 1 keeps no steps.
    void setLimit(int limit);

    // Saves `area` of the picture (clipped) before it changes.
    void saveRegion(const Bitmap& bitmap, const QRect& area);
    // Saves the whole picture before it changes (also when its size will change).
    void saveAll(const Bitmap& bitmap);

    bool canUndo() const { return !m_steps.empty(); }
    int count() const { return int(m_steps.size()); }
    // Puts the newest step back into the picture and drops it. False when there is none.
    bool undo(Bitmap& bitmap);
    // Puts the newest step back into the picture and keeps it, so restoring twice gives the same picture.
    bool restoreNewest(Bitmap& bitmap) const;
    // Whether restoring the newest step would change the picture. False when there is none.
    bool newestDiffersFrom(const Bitmap& bitmap) const;
    void clear() { m_steps.clear(); }

    // Bytes of pixel data held by the steps.
    size_t memoryUsed() const;

private:
    struct Step
    {
        bool whole = false; // the whole picture, possibly of another size
        QPoint topLeft;
        Bitmap pixels;
    };
    void push(Step step);
    static void apply(const Step& step, Bitmap& bitmap);

    int m_limit;
    std::deque<Step> m_steps;
};

} // namespace tgx
