/*
 * Feeds the level loader JSON built in memory and checks what it accepts, what it derives and what
 * it refuses. Two builder functions return a small valid pair of documents, which tests load
 * unchanged or with one edit, so that a refusal has a single cause. LoadText takes the two texts
 * directly, while Load reads levels.json and then guns.json from a folder. Expected numbers are
 * worked out from the builders' values, so a change there needs matching changes in the tests.
 * Terrain and spawner records are also tested alone, without a document.
 */
#include "hunt/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using Json = nlohmann::json;

// The smallest content the loader accepts: one species, one level, one gun.
Json LevelsDoc() {
  // The tests rely on these values and on array positions. Relief 0 leaves the hill as the one
  // source of height, and size 100 puts the map's edges at -50 and 50. The three animals cover a
  // plain target, a non-target, and a charging species told not to attack. The broken cases edit
  // by index, so species[1] must stay the charging one and waypoints[1] must exist.
  return Json::parse(R"({
    "species": [{"name": "deer", "charging": false, "grazeSpeed": 1.2, "agentRadius": 0.4, "stoppingDistance": 1,
                 "body": [0.5, 1.4, 1.7], "lungs": {"at": [0, 1.0, 0.35], "radius": 0.16},
                 "head": {"at": [0, 1.55, 1.0], "radius": 0.12}, "heart": {"at": [0, 0.85, 0.45], "radius": 0.09}},
                {"name": "boar", "charging": true, "grazeSpeed": 0.9, "agentRadius": 0.35, "stoppingDistance": 1,
                 "attackDistance": 1.5, "body": [0.5, 0.9, 1.4], "lungs": {"at": [0, 0.6, 0.25], "radius": 0.13},
                 "head": {"at": [0, 0.6, 0.8], "radius": 0.13}, "heart": {"at": [0, 0.45, 0.35], "radius": 0.08}}],
    "modes": ["Deer_Mode"],
    "tutorialTexts": ["Step.", "Look."],
    "levels": [{
      "mode": 0, "index": 0, "name": "Test", "instruction": "Shoot 1 deer.", "night": false,
      "targets": {"kill": 1, "total": 3},
      "terrain": {"size": 100, "cellSize": 2, "seed": 5, "relief": 0, "hills": [{"at": [0, 0], "radius": 10, "height": 4}]},
      "player": {"at": [0, -40], "yaw": 90, "sideStep": 3},
      "introCamera": {"at": [0, 0], "lift": 7, "lookAt": [10, 10]},
      "waypoints": [[0, 10], [10, 10]],
      "escape": [[45, 45]],
      "exit": [-45, 45],
      "animals": [{"species": "deer", "at": [0, 0], "yaw": 10},
                  {"species": "boar", "at": [5, 5], "target": false},
                  {"species": "boar", "at": [8, 5], "attacking": false}],
      "spawners": [{"species": "deer", "at": [20, 20], "quantity": 2}],
      "birds": [{"speed": 6, "lift": 20, "points": [[0, 0], [10, 0]]}]
    }]
  })");
}

// Each call parses a new value, so a caller may edit its copy freely. At least three fields of
// view are needed, because a broken case overwrites index 2.
Json Guns() {
  return Json::parse(R"({"guns": [{"name": "Ranger", "price": 0,
    "stats": {"power": 10, "scope": 10, "infrared": 5, "accuracy": 15}, "damage": 40, "fireRate": 0.8,
    "magazine": 5, "zoomFovs": [60, 40, 20, 10], "boltSound": "bolt_1", "shotSound": "shot_1"}]})");
}

class LevelCatalogueTest : public TestWorld {};

