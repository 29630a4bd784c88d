/*
 * Answers questions about the board interface and prints its state, without changing anything in
 * the world. The binding tree is kept flat: nodes sit in one map by handle, a container lists its
 * children's handles and a node names its parent's. Searches by path go down through the child
 * lists, paths are built by going up through the parents, and the report prints the tree from its
 * top-level nodes. Each step looks its handle up again, so a handle without a node is passed over
 * or ends the walk.
 */
#include "sim/world/BoardWorld.h"

#include "sim/Sim.h"

namespace sim {

namespace {

const char* kindName(BindingKind kind) {
  switch (kind) {
    case BindingKind::Container:
      return "container";
    case BindingKind::Bool:
      return "bool";
    case BindingKind::Int:
      return "int";
    case BindingKind::String:
      return "string";
    case BindingKind::Hash:
      return "hash";
  }
  return "?";
}

// Goes through the handles in list order and takes the first match, which decides between siblings
// of the same name. The result points into the binding map and holds until that node is erased.
const BindingNode* childNamed(const BoardWorld& boards, const std::vector<uint32_t>& children,
                              const std::string& name) {
  for (uint32_t handle : children) {
    auto it = boards.binding.find(handle);
    if (it != boards.binding.end() && it->second.name == name) return &it->second;
  }
  return nullptr;
}

void printNode(const World& w, const BindingNode& node, int depth, std::FILE* out) {
  // The width applies to an empty string, so it prints two spaces for each level: none at depth 0,
  // four at depth 2.
  std::fprintf(out, "%*s%s", depth * 2, "", node.name.c_str());
  if (node.kind == BindingKind::Container) {
    std::fprintf(out, "/\n");
    for (uint32_t child : node.children) {
      auto it = w.boards.binding.find(child);
      if (it != w.boards.binding.end()) printNode(w, it->second, depth + 1, out);
    }
    return;
  }
  // Only text is quoted, so the string "5" can be told from the int 5 and an empty string still
  // shows.
  const char* quote = node.kind == BindingKind::String ? "\"" : "";
  std::fprintf(out, " (%s) = %s%s%s\n", kindName(node.kind), quote, bindingValueText(w, node).c_str(), quote);
}

// Prefers the name the assets list for the model and falls back to the general hash lookup.
std::string modelName(const World& w, Hash model) {
  auto it = w.assets.modelNames.find(model);
  return it != w.assets.modelNames.end() ? it->second : hashName(w, model);
}

}  // namespace

// Worked out anew on each call from the frame clock; no loaded flag is stored. An unknown handle
// counts as not loaded.
bool flowblockLoaded(const World& world, int32_t handle) {
  const BoardWorld& b = world.boards;
  auto it = b.flowblocks.find(handle);
  if (it == b.flowblocks.end() || b.flowblockNever) return false;
  // With a delay of 5, a flowblock requested in frame 10 is loaded from frame 15 on.
  return world.clocks.frame >= it->second.requestFrame + static_cast<uint64_t>(b.flowblockDelayFrames);
}

// Takes one path part per round and looks for it among the children of the node found before. For
// "bounty_board_data/Poster1/price" the slashes at 17 and 25 give three rounds, and the third
// returns the node. A part that isn't found ends the search with null.
const BindingNode* findBinding(const BoardWorld& boards, const std::string& path) {
  // Top-level nodes have no parent to list them, so their list is gathered here, in handle order.
  std::vector<uint32_t> roots;
  for (const auto& [handle, node] : boards.binding) {
    if (node.parent == 0) roots.push_back(handle);
  }
  const std::vector<uint32_t>* level = &roots;
  const BindingNode* node = nullptr;
  size_t start = 0;
  // A start equal to the size is let in, so an empty path or one ending in a slash looks for a
  // node with an empty name instead of ending on its parent.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    node = childNamed(boards, *level, part);
    if (!node) return nullptr;
    if (slash == std::string::npos) return node;
    level = &node->children;
    start = slash + 1;
  }
  return nullptr;
}

