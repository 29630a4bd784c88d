/*
 * Holds the constant rows from which the town registry is built. Each town row views its gang
 * models and spawn points through spans, so those arrays must have static storage, and towns with
 * the same gang share one model array. The registry copies the points and the model pointers into
 * its own records. Alias rows refer to towns by id, while stations are keyed by a hash of their
 * name.
 */
#include "world/TownTables.h"

#include "world/AreaIds.h"

namespace {

// The ped models of each gang.
constexpr std::array<const char*, 4> odriscolls = {"g_m_m_uniduster_01", "g_m_m_uniduster_02", "g_m_m_uniduster_04",
                                                   "g_m_m_uniduster_05"};
// Shared by Rhodes and Saint Denis, so a change here affects both towns.
constexpr std::array<const char*, 2> lemoyneRaiders = {"g_m_o_uniexconfeds_01", "g_m_y_uniexconfeds_01"};
constexpr std::array<const char*, 1> skinnerBrothers = {"g_m_m_unimountainmen_01"};
// Shared by Armadillo and Tumbleweed.
constexpr std::array<const char*, 1> delLobos = {"G_M_M_UniBanditos_01"};
constexpr std::array<const char*, 1> murfreeBrood = {"G_M_M_UniInbred_01"};

// Where taxi passengers wait, town by town.
constexpr std::array<Vector3, 9> valentineSpawns = {{
    {-312.085f, 830.793f, 119.576f},
    {-367.175f, 692.238f, 117.384f},
    {-282.787f, 841.352f, 119.746f},
    {-246.624f, 777.583f, 117.98f},
    {-245.954f, 685.097f, 113.327f},
    {-268.345f, 651.291f, 113.448f},
    {-292.429f, 734.007f, 117.578f},
    {-240.996f, 769.99f, 118.085f},
    {-307.937f, 807.302f, 118.98f},
}};

// The array size must match the rows: a larger one compiles, but fills the rest with default
// points that would be picked like real ones. These three lie close together, so a caller standing
// on the first and asking for 60 away gets (0, 0, 0), the third being only about 58 off.
constexpr std::array<Vector3, 3> emeraldRanchSpawns = {{
    {1426.09f, 375.402f, 89.2769f},
    {1439.03f, 359.503f, 88.7072f},
    {1453.64f, 323.758f, 89.4811f},
}};

constexpr std::array<Vector3, 9> rhodesSpawns = {{
    {1256.42f, -1272.63f, 75.4613f},
    {1299.08f, -1340.51f, 77.436f},
    {1375.93f, -1395.0f, 79.0422f},
    {1423.92f, -1376.8f, 81.7977f},
    {1420.97f, -1294.35f, 77.6096f},
    {1346.0f, -1261.5f, 78.0238f},
    {1289.54f, -1238.24f, 80.7329f},
    {1301.08f, -1157.15f, 81.2664f},
    {1344.6f, -1374.88f, 80.4805f},
}};

// Not all of these are inside the town's radius: the one at x 2817.6 is about 493 from the centre,
// against a radius of 450.
constexpr std::array<Vector3, 16> saintDenisSpawns = {{
    {2365.03f, -1124.68f, 46.3264f},
    {2425.86f, -1222.82f, 45.8817f},
    {2403.66f, -1518.87f, 46.0503f},
    {2562.08f, -1467.8f, 46.2585f},
    {2604.94f, -1333.96f, 48.529f},
    {2685.58f, -1412.35f, 46.6108f},
    {2611.85f, -1417.79f, 46.2834f},
    {2531.92f, -1247.78f, 50.058f},
    {2564.97f, -1201.02f, 53.9089f},
    {2695.43f, -1213.44f, 52.38f},
    {2761.99f, -1189.03f, 48.9113f},
    {2817.6f, -1163.24f, 47.4364f},
    {2717.38f, -1239.96f, 50.0062f},
    {2651.38f, -1264.27f, 52.2697f},
    {2634.01f, -1225.79f, 53.3804f},
    {2794.42f, -1168.74f, 47.928f},
}};

// The point at x -1001.83 lies about 211 from the centre, just outside the radius of 200.
constexpr std::array<Vector3, 11> blackwaterSpawns = {{
    {-811.299f, -1323.2f, 43.6781f},
    {-849.628f, -1370.93f, 43.3835f},
    {-804.448f, -1401.11f, 43.2981f},
    {-749.886f, -1363.58f, 43.3828f},
    {-740.153f, -1276.47f, 43.6582f},
    {-738.638f, -1228.56f, 44.7334f},
    {-788.209f, -1227.74f, 43.5513f},
    {-858.12f, -1272.49f, 43.4032f},
    {-804.028f, -1344.43f, 43.5471f},
    {-1001.83f, -1188.35f, 58.3755f},
    {-838.153f, -1194.8f, 43.7234f},
}};

constexpr std::array<Vector3, 4> armadilloSpawns = {{
    {-3718.14f, -2610.48f, -13.3694f},
    {-3647.23f, -2608.71f, -13.9574f},
    {-3645.56f, -2636.43f, -13.9051f},
    {-3664.19f, -2581.2f, -13.6857f},
}};

constexpr std::array<Vector3, 5> tumbleweedSpawns = {{
    {-5453.0f, -2916.41f, 0.856282f},
    {-5516.76f, -2926.7f, -2.29738f},
    {-5525.86f, -2961.06f, -1.52391f},
    {-5461.17f, -2950.15f, -1.18708f},
    {-5513.87f, -2912.25f, -1.75131f},
}};

constexpr std::array<Vector3, 7> annesburgSpawns = {{
    {2903.23f, 1442.13f, 57.7138f},
    {2903.42f, 1326.94f, 48.1328f},
    {2912.48f, 1344.59f, 48.1177f},
    {2908.57f, 1355.14f, 51.7569f},
    {2904.62f, 1371.27f, 54.532f},
    {2861.85f, 1374.01f, 66.0807f},
    {2855.03f, 1360.72f, 64.7981f},
}};

// Van Horn has passengers though it has no gang, so spawn points must not be taken as a sign of
// gang models.
constexpr std::array<Vector3, 4> vanHornSpawns = {{
    {2944.27f, 521.257f, 45.3776f},
    {2935.2f, 569.433f, 44.8467f},
    {3003.46f, 562.224f, 44.4523f},
    {2971.27f, 537.798f, 43.5114f},
}};

// No two of these are more than about 67 apart, so a large minimum distance measured from inside
// the town can rule out all four.
constexpr std::array<Vector3, 4> strawberrySpawns = {{
    {-1774.89f, -404.685f, 156.469f},
    {-1779.55f, -374.42f, 159.91f},
    {-1831.66f, -415.426f, 161.15f},
    {-1771.29f, -429.388f, 155.219f},
}};

}  // namespace

