#pragma once

#include <QString>

namespace tgx {

// The part of "创建新材质..." after the name prompt: makes the pack from the game archive and opens
// it in a pack window; a failure is told in one message box and nothing is opened.
void CreateTexturePackNamed(const QString& name);

} // namespace tgx
