/*
 * Keeps three linked tables for the wagon protection job: load configurations, drop-off points and
 * suppliers, tied together by hashes of their names. init turns the constant rows into records
 * once and has to run before a lookup can find any of them. A supplier is then drawn for a town,
 * and its configuration and destination ids lead to a cargo entry and a drop-off point. The
 * lookups hand out pointers into storage that stays put and answer null when nothing fits, so
 * callers must check the result.
 */
#include "missions/WagonProtectionData.h"

#include <deque>
#include <string>

#include "frame/Logger.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"

namespace {

// The records live here for the plugin's run; the maps point into them. A
// deque keeps them in place as more are added.
std::deque<WagonDestination> destinationRecords;
std::deque<WagonSupplier> supplierRecords;

std::map<int32_t, std::vector<CargoEntry>> cargoTable;
std::map<int32_t, const WagonDestination*> destinationTable;
std::map<int32_t, const WagonSupplier*> supplierTable;
// Unlike supplierTable this keeps suppliers that share an id: both MANZANITA_POST rows of rioBravo
// stay in that town's list.
std::map<int32_t, std::vector<const WagonSupplier*>> suppliersByAreaTable;
bool built = false;

// The maps are ordered by the signed value, so hashes from 0x80000000 up turn negative and come
// first when a table is walked. Lookups must convert the same way as registration, or they miss.
int32_t key(Hash id) { return static_cast<int32_t>(id); }

// A draw from a list of `count`; a value outside the range must not read
// past the list.
size_t drawIndex(size_t count) {
  int32_t n = static_cast<int32_t>(count);
  int32_t i = randomInt(0, n);
  // With a count of 3, draws of 0 to 2 pass and -1 or 3 become 0. A count of 0 also gives 0, which
  // is no valid index, so callers rule out empty lists first.
  return i < 0 || i >= n ? 0 : static_cast<size_t>(i);
}

// One wagon model with a load made for it. The two are drawn together, so a load does not end up
// on a model it is not listed with.
struct CargoRow {
  Hash vehicleModel;
  const char* propset;
};

struct CargoConfigRow {
  const char* name;
  std::vector<CargoRow> entries;
};

// A model listed several times is drawn more often: 0x9735A3CF holds three of the seven generic
// supply entries. Suppliers reach these rows through the hash of the name, so renaming one means
// changing the matching constant below as well.
const CargoConfigRow cargoRows[] = {
    {"CARGO_CONFIG_GENERIC_SUPPLIES",
     {{0x5F27ED25, "pg_vehload_crates01"},
      {0x5F27ED25, "pg_vehload_sacks01"},
      {0x9735A3CF, "pg_delivery_CKToil01x"},
      {0x9735A3CF, "pg_re_checkpoint01x"},
      {0x9735A3CF, "pg_teamster_wagon05x_gen"},
      {0xEF1F4829, "pg_teamster_wagon02x_gen02"},
      {0xEF1F4829, "pg_re_supplyDelivery01x"}}},
    {"CARGO_CONFIG_LUMBER", {{0xEF1F4829, "pg_mission_marston7_lumber01x"}, {0x5F27ED25, "pg_vehload_lumber01"}}},
    {"CARGO_CONFIG_PERISHABLES",
     {{0x9735A3CF, "pg_teamster_wagon05x_perishables"}, {0x9780442F, "pg_teamster_supplywagon_perishables"}}},
    {"CARGO_CONFIG_LOGS", {{0x9A308177, "pg_veh_logwagon_1"}}},
    {"CARGO_CONFIG_GENERIC_FOOD",
     {{0x9735A3CF, "pg_delivery_Orange01x"},
      {0x310A4F8B, "pg_veh_utilliwag_orange_1"},
      {0x08FF91ED, "pg_delivery_dairy01x"}}},
    {"CARGO_CONFIG_HAY", {{0x5F27ED25, "pg_vehload_haybale01"}}},
    {"CARGO_CONFIGS_COTTON",
     {{0x9780442F, "pg_delivery_Cotton01x"},
      {0xEF1F4829, "pg_vehload_cotton01"},
      {0x9735A3CF, "pg_veh_wagon05x_cotton"}}},
    {"CARGO_CONFIGS_WEAPONS",
     {{0xEF1F4829, "pg_re_supplydelivery_gsmith01x"},
      {0xEF1F4829, "pg_re_armsdeal01x"},
      {0x9735A3CF, "pg_gunforhire01x"},
      {0x9735A3CF, "pg_gunforhire02x"},
      {0x6FBDD4B8, "pg_gunforhire01x"}}},
    {"CARGO_CONFIGS_COAL", {{0x61EC29C0, "pg_delivery_Coal01x"}}},
};

// One drop-off point. The id is read only when the name is null, so the 0 in the named rows has no
// effect.
struct DestinationRow {
  const char* name;  // null: the id below stands for itself
  Hash id;
  float x, y, z;
};

// In registration order; an id given twice keeps its later point.
const DestinationRow destinationRows[] = {
    {"VAN_HORN_STABLES", 0, 2947.84f, 781.692f, 51.4019f},
    {"MACLEANS_HOUSE", 0, 2239.86f, -129.139f, 46.7261f},
    {"LAGRAS_BAIT_SHOP", 0, 2149.62f, -611.297f, 41.623f},
    {"LAGRAS_BAIT_SHOP", 0, 2149.62f, -611.297f, 41.623f},
    {"HAGENS_ORCHADS", 0, 2073.11f, -877.86f, 42.0916f},
    {"SAINT_DENIS_MARKET", 0, 2868.97f, -1208.4f, 46.149f},
    {"SAINT_DENIS_GENERAL_STORE", 0, 2825.63f, -1335.61f, 46.1746f},
    {"RHODES_SALOON", 0, 1368.5f, -1376.53f, 78.7719f},
    {"RHODES_GRAY_WOOLEN_MILL", 0, 1415.82f, -1305.42f, 77.6025f},
    {"RHODES_UNDERTAKER", 0, 1312.36f, -1305.03f, 76.2471f},
    {"RHODES_GENERAL_STORE", 0, 1324.29f, -1300.74f, 76.374f},
    {"RHODES_BUTCHER", 0, 1324.29f, -1300.74f, 76.374f},
    {"HILL_HAVEN_RANCH", 0, 1366.98f, -862.444f, 69.6431f},
    {"SCARLET_MAEDOWS_STABLES", 0, 1178.31f, -200.118f, 100.203f},
    {"CARMODY_DELL", 0, 812.518f, 859.895f, 116.878f},
    {"VALENTINE_RANCH", 0, -215.81f, 651.881f, 113.206f},
    {"VALENTINE_GENERAL_STORE", 0, -323.058f, 788.633f, 116.67f},
    {"VALENTINE_STABLES", 0, -357.058f, 798.836f, 116.327f},
    {"BLACKWATER_LUMBER", 0, -880.42f, -1308.19f, 43.0296f},
    {"BLACKWATER_GENERAL_STORE", 0, -787.231f, -1334.3f, 43.5149f},
    {"MANZANITA_POST", 0, -1955.81f, -1630.73f, 116.439f},
    {"MANZANITA_POST", 0, -1794.23f, -373.186f, 160.213f},
    {"STRAWBERRY_STABLES", 0, -1806.29f, -550.554f, 155.961f},
    {"BenedictPoint", 0, -5222.33f, -3490.69f, -21.8164f},
    {"RATTLESNAKE_FORK", 0, -5221.51f, -2135.35f, 12.0747f},
    {"RIDGEWOOD_FARM", 0, -4784.04f, -2711.11f, -14.3504f},
    {nullptr, areaIds::tumbleweed, -5510.59f, -2941.45f, -2.05074f},
};

// A destination of a supplier: by name, or by an id when the name is null.
struct Target {
  const char* name;
  // The default lets a named target be written with its name alone.
  Hash id = 0;
};
// Finds the last destination row, which is registered under the same area id instead of a hashed
// name.
constexpr Target tumbleweedTarget{nullptr, areaIds::tumbleweed};

// A supplier as written by hand; init hashes its names into a WagonSupplier. An area may have
// several rows, and each is a separate choice for that town's jobs.
struct SupplierRow {
  const char* name;
  Hash area;
  float x, y, z, heading;
  std::vector<const char*> configs;
  std::vector<Target> destinations;
};

// These must match the names in cargoRows letter for letter, including CONFIG against CONFIGS. A
// mismatch still compiles, but getRandomCargo then finds nothing and the job fails to initialize.
constexpr const char* supplies = "CARGO_CONFIG_GENERIC_SUPPLIES";
constexpr const char* lumber = "CARGO_CONFIG_LUMBER";
constexpr const char* perishables = "CARGO_CONFIG_PERISHABLES";
constexpr const char* logs = "CARGO_CONFIG_LOGS";
constexpr const char* food = "CARGO_CONFIG_GENERIC_FOOD";
constexpr const char* hay = "CARGO_CONFIG_HAY";
constexpr const char* cotton = "CARGO_CONFIGS_COTTON";
constexpr const char* weapons = "CARGO_CONFIGS_WEAPONS";
constexpr const char* coal = "CARGO_CONFIGS_COAL";

// In registration order, the row being the supplier's index. Later rows take
// over the ids of earlier ones of the same name in the id map, while the
// town lists keep them all.
const SupplierRow supplierRows[] = {
    {"MACLEANS_HOUSE",
     areaIds::vanHorn,
     2227.16f,
     -129.522f,
     47.1366f,
     79.890755f,
     {food, perishables},
     {{"SAINT_DENIS_WHEAT_FIELDS"}, {"HAGENS_ORCHADS"}, {"SAINT_DENIS_MARKET"}, {"SAINT_DENIS_GENERAL_STORE"}}},
    {"HAGENS_ORCHADS",
     areaIds::saintDenis,
     2073.11f,
     -877.86f,
     42.0916f,
     186.05196f,
     {food, perishables},
     {{"SAINT_DENIS_WHEAT_FIELDS"},
      {"MACLEANS_HOUSE"},
      {"SAINT_DENIS_MARKET"},
      {"SAINT_DENIS_GENERAL_STORE"},
      {"RHODES_SALOON"}}},
    {"SAINT_DENIS_WHEAT_FIELDS",
     areaIds::saintDenis,
     2562.18f,
     -874.146f,
     42.3074f,
     107.04627f,
     {hay},
     {{"HAGENS_ORCHADS"}, {"MACLEANS_HOUSE"}, {"VAN_HORN_STABLES"}, {"HILL_HAVEN_RANCH"}, {"SCARLET_MAEDOWS_STABLES"}}},
    {"SAINT_DENIS_MARKET",
     areaIds::saintDenis,
     2562.18f,
     -874.146f,
     42.3074f,
     107.04627f,
     {supplies, coal},
     {{"HAGENS_ORCHADS"},
      {"MACLEANS_HOUSE"},
      {"VAN_HORN_STABLES"},
      {"LAGRAS_BAIT_SHOP"},
      {"RHODES_GRAY_WOOLEN_MILL"},
      {"SCARLET_MAEDOWS_STABLES"}}},
    {"SAINT_DENIS_LUMBER",
     areaIds::saintDenis,
     2867.66f,
     -1244.71f,
     46.1824f,
     336.71194f,
     {lumber, logs},
     {{"HAGENS_ORCHADS"},
      {"MACLEANS_HOUSE"},
      {"VAN_HORN_STABLES"},
      {"RHODES_UNDERTAKER"},
      {"RHODES_GENERAL_STORE"},
      {"SCARLET_MAEDOWS_STABLES"}}},
    {"SAINT_DENIS_LUMBER",
     areaIds::saintDenis,
     2825.63f,
     -1335.61f,
     46.1746f,
     142.36742f,
     {supplies},
     {{"HAGENS_ORCHADS"},
      {"MACLEANS_HOUSE"},
      {"VAN_HORN_STABLES"},
      {"LAGRAS_BAIT_SHOP"},
      {"RHODES_GRAY_WOOLEN_MILL"},
      {"RHODES_UNDERTAKER"},
      {"RHODES_GENERAL_STORE"},
      {"SCARLET_MAEDOWS_STABLES"}}},
    {"SAINT_DENIS_LUMBER",
     areaIds::rhodes,
     1415.82f,
     -1305.42f,
     77.6025f,
     104.852806f,
     {cotton},
     {{"SAINT_DENIS_MARKET"}}},
    {"GUTHRIE_FARM",
     areaIds::emeraldRanch,
     1124.62f,
     496.869f,
     95.8906f,
     216.292f,
     {hay},
     {{"SCARLET_MAEDOWS_STABLES"}, {"HILL_HAVEN_RANCH"}, {"VALENTINE_RANCH"}, {"VALENTINE_STABLES"}}},
    {"CARMODY_DELL",
     areaIds::emeraldRanch,
     812.518f,
     859.895f,
     116.878f,
     165.73862f,
     {perishables, food},
     {{"SCARLET_MAEDOWS_STABLES"}, {"RHODES_BUTCHER"}}},
    {"VALENTINE_RANCH",
     areaIds::valentine,
     -215.81f,
     651.881f,
     113.206f,
     139.5548f,
     {perishables},
     {{"SCARLET_MAEDOWS_STABLES"}, {"RHODES_BUTCHER"}}},
    {"VALENTINE_GENERAL_STORE",
     areaIds::valentine,
     -323.058f,
     788.633f,
     116.67f,
     99.59683f,
     {supplies},
     {{"SCARLET_MAEDOWS_STABLES"}}},
    {"BLACKWATER_LUMBER",
     areaIds::blackwater,
     -880.42f,
     -1308.19f,
     43.0296f,
     183.04985f,
     {lumber},
     {{"MANZANITA_POST"}}},
    {"MANZANITA_POST",
     areaIds::blackwater,
     -1955.81f,
     -1630.73f,
     116.439f,
     12.911848f,
     {supplies, logs},
     {{"BLACKWATER_GENERAL_STORE"}, {"BLACKWATER_LUMBER"}, {"MANZANITA_POST"}, {"MANZANITA_POST"}}},
    {"MANZANITA_POST",
     areaIds::rioBravo,
     -5222.33f,
     -3490.69f,
     -21.8164f,
     90.78456f,
     {supplies, weapons, hay},
     {{"RATTLESNAKE_FORK"}, {"RIDGEWOOD_FARM"}, tumbleweedTarget}},
    {"MANZANITA_POST",
     areaIds::rioBravo,
     -5221.51f,
     -2135.35f,
     12.0747f,
     218.0731f,
     {food, perishables},
     {{"BenedictPoint"}, tumbleweedTarget}},
};

// Gives the same id that init registers for a destination row, so named and unnamed targets are
// looked up alike.
Hash targetId(const Target& t) { return t.name ? joaat(t.name) : t.id; }

}  // namespace

