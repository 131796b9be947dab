// The search button and starting the game with this pack.
#include "app/Config.h"
#include "app/Messages.h"
#include "pack/TexturePack.h"
#include "packwindow/GameOptions.h"
#include "packwindow/GameRunning.h"
#include "packwindow/GameStart.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfSearch.h"
#include "packwindow/TfTexturePack.h"
#include "platform/Error.h"

namespace tgx {

// Opens the search window on the open pack; the image and tile it fills in are selected only when
// it reports a find, so the -1 starting values never reach the document.
void TfTexturePack::SearchCommand()
{
    if (!pack())
        return;
    int imageIndex = -1;
    int tileIndex = -1;
    if (SearchWindow()->Execute(pack(), imageIndex, tileIndex))
        m_doc->SelectImageAndTile(imageIndex, tileIndex);
}

void TfTexturePack::StartGameCommand()
{
    // The step depends on whether the game runs and whether the shown image has changes: a running
    // game is refused with an Error, and unsaved changes go on only after an OK.
    switch (DecideGameStart(IsGameRunning(), imageModified())) {
    case GameStartStep::RefuseRunning:
        throw Error(tr("Minecraft is already running!"));
    case GameStartStep::AskUnsaved:
        if (messages().warning(tr("There are unsaved modifications.\r\nContinue anyway?"),
                               MessageButtons::OkCancel) != MessageAnswer::Ok)
            return;
        break;
    case GameStartStep::Start:
        break;
    }
    StartGame();
}

void TfTexturePack::StartGame()
{
    if (!pack())
        return;
    const QString dir = Config().MinecraftDir;
    // The folder is checked before the options file is written, and the pack is chosen there
    // before the game program starts, so the game reads this choice when it starts.
    RequireRealGameFolder(dir);
    SelectPackInGameOptions(GameOptionsFile(dir), pack()->PackFileName);
    const QString program = GameProgram(dir);
    if (!StartGameProgram(program))
        throw Error(tr("Could not start the game: ") + program);
}

} // namespace tgx
