#include "sim/world/PlayerWorld.h"

#include "sim/World.h"

namespace sim {

const ShownPromptGroup* shownGroup(const World& world, uint32_t group) {
  auto it = world.player.groupsShown.find(group);
  if (it == world.player.groupsShown.end() || it->second.frame != world.clocks.frame) return nullptr;
  return &it->second;
}

const ShownPromptGroup* shownGroupTitled(const World& world, const std::string& title) {
  for (const auto& [group, shown] : world.player.groupsShown) {
    if (shown.frame == world.clocks.frame && shown.title == title) return &shown;
  }
  return nullptr;
}

bool effectActive(const World& world, const std::string& name) {
  auto it = world.player.effects.find(name);
  return it != world.player.effects.end() && it->second.active;
}

}  // namespace sim