TEST_F(LevelCatalogueTest, ReadsEveryRecordAndPutsPointsOnTheGround) {
  LevelCatalogue c;
  ASSERT_TRUE(c.LoadText(LevelsDoc().dump(), Guns().dump())) << c.error();
  ASSERT_EQ(c.levels().size(), 1u);
  const LevelRecord& l = c.levels()[0];
  EXPECT_EQ(l.global, 0);
  EXPECT_EQ(l.kill, 1);
  EXPECT_EQ(l.deerGroup, -1);  // absent: no deer group
  EXPECT_FALSE(l.specialShot);

  // The hill of 4 m at the origin lifts the deer standing on it; the camera sits 7 m above the ground.
  EXPECT_NEAR(l.terrain.HeightAt(0, 0), 4, 1e-4);
  EXPECT_NEAR(l.animals[0].position.y, 4, 1e-4);
  EXPECT_NEAR(l.introCamera.position.y, l.terrain.HeightAt(0, 0) + 7, 1e-4);
  // The lift counts from the ground under the point: 4 m of hill plus 20 gives 24.
  EXPECT_NEAR(l.birds[0].points[0].y, 24, 1e-4);

  // Facing +x (yaw 90), the side steps lie 3 m to either side along z.
  EXPECT_NEAR(l.leftPos.x, 0, 1e-4);
  // The player stands at z = -40, so left is -40 + 3 = -37 and right is -40 - 3 = -43.
  EXPECT_NEAR(l.leftPos.z, -37, 1e-4);
  EXPECT_NEAR(l.rightPos.z, -43, 1e-4);

  // Attacking follows the species unless the file says otherwise; non-targets do not count.
  EXPECT_FALSE(l.animals[0].attacking);
  EXPECT_TRUE(l.animals[1].attacking);
  EXPECT_FALSE(l.animals[2].attacking);
  // The deer and the second boar count, the boar with target false does not, and the spawner of 2
  // releases 1: 2 + 1 = 3, the same as the document's targets.total.
  EXPECT_EQ(l.TargetAnimals(), 3);  // two placed targets and one release
  ASSERT_TRUE(l.exitPoint.has_value());

  ASSERT_NE(c.Gun(0), nullptr);
  EXPECT_EQ(c.Gun(0)->zoomFovs.size(), 4u);
  // An index past the end gives null, as does a level that does not exist, so callers must check
  // before they dereference.
  EXPECT_EQ(c.Gun(1), nullptr);
  EXPECT_EQ(c.Level(1), nullptr);
  ASSERT_NE(c.Species("boar"), nullptr);
  EXPECT_TRUE(c.Species("boar")->charging);
}

// A quantity of 1, the smallest the loader accepts, therefore releases nothing.
TEST_F(LevelCatalogueTest, SpawnersReleaseOneFewerThanTheirQuantity) {
  struct Case {
    int quantity, releases;
  } cases[] = {{1, 0}, {2, 1}, {4, 3}};
  for (const Case& k : cases) {
    SpawnerRecord s;
    s.quantity = k.quantity;
    EXPECT_EQ(s.Releases(), k.releases) << k.quantity;
  }
}

TEST_F(LevelCatalogueTest, TerrainHeightsFollowTheSeedAndTheGrid) {
  TerrainRecord a;
  a.size = 40;
  a.cellSize = 4;
  a.relief = 3;
  a.seed = 9;
  // The copy differs in its seed alone, so a difference in heights can come from nothing else.
  TerrainRecord b = a;
  b.seed = 10;
  std::vector<float> ha = a.Heights();
  ASSERT_EQ(a.GridPoints(), 11);
  // 40 m in cells of 4 m makes 10 cells and so 11 points a side, 11 * 11 = 121 in all, stored row
  // by row. The entry compared below, 2 * 11 + 7 = 29, is the point x = 8, z = -12.
  ASSERT_EQ(ha.size(), 121u);
  EXPECT_EQ(ha, a.Heights());  // the same seed gives the same ground
  EXPECT_NE(ha, b.Heights());
  // Row r, column c is the point (-20 + 4c, -20 + 4r); the relief stays within its height.
  EXPECT_FLOAT_EQ(ha[2 * 11 + 7], a.HeightAt(-20 + 28, -20 + 8));
  for (float h : ha) EXPECT_LE(std::fabs(h), 3.0f);
  // Outside the square the edge's height holds.
  EXPECT_FLOAT_EQ(a.HeightAt(500, 0), a.HeightAt(20, 0));
}

