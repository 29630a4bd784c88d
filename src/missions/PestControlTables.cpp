/*
 * Turns two constant tables, one of animal kinds and one of hunting spots, into maps keyed by hash
 * and answers lookups from them. The first lookup of each sort fills its map, so callers need no
 * set-up call. A spot holds only the hashes of its kinds; a caller draws a spot with
 * getRandomLocation, picks one of its hashes and hands that to AnimalTypeData::get for the models.
 * Both lookups return pointers into the maps, which nothing changes once they are filled, and null
 * for an unknown key.
 */
#include "missions/PestControlTables.h"

#include <map>
#include <string>

#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"

namespace {

// Keyed as signed numbers, the way the ids are compared.
std::map<int32_t, AnimalType> animalTypes;
// Callers hold pointers to elements of these vectors. Adding a spot after init could move a
// vector's storage and leave such a pointer dangling.
std::map<int32_t, std::vector<PestControlLocation>> pestControlLocationsByArea;

// The names are plain text until fill hashes them, so a misspelt type still compiles and only
// shows up as a failed lookup in get.
struct KindRow {
  const char* type;
  std::vector<const char*> models;
};

// Only the first model of a kind is spawned; the others are kept so that the
// kinds read as the game has them.
const std::vector<KindRow> kindRows = {
    {"AT_FOX", {"a_c_fox_01"}},
    {"AT_COYOTE", {"a_c_coyote_01"}},
    {"AT_BOAR", {"a_c_boar_01"}},
    {"AT_GATOR", {"a_c_alligator_01", "a_c_alligator_02", "a_c_alligator_03"}},
};

// Each value is an index into kindNames, so the two lists must keep the same order: F is 1 and
// kindNames[1] is "AT_FOX".
enum Kind { C, F, B, G };
const char* const kindNames[] = {"AT_COYOTE", "AT_FOX", "AT_BOAR", "AT_GATOR"};

struct SpotRow {
  Hash area;
  float x, y, z;
  std::vector<Kind> kinds;
};

// In each town's order. Emerald Ranch's sixth and seventh spots are one
// point, which is so drawn twice as often.
const std::vector<SpotRow> spotRows = {
    {areaIds::emeraldRanch, 1372.22f, 441.322f, 89.5131f, {C, F}},
    {areaIds::emeraldRanch, 1482.92f, 229.01f, 89.8953f, {C, F}},
    {areaIds::emeraldRanch, 1322.45f, 234.697f, 86.4452f, {C, F}},
    {areaIds::emeraldRanch, 1160.98f, 554.944f, 94.0174f, {C, F}},
    {areaIds::emeraldRanch, 1234.93f, 380.188f, 94.6743f, {C, F}},
    {areaIds::emeraldRanch, 929.233f, 904.577f, 124.789f, {C, F}},
    {areaIds::emeraldRanch, 929.233f, 904.577f, 124.789f, {C, F}},
    {areaIds::valentine, 836.444f, 299.976f, 116.929f, {C, F}},
    {areaIds::valentine, 897.234f, 147.564f, 126.873f, {C, F}},
    {areaIds::valentine, -349.669f, 984.609f, 124.422f, {C, F}},
    {areaIds::valentine, -740.966f, 385.426f, 97.543f, {C, F}},
    {areaIds::valentine, -889.351f, 391.358f, 96.0205f, {C, F}},
    {areaIds::vanHorn, 2888.68f, 780.808f, 50.9449f, {C, F}},
    {areaIds::vanHorn, 2973.51f, 728.895f, 50.6898f, {C, F}},
    {areaIds::saintDenis, 2144.25f, -746.42f, 41.5819f, {G}},
    {areaIds::saintDenis, 2179.98f, -563.596f, 41.62f, {G}},
    {areaIds::saintDenis, 2034.28f, -519.315f, 41.7333f, {G}},
    {areaIds::saintDenis, 2223.07f, -192.615f, 47.2065f, {C, F, G}},
    {areaIds::saintDenis, 2224.65f, -69.4898f, 49.4112f, {C, F}},
    {areaIds::saintDenis, 2007.75f, -929.4f, 41.5998f, {B, G}},
    {areaIds::saintDenis, 1884.87f, -876.198f, 42.4313f, {B, G}},
    {areaIds::saintDenis, 2138.7f, -868.778f, 41.083f, {G, B}},
    {areaIds::rhodes, 1338.51f, -914.339f, 61.4655f, {C, F, B}},
    {areaIds::rhodes, 1375.98f, -728.727f, 55.7276f, {C, F, B}},
    {areaIds::rhodes, 1292.69f, -817.682f, 76.9532f, {C, F, B}},
    {areaIds::rhodes, 1168.56f, -280.788f, 102.31f, {C, F, B}},
    {areaIds::rhodes, 1119.82f, -135.303f, 85.8094f, {C, F, B}},
    {areaIds::rhodes, 1259.6f, -155.887f, 97.5215f, {C, F, B}},
};

}  // namespace

