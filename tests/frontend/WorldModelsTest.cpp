// What the world pass is handed for a real level: the ground, one posed set of parts per animal and none
// for the escape areas, the dead laid on their ragdoll bodies, the rifle's kick, and the day and night light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frontend/WorldModels.h"
#include "frontend/models/AnimalModels.h"
#include "frontend/models/TerrainModel.h"
#include "hunt/AI_Controller.h"
#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/NonTargetAI_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/gunkit/Ragdoll.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {

class WorldModelsTest : public TestWorld {
 protected:
  void Open(int level) {
    PlayerPrefs::SetInt(keys::kLevelNo, level);
    PlayerPrefs::SetInt(keys::kWeaponNo, 0);
    ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
    Frame();  // the build and the wake
    Frame();  // Start
    ASSERT_TRUE(content.Load());
  }
  std::vector<DrawItem> Collect() {
    std::vector<DrawItem> items;
    models.Collect(SceneManager::GetActiveScene(), items);
    return items;
  }
  static std::vector<GameObject*> LiveAnimals() {
    std::vector<GameObject*> out;
    for (const auto& g : SceneManager::GetActiveScene().objects())
      if (g->activeInHierarchy() && (g->GetComponent<AI_Controller>() || g->GetComponent<NonTargetAI_Controller>()))
        out.push_back(g.get());
    return out;
  }
  static std::vector<const DrawItem*> ItemsOf(const std::vector<DrawItem>& items, const MeshData& mesh) {
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : items)
      if (item.mesh == &mesh) out.push_back(&item);
    return out;
  }
  static const ModelPart& Part(const Model& model, const std::string& name) {
    for (const ModelPart& p : model.parts)
      if (p.name == name) return p;
    ADD_FAILURE() << "no part " << name << " in " << model.name;
    return model.parts.front();
  }

  LevelCatalogue content;
  WorldModels models;
};

TEST_F(WorldModelsTest, LevelZeroGivesTheGroundOneSetOfPartsPerAnimalAndNothingForEscapes) {
  Open(0);
  const std::vector<DrawItem> items = Collect();
  for (const DrawItem& item : items) {
    ASSERT_NE(item.mesh, nullptr);
    EXPECT_GT(item.mesh->triangles(), 0u);
  }
  // The ground: one heightfield of the level's grid.
  const TerrainRecord& terrain = content.Level(0)->terrain;
  const auto cells = static_cast<std::size_t>(terrain.GridPoints() - 1);
  const auto ground = std::count_if(items.begin(), items.end(),
                                    [&](const DrawItem& i) { return i.mesh->triangles() == cells * cells * 2; });
  EXPECT_EQ(ground, 1);
  // Every animal of the level, each part once (level 0: two stags).
  const std::vector<GameObject*> animals = LiveAnimals();
  ASSERT_EQ(animals.size(), 2u);
  const Model& deer = models.AnimalModel("deer", true);
  for (const ModelPart& part : deer.parts) EXPECT_EQ(ItemsOf(items, part.mesh).size(), animals.size()) << part.name;
  for (GameObject* animal : animals) {
    const Vector3 at = animal->transform().position();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const DrawItem& i) {
      return i.mesh == &deer.parts.front().mesh && Vector3::Distance(i.position, at) < 1.5f;
    })) << animal->name();
  }
  // The escape and exit volumes are markers, never drawn.
  for (const char* tag : {"RunAway", "RunAwayNonAttack"})
    for (GameObject* marker : GameObject::FindGameObjectsWithTag(tag))
      for (const DrawItem& item : items)
        EXPECT_GT(Vector3::Distance(item.position, marker->transform().position()), 3.0f) << tag;
  // And the same meshes every frame: the renderer keys its buffers by them.
  Frame();
  const std::vector<DrawItem> again = Collect();
  ASSERT_EQ(again.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(again[i].mesh, items[i].mesh);
}

TEST_F(WorldModelsTest, SpeciesStandAtTheirShoulderHeightWithTheHeadOnItsHitZone) {
  ASSERT_TRUE(content.Load());
  struct Case {
    const char* species;
    float shoulder;  // [m]
  };
  for (const Case c : {Case{"deer", 1.0f}, Case{"boar", 0.8f}, Case{"wolf", 0.8f}, Case{"bear", 1.2f}}) {
    const SpeciesRecord* record = content.Species(c.species);
    ASSERT_NE(record, nullptr) << c.species;
    const models::AnimalRig rig = models::BuildAnimal(c.species, record, false);
    const ModelPart& body = rig.model.parts[static_cast<std::size_t>(rig.body)];
    float top = -1;
    for (const MeshVertex& v : body.mesh.vertices) top = std::max(top, body.pivot.y + v.position.y);
    EXPECT_NEAR(top, c.shoulder, 0.08f) << c.species;
    // Each foot reaches the ground, no deeper.
    for (int leg : rig.legs) {
      const ModelPart& part = rig.model.parts[static_cast<std::size_t>(leg)];
      float low = 1e9f;
      for (const MeshVertex& v : part.mesh.vertices) low = std::min(low, v.position.y);
      EXPECT_NEAR(rig.restPositions[static_cast<std::size_t>(leg)].y + low, 0, 0.02f) << c.species << " " << part.name;
    }
    // A shot at the head seen must be a shot at the head's hit zone.
    EXPECT_LT(Vector3::Distance(rig.restPositions[static_cast<std::size_t>(rig.head)], record->head.center), 0.01f)
        << c.species;
  }
  // Every species of the content has a model of its own.
  for (const SpeciesRecord& s : content.species()) EXPECT_TRUE(models::HasOwnModel(s.name)) << s.name;
}