// Each broken document stops the load with one error naming the file and the field.
TEST_F(LevelCatalogueTest, BrokenContentNamesTheFileAndTheField) {
  struct Case {
    const char* what;
    // Gets both documents, so one table serves both files; an edit leaves the other document
    // valid. Some values are legal JSON and fail only on conversion: 1e300 fits a double but not a
    // float. Others break a rule of the map: a waypoint at x = 80 is past the edge at 50.
    std::function<void(Json& levels, Json& guns)> edit;
    // The start of the expected message: file, path to the field with its array indices, then the
    // reason.
    const char* error;
  } cases[] = {
      {"missing targets", [](Json& l, Json&) { l["levels"][0].erase("targets"); },
       "levels.json: levels[0].targets: is missing"},
      {"kill as text", [](Json& l, Json&) { l["levels"][0]["targets"]["kill"] = "two"; },
       "levels.json: levels[0].targets.kill: must be a whole number"},
      // Regression: read as -1 once, and then refused as "kill must be at least 1".
      {"kill beyond a whole number", [](Json& l, Json&) { l["levels"][0]["targets"]["kill"] = UINT64_MAX; },
       "levels.json: levels[0].targets.kill: is out of range"},
      {"yaw beyond a float", [](Json& l, Json&) { l["levels"][0]["player"]["yaw"] = 1e300; },
       "levels.json: levels[0].player.yaw: must be finite"},
      {"unknown species", [](Json& l, Json&) { l["levels"][0]["animals"][0]["species"] = "elk"; },
       "levels.json: levels[0].animals[0].species: unknown species \"elk\""},
      {"waypoint off the map", [](Json& l, Json&) { l["levels"][0]["waypoints"][1] = {80, 0}; },
       "levels.json: levels[0].waypoints[1]: lies outside the terrain"},
      {"point of one number", [](Json& l, Json&) { l["levels"][0]["escape"][0] = {1}; },
       "levels.json: levels[0].escape[0]: must be a list of 2 numbers"},
      {"mode 4", [](Json& l, Json&) { l["levels"][0]["mode"] = 4; }, "levels.json: levels[0].mode: must be from 0 to 3"},
      {"spawner of none", [](Json& l, Json&) { l["levels"][0]["spawners"][0]["quantity"] = 0; },
       "levels.json: levels[0].spawners[0].quantity: must be at least 1"},
      {"level twice", [](Json& l, Json&) { l["levels"].push_back(l["levels"][0]); },
       "levels.json: levels[1]: level 0 of mode 0 is listed twice"},
      {"gap", [](Json& l, Json&) { l["levels"][0]["index"] = 1; },
       "levels.json: levels: global level 0 is missing"},
      {"charging without reach", [](Json& l, Json&) { l["species"][1].erase("attackDistance"); },
       "levels.json: species[1].attackDistance: a charging species needs one above 0"},
      {"bad tutorial", [](Json& l, Json&) { l["levels"][0]["tutorial"] = "all"; },
       "levels.json: levels[0].tutorial: must be \"basics\" or \"nightVision\""},
      {"zoom of 0 degrees", [](Json&, Json& g) { g["guns"][0]["zoomFovs"][2] = 0; },
       "guns.json: guns[0].zoomFovs[2]: must be from 1 to 179 degrees"},
      {"gun without sound", [](Json&, Json& g) { g["guns"][0].erase("shotSound"); },
       "guns.json: guns[0].shotSound: is missing"},
      {"no guns", [](Json&, Json& g) { g["guns"] = Json::array(); }, "guns.json: guns: must not be empty"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Built anew for each case, so edits do not pile up from one case to the next.
    Json levels = LevelsDoc(), guns = Guns();
    k.edit(levels, guns);
    LevelCatalogue c;
    // Without this, Logged could match a message left by an earlier load.
    Log::ClearCapture();
    EXPECT_FALSE(c.LoadText(levels.dump(), guns.dump()));
    // rfind with position 0 can match only at the start, so this is a prefix test; the loader may
    // add more text after it.
    EXPECT_EQ(c.error().rfind(k.error, 0), 0u) << c.error();
    EXPECT_TRUE(Logged(k.error));
    // A refused load leaves both lists empty, even when only the guns document was wrong, so no
    // half-loaded content can be used.
    EXPECT_TRUE(c.levels().empty());
    EXPECT_TRUE(c.guns().empty());
  }
}

// One catalogue and one folder serve every step, and each step builds on the files left by the one
// before. This also checks that a failed load does not spoil a later one.
TEST_F(LevelCatalogueTest, UnreadableOrMalformedFilesStopTheLoad) {
  LevelCatalogue c;
  EXPECT_FALSE(c.Load(dir.path()));  // an empty folder
  EXPECT_EQ(c.error().rfind("levels.json: cannot be read", 0), 0u) << c.error();

  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // opens the file. Opening it again later replaces the old content.
  std::ofstream(dir.path() / "levels.json") << LevelsDoc().dump();
  EXPECT_FALSE(c.Load(dir.path()));
  EXPECT_EQ(c.error().rfind("guns.json: cannot be read", 0), 0u) << c.error();

  std::ofstream(dir.path() / "guns.json") << "{\"guns\": [";
  EXPECT_FALSE(c.Load(dir.path()));
  // The text written is 10 characters long, so the parser meets the end of input at column 11.
  EXPECT_EQ(c.error(), "guns.json: (document): is not valid JSON (line 1, column 11)");

  // Regression: a level file nested tens of thousands of levels deep overflowed the stack.
  std::ofstream(dir.path() / "levels.json") << "{\"levels\": " << std::string(50000, '[') << std::string(50000, ']') << "}";
  // guns.json is still cut short here, yet the error names levels.json, because that file is read
  // first.
  EXPECT_FALSE(c.Load(dir.path()));
  EXPECT_EQ(c.error(), "levels.json: (document): is nested deeper than 64 levels");
  std::ofstream(dir.path() / "levels.json") << LevelsDoc().dump();

  std::ofstream(dir.path() / "guns.json") << Guns().dump();
  EXPECT_TRUE(c.Load(dir.path())) << c.error();
  // A successful load also clears the error left by the failed ones.
  EXPECT_TRUE(c.error().empty());
}

}  // namespace
}  // namespace hunt::test
