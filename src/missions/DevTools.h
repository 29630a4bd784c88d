#pragma once

// Debug mode: the developers' mode of the main plugin, switched with F2 when
// the DevTools setting allows it.
namespace DevTools {
bool isDebugOn();
// Switches debug mode and tells the player.
void toggle();
// The per-pass tools while debug mode is on.
void tick();
}  // namespace DevTools