TEST_F(WorldModelsTest, AStandingDeerGrazesWithItsHeadBelowItsShoulderAndLiftsItWalking) {
  Open(0);
  GameObject* deer = LiveAnimals().front();
  const Model& model = models.AnimalModel("deer", true);
  const MeshData& head = Part(model, "Head").mesh;
  const Vector3 start = deer->transform().position();
  // Held still for a whole graze cycle: the head spends most of it down in the grass.
  int down = 0, frames = 0;
  for (; frames < 600; ++frames) {
    Frame();
    deer->transform().SetPosition(start);
    const std::vector<DrawItem> items = Collect();
    for (const DrawItem* h : ItemsOf(items, head))
      if (Vector3::Distance(h->position, start) < 2.5f && h->position.y - start.y < 0.6f) ++down;
  }
  EXPECT_GT(down, frames / 2);
  // Walking at 1.2 m/s (its graze speed) the head is up, above the shoulder.
  Vector3 at = start;
  float lowest = 1e9f;
  for (int i = 0; i < 120; ++i) {
    Frame();
    at += deer->transform().forward() * (1.2f / 60);
    deer->transform().SetPosition(at);
    const std::vector<DrawItem> items = Collect();
    if (i < 60) continue;  // the head comes up first
    for (const DrawItem* h : ItemsOf(items, head))
      if (Vector3::Distance(h->position, at) < 2.5f) lowest = std::min(lowest, h->position.y - at.y);
  }
  EXPECT_GT(lowest, 1.0f);
}

TEST_F(WorldModelsTest, WalkingSwingsTheLegsOnceAStrideSoTheFeetDoNotSlide) {
  const models::AnimalRig rig = models::BuildAnimal("deer", nullptr, false);
  const float stride = models::StrideLength(rig, 0);
  models::AnimalMotion m;
  m.stride = 1;
  // A planted foot goes back by half a stride while the leg swings from its front-most to its back-most.
  auto footZ = [&](float phase) {
    m.stridePhase = phase;
    const PartPose pose = models::PoseAnimal(rig, m)[static_cast<std::size_t>(rig.legs[models::kFrontLeft])];
    return (pose.rotation * Vector3{0, -rig.legLength, 0}).z;
  };
  const float travel = std::fabs(footZ(kPi / 2) - footZ(-kPi / 2));
  EXPECT_NEAR(travel, stride / 2, 0.01f);
  // Standing, the legs are straight.
  m.stride = 0;
  EXPECT_NEAR(footZ(1.0f), 0, 1e-5f);
}

TEST_F(WorldModelsTest, ADeadAnimalLiesOnItsRagdollBodies) {
  Open(0);
  GameObject* tmpl = GameObject::Find("DeadBodies");
  ASSERT_NE(tmpl, nullptr);
  GameObject* deerDead = nullptr;
  for (Transform* child : tmpl->transform().children())
    if (child->gameObject().name() == "deerDead") deerDead = &child->gameObject();
  ASSERT_NE(deerDead, nullptr);
  GameObject& body = GameObject::Instantiate(*deerDead, {10, 5, 10}, Quaternion::Euler(0, 30, 0));
  body.SetActive(true);
  Frame();
  Frame();
  Ragdoll* ragdoll = body.GetComponent<Ragdoll>();
  ASSERT_NE(ragdoll, nullptr);
  const Model& model = models.AnimalModel("deer", true);
  auto boneNamed = [&](const std::string& name) -> GameObject* {
    for (const Ref<GameObject>& b : ragdoll->bones)
      if (b && b->name() == name) return b.get();
    return nullptr;
  };
  struct Case {
    const char* part;
    const char* bone;
  };
  for (const Case c : {Case{"Body", "MiddleSpine"}, Case{"Head", "Head"}, Case{"LegBackRight", "BackRightLeg"}}) {
    GameObject* bone = boneNamed(c.bone);
    ASSERT_NE(bone, nullptr) << c.bone;
    const MeshData& mesh = Part(model, c.part).mesh;
    auto itemNear = [&](Vector3 bonePlace) -> std::optional<DrawItem> {
      const std::vector<DrawItem> items = Collect();
      for (const DrawItem* i : ItemsOf(items, mesh))
        if (Vector3::Distance(i->position, bonePlace) < 1.5f) return *i;
      return std::nullopt;
    };
    const std::optional<DrawItem> before = itemNear(bone->transform().position());
    ASSERT_TRUE(before) << c.part;
    const Vector3 offset = bone->transform().rotation().conjugate() * (before->position - bone->transform().position());
    // Wherever the body throws the bone, the part goes with it, turned as the bone is.
    bone->transform().SetPosition({-20, 3, 40});
    bone->transform().SetRotation(Quaternion::Euler(80, 10, 45));
    const std::optional<DrawItem> after = itemNear(bone->transform().position());
    ASSERT_TRUE(after) << c.part;
    EXPECT_LT(Vector3::Distance(after->position, bone->transform().position() + bone->transform().rotation() * offset),
              1e-3f)
        << c.part;
    EXPECT_LT(Quaternion::Angle(after->rotation, bone->transform().rotation()), 0.1f) << c.part;
  }
}

