/*
 * Checks the fixed data behind the postman, dock worker and ranch hand jobs. Rows are looked up by
 * area hash and compared with values written out in the tests, and places within one row are
 * checked for their distance from each other. The last test parses the job configuration files in
 * the source tree and asks each job's knowsTown about the areas listed there. In the loops over
 * rows, lookups and counts are asserted before they serve as pointer or index, so a bad table ends
 * the test instead of being read outside its arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "addon/DockTables.h"
#include "addon/DockWorkerJob.h"
#include "addon/PostmanJob.h"
#include "addon/PostmanTables.h"
#include "addon/RanchHandJob.h"
#include "addon/RanchTables.h"

namespace {

using namespace ExtraWork;

// Straight-line distance with height included, so a place far above or below counts as farther
// away than it looks on the map.
double distance(const Vector3& a, const Vector3& b) {
  double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Every step of a ranch job stops beyond its reach from the ranch's centre,
// so a chore placed farther out could never be done.
TEST(AddonTablesTest, EveryChoreOfARanchLiesWithinItsReach) {
  // The same two areas as in the ranch rows further down; a ranch added to the table needs its
  // hash added here too, because this loop does not walk the table.
  for (Hash area : {Hash{0x79FF6291}, Hash{0xE3CDCF62}}) {
    const int32_t index = findRanch(area);
    ASSERT_GE(index, 0);
    const RanchSite& site = ranchSite(index);
    struct Place {
      std::string what;
      Vector3 at;
    };
    // Places are gathered under a name first, so that one loop can check them all and a failure
    // says which chore is out of reach.
    std::vector<Place> places = {{"hay bale", site.hayBale},     {"sack", site.sack},     {"first pile", site.piles[0]},
                                 {"second pile", site.piles[1]}, {"bucket", site.bucket}, {"pump", site.pump}};
    // The wood cutting spot is a single constant outside the ranch rows, so it is measured only
    // against a ranch that offers the chore. Measured against the other ranch it would be far out
    // of reach.
    if (site.hasWood) places.push_back({"wood", woodCuttingSpot});
    for (int32_t i = 0; i < feedPointCount; ++i) {
      places.push_back({"feeding point " + std::to_string(i), site.feedPoints[i].position});
    }
    ASSERT_GT(site.troughCount, 0);
    // The count limits the loop below, so it must fit the array of maxTroughs entries before any
    // trough is read.
    ASSERT_LE(site.troughCount, maxTroughs);
    for (int32_t i = 0; i < site.troughCount; ++i) {
      places.push_back({"trough " + std::to_string(i), site.troughs[i].position});
    }
    for (const Place& p : places) {
      SCOPED_TRACE(testing::Message() << std::hex << area << " " << p.what);
      // For ranch 0x79FF6291 the hay bale lies about 31.5 from the centre, but trough 6 is off by
      // 53.6, 37.9 and 12.3 on the three axes, about 66.8 in all. A ranchReach below that fails
      // here.
      EXPECT_LE(distance(p.at, site.centre), ranchReach);
    }
  }
}

TEST(AddonTablesTest, DockTownsHaveTheirSpotsBesideTheBroom) {
  for (int32_t i = 0; i < dockTownCount; ++i) {
    const DockTown& town = dockTown(i);
    SCOPED_TRACE(town.areaId);
    // Looking a row up by its own area must lead back to the same row. Two rows sharing an area
    // would fail for at least one of them, since the lookup can return only one index.
    EXPECT_EQ(findDockTown(town.areaId), i);
    ASSERT_GT(town.spotCount, 0);
    ASSERT_LE(town.spotCount, maxSpots);
    // The limit leaves little room: the last spot of 0xD25EC74F is 128.0 and 57.6 away from the
    // broom on the ground, about 140.4 in all.
    for (int32_t s = 0; s < town.spotCount; ++s) EXPECT_LT(distance(town.spots[s], town.broom), 150.0);
  }
}

// Rows of the add-on's tables as published, written out here rather than
// read from the tables: a scenario that walks to a blip moves with a wrong
// row and cannot see it.
TEST(AddonTablesTest, PostmanRowsHoldTheirPublishedValues) {
  // The count with the first and last door reveals a list that was cut, extended or shifted,
  // without repeating every door. A wrong door between the two ends goes unnoticed, except for the
  // one checked after the loop.
  struct Row {
    Hash areaId;
    Vector3 postOffice;
    int32_t doorCount;
    Door first, last;
  };
  const Row rows[] = {
      {0x1B6880B3,
       {-179.493f, 648.493f, 113.581f},
       8,
       {{-320.747f, 777.934f, 118.019f}, 190.001f},
       {{-285.443f, 869.005f, 121.141f}, 85.001f}},
      {0x197DEE02,
       {-1749.927f, -386.32f, 156.493f},
       6,
       {{-1788.682f, -353.951f, 165.018f}, 292.582f},
       {{-1823.751f, -615.33f, 155.019f}, 73.445f}},
      {0x00704B67,
       {2932.553f, 1301.988f, 44.48f},
       12,
       {{2913.81f, 1323.119f, 45.102f}, 159.392f},
       {{2530.477f, 769.19f, 76.118f}, 285.0f}},
      {0x3EC4B1F5,
       {-877.292f, -1343.626f, 43.29f},
       11,
       {{-791.078f, -1296.781f, 43.678f}, 268.288f},
       {{-971.472f, -1199.813f, 59.176f}, 360.0f}},
      {0xD25EC74F,
       {2753.664f, -1395.322f, 46.209f},
       8,
       {{2647.208f, -1100.671f, 50.624f}, 90.0f},
       {{2816.044f, -1079.585f, 45.854f}, 20.093f}},
      {0xA51AF855,
       {-5221.006f, -3459.994f, -21.261f},
       4,
       {{-5498.924f, -2932.127f, -0.412f}, 307.007f},
       {{-5632.867f, -2938.782f, 6.763f}, 240.01f}},
      {0x79FF6291,
       {1231.411f, -1278.158f, 76.022f},
       6,
       {{1311.591f, -1312.796f, 76.797f}, 150.005f},
       {{1054.109f, -1122.705f, 67.884f}, 300.644f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.areaId);
    const PostmanTown* town = findPostmanTown(r.areaId);
    // A missing town shows up as a null pointer, which the next lines would dereference, hence an
    // assertion that ends the test.
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->postOffice, r.postOffice);
    // Must hold before the last door is read, because the index below comes from the expected
    // count and not from the table's own.
    ASSERT_EQ(town->doorCount, r.doorCount);
    EXPECT_EQ(town->doors[0].position, r.first.position);
    // Exact comparison of floating-point values works because nothing is calculated: the same
    // decimal literal rounds to the same value in the table and here.
    EXPECT_EQ(town->doors[0].heading, r.first.heading);
    EXPECT_EQ(town->doors[r.doorCount - 1].position, r.last.position);
    EXPECT_EQ(town->doors[r.doorCount - 1].heading, r.last.heading);
  }
  // Valentine's fourth door, from the middle of the list.
  EXPECT_EQ(findPostmanTown(0x1B6880B3)->doors[3].position, Vector3(-263.447f, 762.099f, 118.151f));
  EXPECT_EQ(findPostmanTown(0x1B6880B3)->doors[3].heading, 104.999f);
}

TEST(AddonTablesTest, DockRowsHoldTheirPublishedValues) {
  struct Row {
    Hash areaId;
    Vector3 broom;
    // Dock headings are whole numbers, unlike the fractional headings of the postman doors.
    int32_t heading;
    int32_t spotCount;
    Vector3 first, last;
  };
  const Row rows[] = {
      {0xD25EC74F,
       {2760.7f, -1446.206f, 44.3f},
       55,
       8,
       {2706.171f, -1496.199f, 45.969f},
       {2632.687f, -1503.765f, 45.97f}},
      {0x3EC4B1F5,
       {-733.133f, -1232.549f, 43.7f},
       269,
       7,
       {-729.121f, -1242.458f, 44.734f},
       {-713.973f, -1242.842f, 44.745f}},
      {0x00704B67,
       {3013.11f, 1350.858f, 41.6f},
       244,
       6,
       {2956.762f, 1307.638f, 44.482f},
       {2945.071f, 1294.331f, 44.664f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.areaId);
    const int32_t index = findDockTown(r.areaId);
    ASSERT_GE(index, 0);
    const DockTown& town = dockTown(index);
    EXPECT_EQ(town.broom, r.broom);
    EXPECT_EQ(town.broomHeading, r.heading);
    ASSERT_EQ(town.spotCount, r.spotCount);
    EXPECT_EQ(town.spots[0], r.first);
    EXPECT_EQ(town.spots[r.spotCount - 1], r.last);
  }
  // The sixth of eight spots, which the comparison of first and last cannot see.
  EXPECT_EQ(dockTown(findDockTown(0xD25EC74F)).spots[5], Vector3(2706.354f, -1502.676f, 44.18f));
}

TEST(AddonTablesTest, RanchRowsHoldTheirPublishedValues) {
  struct Row {
    Hash areaId;
    Vector3 centre, hayBale;
    float hayHeading;
    Vector3 sack;
    // Two headings for one sack position. The first ranch has 220 and 200, so swapped entries are
    // noticed there; the second has 195 twice and could not show it.
    float sackHeadings[2];
    Vector3 piles[2];
    float pileHeading;
    Vector3 bucket;
    // One bucket position serves both picking up and returning, with a heading for each. Only the
    // first ranch, with 200 and 270, tells the two fields apart.
    float bucketPickUp, bucketReturn;
    Vector3 pump;
    bool wood;
    PlacedPoint firstFeed, lastFeed;
    int32_t troughs;
    PlacedPoint firstTrough, lastTrough;
  };
  const Row rows[] = {
      {0x79FF6291,
       {1383.327f, -859.574f, 68.173f},
       {1414.256f, -859.625f, 62.221f},
       270.0f,
       {1398.25f, -866.023f, 64.491f},
       {220.0f, 200.0f},
       {{1368.079f, -850.358f, 70.802f}, {1367.389f, -848.864f, 70.839f}},
       114.0f,
       {1373.828f, -866.956f, 69.317f},
       200.0f,
       270.0f,
       {1373.031f, -863.096f, 69.269f},
       true,
       {{1404.668f, -872.364f, 62.675f}, 96.0f},
       {{1387.407f, -835.239f, 68.504f}, 297.0f},
       12,
       {{1427.922f, -862.897f, 59.866f}, 6.0f},
       {{1385.353f, -845.907f, 68.775f}, 222.0f}},
      // One Emerald Ranch trough lies far from the ranch and is left out.
      {0xE3CDCF62,
       {1415.552f, 316.569f, 88.459f},
       {1418.572f, 284.673f, 90.589f},
       148.0f,
       {1430.162f, 293.843f, 88.987f},
       {195.0f, 195.0f},
       {{1401.438f, 281.987f, 88.998f}, {1400.296f, 281.708f, 88.947f}},
       195.0f,
       {1430.11f, 267.747f, 90.187f},
       277.0f,
       277.0f,
       {1417.571f, 356.917f, 88.268f},
       false,
       {{1402.722f, 286.549f, 88.711f}, 133.0f},
       {{1393.512f, 289.79f, 88.401f}, 178.0f},
       11,
       {{1415.358f, 302.812f, 88.563f}, 285.0f},
       {{1412.911f, 345.856f, 88.101f}, 336.0f}},
  };
  // Uses EXPECT so that a wrong position does not hide a wrong heading. A failure is reported at
  // these lines, so inside the loop the trace of the area tells which ranch it was.
  auto same = [](const PlacedPoint& got, const PlacedPoint& want) {
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.heading, want.heading);
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.areaId);
    const int32_t index = findRanch(r.areaId);
    ASSERT_GE(index, 0);
    const RanchSite& site = ranchSite(index);
    EXPECT_EQ(site.centre, r.centre);
    EXPECT_EQ(site.hayBale, r.hayBale);
    EXPECT_EQ(site.hayHeading, r.hayHeading);
    EXPECT_EQ(site.sack, r.sack);
    EXPECT_EQ(site.sackHeadings[0], r.sackHeadings[0]);
    EXPECT_EQ(site.sackHeadings[1], r.sackHeadings[1]);
    EXPECT_EQ(site.piles[0], r.piles[0]);
    EXPECT_EQ(site.piles[1], r.piles[1]);
    EXPECT_EQ(site.pileHeading, r.pileHeading);
    EXPECT_EQ(site.bucket, r.bucket);
    EXPECT_EQ(site.bucketPickUpHeading, r.bucketPickUp);
    EXPECT_EQ(site.bucketReturnHeading, r.bucketReturn);
    EXPECT_EQ(site.pump, r.pump);
    EXPECT_EQ(site.hasWood, r.wood);
    same(site.feedPoints[0], r.firstFeed);
    // The number of feeding points is one constant for both ranches, so the row carries no count
    // for it; troughs differ, 12 against 11, and need their count asserted first.
    same(site.feedPoints[feedPointCount - 1], r.lastFeed);
    ASSERT_EQ(site.troughCount, r.troughs);
    same(site.troughs[0], r.firstTrough);
    same(site.troughs[r.troughs - 1], r.lastTrough);
  }
  EXPECT_EQ(woodCuttingSpot, Vector3(1373.383f, -881.467f, 69.318f));
  // After the one left out, the Emerald Ranch list goes on with the next.
  same(ranchSite(findRanch(0xE3CDCF62)).troughs[8], {{1408.532f, 325.251f, 88.205f}, 198.0f});
  same(ranchSite(findRanch(0x79FF6291)).troughs[6], {{1436.967f, -821.687f, 55.907f}, 3.0f});
}

// Collects the areas from every line starting with the key, in file order and with duplicates
// kept. A file that cannot be opened gives an empty list and no error, so the caller has to check
// the size.
std::vector<Hash> availabilityAreas(const std::string& file) {
  std::ifstream in(std::string(VARNET_SOURCE_DIR) + "/data/ExtraWork/Varnet/JobConfigs/" + file);
  std::vector<Hash> areas;
  for (std::string line; std::getline(in, line);) {
    // getline removes only the line feed, so a file with Windows line ends read on another
    // platform still has the carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string key = "availability_areas=";
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    if (line.rfind(key, 0) != 0) continue;
    const char* at = line.c_str() + key.size();
    while (*at) {
      char* end = nullptr;
      long long v = std::strtoll(at, &end, 10);
      // No digits were consumed, so the pointer would stay where it is and the loop would never
      // end.
      if (end == at) break;
      // Narrowing to 32 bits first lets a hash be written signed or unsigned: -765540529 and
      // 3529426767 both become 0xD25EC74F.
      areas.push_back(static_cast<Hash>(static_cast<int32_t>(v)));
      // Steps over one comma. After a trailing comma this is the end of the string and the loop
      // stops; any other text is left for strtoll, which ends the loop if it finds no number.
      at = *end == ',' ? end + 1 : end;
    }
  }
  return areas;
}

// The boards offer the add-on's jobs only where their files, shipped with the
// add-on, say, and a job in a town without a row in its tables is never taken.
TEST(AddonTablesTest, JobConfigurationsNameOnlyTownsTheTablesCover) {
  struct Case {
    const char* file;
    bool (*knowsTown)(Hash);
    // These match the number of rows checked above for each job: seven, three and two.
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
    // Without this an unreadable file or a renamed key would pass, since the loop below has
    // nothing to check in an empty list.
    EXPECT_EQ(areas.size(), c.towns);
    for (Hash area : areas) EXPECT_TRUE(c.knowsTown(area)) << static_cast<int32_t>(area);
  }
}

}  // namespace
