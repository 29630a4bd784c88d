/*
 * Serves the taxi job's constant lists: passenger and wagon models as plain arrays, spawn points
 * through a lookup by town hash. The lookup hands out references into data that lives as long as
 * the plugin, so it copies nothing.
 */
#include "missions/TaxiTables.h"

#include <map>

#include "world/AreaIds.h"

namespace TaxiTables {

namespace {

using namespace areaIds;

// Emerald Ranch and Armadillo have no wagon: a taxi job there cannot start.
const std::map<Hash, std::vector<SpawnPoint>> taxiWagonSpawnPoints = {
    {tumbleweed, {{-5599.81f, -2980.73f, 0.987309f, 230.0f}}},
    {valentine, {{-272.937f, 688.113f, 113.414f, 46.6f}}},
    {rhodes, {{1326.88f, -1357.0f, 78.2836f, 257.91232f}, {1253.11f, -1320.8f, 76.1879f, 311.96548f}}},
    {saintDenis, {{2546.14f, -1354.47f, 46.8777f, 182.64677f}, {2677.55f, -1442.02f, 46.1787f, 291.58398f}}},
    {annesburg, {{2913.69f, 1248.09f, 44.6069f, 62.44531f}}},
    {vanHorn, {{2936.62f, 572.213f, 44.9592f, 347.43536f}}},
    {strawberry, {{-1849.17f, -438.676f, 159.428f, 256.18945f}}},
    {blackwater, {{-882.83f, -1391.92f, 44.1135f, 178.4611f}}},
};

// Shared answer for unlisted towns; it must outlive the call because wagonSpawnPoints returns a
// reference to it.
const std::vector<SpawnPoint> none;

}  // namespace

const std::vector<SpawnPoint>& wagonSpawnPoints(Hash areaId) {
  auto it = taxiWagonSpawnPoints.find(areaId);
  return it == taxiWagonSpawnPoints.end() ? none : it->second;
}

// The size is fixed in the header too: with fewer than 14 names the rest would be null pointers,
// with more the code does not compile.
const std::array<const char*, 14> taxiPassengerModels = {
    "a_m_m_gamhighsociety_01",     "a_m_m_grifancytravellers_01",   "a_m_m_htlfancytravellers_01",
    "a_m_m_strfancytourist_01",    "a_m_m_blwupperclass_01",        "a_m_m_nbxupperclass_01",
    "a_m_m_rhdupperclass_01",      "a_m_m_uppertrainpassengers_01", "a_f_m_gamhighsociety_01",
    "a_f_m_grifancytravellers_01", "a_f_m_htlfancytravellers_01",   "a_f_m_bivfancytravellers_01",
    "a_f_m_rkrfancytravellers_01", "a_f_m_sclfancytravellers_01",
};

const std::array<Hash, 3> taxiWagonModelsSingle = {0x9324CD4E, 0x0598B238, 0xA3EC6EDD};
const std::array<Hash, 4> taxiWagonModelsGroup = {0xF7D816B7, 0x7DBBF975, 0x680D3008, 0xAAFEA8AE};

}  // namespace TaxiTables
