// What the world pass is handed for a real level: the ground, one posed set of parts per animal and none
// for the escape areas, the dead laid on their ragdoll bodies, the rifle's kick, and the day and night light.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/WorldModels.h"
#include "frontend/models/AnimalModels.h"
#include "frontend/models/SceneryModels.h"
#include "frontend/models/TerrainModel.h"
#include "hunt/AI_Controller.h"
#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/NonTargetAI_Controller.h"
#include "menus/Menu_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/gunkit/Ragdoll.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {

class WorldModelsTest : public TestWorld {
 protected:
  void Open(int level) {
    ASSERT_TRUE(OpenGameplay(level));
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
  // The items drawing part `name` of a stag, at full detail or as the lighter model of a distant one.
  std::vector<const DrawItem*> StagPart(const std::vector<DrawItem>& items, const std::string& name) {
    const MeshData* full = &Part(models.AnimalModel("deer", true), name).mesh;
    const MeshData* distant = &Part(models.AnimalModel("deer", true, true), name).mesh;
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : items)
      if (item.mesh == full || item.mesh == distant) out.push_back(&item);
    return out;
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
  // The ground: one mesh where the level's ground stands, its grid of cells first.
  const TerrainRecord& terrain = content.Level(0)->terrain;
  const auto cells = static_cast<std::size_t>(terrain.GridPoints() - 1);
  GameObject* groundObject = nullptr;
  for (const auto& g : SceneManager::GetActiveScene().objects())
    if (g->activeInHierarchy() && g->name() == "Terrain") groundObject = g.get();
  ASSERT_NE(groundObject, nullptr);
  const auto ground = std::count_if(items.begin(), items.end(), [&](const DrawItem& i) {
    return i.mesh->triangles() >= cells * cells * 2 && i.position == groundObject->transform().position();
  });
  EXPECT_EQ(ground, 1);
  // Every animal of the level, each part once (level 0: two stags).
  const std::vector<GameObject*> animals = LiveAnimals();
  ASSERT_EQ(animals.size(), 2u);
  for (const ModelPart& part : models.AnimalModel("deer", true).parts)
    EXPECT_EQ(StagPart(items, part.name).size(), animals.size()) << part.name;
  for (GameObject* animal : animals) {
    const Vector3 at = animal->transform().position();
    const std::vector<const DrawItem*> bodies = StagPart(items, "Body");
    EXPECT_TRUE(std::any_of(bodies.begin(), bodies.end(), [&](const DrawItem* i) {
      return Vector3::Distance(i->position, at) < 1.5f;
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
  // The level played again is new ground: a new mesh, and the old one emptied but never handed out again.
  const MeshData* oldGround = nullptr;
  for (const DrawItem& item : items)
    if (item.position == groundObject->transform().position() && item.mesh->triangles() >= cells * cells * 2)
      oldGround = item.mesh;
  ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
  Frame();
  Frame();
  const std::vector<DrawItem> replay = Collect();
  EXPECT_EQ(oldGround->triangles(), 0u);
  for (const DrawItem& item : replay) EXPECT_NE(item.mesh, oldGround);
}

TEST_F(WorldModelsTest, TheGroundDrawnIsTheGroundTheBulletsStrike) {
  Open(0);
  GameObject* ground = GameObject::Find("Terrain");
  ASSERT_NE(ground, nullptr);
  const std::vector<DrawItem> items = Collect();
  const DrawItem* drawn = nullptr;
  for (const DrawItem& item : items)
    if (item.position == ground->transform().position() && item.mesh->triangles() > 1000) drawn = &item;
  ASSERT_NE(drawn, nullptr);
  // The drawn surface's height under (x, z), from the mesh's own triangles [world].
  auto drawnHeight = [&](float x, float z) -> std::optional<float> {
    const MeshData& mesh = *drawn->mesh;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Vector3 p[3];
      for (int k = 0; k < 3; ++k)
        p[k] = drawn->position +
               drawn->rotation * Vector3::Scale(mesh.vertices[mesh.indices[i + k]].position, drawn->scale);
      const float det = (p[1].z - p[2].z) * (p[0].x - p[2].x) + (p[2].x - p[1].x) * (p[0].z - p[2].z);
      if (std::fabs(det) < 1e-9f) continue;
      const float u = ((p[1].z - p[2].z) * (x - p[2].x) + (p[2].x - p[1].x) * (z - p[2].z)) / det;
      const float v = ((p[2].z - p[0].z) * (x - p[2].x) + (p[0].x - p[2].x) * (z - p[2].z)) / det;
      if (u < 0 || v < 0 || u + v > 1) continue;
      return u * p[0].y + v * p[1].y + (1 - u - v) * p[2].y;
    }
    return std::nullopt;
  };
  const TerrainCollider* collider = ground->GetComponent<TerrainCollider>();
  ASSERT_NE(collider, nullptr);
  const models::Heightfield field{collider->rows(), collider->cols(), collider->cellSize(), &collider->heights()};
  // A quarter of the way into cells, where splitting a cell along its other diagonal would differ.
  const float cell = content.Level(0)->terrain.cellSize;
  int compared = 0;
  for (float x = -80.5f * cell / 2; x < 80; x += 9.5f * cell)
    for (float z = -80.5f * cell / 2; z < 80; z += 8.75f * cell) {
      const auto hit = Physics::Raycast({x, 200, z}, {0, -1, 0}, 400, layers::Bit(layers::kTerrain));
      ASSERT_TRUE(hit) << x << ", " << z;
      const std::optional<float> h = drawnHeight(x, z);
      ASSERT_TRUE(h) << x << ", " << z;
      EXPECT_NEAR(*h, hit->point.y, 0.01f) << x << ", " << z;
      // The woods stand on the same surface.
      const Vector3 local = ground->transform().InverseTransformPoint({x, 0, z});
      EXPECT_NEAR(field.HeightAt(local.x, local.z) + ground->transform().position().y, hit->point.y, 0.01f);
      ++compared;
    }
  EXPECT_GT(compared, 50);
}

TEST_F(WorldModelsTest, SpeciesStandAtTheirShoulderHeightWithTheHeadOnItsHitZone) {
  ASSERT_TRUE(content.Load());
  struct Case {
    const char* species;
    float shoulder;  // [m]
  };
  // A species the models do not know is built from its record: its body box and its head's hit zone.
  SpeciesRecord elk;
  elk.name = "elk";
  elk.body = {0.7f, 2.2f, 3.0f};
  elk.head.center = {0, 1.9f, 1.4f};
  elk.lungs.center = {0, 1.1f, 0.4f};
  elk.heart.center = {0, 0.95f, 0.5f};
  for (const Case c :
       {Case{"deer", 1.0f}, Case{"boar", 0.8f}, Case{"wolf", 0.8f}, Case{"bear", 1.2f}, Case{"elk", 1.32f}}) {
    const SpeciesRecord* record = c.species == std::string("elk") ? &elk : content.Species(c.species);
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
    // The lungs and the heart lie inside the body seen: drawn surface above and below each.
    for (const BodyPart* zone : {&record->lungs, &record->heart}) {
      bool above = false, below = false;
      for (std::size_t i = 0; i + 2 < body.mesh.indices.size(); i += 3) {
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = body.pivot + body.mesh.vertices[body.mesh.indices[i + k]].position;
        const Vector3 at = zone->center;
        const float det = (p[1].z - p[2].z) * (p[0].x - p[2].x) + (p[2].x - p[1].x) * (p[0].z - p[2].z);
        if (std::fabs(det) < 1e-12f) continue;
        const float u = ((p[1].z - p[2].z) * (at.x - p[2].x) + (p[2].x - p[1].x) * (at.z - p[2].z)) / det;
        const float v = ((p[2].z - p[0].z) * (at.x - p[2].x) + (p[0].x - p[2].x) * (at.z - p[2].z)) / det;
        if (u < 0 || v < 0 || u + v > 1) continue;
        const float y = u * p[0].y + v * p[1].y + (1 - u - v) * p[2].y;
        (y > at.y ? above : below) = true;
      }
      EXPECT_TRUE(above && below) << c.species << (zone == &record->lungs ? " lungs" : " heart");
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
  const Vector3 start = deer->transform().position();
  // Held still for a whole graze cycle: the head spends most of it down in the grass.
  int down = 0, frames = 0;
  for (; frames < 600; ++frames) {
    Frame();
    deer->transform().SetPosition(start);
    const std::vector<DrawItem> items = Collect();
    for (const DrawItem* h : StagPart(items, "Head"))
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
    for (const DrawItem* h : StagPart(items, "Head"))
      if (Vector3::Distance(h->position, at) < 2.5f) lowest = std::min(lowest, h->position.y - at.y);
  }
  EXPECT_GT(lowest, 1.0f);
}

TEST_F(WorldModelsTest, AnAnimalWhoseAnimatorIsSwitchedOffHoldsItsPose) {
  Open(0);
  GameObject* deer = LiveAnimals().front();
  auto headOf = [&]() -> Vector3 {
    const std::vector<DrawItem> items = Collect();
    for (const DrawItem* h : StagPart(items, "Head"))
      if (Vector3::Distance(h->position, deer->transform().position()) < 2.5f)
        return deer->transform().InverseTransformPoint(h->position);
    ADD_FAILURE() << "no head";
    return {};
  };
  const Vector3 start = deer->transform().position();
  std::vector<Vector3> held;
  Animator* animator = deer->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  animator->SetEnabled(false);  // as the bullet camera freezes its target
  for (int i = 0; i < 600; i += 60) {
    Advance(1);
    deer->transform().SetPosition(start);
    held.push_back(headOf());
  }
  for (const Vector3& h : held) EXPECT_LT(Vector3::Distance(h, held.front()), 1e-3f);
  // Switched on again, it grazes on through its cycle.
  animator->SetEnabled(true);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 600; ++i) {
    Frame();
    deer->transform().SetPosition(start);
    const float y = headOf().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_GT(highest - lowest, 0.5f);
}

TEST_F(WorldModelsTest, AnAnimalSmallOnTheScreenIsDrawnLighterButNotThroughTheScope) {
  Open(0);
  GameObject* deer = LiveAnimals().front();
  Camera* eye = Camera::main();
  ASSERT_NE(eye, nullptr);
  const Model& full = models.AnimalModel("deer", true);
  const Model& distant = models.AnimalModel("deer", true, true);
  std::size_t fullTriangles = 0, distantTriangles = 0;
  for (const ModelPart& p : full.parts) fullTriangles += p.mesh.triangles();
  for (const ModelPart& p : distant.parts) distantTriangles += p.mesh.triangles();
  EXPECT_LT(distantTriangles * 2, fullTriangles);
  auto bodyMesh = [&]() -> const MeshData* {
    const std::vector<DrawItem> items = Collect();
    for (const DrawItem* b : StagPart(items, "Body"))
      if (Vector3::Distance(b->position, deer->transform().position()) < 1.5f) return b->mesh;
    return nullptr;
  };
  const Vector3 ahead = eye->transform().position() + eye->transform().forward();
  struct Case {
    float distance;  // [m] from the camera
    float fov;       // [degrees]
    bool lighter;
  };
  for (const Case c : {Case{8, 60, false}, Case{120, 60, true}, Case{120, 4, false}}) {
    deer->transform().SetPosition(ahead + eye->transform().forward() * c.distance);
    eye->SetFieldOfView(c.fov);
    EXPECT_EQ(bodyMesh(), c.lighter ? &distant.parts.front().mesh : &full.parts.front().mesh)
        << c.distance << " m at " << c.fov << " degrees";
  }
}

// The woods far off are drawn with lighter models, and with the full ones again through the scope's zoom.
TEST_F(WorldModelsTest, FarWoodsAreDrawnLighterButNotThroughTheScope) {
  Open(0);
  Camera* eye = Camera::main();
  ASSERT_NE(eye, nullptr);
  for (models::Scenery tree : {models::Scenery::kConifer, models::Scenery::kBroadleaf})
    EXPECT_LT(models::BuildScenery(tree, 0.5f).triangles(), models::BuildScenery(tree).triangles());
  eye->SetFieldOfView(60);
  const std::vector<DrawItem> plain = Collect();
  eye->SetFieldOfView(4);
  const std::vector<DrawItem> zoomed = Collect();
  ASSERT_EQ(plain.size(), zoomed.size());
  const std::vector<GameObject*> animals = LiveAnimals();
  auto isAnimal = [&](Vector3 at) {
    return std::any_of(animals.begin(), animals.end(),
                       [&](GameObject* a) { return Vector3::Distance(a->transform().position(), at) < 4; });
  };
  int lighter = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i].mesh == zoomed[i].mesh) continue;
    EXPECT_LT(plain[i].mesh->triangles(), zoomed[i].mesh->triangles()) << "item " << i;
    lighter += !isAnimal(plain[i].position) && Vector3::Distance(plain[i].position, eye->transform().position()) > 60;
  }
  EXPECT_GT(lighter, 10) << "far trees, rocks and bushes drawn lighter without the zoom";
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
  for (const Case c : {Case{"Body", "MiddleSpine"}, Case{"Head", "Head"}, Case{"LegBackRight", "Hips"}}) {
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
    const Quaternion turn = bone->transform().rotation().conjugate() * before->rotation;
    // Wherever the body throws the bone, the part goes with it, turned as the bone is.
    bone->transform().SetPosition({-20, 3, 40});
    bone->transform().SetRotation(Quaternion::Euler(80, 10, 45));
    const std::optional<DrawItem> after = itemNear(bone->transform().position());
    ASSERT_TRUE(after) << c.part;
    EXPECT_LT(Vector3::Distance(after->position, bone->transform().position() + bone->transform().rotation() * offset),
              1e-3f)
        << c.part;
    EXPECT_LT(Quaternion::Angle(after->rotation, bone->transform().rotation() * turn), 0.1f) << c.part;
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
  // Nothing of it that is in view comes nearer than the near plane, where it would be cut away.
  {
    const Camera& view = *gun->camera;
    const float tanY = std::tan(view.fieldOfView() * kDeg2Rad / 2), tanX = tanY * 16 / 9;
    const std::vector<DrawItem> items = Collect();
    int inView = 0;
    for (const DrawItem* item : {&items[items.size() - 2], &items.back()})
      for (const MeshVertex& v : item->mesh->vertices) {
        const Vector3 p =
            eye.InverseTransformPoint(item->position + item->rotation * Vector3::Scale(v.position, item->scale));
        if (p.z <= 0 || std::fabs(p.x) > tanX * p.z || std::fabs(p.y) > tanY * p.z) continue;
        ++inView;
        EXPECT_GE(p.z, view.nearClipPlane);
      }
    EXPECT_GT(inView, 100);
  }
  EXPECT_LT(rest.body.y, 0) << "below the line of sight";
  // The muzzle is well ahead of the grip, low and to the right, where the flash belongs.
  ASSERT_TRUE(models.RifleMuzzle());
  const Vector3 muzzle = eye.InverseTransformPoint(*models.RifleMuzzle());
  EXPECT_GT(muzzle.z, rest.body.z + 0.5f);
  EXPECT_GT(muzzle.x, 0);
  EXPECT_LT(muzzle.y, 0);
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
  // Raised to the scope, or with the bullet camera holding the view, the rifle is not drawn.
  const std::size_t withRifle = Collect().size();
  gun->SetZooming(true);
  EXPECT_EQ(Collect().size(), withRifle - 2);
  EXPECT_FALSE(models.RifleMuzzle());
  gun->SetZooming(false);
  gun->camera->SetEnabled(false);
  EXPECT_EQ(Collect().size(), withRifle - 2);
}

TEST_F(WorldModelsTest, TheBulletCameraFollowsABulletPointingWhereItFlies) {
  Open(0);
  GameObject* shots = GameObject::Find("Shots");
  ASSERT_NE(shots, nullptr);
  Transform* bulletTemplate = shots->transform().Find("ActionBullet");
  ASSERT_NE(bulletTemplate, nullptr);
  const std::size_t without = Collect().size();
  const Quaternion heading = Quaternion::Euler(-3, 40, 0);
  GameObject& bullet = GameObject::Instantiate(bulletTemplate->gameObject(), {5, 3, -60}, heading);
  bullet.SetActive(true);
  const std::vector<DrawItem> items = Collect();
  ASSERT_EQ(items.size(), without + 1);
  const auto it = std::find_if(items.begin(), items.end(),
                               [&](const DrawItem& i) { return i.position == bullet.transform().position(); });
  ASSERT_NE(it, items.end());
  EXPECT_LT(Quaternion::Angle(it->rotation, heading), 0.1f);
}

TEST_F(WorldModelsTest, TheGunSelectionShowsTheChosenRifleTurningSlowly) {
  ASSERT_TRUE(SceneManager::LoadScene("MainMenu"));
  Frame();
  Frame();
  ASSERT_NE(Menu_Manager::instance, nullptr);
  EXPECT_TRUE(Collect().empty()) << "the gun row is hidden until the gun selection opens";
  Menu_Manager::instance->GunsArray->SetActive(true);
  const std::vector<DrawItem> first = Collect();
  ASSERT_EQ(first.size(), 2u) << "one rifle and its bolt";
  const Vector3 display = Menu_Manager::instance->StoreObject.front()->transform().position();
  EXPECT_LT(Vector3::Distance(first.front().position, display), 0.5f);
  Advance(2);
  const std::vector<DrawItem> later = Collect();
  ASSERT_EQ(later.size(), 2u);
  EXPECT_NEAR(Quaternion::Angle(first.front().rotation, later.front().rotation), 40, 2);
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
  ASSERT_GE(mesh.triangles(), 6u);  // the cells first, then the skirt around them
  // A cell's first triangle, lit and coloured by its last vertex.
  auto colourOfColumn = [&](int column) { return mesh.vertices[mesh.indices[static_cast<std::size_t>(column) * 6 + 2]].color; };
  const Color flat = colourOfColumn(0), slope = colourOfColumn(1), wall = colourOfColumn(2);
  EXPECT_GT(flat.g, flat.r) << "grass";
  EXPECT_GT(slope.r, slope.g) << "earth";
  EXPECT_NEAR(wall.r, wall.g, 0.01f) << "grey rock";
  for (const MeshVertex& v : mesh.vertices) EXPECT_GT(v.normal.y, 0.4f) << "the ground and its skirt face up";
  // Sizes that do not match leave no ground rather than reading past the heights.
  EXPECT_EQ(models::BuildTerrain(3, 4, cell, heights).triangles(), 0u);
  EXPECT_EQ(models::BuildTerrain(2, 4, 0, heights).triangles(), 0u);
}


// The ground's patches: every level of a patch covers the same ground within the same rim, so patches
// drawn at different levels meet without a gap; each level's triangles face up, end at their own normal,
// and stray from the heights by no more than the level says.
TEST(TerrainModel, EveryLevelOfAPatchCoversItsGroundWithinTheSameRim) {
  // 36 cells each way: patches of 16, 16 and 4 cells; rolling ground with a hill.
  const int points = 37;
  const float cell = 2;
  std::vector<float> heights;
  for (int r = 0; r < points; ++r)
    for (int c = 0; c < points; ++c) {
      const float x = static_cast<float>(c) * cell, z = static_cast<float>(r) * cell;
      heights.push_back(0.6f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 6 * std::exp(-((x - 40) * (x - 40) + (z - 30) * (z - 30)) / 300));
    }
  const MeshData mesh = models::BuildTerrain(points, points, cell, heights);
  using Edge = std::pair<Vector3, Vector3>;
  auto less = [](Vector3 a, Vector3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
  auto edgeLess = [&](const Edge& a, const Edge& b) {
    return less(a.first, b.first) || (!less(b.first, a.first) && less(a.second, b.second));
  };
  std::size_t covered = 0, groundPatches = 0, coarseLevels = 0;
  for (const MeshPatch& patch : mesh.patches) {
    ASSERT_FALSE(patch.levels.empty());
    std::vector<Edge> finestRim;
    float finestArea = 0;
    for (std::size_t l = 0; l < patch.levels.size(); ++l) {
      const MeshPatch::Level& level = patch.levels[l];
      ASSERT_LE(level.firstIndex + level.indexCount, mesh.indices.size());
      covered += level.indexCount;
      std::vector<Edge> edges;
      std::vector<std::array<Vector3, 3>> triangles;
      float area = 0;
      for (std::size_t i = level.firstIndex; i < level.firstIndex + level.indexCount; i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                      c = mesh.vertices[mesh.indices[i + 2]].position;
        const MeshVertex& last = mesh.vertices[mesh.indices[i + 2]];
        const float up = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        ASSERT_GT(up, 0) << "counter-clockwise from above";
        area += up / 2;
        EXPECT_NEAR(Vector3::Distance(last.normal, -Vector3::Cross(b - a, c - a).normalized()), 0, 1e-4f);
        for (auto [p, q] : {Edge{a, b}, Edge{b, c}, Edge{c, a}}) edges.push_back({p, q});
        triangles.push_back({a, b, c});
      }
      // The rim: the edges no other triangle of the level runs back along.
      std::sort(edges.begin(), edges.end(), edgeLess);
      std::vector<Edge> rim;
      for (const Edge& e : edges)
        if (!std::binary_search(edges.begin(), edges.end(), Edge{e.second, e.first}, edgeLess)) rim.push_back(e);
      if (l == 0) {
        finestRim = rim;
        finestArea = area;
        continue;
      }
      ++coarseLevels;
      EXPECT_EQ(rim, finestRim) << "level " << l << " of a patch has another rim";
      EXPECT_NEAR(area, finestArea, 1e-2f * finestArea);
      EXPECT_LE(level.indexCount, patch.levels[l - 1].indexCount / 2) << "at most half the triangles of the level before";
      EXPECT_GT(level.error, 0);
      EXPECT_LT(level.error, 1.5f) << "smooth ground strays little";
      // Under every grid point the level strays by no more than it says.
      for (int r = 0; r < points; ++r)
        for (int c = 0; c < points; ++c) {
          const float x = static_cast<float>(c) * cell, z = static_cast<float>(r) * cell;
          for (const auto& [a, b, t] : triangles) {
            const float det = (b.x - a.x) * (t.z - a.z) - (t.x - a.x) * (b.z - a.z);
            const float u = ((x - a.x) * (t.z - a.z) - (t.x - a.x) * (z - a.z)) / det;
            const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
            if (u < -1e-4f || v < -1e-4f || u + v > 1 + 1e-4f) continue;
            EXPECT_LE(std::fabs(a.y + u * (b.y - a.y) + v * (t.y - a.y) - heights[static_cast<std::size_t>(r * points + c)]),
                      level.error + 1e-4f);
          }
        }
    }
    if (patch.levels.size() > 1 || finestArea < models::kSkirt) ++groundPatches;
  }
  EXPECT_EQ(covered, mesh.indices.size()) << "every triangle is in one level of one patch";
  EXPECT_EQ(groundPatches, 9u);
  // The four 16 x 16 patches have levels of cells 2 and 4 wide; the five with a side of 4 cells only of 2.
  EXPECT_EQ(coarseLevels, 4u * 2 + 5u);
}

}  // namespace hunt::test

namespace hunt::test {

TEST(SceneryModels, WoodsStayInTheBeltAndClearOfThePlacesTheGameUses) {
  const int points = 51;  // a 100 m square, 2 m cells, gently sloping
  std::vector<float> heights;
  for (int r = 0; r < points; ++r)
    for (int c = 0; c < points; ++c) heights.push_back(0.05f * static_cast<float>(r + c));
  const models::Heightfield field{points, points, 2, &heights};
  const std::vector<Vector3> kept{{95, 0, 50}, {50, 0, 50}};  // an escape by the east edge, the meadow's middle
  const std::vector<models::SceneryPlace> woods = models::ScatterScenery(field, 7, kept);
  ASSERT_GT(woods.size(), 50u);
  bool trees = false, rocksOrBushes = false;
  for (const models::SceneryPlace& p : woods) {
    const float inside = std::min({p.position.x, p.position.z, 100 - p.position.x, 100 - p.position.z});
    EXPECT_LE(inside, models::kBeltInside);
    EXPECT_GE(inside, -models::kBeltOutside);
    for (const Vector3& k : kept) EXPECT_GE(Vector3::Distance({p.position.x, 0, p.position.z}, k), models::kClearance);
    // Standing on the ground (a little sunk into it), beyond the edge at the edge's height.
    EXPECT_NEAR(p.position.y, field.HeightAt(p.position.x, p.position.z), 0.3f);
    EXPECT_LE(p.position.y, field.HeightAt(p.position.x, p.position.z));
    trees = trees || p.kind == models::Scenery::kConifer || p.kind == models::Scenery::kBroadleaf;
    rocksOrBushes = rocksOrBushes || p.kind == models::Scenery::kRock || p.kind == models::Scenery::kBush;
  }
  EXPECT_TRUE(trees && rocksOrBushes);
  // The same ground and seed lay the same woods; another seed lays others.
  const std::vector<models::SceneryPlace> again = models::ScatterScenery(field, 7, kept);
  ASSERT_EQ(again.size(), woods.size());
  for (std::size_t i = 0; i < woods.size(); ++i) EXPECT_EQ(again[i].position, woods[i].position);
  EXPECT_NE(models::ScatterScenery(field, 8, kept).front().position, woods.front().position);
}

}  // namespace hunt::test
