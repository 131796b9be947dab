#include "packwindow/TfSearch.h"

namespace tgx {

namespace {
TfSearch* g_searchWindow = nullptr;
}

TfSearch::TfSearch(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("TGX - 搜索"));
    resize(601, 332);
}

TfSearch::~TfSearch()
{
    if (g_searchWindow == this)
        g_searchWindow = nullptr;
}

bool TfSearch::Execute(TTexturePack*, int& imageIndex, int& tileIndex)
{
    imageIndex = -1;
    tileIndex = -1;
    return false;
}

TfSearch* SearchWindow()
{
    return g_searchWindow;
}

void SetSearchWindow(TfSearch* window)
{
    g_searchWindow = window;
}

} // namespace tgx