namespace WagonProtectionData {

void init() {
  // Without this a second call would append every cargo entry and supplier again, and change the
  // odds of the draws.
  if (built) return;
  Logger::log("WagonProtectionData: initializing");
  for (const CargoConfigRow& row : cargoRows) {
    // The first access creates the list. Two rows of the same name would add to one list instead
    // of replacing each other.
    std::vector<CargoEntry>& list = cargoTable[key(joaat(row.name))];
    for (const CargoRow& entry : row.entries) list.push_back({entry.vehicleModel, joaat(entry.propset)});
  }
  for (const DestinationRow& row : destinationRows) {
    registerDestination({row.name ? joaat(row.name) : row.id, Vector3(row.x, row.y, row.z)});
  }
  uint32_t index = 0;
  for (const SupplierRow& row : supplierRows) {
    WagonSupplier supplier;
    supplier.idHash = joaat(row.name);
    // Counts rows, not ids: the three SAINT_DENIS_LUMBER rows get 4, 5 and 6.
    supplier.index = index++;
    for (const char* config : row.configs) supplier.cargoConfigIds.push_back(joaat(config));
    for (const Target& target : row.destinations) supplier.destinationIds.push_back(targetId(target));
    supplier.position = Vector3(row.x, row.y, row.z);
    supplier.heading = row.heading;
    supplier.areaId = row.area;
    registerSupplier(supplier);
  }
  // Set last, so isBuilt does not report tables that are only partly filled.
  built = true;
}

bool isBuilt() { return built; }

void registerDestination(const WagonDestination& record) {
  destinationRecords.push_back(record);
  // Adding at the end of a deque leaves the older elements where they are, so this address stays
  // valid; a vector could move them. MANZANITA_POST is registered twice and ends up at the second
  // point, x -1794.23, while the first record stays in the deque unreferenced by the map.
  destinationTable[key(record.idHash)] = &destinationRecords.back();
}

// Puts one stored record into two tables: the id map replaces an earlier supplier of that id, the
// area list only grows. SAINT_DENIS_LUMBER therefore ends in the id map as its rhodes row, while
// the two saintDenis rows can still be drawn for their town.
void registerSupplier(const WagonSupplier& record) {
  supplierRecords.push_back(record);
  const WagonSupplier* kept = &supplierRecords.back();
  supplierTable[key(record.idHash)] = kept;
  suppliersByAreaTable[key(record.areaId)].push_back(kept);
}

// Measures every supplier in the id map, so of several sharing an id only the one registered last
// takes part.
const WagonSupplier* findNearestSupplier(const Vector3& position) {
  const WagonSupplier* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const auto& [id, supplier] : supplierTable) {
    float d = distanceBetweenPoints(supplier->position, position);
    // The null test comes first, so the starting distance of 0 is never compared.
    // SAINT_DENIS_WHEAT_FIELDS and SAINT_DENIS_MARKET have the same point; the strict comparison
    // leaves such a tie with the lower signed id.
    if (!nearest || d < nearestDistance) {
      nearest = supplier;
      nearestDistance = d;
    }
  }
  return nearest;
}