// A null from the game becomes an empty string, so the result can always be joined to other text.
const char* AnimalType::getName() const {
  const char* name = GET_HASH_DISPLAY_TEXT(typeHash);
  return name ? name : "";
}

namespace AnimalTypeData {

void fill() {
  // A filled map doubles as the mark that the work is done, which makes repeated calls cheap.
  if (!animalTypes.empty()) return;
  Logger::log("AnimalTypeData: filling data");
  for (const KindRow& row : kindRows) {
    AnimalType type;
    type.typeHash = joaat(row.type);
    for (const char* model : row.models) type.modelHashes.push_back(joaat(model));
    animalTypes[static_cast<int32_t>(type.typeHash)] = type;
  }
  Logger::log("AnimalTypeData: initialized successfully");
}

// Fills the table first, so it may be called at any time. The pointer belongs to the table and
// must not be freed.
const AnimalType* get(Hash typeHash) {
  fill();
  auto it = animalTypes.find(static_cast<int32_t>(typeHash));
  if (it != animalTypes.end()) return &it->second;
  const char* name = GET_HASH_DISPLAY_TEXT(typeHash);
  Logger::log("AnimalTypeData: animal type not registered: " + signedText(typeHash) + " " + (name ? name : ""));
  return nullptr;
}

}  // namespace AnimalTypeData

namespace PestControlLocations {

void init() {
  if (!pestControlLocationsByArea.empty()) return;
  // Each name is hashed once here and reused for the rows. The size 4 and the loop bound must grow
  // together with Kind and kindNames, or a new kind would index past this array.
  Hash kinds[4];
  for (int32_t k = 0; k < 4; ++k) kinds[k] = joaat(kindNames[k]);
  for (const SpotRow& row : spotRows) {
    PestControlLocation spot;
    spot.position = Vector3(row.x, row.y, row.z);
    for (Kind k : row.kinds) spot.animalTypeHashes.push_back(kinds[k]);
    pestControlLocationsByArea[static_cast<int32_t>(row.area)].push_back(spot);
  }
  Logger::log("PestControlLocations: initialization complete");
}

const PestControlLocation* getRandomLocation(uint32_t areaId) {
  init();
  auto it = pestControlLocationsByArea.find(static_cast<int32_t>(areaId));
  if (it == pestControlLocationsByArea.end()) {
    Logger::log("PestControlLocations: area is not registerd: " + signedText(areaId));
    return nullptr;
  }
  const std::vector<PestControlLocation>& spots = it->second;
  if (spots.empty()) {
    Logger::log("PestControlLocations: no locations found for area: " + signedText(areaId));
    return nullptr;
  }
  int32_t count = static_cast<int32_t>(spots.size());
  // The upper bound is left out of the draw: a town with seven spots asks for 0 to 7 and gets an
  // index from 0 to 6.
  int32_t i = randomInt(0, count);
  // The game keeps to the range; a value outside it must still not read past
  // the list.
  if (i < 0 || i >= count) i = 0;
  return &spots[static_cast<size_t>(i)];
}

}  // namespace PestControlLocations