// Climbs from the node to the top and puts each name in front. When a parent's handle has no node,
// the path begins at the last node that was found.
std::string bindingPath(const BoardWorld& boards, const BindingNode& node) {
  std::string path = node.name;
  for (uint32_t up = node.parent; up != 0;) {
    auto it = boards.binding.find(up);
    if (it == boards.binding.end()) break;
    path = it->second.name + "/" + path;
    up = it->second.parent;
  }
  return path;
}

std::string bindingValueText(const World& world, const BindingNode& node) {
  switch (node.kind) {
    case BindingKind::Container:
      return "";
    case BindingKind::Bool:
      return node.boolValue ? "true" : "false";
    case BindingKind::Int:
      return std::to_string(node.intValue);
    case BindingKind::String:
      return node.stringValue;
    case BindingKind::Hash:
      // A zero hash is written as plain 0 and not looked up as a name.
      return node.hashValue == 0 ? "0" : hashName(world, node.hashValue);
  }
  return "";
}

bool isBoardModel(Hash model) {
  return model == gameHash("mp005_p_mp_bountyboard01x") || model == gameHash("mp005_p_mp_bountyboard02x");
}

bool isPosterModel(Hash model) {
  return model == gameHash("mp005_p_mp_bountyposter01x") || model == gameHash("mp005_p_mp_bountyposter02x") ||
         model == gameHash("mp005_p_mp_bountyposter03x");
}

// The interface part appears only when a flowblock or a binding node exists. The load state of a
// flowblock is that of the current frame, while a state machine tells what was noted when it was
// made.
void printBoardReport(const World& w, std::FILE* out) {
  const BoardWorld& b = w.boards;
  if (!b.flowblocks.empty() || !b.binding.empty()) {
    std::fprintf(out, "== board interface ==\n");
    for (const auto& [handle, f] : b.flowblocks) {
      std::fprintf(out, "flowblock %s (handle %d): %s, entry %s%s\n", hashName(w, f.hash).c_str(), handle,
                   flowblockLoaded(w, handle) ? "loaded" : "not loaded",
                   f.entry ? hashName(w, f.entry).c_str() : "none",
                   f.entrySetBeforeLoad ? " (set before it loaded)" : "");
    }
    for (const auto& [hash, s] : b.stateMachines) {
      std::fprintf(out, "state machine %s on flowblock %d%s\n", hashName(w, hash).c_str(), s.flowblock,
                   s.flowblockLoaded ? "" : " (made before the flowblock loaded)");
    }
    for (const auto& [handle, node] : b.binding) {
      if (node.parent == 0) printNode(w, node, 0, out);
    }
    if (b.bindingErrors) std::fprintf(out, "binding calls on a wrong handle: %u\n", b.bindingErrors);
  }

  bool header = false;
  for (const auto& [handle, e] : w.entities.all) {
    // The heading waits for the first board or poster, so a world without them prints no empty
    // section.
    if (e.kind != EntityKind::Object || (!isBoardModel(e.model) && !isPosterModel(e.model))) continue;
    if (!header) {
      std::fprintf(out, "== board objects ==\n");
      header = true;
    }
    // The joined owner text is a temporary that lives until the whole call ends, so its c_str() is
    // still valid while the line prints. An object counts as highlighted by its entry alone, even
    // when the entity mask is off.
    std::fprintf(out, "%u %s at %.3f,%.3f,%.3f heading %.1f%s%s%s\n", handle, modelName(w, e.model).c_str(),
                 static_cast<double>(e.position.x), static_cast<double>(e.position.y),
                 static_cast<double>(e.position.z), static_cast<double>(e.heading()),
                 e.scriptOwned ? (" held by " + e.owner).c_str() : " released to the game", e.visible ? "" : ", hidden",
                 w.player.highlights.count(handle) ? ", highlighted" : "");
  }
  for (const ClearedArea& a : b.clearedAreas) {
    std::fprintf(out, "area cleared at %.3f,%.3f,%.3f radius %.1f: %u entities removed\n",
                 static_cast<double>(a.position.x), static_cast<double>(a.position.y),
                 static_cast<double>(a.position.z), static_cast<double>(a.radius), a.entitiesRemoved);
  }
}

}  // namespace sim
