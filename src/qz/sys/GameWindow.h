#pragma once

namespace qz::sys {

/// Closes a game window; supplied by the layer that made it.
using GameWindowCloser = void (*)(void* window);

/// Registers the renderer's game window (null: none is open) and how to close it.
void setGameWindow(void* window, GameWindowCloser closer);
/// The open game window, or null.
void* getGameWindow();
/// Forgets the game window first, then closes it, so that a report raised while it closes
/// finds none. False when none was open. Used by the fatal data message and crash handling.
bool destroyGameWindow();

} // namespace qz::sys
