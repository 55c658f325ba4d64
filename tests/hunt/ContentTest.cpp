// The shipped level and gun content (data/levels.json, data/guns.json) against the level rules: every level
// can be completed, every marker the animals and the player need is there, and every gun serves the scope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "hunt/LevelCatalogue.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

constexpr float kShotRange = 100;  // [m] the special-part and bullet-camera rays reach this far
constexpr float kEyeHeight = 1.7f;  // [m] the player's eye above the start point

class ContentTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(catalogue.Load()) << catalogue.error();
  }

  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  // True when the straight line from `from` to `to` stays above the ground.
  static bool InSight(const TerrainRecord& t, Vector3 from, Vector3 to) {
    for (int i = 1; i < 100; ++i) {
      float f = static_cast<float>(i) / 100;
      Vector3 p = from + (to - from) * f;
      if (t.HeightAt(p.x, p.z) > p.y) return false;
    }
    return true;
  }

  static std::string Name(const LevelRecord& l) { return "level " + std::to_string(l.global) + " " + l.name; }

  LevelCatalogue catalogue;
};

TEST_F(ContentTest, FortyLevelsInFourModesAndTenGuns) {
  ASSERT_EQ(catalogue.levels().size(), 40u);
  for (int g = 0; g < 40; ++g) {
    const LevelRecord& l = catalogue.levels()[static_cast<std::size_t>(g)];
    EXPECT_EQ(l.global, g);
    EXPECT_EQ(l.mode, g / 10);
    EXPECT_EQ(l.index, g % 10);
    EXPECT_FALSE(l.name.empty()) << g;
  }
  ASSERT_EQ(catalogue.modeNames().size(), 4u);
  EXPECT_EQ(catalogue.modeNames()[0], "Deer_Mode");
  EXPECT_EQ(catalogue.guns().size(), 10u);
  // The HUD's tutorial hints use texts 0 to 5.
  ASSERT_GE(catalogue.tutorialTexts().size(), 6u);
  for (const std::string& t : catalogue.tutorialTexts()) EXPECT_FALSE(t.empty());
}

TEST_F(ContentTest, EveryLevelCanBeCompleted) {
  for (const LevelRecord& l : catalogue.levels()) {
    SCOPED_TRACE(Name(l));
    const int targets = l.TargetAnimals();
    EXPECT_EQ(l.total, targets);  // kills plus escapes reach the total exactly when every target is accounted for
    EXPECT_GE(l.kill, 1);
    EXPECT_LE(l.kill, targets);
    // Every special shot kills its animal through the bullet camera, so the special targets must fit in the kills.
    EXPECT_LE(l.lungs + l.head + l.heart, l.kill);
    // A special counter outside special-shot levels could never complete anything.
    EXPECT_EQ(l.specialShot, l.lungs + l.head + l.heart > 0);

    int groupDeer = 0;
    for (const AnimalRecord& a : l.animals) {
      if (!a.deerGroup) continue;
      EXPECT_EQ(a.species, "deer");
      EXPECT_TRUE(a.target);
      ++groupDeer;
    }
    if (l.deerGroup == -1) {
      EXPECT_EQ(groupDeer, 0);
    } else {
      // The counters show the deer group only above level 10, and the main kill target must stay above 0.
      EXPECT_GT(l.global, 10);
      EXPECT_GE(l.deerGroup, 1);
      EXPECT_LE(l.deerGroup, groupDeer);
      EXPECT_LT(l.deerGroup, l.kill);
    }
  }
}

TEST_F(ContentTest, EveryLevelHasItsMarkersWithinReach) {
  for (const LevelRecord& l : catalogue.levels()) {
    SCOPED_TRACE(Name(l));
    const TerrainRecord& t = l.terrain;
    EXPECT_TRUE(t.Contains(l.playerStart.x, l.playerStart.z));
    EXPECT_TRUE(t.Contains(l.leftPos.x, l.leftPos.z));
    EXPECT_TRUE(t.Contains(l.rightPos.x, l.rightPos.z));
    EXPECT_GT(l.introCamera.position.y, t.HeightAt(l.introCamera.position.x, l.introCamera.position.z));
    EXPECT_GE(l.waypoints.size(), 3u);
    EXPECT_GE(l.escapePoints.size(), 1u);
    EXPECT_TRUE(l.exitPoint.has_value());

    // Every target animal and every waypoint can be shot from the start: within the rays' reach and in sight.
    const Vector3 eye = l.playerStart + Vector3{0, kEyeHeight, 0};
    for (const AnimalRecord& a : l.animals) {
      if (!a.target) continue;
      const SpeciesRecord* s = catalogue.Species(a.species);
      ASSERT_NE(s, nullptr);
      EXPECT_LT(Flat(eye, a.position), kShotRange) << a.species;
      EXPECT_TRUE(InSight(t, eye, a.position + Vector3{0, s->body.y * 0.6f, 0})) << a.species;
    }
    for (const Vector3& w : l.waypoints) {
      EXPECT_LT(Flat(eye, w), kShotRange);
      EXPECT_TRUE(InSight(t, eye, w + Vector3{0, 0.8f, 0}));
    }
    for (const Vector3& e : l.escapePoints) EXPECT_GT(Flat(eye, e), 60);  // escaping takes a while
  }
}

