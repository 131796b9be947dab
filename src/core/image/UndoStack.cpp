/*
 * Keeps a bounded history of pixels saved before edits, newest at the back. saveRegion clips the
 * area and stores only that patch with its corner, or a whole-picture step when the clip covers
 * everything. push drops the oldest steps to stay within the limit, and undo pastes the newest
 * step back and pops it.
 */
#include "image/UndoStack.h"

#include <algorithm>

namespace tgx {

UndoStack::UndoStack(int limit) : m_limit(std::max(0, limit))
{
}

void UndoStack::setLimit(int limit)
{
    m_limit = std::max(0, limit);
    // Lowering the limit drops the oldest steps first: with 10 steps and a limit of 4, the newest
    // 4 remain.
    while (int(m_steps.size()) > m_limit)
        m_steps.pop_front();
}

void UndoStack::saveRegion(const Bitmap& bitmap, const QRect& area)
{
    const QRect clipped = area.normalized().intersected(bitmap.rect());
    if (clipped.isEmpty())
        return;
    if (clipped == bitmap.rect()) {
        saveAll(bitmap);
        return;
    }
    push(Step{false, clipped.topLeft(), bitmap.copy(clipped)});
}

void UndoStack::saveAll(const Bitmap& bitmap)
{
    push(Step{true, QPoint(0, 0), bitmap});
}

void UndoStack::push(Step step)
{
    if (m_limit <= 0)
        return;
    // Using >= leaves room for the new step, so the count never exceeds the limit after pushing.
    while (int(m_steps.size()) >= m_limit)
        m_steps.pop_front();
    m_steps.push_back(std::move(step));
}

void UndoStack::apply(const Step& step, Bitmap& bitmap)
{
    if (step.whole)
        bitmap = step.pixels;
    else
        bitmap.draw(step.pixels, step.topLeft);
}

bool UndoStack::undo(Bitmap& bitmap)
{
    if (m_steps.empty())
        return false;
    apply(m_steps.back(), bitmap);
    m_steps.pop_back();
    return true;
}

bool UndoStack::restoreNewest(Bitmap& bitmap) const
{
    if (m_steps.empty())
        return false;
    apply(m_steps.back(), bitmap);
    return true;
}

bool UndoStack::newestDiffersFrom(const Bitmap& bitmap) const
{
    if (m_steps.empty())
        return false;
    const Step& step = m_steps.back();
    if (step.whole)
        return step.pixels != bitmap;
    // Only the saved rectangle is compared, since restoring a partial step leaves every other
    // pixel as it is.
    return bitmap.copy(QRect(step.topLeft, step.pixels.size())) != step.pixels;
}

size_t UndoStack::memoryUsed() const
{
    size_t bytes = 0;
    for (const Step& step : m_steps)
        bytes += step.pixels.byteCount();
    return bytes;
}

} // namespace tgx
