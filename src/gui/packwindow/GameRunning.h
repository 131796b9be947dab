#pragma once

#include <functional>

namespace tgx {

// Whether the game runs, as the start command asks it: a window with the game's title is on the
// desktop, unless a GameRunningCheck is in place.
bool IsGameRunning();

// Answers IsGameRunning() with `check` for the lifetime of the object, then puts back what was
// there. Tests use it, so that no window on their display decides what the start command does.
class GameRunningCheck
{
public:
    explicit GameRunningCheck(std::function<bool()> check);
    ~GameRunningCheck();
    GameRunningCheck(const GameRunningCheck&) = delete;
    GameRunningCheck& operator=(const GameRunningCheck&) = delete;

private:
    std::function<bool()> m_previous;
};

} // namespace tgx
