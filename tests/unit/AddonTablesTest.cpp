#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "addon/DockTables.h"
#include "addon/DockWorkerJob.h"
#include "addon/PostmanJob.h"
#include "addon/RanchHandJob.h"
#include "addon/RanchTables.h"

namespace {

using namespace ExtraWork;

double distance(const Vector3& a, const Vector3& b) {
  double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Every step of a ranch job stops beyond its reach from the ranch's centre,
// so a chore placed farther out could never be done.
TEST(AddonTablesTest, EveryChoreOfARanchLiesWithinItsReach) {
  for (Hash area : {Hash{0x79FF6291}, Hash{0xE3CDCF62}}) {
    const int32_t index = findRanch(area);
    ASSERT_GE(index, 0);
    const RanchSite& site = ranchSite(index);
    struct Place {
      std::string what;
      Vector3 at;
    };
    std::vector<Place> places = {{"hay bale", site.hayBale},     {"sack", site.sack},     {"first pile", site.piles[0]},
                                 {"second pile", site.piles[1]}, {"bucket", site.bucket}, {"pump", site.pump}};
    if (site.hasWood) places.push_back({"wood", woodCuttingSpot});
    for (int32_t i = 0; i < feedPointCount; ++i) {
      places.push_back({"feeding point " + std::to_string(i), site.feedPoints[i].position});
    }
    ASSERT_GT(site.troughCount, 0);
    ASSERT_LE(site.troughCount, maxTroughs);
    for (int32_t i = 0; i < site.troughCount; ++i) {
      places.push_back({"trough " + std::to_string(i), site.troughs[i].position});
    }
    for (const Place& p : places) {
      SCOPED_TRACE(testing::Message() << std::hex << area << " " << p.what);
      EXPECT_LE(distance(p.at, site.centre), ranchReach);
    }
  }
}

TEST(AddonTablesTest, DockTownsHaveTheirSpotsBesideTheBroom) {
  for (int32_t i = 0; i < dockTownCount; ++i) {
    const DockTown& town = dockTown(i);
    SCOPED_TRACE(town.areaId);
    EXPECT_EQ(findDockTown(town.areaId), i);
    ASSERT_GT(town.spotCount, 0);
    ASSERT_LE(town.spotCount, maxSpots);
    for (int32_t s = 0; s < town.spotCount; ++s) EXPECT_LT(distance(town.spots[s], town.broom), 150.0);
  }
}

std::vector<Hash> availabilityAreas(const std::string& file) {
  std::ifstream in(std::string(VARNET_SOURCE_DIR) + "/data/Varnet/JobConfigs/" + file);
  std::vector<Hash> areas;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string key = "availability_areas=";
    if (line.rfind(key, 0) != 0) continue;
    const char* at = line.c_str() + key.size();
    while (*at) {
      char* end = nullptr;
      long long v = std::strtoll(at, &end, 10);
      if (end == at) break;
      areas.push_back(static_cast<Hash>(static_cast<int32_t>(v)));
      at = *end == ',' ? end + 1 : end;
    }
  }
  return areas;
}

// The boards offer the add-on's jobs only where their files say, and a job
// in a town without a row in its tables is never taken.
TEST(AddonTablesTest, JobConfigurationsNameOnlyTownsTheTablesCover) {
  struct Case {
    const char* file;
    bool (*knowsTown)(Hash);
    size_t towns;
  };
  const Case cases[] = {
      {"Postman.dat", &PostmanJob::knowsTown, 7},
      {"Dockworker.dat", &DockWorkerJob::knowsTown, 3},
      {"Ranchhand.dat", &RanchHandJob::knowsTown, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<Hash> areas = availabilityAreas(c.file);
    EXPECT_EQ(areas.size(), c.towns);
    for (Hash area : areas) EXPECT_TRUE(c.knowsTown(area)) << static_cast<int32_t>(area);
  }
}

}  // namespace
