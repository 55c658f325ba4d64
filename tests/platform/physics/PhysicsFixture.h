#pragma once
// A fresh engine for physics tests, with builders for the few shapes the tests place and a
// component that records the trigger entries it is told about.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TestWorld.h"

namespace hunt::test {

// Writes down the name of every object OnTriggerEnter names.
class TriggerLog : public Component {
  HUNT_COMPONENT(TriggerLog)

 public:
  void OnTriggerEnter(GameObject& other) override { entered.push_back(other.name()); }
  std::vector<std::string> entered;
};

class PhysicsFixture : public TestWorld {
 protected:
  // Runs one frame of exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) Frame(Time::fixedDeltaTime());
  }
  PhysicsWorld* world() { return PhysicsWorld::Find(*engine); }

  static GameObject& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(),
                         int layer = layers::kDefault) {
    GameObject& g = GameObject::Create(name);
    g.SetLayer(layer);
    g.transform().SetPosition(position);
    g.AddComponent<BoxCollider>().size = size;
    return g;
  }
  static GameObject& Sphere(const std::string& name, Vector3 position, float radius, int layer = layers::kDefault,
                            Transform* parent = nullptr) {
    GameObject& g = GameObject::Create(name, parent);
    g.SetLayer(layer);
    g.transform().SetPosition(position);
    g.AddComponent<SphereCollider>().radius = radius;
    return g;
  }
  // A flat heightfield of `cells` x `cells` cells of 1 m at height `height`, its corner at (x0, 0, z0).
  static GameObject& FlatGround(float x0, float z0, int cells, float height) {
    GameObject& g = GameObject::Create("Ground");
    g.SetLayer(layers::kTerrain);
    g.transform().SetPosition({x0, 0, z0});
    const int n = cells + 1;
    g.AddComponent<TerrainCollider>().SetHeightfield(n, n, 1.0f, std::vector<float>(n * n, height));
    return g;
  }
};

}  // namespace hunt::test
