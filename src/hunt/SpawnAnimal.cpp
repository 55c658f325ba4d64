#include "hunt/SpawnAnimal.h"

#include <string>

#include "hunt/GameManger.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace hunt {

void SpawnAnimal::Update() {
  if (OneTimecheck || !FirstShotFired()) return;
  OneTimecheck = true;
  const float period = static_cast<float>(Random::RangeInclusive(3, 5));
  InvokeRepeating("waitforanim", kFirstTick, period, [this] { waitforanim(); });
}

void SpawnAnimal::waitforanim() {
  i += 1;
  if (i >= SpawnQuantity) {
    CancelInvoke("waitforanim");
    return;
  }
  const GameObject* animal = Animal.get();
  const GameObject* point = SpawnPoint.get();
  if (!animal || !point) {
    Log::Error("SpawnAnimal '{}': no {} to release", gameObject().Path(), animal ? "SpawnPoint" : "Animal");
    return;
  }
  GameObject& copy = GameObject::Instantiate(*animal, point->transform().position(), point->transform().rotation());
  // Released animals are numbered ("boarSpawned1", "boarSpawned2", ...) so that each one can be
  // told apart by name in the hierarchy and by the automation driver.
  copy.SetName(animal->name() + std::to_string(i));
  copy.SetActive(true);  // templates are kept inactive in the scene
}

void SpawnAnimal::RemapRefs(const CloneMap& map) {
  Animal.Remap(map);
  SpawnPoint.Remap(map);
}

bool SpawnAnimal::FirstShotFired() { return GameManger::instance && GameManger::instance->PlayerFirstShot; }

HUNT_REFLECT(SpawnAnimal) {
  r.Field("Animal", &SpawnAnimal::Animal)
      .Field("SpawnQuantity", &SpawnAnimal::SpawnQuantity)
      .Field("SpawnPoint", &SpawnAnimal::SpawnPoint)
      .Field("i", &SpawnAnimal::i)
      .Field("OneTimecheck", &SpawnAnimal::OneTimecheck)
      .Op("waitforanim", &SpawnAnimal::waitforanim);
}

}  // namespace hunt
