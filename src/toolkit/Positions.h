#pragma once
// Positions, directions and distances in the game world, and the world
// queries that answer with a position or a zone.
#include <string>

#include "platform/Types.h"

struct SpawnPoint {
  Vector3 position;
  float heading = 0.0f;  // degrees

  SpawnPoint() = default;
  SpawnPoint(float x, float y, float z, float heading) : position(x, y, z), heading(heading) {}
};

// "x,y,z" as a stream writes floats, for log lines.
std::string vector3ToString(const Vector3& v);

float distanceBetweenPoints(const Vector3& a, const Vector3& b);
float distanceBetweenEntities(Entity a, Entity b);
float distanceEntityToPoint(Entity entity, const Vector3& point);
float distancePointToEntity(const Vector3& point, Entity entity);

Vector3 getForwardVector(Entity entity);
Vector3 getRightVector(Entity entity);
Vector3 getUpVector(Entity entity);

// A point at `radius` from the centre in a random direction, 0.3 above the
// centre or, when snapping and the game finds ground there, on the ground.
Vector3 randomPointOnCircle(const Vector3& centre, float radius, bool snapToGround);

Vector3 getEntityPosition(Entity entity);
Vector3 getPlayerPosition();
// The position moved onto the ground below it; unchanged when the game finds
// no ground there.
Vector3 getGroundPosition(const Vector3& position);
// The nearest road node, or (0, 0, 0) when the game finds none.
Vector3 findNearestRoadNode(const Vector3& position);
// The zone of that type at the position, 0 for none. Type 0 tries the town
// zones (1), then types 10 and 11.
Hash getZoneAt(const Vector3& position, int32_t zoneType);
