#pragma once

#include <QString>

namespace tgx {

// What the start-the-game command does before anything is written.
enum class GameStartStep {
    RefuseRunning, // the game already runs: "Minecraft is already running!"
    AskUnsaved,    // the shown image has unsaved changes: ask whether to go on
    Start,         // rewrite options.txt and start the game
};

GameStartStep DecideGameStart(bool gameRunning, bool imageModified);

// The title of the game's window, looked for to tell whether it runs.
inline QString GameWindowTitle()
{
    return QStringLiteral("minecraft");
}
// The game's settings file and start program in the game folder (a folder text ending in "/").
QString GameOptionsFile(const QString& minecraftDir);
QString GameProgram(const QString& minecraftDir);

// The file that marks the demo game folder that TGX draws for trying it without the game.
QString DemoMarkerName();
// Raises Error, telling where to choose the real game folder, when `minecraftDir` is TGX's demo
// game folder, which holds no game to start.
void RequireRealGameFolder(const QString& minecraftDir);

// Starts the game's program detached, without a shell, no arguments. False when it could not
// be started (missing, not executable).
bool StartGameProgram(const QString& program);

} // namespace tgx
