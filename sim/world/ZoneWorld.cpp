/*
 * Holds a fixed map of circular zones and named places and looks them up by point or by text. The
 * constructor fills both lists and the lookups only read them. Names are compared in folded form
 * on both sides. The zone pointers handed out point into `zones`, so they hold only while that
 * vector is left unchanged.
 */
#include "sim/world/ZoneWorld.h"

#include <cctype>

#include "sim/Sim.h"

namespace sim {

namespace {

// Lower-cases and drops spaces, so "Van Horn" matches "VanHorn"; other blanks such as tabs stay.
// The characters are taken as unsigned because std::tolower is undefined for negative values other
// than EOF.
std::string folded(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c != ' ') out += static_cast<char>(std::tolower(c));
  }
  return out;
}

// Each town's zone holds the town's centre, its job board, the points where
// passengers wait and the pay office nearby; the zones around towns reach
// some hundred metres past them into the country.
ZoneShape town(const char* name, float x, float y, float radius) { return {name, gameHash(name), 1, x, y, radius}; }
// Shares the inner zone's centre, so the radius has to be larger than the town's for a ring to
// remain where this zone answers. The hash is passed apart from the name because the name may be
// only a label.
ZoneShape around(const ZoneShape& inner, const char* name, Hash hash, float radius) {
  return {name, hash, 1, inner.x, inner.y, radius};
}

}  // namespace

ZoneWorld::ZoneWorld() {
  // These four are kept in variables because the surrounding zones below take their centres from
  // them.
  ZoneShape valentine = town("Valentine", -274.0f, 735.0f, 190.0f);
  ZoneShape tumbleweed = town("Tumbleweed", -5489.0f, -2937.0f, 90.0f);
  ZoneShape annesburg = town("Annesburg", 2893.0f, 1345.0f, 140.0f);
  ZoneShape strawberry = town("Strawberry", -1782.0f, -394.0f, 100.0f);
  zones = {
      valentine,
      town("Emerald", 1470.0f, 355.0f, 150.0f),
      town("Rhodes", 1328.0f, -1276.0f, 180.0f),
      town("StDenis", 2573.0f, -1308.0f, 370.0f),
      town("Blackwater", -870.0f, -1295.0f, 210.0f),
      town("Armadillo", -3676.0f, -2609.0f, 100.0f),
      tumbleweed,
      annesburg,
      town("VanHorn", 2969.0f, 546.0f, 90.0f),
      strawberry,
      around(valentine, "Heartlands", gameHash("Heartlands"), 540.0f),
      around(tumbleweed, "RioBravo", gameHash("RioBravo"), 400.0f),
      around(strawberry, "BigValley", gameHash("BigValley"), 400.0f),
      // The game's name of this zone is not known, only its hash.
      around(annesburg, "AnnesburgOutskirts", 0x8BECCBA3u, 400.0f),
  };

  // Towns at their job boards, with their centres.
  places = {
      {"Valentine", "", {-272.50262f, 805.1946f, 119.656456f}, {-231.3357f, 703.2683f, 113.7415f}},
      {"Emerald", "EmeraldRanch", {1519.7449f, 441.25378f, 91.01755f}, {1417.818f, 268.0298f, 89.61942f}},
      {"Rhodes", "", {1353.7092f, -1303.89f, 77.140594f}, {1232.205f, -1251.088f, 73.67763f}},
      {"StDenis", "SaintDenis", {2514.2893f, -1319.9288f, 47.54775f}, {2328.742f, -1096.286f, 44.7446f}},
      {"Blackwater", "", {-767.01117f, -1261.6196f, 43.827213f}, {-798.9842f, -1247.722f, 43.42519f}},
      {"Armadillo", "", {-3623.3484f, -2599.4563f, -13.542512f}, {-3665.947f, -2612.442f, -14.08434f}},
      {"Tumbleweed", "", {-5525.953f, -2926.8994f, -1.697575f}, {-5517.375f, -2936.821f, -2.219434f}},
      {"Annesburg", "", {2912.9805f, 1306.2397f, 43.509052f}, {2904.366f, 1248.808f, 44.87448f}},
      {"VanHorn", "", {2980.24f, 571.223f, 44.613f}, {2962.02f, 547.857f, 44.5315f}},
      {"Strawberry", "", {-1802.4009f, -358.80127f, 162.75975f}, {-1731.426f, -412.8995f, 154.8678f}},
  };
  // Between a town and the wild, and the wild itself.
  auto point = [this](const char* name, float x, float y, float z) {
    // Position and centre are the same here, so "wild/centre" and "wild" lead to one spot.
    places.push_back({name, "", {x, y, z}, {x, y, z}});
  };
  // Each of these points lies in the ring between two circles: this one is 365 m from Valentine's
  // centre, past the town's 190 but within the 540 around it. Changing a radius or a point can
  // move it into another zone.
  point("Heartlands", 91.0f, 735.0f, 114.0f);
  point("RioBravo", -5734.0f, -2937.0f, -2.0f);
  point("BigValley", -2032.0f, -394.0f, 150.0f);
  point("AnnesburgOutskirts", 2893.0f, 1615.0f, 60.0f);
  // Outside every circle above: it is more than 870 m from the centre of Heartlands, whose radius
  // is 540.
  point("wild", 600.0f, 1400.0f, 100.0f);
}

const ZoneShape* ZoneWorld::zoneAt(float x, float y, int32_t type) const {
  const ZoneShape* best = nullptr;
  for (const ZoneShape& z : zones) {
    float dx = x - z.x, dy = y - z.y;
    // Squares are compared, which needs no root; a point exactly on the edge counts as inside.
    if (z.type != type || dx * dx + dy * dy > z.radius * z.radius) continue;
    // The smallest radius wins whatever the list order, so Valentine's centre answers Valentine
    // (190) and not Heartlands (540). Of equal radii the earlier entry stays.
    if (!best || z.radius < best->radius) best = &z;
  }
  return best;
}

const ZoneShape* ZoneWorld::findZone(const std::string& name) const {
  std::string wanted = folded(name);
  for (const ZoneShape& z : zones) {
    if (folded(z.name) == wanted) return &z;
  }
  return nullptr;
}

// Splits at the first slash; only "centre" and "board" are accepted after it, so "Valentine/"
// fails. `position` is written only on success.
bool ZoneWorld::findPlace(const std::string& spec, Vector3& position) const {
  std::string name = spec;
  bool centre = false;
  size_t slash = spec.find('/');
  if (slash != std::string::npos) {
    std::string part = folded(spec.substr(slash + 1));
    if (part == "centre") {
      centre = true;
    } else if (part != "board") {
      return false;
    }
    name = spec.substr(0, slash);
  }
  std::string wanted = folded(name);
  for (const Place& p : places) {
    // The empty test matters: without it a blank name would fold to "" and match the first place
    // that has no other name.
    if (folded(p.name) != wanted && (p.otherName.empty() || folded(p.otherName) != wanted)) continue;
    position = centre ? p.centre : p.position;
    return true;
  }
  return false;
}

}  // namespace sim
