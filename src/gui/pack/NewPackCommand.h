#pragma once

#include <QString>

class QWidget;

namespace tgx {

// "创建新材质...": asks for a name and makes the new pack from the game archive, then opens it.
// Cancelling or an empty name does nothing.
void CreateTexturePackCommand(QWidget* parent);
// The part after the name prompt: makes the pack and opens it in a pack window; a failure is
// told in one message box and nothing is opened.
void CreateTexturePackNamed(const QString& name);

} // namespace tgx
