/*
 * Reads where entities are and which way they face, and asks the game about ground, roads and
 * zones. The distance functions all end in distanceBetweenPoints, with entities first turned into
 * points by getEntityPosition. The up vector is worked out from the forward and right ones, so a
 * change to either reaches it too.
 */
#include "toolkit/Positions.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "frame/Globals.h"
#include "platform/Natives.h"

std::string vector3ToString(const Vector3& v) {
  std::ostringstream out;
  // The classic locale writes a point for decimals and does not group digits, so the only commas
  // are those between the components.
  out.imbue(std::locale::classic());
  out << v.x << ',' << v.y << ',' << v.z;
  return out.str();
}

float distanceBetweenPoints(const Vector3& a, const Vector3& b) { return GET_DISTANCE_BETWEEN_COORDS(a, b, true); }

float distanceBetweenEntities(Entity a, Entity b) {
  return distanceBetweenPoints(getEntityPosition(a), getEntityPosition(b));
}

float distanceEntityToPoint(Entity entity, const Vector3& point) {
  return distanceBetweenPoints(getEntityPosition(entity), point);
}

float distancePointToEntity(const Vector3& point, Entity entity) {
  // The entity's position comes first, as in the other mixed form.
  return distanceBetweenPoints(getEntityPosition(entity), point);
}

Vector3 getForwardVector(Entity entity) { return GET_ENTITY_FORWARD_VECTOR(entity); }

// Built from the z angle (yaw) and the y angle (tilt); the x angle plays no part. The game gives
// degrees, hence the factor k: yaw 90 with tilt 0 gives about (0, 1, 0).
Vector3 getRightVector(Entity entity) {
  Vector3 r = GET_ENTITY_ROTATION(entity, 2);
  constexpr double k = 0.017453292519943295;
  double yaw = r.z * k;
  double tilt = r.y * k;
  return Vector3(static_cast<float>(std::cos(yaw) * std::cos(tilt)), static_cast<float>(std::sin(yaw) * std::cos(tilt)),
                 static_cast<float>(-std::sin(tilt)));
}

// The cross product right x forward, in that order; swapping them would point it down. Right (1,
// 0, 0) and forward (0, 1, 0) give (0, 0, 1).
Vector3 getUpVector(Entity entity) {
  Vector3 f = getForwardVector(entity);
  Vector3 r = getRightVector(entity);
  return Vector3(r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x);
}

Vector3 randomPointOnCircle(const Vector3& centre, float radius, bool snapToGround) {
  float u = GET_RANDOM_FLOAT_IN_RANGE(0.0f, 1.0f);
  double angle = static_cast<double>(u + u) * 3.14159;
  float dx = static_cast<float>(std::cos(angle));
  float dy = static_cast<float>(std::sin(angle));
  float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0.0f) {
    dx /= length;
    dy /= length;
  }
  Vector3 point(centre.x + radius * dx, centre.y + radius * dy, static_cast<float>(centre.z + 0.3));
  // The probe starts 10 above the centre, so that ground somewhat higher than the centre can still
  // be found.
  if (snapToGround) {
    float ground = 0.0f;
    // A failed probe writes no usable height: the point keeps its own.
    if (GET_GROUND_Z(Vector3(point.x, point.y, centre.z + 10.0f), &ground, true)) point.z = ground;
  }
  return point;
}

Vector3 getEntityPosition(Entity entity) { return GET_ENTITY_COORDS(entity, true, false); }

Vector3 getPlayerPosition() { return getEntityPosition(playerPed); }

Vector3 getGroundPosition(const Vector3& position) {
  float ground = 0.0f;
  if (!GET_GROUND_Z(position, &ground, false)) return position;
  return Vector3(position.x, position.y, ground);
}

Vector3 findNearestRoadNode(const Vector3& position) {
  Vector3 node;
  float heading = 0.0f;
  if (!GET_NEAREST_ROAD_NODE_WITH_HEADING(position, &node, &heading, 1, 3.0f, 0)) return Vector3();
  return node;
}

Hash getZoneAt(const Vector3& position, int32_t zoneType) {
  if (zoneType != 0) return GET_MAP_ZONE_AT_COORDS(position, zoneType);
  // The order decides: the first type with a zone here wins, and later ones are not asked.
  for (int32_t type : {1, 10, 11}) {
    Hash zone = GET_MAP_ZONE_AT_COORDS(position, type);
    if (zone != 0) return zone;
  }
  return 0;
}
