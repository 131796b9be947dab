/*
 * Keeps a process-wide, append-only list of preview panels under integer indices. CreateContext
 * hands out the next index. MakeCurrent and Release go through panel(), which yields a panel only
 * while it still exists and its preview is ready. DestroyContext empties the matching entries, so
 * later calls on that index do nothing.
 */
#include "preview3d/RenderContext.h"

#include "platform/Error.h"
#include "preview3d/PreviewPanel.h"

namespace tgx {

int TRenderContext::CreateContext(PreviewPanel* panel)
{
    TContextItem item;
    // The index is the entry's position before the append, so the third context made gets 2.
    item.Index = int(Items.size());
    item.Wnd = panel;
    Items.push_back(item);
    return item.Index;
}

const TContextItem& TRenderContext::Item(int index) const
{
    if (index < 0 || index >= int(Items.size()))
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return Items[size_t(index)];
}

PreviewPanel* TRenderContext::panel(int index) const
{
    if (index < 0 || index >= int(Items.size()))
        return nullptr;
    // Wnd is a QPointer, so it reads null once the panel is deleted, as well as after
    // DestroyContext cleared it.
    PreviewPanel* wnd = Items[size_t(index)].Wnd;
    // A panel whose context was never made (never shown, or no OpenGL) has nothing to make current.
    return wnd && wnd->PreviewReady() ? wnd : nullptr;
}

void TRenderContext::MakeCurrent(int index) const
{
    if (PreviewPanel* wnd = panel(index))
        wnd->makeCurrent();
}

void TRenderContext::Release(int index) const
{
    if (PreviewPanel* wnd = panel(index))
        wnd->doneCurrent();
}

void TRenderContext::DestroyContext(int index)
{
    for (TContextItem& item : Items) {
        if (item.Index == index)
            item.Wnd = nullptr;
    }
}

TRenderContext& RenderContexts()
{
    // A function-local static is built on the first call and lives until the program exits.
    static TRenderContext registry;
    return registry;
}

} // namespace tgx
