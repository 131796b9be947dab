#pragma once

#include <QPointer>
#include <vector>

namespace tgx {

class PreviewPanel;

// One rendering context of the process: the OpenGL panel it draws into, under the index handed out
// when it was made.
struct TContextItem
{
    int Index = 0;
    QPointer<PreviewPanel> Wnd;
};

// The process's rendering contexts, one per pack window's 3D panel. Entries are only appended, so an
// index is never handed out twice in a run; a destroyed context keeps its entry, empty.
class TRenderContext
{
public:
    int CreateContext(PreviewPanel* panel);
    // Raises Error for an index outside the list.
    const TContextItem& Item(int index) const;
    void MakeCurrent(int index) const;
    void Release(int index) const;
    void DestroyContext(int index);
    int Count() const { return int(Items.size()); }

private:
    PreviewPanel* panel(int index) const;

    std::vector<TContextItem> Items;
};

// The one registry of the program.
TRenderContext& RenderContexts();

} // namespace tgx
