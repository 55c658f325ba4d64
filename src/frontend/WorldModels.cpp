#include "frontend/WorldModels.h"

#include <map>
#include <string>
#include <unordered_map>

#include "frontend/models/Palette.h"
#include "frontend/models/TerrainModel.h"
#include "hunt/AI_Controller.h"
#include "hunt/NonTargetAI_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshBuilder.h"

namespace hunt {

struct WorldModels::State {
  struct TerrainMesh {
    std::uint64_t revision = 0;
    std::unique_ptr<MeshData> mesh;
  };
  std::unordered_map<std::uint64_t, TerrainMesh> terrains;  // by the collider's object id
  std::map<std::string, std::unique_ptr<MeshData>, std::less<>> animals;  // by object name

  const MeshData* Terrain(const GameObject& object, const TerrainCollider& collider) {
    TerrainMesh& entry = terrains[object.id()];
    const std::uint64_t revision = collider.shape().revision;
    if (!entry.mesh || entry.revision != revision) {
      entry.mesh = std::make_unique<MeshData>(
          models::BuildTerrain(collider.rows(), collider.cols(), collider.cellSize(), collider.heights()));
      entry.revision = revision;
    }
    return entry.mesh.get();
  }
};

WorldModels::WorldModels() : state_(std::make_unique<State>()) {}
WorldModels::~WorldModels() = default;

std::size_t WorldModels::cachedMeshes() const { return state_->terrains.size() + state_->animals.size(); }

void WorldModels::Collect(const Scene& scene, std::vector<DrawItem>& out) {
  out.clear();
  for (const auto& owned : scene.objects()) {
    const GameObject& object = *owned;
    if (!object.activeInHierarchy() || object.destroyRequested()) continue;
    const Transform& t = object.transform();
    if (const TerrainCollider* ground = object.GetComponent<TerrainCollider>();
        ground && ground->enabled() && ground->isHeightfield()) {
      out.push_back({state_->Terrain(object, *ground), t.position(), t.rotation(), t.lossyScale()});
      continue;
    }
    if (object.GetComponent<AI_Controller>() || object.GetComponent<NonTargetAI_Controller>()) {
      auto& mesh = state_->animals[object.name()];
      if (!mesh) {
        mesh = std::make_unique<MeshData>();
        Vector3 size{0.5f, 1, 1.5f};
        if (const CapsuleCollider* body = object.GetComponent<CapsuleCollider>())
          size = {body->radius, body->radius * 2, body->height - body->radius};
        MeshBuilder(*mesh).Box(models::Srgb(0xA0703F), {{0, size.y / 2, 0}, Quaternion::identity(), size});
      }
      out.push_back({mesh.get(), t.position(), t.rotation(), t.lossyScale()});
    }
  }
}

WorldLook WorldModels::Look(const Scene&) const {
  WorldLook look;
  look.skyTop = models::Srgb(0x6FA8DC);
  look.skyHorizon = models::Srgb(0xDCEAF5);
  look.sunColor = {1, 0.95f, 0.85f};
  look.ambient = {0.35f, 0.38f, 0.42f};
  look.sunDirection = Vector3{0.4f, 0.8f, 0.3f}.normalized();
  look.fogStart = 150;
  look.fogEnd = 700;
  return look;
}

}  // namespace hunt
