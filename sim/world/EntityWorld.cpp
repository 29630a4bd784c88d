/*
 * Keeps the table of live entities, makes the random draws and tests where ground probes fail.
 * Entities refer to each other by handle, not by pointer, so a lookup has to cope with one that is
 * gone. Removal goes through deleteEntity, which also clears the aim and the mounts that named the
 * entity.
 */
#include "sim/world/EntityWorld.h"

#include <cmath>

#include "sim/World.h"
#include "sim/world/UiWorld.h"

namespace sim {

const char* entityKindName(EntityKind kind) {
  switch (kind) {
    case EntityKind::Ped:
      return "ped";
    case EntityKind::Vehicle:
      return "vehicle";
    case EntityKind::Object:
      return "object";
  }
  return "?";
}

// Heading 0 with no pitch gives (0, 1, 0), north; heading 90 gives (-1, 0, 0), west. Roll doesn't
// change the direction.
Vector3 SimEntity::forward() const {
  constexpr double k = 0.017453292519943295;
  double yaw = rotation.z * k;
  double pitch = rotation.x * k;
  return Vector3(static_cast<float>(-std::sin(yaw) * std::cos(pitch)),
                 static_cast<float>(std::cos(yaw) * std::cos(pitch)), static_cast<float>(std::sin(pitch)));
}

// The maximum is left out: drawInt(0, 3) gives 0, 1 or 2. The span is taken in 64 bits because max
// - min can exceed an int32_t.
int32_t RandomSource::drawInt(int32_t min, int32_t max) {
  if (min >= max) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  uint64_t bits = (static_cast<uint64_t>(engine()) << 32) | engine();
  return static_cast<int32_t>(min + static_cast<int64_t>(bits % span));
}

float RandomSource::drawFloat(float min, float max) {
  if (!(min < max)) return min;
  // 24 bits fit a float exactly, so the unit value stays below 1.
  float unit = static_cast<float>(engine() >> 8) / 16777216.0f;
  float v = min + (max - min) * unit;
  // Rounding can still lift the sum to max, which must stay excluded; such a draw becomes min.
  return v < max ? v : min;
}

bool GroundModel::probeFailsAt(float x, float y) const {
  for (const Area& a : probeFails) {
    if (a.radius < 0.0f) return true;
    float dx = x - a.x, dy = y - a.y;
    if (dx * dx + dy * dy <= a.radius * a.radius) return true;
  }
  return false;
}

SimEntity* EntityWorld::find(Entity handle) {
  auto it = all.find(handle);
  return handle == 0 || it == all.end() ? nullptr : &it->second;
}

const SimEntity* EntityWorld::find(Entity handle) const {
  auto it = all.find(handle);
  return handle == 0 || it == all.end() ? nullptr : &it->second;
}

SimEntity& EntityWorld::spawn(EntityKind kind, Hash model, const Vector3& position, float heading,
                              const std::string& owner) {
  Entity handle = nextHandle++;
  SimEntity& e = all[handle];
  e.handle = handle;
  e.kind = kind;
  e.model = model;
  e.position = position;
  e.scriptOwned = !owner.empty();
  e.owner = owner;
  setHeading(e, heading);
  return e;
}

// The handle comes from the caller, so the counter is moved past it to keep spawn from giving it
// out again.
void EntityWorld::addPlayer(Ped handle, Hash model, const Vector3& position) {
  SimEntity& e = all[handle];
  e.handle = handle;
  e.kind = EntityKind::Ped;
  e.model = model;
  e.position = position;
  if (nextHandle <= handle) nextHandle = handle + 1;
}

// Wraps any finite heading: -90 becomes 270 and 450 becomes 90. A NaN or an infinity leaves the
// old heading.
void EntityWorld::setHeading(SimEntity& e, float heading) {
  if (!std::isfinite(heading)) return;
  float h = std::fmod(heading, 360.0f);
  if (h < 0.0f) h += 360.0f;
  e.rotation.z = h;
}

void EntityWorld::release(Entity handle) {
  if (SimEntity* e = find(handle)) {
    e->scriptOwned = false;
    e->owner.clear();
  }
}

size_t EntityWorld::scriptOwnedCount(EntityKind kind) const {
  size_t n = 0;
  for (const auto& [handle, e] : all) n += e.kind == kind && e.scriptOwned ? 1 : 0;
  return n;
}

// The player's ped and unknown handles are left alone. After the erase, pointers to this entity
// are invalid, while those to others still hold.
void deleteEntity(World& world, Entity handle) {
  EntityWorld& w = world.entities;
  if (handle == world.playerPed || !w.find(handle)) return;
  w.all.erase(handle);
  if (w.aimedEntity == handle) w.aimedEntity = 0;
  for (auto& [h, e] : w.all) {
    if (e.mount == handle) e.mount = 0;
  }
  removeBlipsOf(world, handle);
}

}  // namespace sim
