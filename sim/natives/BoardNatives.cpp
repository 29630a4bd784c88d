// The job boards: the game's bounty-board interface with its data binding,
// board objects and clearing an area.
#include <cmath>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

// Takes the next handle, fills the node and lists it under its parent; parent 0 makes a root node.
// The parent must already exist, because the lookup by [] would otherwise create an empty node for
// it, so callers check it first.
uint32_t addNode(BoardWorld& b, uint32_t parent, const char* name, BindingKind kind) {
  uint32_t handle = b.nextBinding++;
  BindingNode& node = b.binding[handle];
  node.handle = handle;
  node.parent = parent;
  node.name = name ? name : "";
  node.kind = kind;
  if (parent != 0) b.binding[parent].children.push_back(handle);
  return handle;
}

// A field may only go into a container the game made.
uint32_t addField(BoardWorld& b, uint32_t container, const char* name, BindingKind kind) {
  // A refused field adds to bindingErrors and returns 0, which the DATABIND_ADD handlers test
  // before they store a value.
  auto it = b.binding.find(container);
  if (it == b.binding.end() || it->second.kind != BindingKind::Container || !name) {
    ++b.bindingErrors;
    return 0;
  }
  return addNode(b, container, name, kind);
}

// Finds the node a DATABIND_SET native is to change. The kind must match as well as the handle:
// setting an Int through a Bool's handle counts a binding error, returns null and leaves the node
// as it was. Each successful lookup counts as a write, so the value given when a field is added is
// not counted.
BindingNode* field(BoardWorld& b, uint32_t handle, BindingKind kind) {
  auto it = b.binding.find(handle);
  if (it == b.binding.end() || it->second.kind != kind) {
    ++b.bindingErrors;
    return nullptr;
  }
  ++it->second.writes;
  return &it->second;
}

}  // namespace