using namespace areaIds;

// The extern declaration in the header gives this constexpr array external linkage; without that
// include it would be private to this file. A town that is its own parent is a top town. The
// nearest-town search uses the centre alone, so a position can be matched to a town whose radius
// does not reach it.
constexpr std::array<TownRow, 10> townTable = {{
    {valentine,
     valentine,
     "Valentine",
     {-231.3357f, 703.2683f, 113.7415f},
     180.0f,
     "O'driscolls",
     odriscolls,
     valentineSpawns},
    // Emerald Ranch counts as part of Valentine when a caller climbs to the top town.
    {emeraldRanch,
     valentine,
     "EmeraldRanch",
     {1417.818f, 268.0298f, 89.61942f},
     120.0f,
     nullptr,
     {},
     emeraldRanchSpawns},
    {rhodes,
     rhodes,
     "Rhodes",
     {1232.205f, -1251.088f, 73.67763f},
     200.0f,
     "Lemoyne Raiders",
     lemoyneRaiders,
     rhodesSpawns},
    {saintDenis,
     saintDenis,
     "Saint Denis",
     {2328.742f, -1096.286f, 44.7446f},
     450.0f,
     "Lemoyne Raiders",
     lemoyneRaiders,
     saintDenisSpawns},
    {blackwater,
     blackwater,
     "Blackwater",
     {-798.9842f, -1247.722f, 43.42519f},
     200.0f,
     "Skinner Brothers",
     skinnerBrothers,
     blackwaterSpawns},
    {armadillo,
     armadillo,
     "Armadillo",
     {-3665.947f, -2612.442f, -14.08434f},
     100.0f,
     "Del Lobos",
     delLobos,
     armadilloSpawns},
    {tumbleweed,
     tumbleweed,
     "Tumbleweed",
     {-5517.375f, -2936.821f, -2.219434f},
     100.0f,
     "Del Lobos",
     delLobos,
     tumbleweedSpawns},
    {annesburg,
     annesburg,
     "Annesburg",
     {2904.366f, 1248.808f, 44.87448f},
     200.0f,
     "Murfree Brood",
     murfreeBrood,
     annesburgSpawns},
    {vanHorn, vanHorn, "Van Horn", {2962.02f, 547.857f, 44.5315f}, 100.0f, nullptr, {}, vanHornSpawns},
    {strawberry,
     strawberry,
     "Strawberry",
     {-1731.426f, -412.8995f, 154.8678f},
     100.0f,
     "O'driscolls",
     odriscolls,
     strawberrySpawns},
}};

// Each townId must be the id of a row in townTable. An alias leads to the town's own record, so
// looking up rioBravo gives Tumbleweed's centre and radius, not the zone's.
constexpr std::array<AliasZoneRow, 4> aliasZoneTable = {{
    {heartlands, valentine},
    {rioBravo, tumbleweed},
    {annesburgOutskirts, annesburg},
    {bigValley, strawberry},
}};

// The names are hashed into the lookup keys, so renaming a row changes the hash callers must pass.
// Positions are separate from the payment locations: Riggs Station here is about 6 from its
// payment point, and moving one leaves the other.
constexpr std::array<StationRow, 5> stationTable = {{
    {"RiggsStation", {-1098.09f, -569.705f, 82.3158f}},
    {"WallaceStation", {-1301.75f, 405.527f, 95.3838f}},
    {"MacfarlanesRanch", {-2481.24f, -2434.88f, 60.1783f}},
    {"FlatneckStation", {-334.988f, -352.734f, 88.0268f}},
    {"BenedictPoint", {-5229.41f, -3489.79f, -21.1104f}},
}};
