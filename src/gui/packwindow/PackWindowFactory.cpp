/*
 * Makes every pack window a TfTexturePack with the given owner.
 */
#include "packwindow/PackWindowFactory.h"

#include "packwindow/TfTexturePack.h"

namespace tgx {

PackWindowHandle* CreatePackWindow(QWidget* owner)
{
    return new TfTexturePack(owner);
}

} // namespace tgx
