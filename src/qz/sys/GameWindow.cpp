#include "qz/sys/GameWindow.h"

#include <atomic>

namespace qz::sys {

namespace {

// Lock-free, because crash handling closes the window from a faulting thread.
std::atomic<void*> gameWindow{nullptr};
std::atomic<GameWindowCloser> gameWindowCloser{nullptr};

} // namespace

void setGameWindow(void* window, GameWindowCloser closer)
{
    gameWindowCloser.store(closer);
    gameWindow.store(window);
}

void* getGameWindow()
{
    return gameWindow.load();
}

bool destroyGameWindow()
{
    void* window = gameWindow.exchange(nullptr);
    if (window == nullptr) {
        return false;
    }
    if (GameWindowCloser closer = gameWindowCloser.load()) {
        closer(window);
    }
    return true;
}

} // namespace qz::sys
