#pragma once
// The stand-in world's part that the zone natives read: the game's town
// zones (type 1), and named places a scenario can send the player to.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

class Sim;

// A zone of the game's map, a circle on the ground. Where zones of a type
// overlap, the innermost one answers: a town inside the zone around it.
struct ZoneShape {
  std::string name;  // the game's name, or a label where the name is not known
  Hash hash = 0;     // what the zone query answers; the hash of the name when known
  int32_t type = 1;
  float x = 0.0f, y = 0.0f, radius = 0.0f;
};

// A place to send the player to: a town's job board (or its centre), a
// point in a zone around a town, or open country.
struct Place {
  std::string name;
  std::string otherName;  // what the town is called besides its zone's name
  Vector3 position;
  Vector3 centre;  // the town's centre; the position for other places
};

struct ZoneWorld {
  ZoneWorld();  // the game's map

  std::vector<ZoneShape> zones;
  std::vector<Place> places;

  // The innermost zone of the type that holds the point, or null.
  const ZoneShape* zoneAt(float x, float y, int32_t type) const;
  // By name, case and blanks aside.
  const ZoneShape* findZone(const std::string& name) const;
  // "Valentine" (its board), "Valentine/centre", "Heartlands", "wild"...;
  // false for no such place.
  bool findPlace(const std::string& spec, Vector3& position) const;
};

// What the game's zone query answers now, as a plugin would see it.
Hash askZoneQuery(Sim& sim, const Vector3& at, int32_t type);

}  // namespace sim