TEST_F(ContentTest, SpeciesChargeOnlyFromModeOneOn) {
  std::set<int> modesWithChargers;
  for (const LevelRecord& l : catalogue.levels()) {
    SCOPED_TRACE(Name(l));
    auto check = [&](const std::string& species, bool attacking) {
      const SpeciesRecord* s = catalogue.Species(species);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(attacking, s->charging) << species;
      if (attacking) {
        EXPECT_GE(l.mode, 1) << species;
        modesWithChargers.insert(l.mode);
      }
    };
    for (const AnimalRecord& a : l.animals) check(a.species, a.attacking);
    for (const SpawnerRecord& s : l.spawners) check(s.species, s.attacking);
  }
  EXPECT_EQ(modesWithChargers, (std::set<int>{1, 2, 3}));
}

TEST_F(ContentTest, SpecialLevelsSitWhereTheHudExpectsThem) {
  for (const LevelRecord& l : catalogue.levels()) {
    SCOPED_TRACE(Name(l));
    EXPECT_EQ(l.tutorialBasics, l.global == 0);
    EXPECT_EQ(l.tutorialNightVision, l.global == 3);
    EXPECT_EQ(l.specialRun, l.global == 7 || l.global == 9);
    if (l.global < 3) {  // night vision only comes with level 3
      EXPECT_FALSE(l.night);
    }
  }
  EXPECT_TRUE(catalogue.Level(3)->night);
  int nights = 0, specials = 0, groups = 0, spawners = 0, birds = 0, nonTargets = 0;
  for (const LevelRecord& l : catalogue.levels()) {
    nights += l.night;
    specials += l.specialShot;
    groups += l.deerGroup != -1;
    spawners += !l.spawners.empty();
    birds += !l.birds.empty();
    nonTargets += std::any_of(l.animals.begin(), l.animals.end(), [](const AnimalRecord& a) { return !a.target; });
  }
  EXPECT_GE(nights, 4);
  EXPECT_GE(specials, 4);
  EXPECT_GE(groups, 3);
  EXPECT_GE(spawners, 3);
  EXPECT_GE(birds, 3);
  EXPECT_GE(nonTargets, 3);
}

TEST_F(ContentTest, TargetsRiseThroughEachMode) {
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    const int first = catalogue.Level(10 * mode)->kill;
    EXPECT_EQ(first, 1);
    int most = 0;
    for (int i = 0; i < 10; ++i) most = std::max(most, catalogue.Level(10 * mode + i)->kill);
    EXPECT_GE(catalogue.Level(10 * mode + 9)->kill, first + 2);
    EXPECT_GE(most, 3);
  }
}

// The instruction says exactly what to do: every number the player must reach is in the text.
TEST_F(ContentTest, InstructionsNameTheTargets) {
  for (const LevelRecord& l : catalogue.levels()) {
    SCOPED_TRACE(Name(l));
    const std::string& text = l.instruction;
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 140u);  // fits the instruction panel
    auto says = [&](int n) { return text.find(std::to_string(n)) != std::string::npos; };
    if (l.deerGroup != -1) {
      EXPECT_TRUE(says(l.kill - l.deerGroup)) << text;
      EXPECT_TRUE(says(l.deerGroup)) << text;
    } else if (!l.specialShot) {
      EXPECT_TRUE(says(l.kill)) << text;
    }
    if (l.lungs > 0) {
      EXPECT_NE(text.find("lungs"), std::string::npos) << text;
    }
    if (l.head > 0) {
      EXPECT_NE(text.find("head"), std::string::npos) << text;
    }
    if (l.heart > 0) {
      EXPECT_NE(text.find("heart"), std::string::npos) << text;
    }
    if (l.specialShot) {
      EXPECT_NE(text.find("exactly"), std::string::npos) << text;
    }
    if (l.tutorialNightVision) {
      EXPECT_NE(text.find("night vision"), std::string::npos) << text;
    }
  }
}

TEST_F(ContentTest, GunsServeTheWholeScopeRange) {
  std::set<std::string> sounds;
  int lastPrice = -1;
  for (const GunRecord& g : catalogue.guns()) {
    SCOPED_TRACE(g.name);
    // The zoom slider reaches 20 plus the scope level (0..10): every value up to 30 needs a field of view.
    ASSERT_GT(static_cast<int>(g.zoomFovs.size()), LevelCatalogue::kMaxZoomSlider);
    EXPECT_TRUE(std::is_sorted(g.zoomFovs.rbegin(), g.zoomFovs.rend()));  // more slider, narrower view
    EXPECT_GT(g.price, lastPrice);
    lastPrice = g.price;
    EXPECT_TRUE(sounds.insert(g.boltSound).second);
    EXPECT_TRUE(sounds.insert(g.shotSound).second);
    EXPECT_GT(g.damage, 0);
    // Stats are bars in percent: base + 55 points of upgrades must stay within 100.
    for (int stat : {g.power, g.scope, g.infrared, g.accuracy}) EXPECT_LE(stat + 55, 100);
  }
  EXPECT_EQ(catalogue.guns().front().price, 0);  // the first gun is always owned
}

TEST_F(ContentTest, SpecialPartsSitInsideTheBody) {
  for (const SpeciesRecord& s : catalogue.species()) {
    SCOPED_TRACE(s.name);
    for (const BodyPart* p : {&s.lungs, &s.head, &s.heart}) {
      EXPECT_LE(std::fabs(p->center.x) + p->radius, s.body.x / 2);
      EXPECT_GT(p->center.y - p->radius, 0);
      EXPECT_LE(p->center.y + p->radius, s.body.y);
      EXPECT_LE(std::fabs(p->center.z) + p->radius, s.body.z / 2);
    }
    EXPECT_GT(s.lungs.radius, s.heart.radius);  // the heart is the hardest shot
  }
}

}  // namespace
}  // namespace hunt::test