const WagonDestination* getDestination(Hash idHash) {
  auto it = destinationTable.find(key(idHash));
  return it == destinationTable.end() ? nullptr : it->second;
}

const CargoEntry* getRandomCargo(Hash cargoConfigId) {
  auto it = cargoTable.find(key(cargoConfigId));
  // find is used instead of the index operator, which would add an empty list for an unknown id.
  // The pointer returned below leads into the list itself and holds only as long as that list does
  // not grow.
  if (it == cargoTable.end() || it->second.empty()) return nullptr;
  return &it->second[drawIndex(it->second.size())];
}

const WagonDestination* getRandomDestination(const WagonSupplier& supplier) {
  const std::vector<Hash>& ids = supplier.destinationIds;
  if (ids.empty()) return nullptr;
  Hash drawn = ids[drawIndex(ids.size())];
  // The usual way out. SAINT_DENIS_WHEAT_FIELDS has no destination row, so MACLEANS_HOUSE, which
  // names it first of four, gets past this line when index 0 is drawn.
  if (const WagonDestination* d = getDestination(drawn)) return d;
  // The first draw stays as it is, so a supplier whose drawn destination
  // exists draws as before; only a missing one costs a second draw.
  std::vector<const WagonDestination*> known;
  // Repeated ids stay repeated here and keep their weight. For MACLEANS_HOUSE three destinations
  // remain, and with even draws each comes to 1/4 + 1/4 * 1/3 = 1/3.
  for (Hash id : ids) {
    if (const WagonDestination* d = getDestination(id)) known.push_back(d);
  }
  if (known.empty()) return nullptr;
  Logger::log("WagonProtectionData: destination not found: " + std::to_string(key(drawn)) +
              ", another of the supplier's drawn");
  return known[drawIndex(known.size())];
}

// Draws from the area list, so suppliers whose id was taken over count too. Strawberry and
// annesburg have no supplier row and give null.
const WagonSupplier* getRandomSupplier(uint32_t areaId) {
  auto it = suppliersByAreaTable.find(key(areaId));
  if (it == suppliersByAreaTable.end() || it->second.empty()) return nullptr;
  return it->second[drawIndex(it->second.size())];
}

// The four accessors return the live tables, not copies, so a later registration shows through a
// reference already held.
const std::map<int32_t, std::vector<CargoEntry>>& cargoConfigs() { return cargoTable; }
const std::map<int32_t, const WagonDestination*>& wagonDestinations() { return destinationTable; }
const std::map<int32_t, const WagonSupplier*>& wagonSuppliers() { return supplierTable; }
const std::map<int32_t, std::vector<const WagonSupplier*>>& wagonSuppliersByArea() { return suppliersByAreaTable; }

}  // namespace WagonProtectionData