// The handlers hold references into sim.world, so that object has to stay in place for as long as
// they can be called.
void registerBoardNatives(Sim& sim) {
  World& w = sim.world;
  BoardWorld& b = w.boards;
  NativeRegistry& n = sim.natives;

  for (const char* name : {"mp005_p_mp_bountyboard01x", "mp005_p_mp_bountyboard02x", "mp005_p_mp_bountyposter01x"}) {
    addModel(w, name, 4);
  }

  // The game removes what it placed itself; what a script holds stays, and
  // so do the player and his saddle horse.
  n.on(CLEAR_AREA, [&w, &b](Vector3 p, float radius, int32_t flags) {
    ClearedArea cleared{p, radius, flags, 0};
    // Handles are collected first and deleted after the loop, as removing entries from the
    // container being walked could invalidate its iterator.
    std::vector<Entity> gone;
    for (const auto& [handle, e] : w.entities.all) {
      if (handle == w.playerPed || handle == w.addon.playerLinkedEntity || e.scriptOwned) continue;
      float dx = e.position.x - p.x, dy = e.position.y - p.y, dz = e.position.z - p.z;
      // The distance is measured in all three axes and the edge counts as inside: an entity offset
      // by 3, 4 and 0 is 5 away and goes with a radius of 5.
      if (std::sqrt(dx * dx + dy * dy + dz * dz) <= radius) gone.push_back(handle);
    }
    for (Entity handle : gone) deleteEntity(w, handle);
    cleared.entitiesRemoved = static_cast<uint32_t>(gone.size());
    b.clearedAreas.push_back(cleared);
  });
  n.on(SET_OBJECT_OPTION_B, [&w, &b](Object object, int32_t value) {
    if (w.entities.exists(object)) b.objects[object].optionB = value;
  });
  n.on(OBJECT_SETUP_CALL_A, [&w, &b](Object object) {
    if (w.entities.exists(object)) ++b.objects[object].setupCalls;
  });
  // The name has to be registered with this very type; a known name with another type gives false.
  n.on(IS_DECOR_REGISTERED, [&w](const char* name, int32_t type) {
    if (!name) return false;
    auto it = w.decor.registered.find(name);
    return it != w.decor.registered.end() && it->second == type;
  });

  n.on(UI_REQUEST_FLOWBLOCK, [&w, &b](Hash hash) {
    // Asking again for a hash returns the handle it already has, so a plugin may repeat the
    // request each frame without making a second flowblock or changing the frame stored with the
    // first.
    for (const auto& [handle, f] : b.flowblocks) {
      if (f.hash == hash) return handle;
    }
    int32_t handle = b.nextFlowblock++;
    b.flowblocks[handle] = Flowblock{hash, w.clocks.frame, 0, false};
    return handle;
  });
  n.on(UI_IS_FLOWBLOCK_LOADED, [&w](int32_t handle) { return flowblockLoaded(w, handle) ? uint64_t{1} : uint64_t{0}; });
  n.on(UI_FLOWBLOCK_SET_ENTRY, [&w, &b](int32_t handle, Hash entry) {
    auto it = b.flowblocks.find(handle);
    if (it == b.flowblocks.end()) return;
    it->second.entry = entry;
    // The entry is taken even when the flowblock has not loaded yet; the flag records that, and a
    // later call sets it afresh.
    it->second.entrySetBeforeLoad = !flowblockLoaded(w, handle);
  });
  n.on(UI_STATEMACHINE_EXISTS, [&b](Hash hash) { return b.stateMachines.count(hash) ? uint64_t{1} : uint64_t{0}; });
  n.on(UI_STATEMACHINE_CREATE, [&w, &b](Hash hash, int32_t flowblock) {
    // Creating a machine under a hash already in use replaces the earlier one. Whether the
    // flowblock was loaded is noted as of this call.
    b.stateMachines[hash] = StateMachine{hash, flowblock, flowblockLoaded(w, flowblock)};
  });

  // With a null or empty path the container becomes a root. A path that leads to no container
  // returns 0, but unlike addField it does not add to bindingErrors.
  n.on(DATABIND_ADD_CONTAINER, [&b](const char* parentPath, const char* name) -> uint32_t {
    if (!name) return 0;
    uint32_t parent = 0;
    if (parentPath && *parentPath) {
      const BindingNode* p = findBinding(b, parentPath);
      if (!p || p->kind != BindingKind::Container) return 0;
      parent = p->handle;
    }
    return addNode(b, parent, name, BindingKind::Container);
  });
  n.on(DATABIND_ADD_CHILD_CONTAINER,
       [&b](uint32_t parent, const char* name) { return addField(b, parent, name, BindingKind::Container); });
  n.on(DATABIND_ADD_BOOL, [&b](uint32_t container, const char* name, bool value) {
    uint32_t handle = addField(b, container, name, BindingKind::Bool);
    // Handle 0 means the field was refused; storing through it would create a node numbered 0.
    if (handle) b.binding[handle].boolValue = value;
    return handle;
  });
  n.on(DATABIND_ADD_INT, [&b](uint32_t container, const char* name, int32_t value) {
    uint32_t handle = addField(b, container, name, BindingKind::Int);
    if (handle) b.binding[handle].intValue = value;
    return handle;
  });
  n.on(DATABIND_ADD_STRING, [&b](uint32_t container, const char* name, const char* value) {
    uint32_t handle = addField(b, container, name, BindingKind::String);
    if (handle) b.binding[handle].stringValue = value ? value : "";
    return handle;
  });
  n.on(DATABIND_ADD_HASH, [&b](uint32_t container, const char* name, Hash value) {
    uint32_t handle = addField(b, container, name, BindingKind::Hash);
    if (handle) b.binding[handle].hashValue = value;
    return handle;
  });
  n.on(DATABIND_SET_BOOL, [&b](uint32_t handle, bool value) {
    if (BindingNode* f = field(b, handle, BindingKind::Bool)) f->boolValue = value;
  });
  n.on(DATABIND_SET_INT, [&b](uint32_t handle, int32_t value) {
    if (BindingNode* f = field(b, handle, BindingKind::Int)) f->intValue = value;
  });
  n.on(DATABIND_SET_STRING, [&b](uint32_t handle, const char* value) {
    // A null text is stored as an empty string, as it is when the field is added.
    if (BindingNode* f = field(b, handle, BindingKind::String)) f->stringValue = value ? value : "";
  });
  n.on(DATABIND_SET_HASH, [&b](uint32_t handle, Hash value) {
    if (BindingNode* f = field(b, handle, BindingKind::Hash)) f->hashValue = value;
  });

  // The section captures the world by reference, so it prints the state at the time the report is
  // written.
  addReportSection([&w](std::FILE* out) { printBoardReport(w, out); });
}

}  // namespace sim
