/*
 * Answers whether the game runs, either with an installed check or by looking for a window with
 * the game's title. GameRunningCheck installs a check for its lifetime and puts the earlier one
 * back when destroyed.
 */
#include "packwindow/GameRunning.h"

#include "packwindow/GameStart.h"
#include "platform/DesktopTools.h"

#include <utility>

namespace tgx {

namespace {

std::function<bool()>& InstalledCheck()
{
    // Empty by default, so IsGameRunning queries the desktop until a check is installed.
    static std::function<bool()> check;
    return check;
}

} // namespace

bool IsGameRunning()
{
    const std::function<bool()>& check = InstalledCheck();
    return check ? check() : IsAppRunning(GameWindowTitle());
}

GameRunningCheck::GameRunningCheck(std::function<bool()> check)
    : m_previous(std::exchange(InstalledCheck(), std::move(check)))
{
}

GameRunningCheck::~GameRunningCheck()
{
    InstalledCheck() = std::move(m_previous);
}

} // namespace tgx