TEST_F(WorldModelsTest, TheRifleKicksBackAfterAShotAndWorksItsBolt) {
  Open(0);
  GunHandler* hands = GameObject::FindWithTag("Player")->GetComponent<GunHandler>();
  ASSERT_NE(hands, nullptr);
  Gun* gun = hands->currentGun();
  ASSERT_NE(gun, nullptr);
  Transform& eye = gun->gameObject().transform();
  // The rifle is the item drawn in front of the eye: the last two (body, bolt).
  auto rifle = [&] {
    std::vector<DrawItem> items = Collect();
    EXPECT_GE(items.size(), 2u);
    struct Pose {
      Vector3 body, bolt;  // [eye space]
    };
    return Pose{eye.InverseTransformPoint(items[items.size() - 2].position),
                eye.InverseTransformPoint(items.back().position)};
  };
  const auto rest = rifle();
  EXPECT_GT(rest.body.z, 0.1f) << "in front of the eye";
  EXPECT_LT(rest.body.y, 0) << "below the line of sight";
  ASSERT_TRUE(gun->Fire());
  Frame();
  const auto kicked = rifle();
  EXPECT_LT(kicked.body.z, rest.body.z - 0.03f);
  // Half-way through the bolt's work the handle is drawn back along the rifle.
  Advance(gun->boltDelay + 0.3f - 1.0f / 60);
  const auto working = rifle();
  EXPECT_LT((working.bolt - working.body).z, (rest.bolt - rest.body).z - 0.05f);
  Advance(1.5);
  const auto settled = rifle();
  EXPECT_NEAR(Vector3::Distance(settled.body, rest.body), 0, 1e-3f);
}

TEST_F(WorldModelsTest, NightLevelsAreLitByALowMoon) {
  struct Case {
    int level;
  };
  for (const Case c : {Case{0}, Case{3}}) {
    Open(c.level);
    const WorldLook look = models.Look(SceneManager::GetActiveScene());
    ASSERT_NE(content.Level(c.level), nullptr);
    EXPECT_EQ(look.night, content.Level(c.level)->night) << c.level;
    EXPECT_NEAR(look.sunDirection.magnitude(), 1, 1e-4f);
    EXPECT_GT(look.sunDirection.y, 0) << "above the horizon";
    EXPECT_LT(look.fogStart, look.fogEnd);
    if (look.night) {
      EXPECT_LT(look.skyTop.b, 0.05f);
      EXPECT_LT(look.ambient.r, 0.1f);
      EXPECT_LT(look.sunDirection.y, 0.5f) << "a low moon";
    } else {
      EXPECT_GT(look.skyTop.b, 0.3f);
    }
  }
  EXPECT_TRUE(content.Level(3)->night) << "the night-vision level is a night level";
  EXPECT_FALSE(content.Level(0)->night);
}

TEST(TerrainModel, GroundIsGrassOnTheFlatEarthThenRockOnSteepSlopes) {
  // Three columns of cells: flat, a 30 degree slope, a 60 degree wall.
  const float cell = 2;
  const float rise30 = cell * std::tan(30 * kDeg2Rad), rise60 = cell * std::tan(60 * kDeg2Rad);
  std::vector<float> heights;
  for (int r = 0; r < 2; ++r)
    for (float h : {0.0f, 0.0f, rise30, rise30 + rise60}) heights.push_back(h);
  const MeshData mesh = models::BuildTerrain(2, 4, cell, heights);
  ASSERT_EQ(mesh.triangles(), 6u);
  auto colourOfColumn = [&](int column) { return mesh.vertices[static_cast<std::size_t>(column) * 6].color; };
  const Color flat = colourOfColumn(0), slope = colourOfColumn(1), wall = colourOfColumn(2);
  EXPECT_GT(flat.g, flat.r) << "grass";
  EXPECT_GT(slope.r, slope.g) << "earth";
  EXPECT_NEAR(wall.r, wall.g, 0.01f) << "grey rock";
  for (const MeshVertex& v : mesh.vertices) EXPECT_GT(v.normal.y, 0.4f) << "the ground faces up";
  // Sizes that do not match leave no ground rather than reading past the heights.
  EXPECT_EQ(models::BuildTerrain(3, 4, cell, heights).triangles(), 0u);
  EXPECT_EQ(models::BuildTerrain(2, 4, 0, heights).triangles(), 0u);
}

}  // namespace hunt::test
