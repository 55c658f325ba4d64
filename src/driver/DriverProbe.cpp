/*
 * Registers the probe's fields and operations for access by name, and implements them. Engine
 * callbacks bump counters, while the operations change the probe itself or pass straight on to the
 * clock, random generator, scene manager, saved prefs or app. Delayed ones hand their work to
 * Invoke or a coroutine and return at once, so their effect shows only after enough frames have
 * run.
 */
#include "driver/DriverProbe.h"

#include <algorithm>
#include <limits>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"

namespace hunt {

HUNT_REFLECT(DriverProbe) {
  // The three Add overloads share one name, so each needs a cast to select its signature.
  r.Instance(&DriverProbe::instance)
      .Field("updates", &DriverProbe::updates)
      .Field("fixedUpdates", &DriverProbe::fixedUpdates)
      .Field("count", &DriverProbe::count)
      .Field("speed", &DriverProbe::speed)
      .Field("label", &DriverProbe::label)
      .Field("rings", &DriverProbe::rings)
      .Field("countdown", &DriverProbe::countdown)
      .Field("child", &DriverProbe::child)
      .Field("markers", &DriverProbe::markers)
      .Property("childActive", [](DriverProbe& p) { return p.child && p.child->activeSelf(); })
      .Op("Add", static_cast<void (DriverProbe::*)()>(&DriverProbe::Add))
      .Op("Add", static_cast<void (DriverProbe::*)(int)>(&DriverProbe::Add))
      .Op("Add", static_cast<void (DriverProbe::*)(int, int)>(&DriverProbe::Add))
      .Op("Describe", &DriverProbe::Describe)
      .Op("MoveTo", &DriverProbe::MoveTo)
      .Op("ShowChild", &DriverProbe::ShowChild)
      .Op("RingLater", &DriverProbe::RingLater)
      .Op("Ring", &DriverProbe::Ring)
      .Op("StartCountdown", &DriverProbe::StartCountdown)
      .Op("SaveLater", &DriverProbe::SaveLater)
      .Op("LoadLater", &DriverProbe::LoadLater)
      .Op("Roll", &DriverProbe::Roll)
      .Op("SetTimeScale", &DriverProbe::SetTimeScale)
      .Op("QuitGame", &DriverProbe::QuitGame);
}

void DriverProbe::Awake() {
  if (!instance) instance = this;
}

void DriverProbe::Start() { Log::Info("DriverProbe started on {}", gameObject().Path()); }

void DriverProbe::FixedUpdate() { ++fixedUpdates; }

void DriverProbe::Update() { ++updates; }

void DriverProbe::OnDestroy() {
  // Destroying a later probe must not unset the pointer while the first one still lives.
  if (instance == this) instance = nullptr;
}

void DriverProbe::Add() { Add(1); }

void DriverProbe::Add(int n) { count = SaturatingAdd(count, n); }

void DriverProbe::Add(int n, int times) {
  // Two ints always fit when multiplied as long long: 100000 * 100000 gives 10000000000, which is
  // clamped to 2147483647 before the saturating add.
  const long long product = static_cast<long long>(n) * times;
  Add(static_cast<int>(std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

std::string DriverProbe::Describe() const { return label + " " + std::to_string(count); }

void DriverProbe::MoveTo(Vector3 position) { transform().SetPosition(position); }

void DriverProbe::ShowChild(bool on) {
  if (child) child->SetActive(on);
}

void DriverProbe::RingLater(float seconds) { Invoke("Ring", std::max(0.0f, seconds)); }

void DriverProbe::Ring() {
  ++rings;
  Log::Info("DriverProbe rang ({} so far)", rings);
}

void DriverProbe::SaveLater(std::string key, int value, float seconds) {
  // The closure owns its key, because this call has returned long before the write happens.
  Invoke("SaveLater", std::max(0.0f, seconds), [key = std::move(key), value] { PlayerPrefs::SetInt(key, value); });
}

void DriverProbe::LoadLater(std::string scene, float seconds) {
  Invoke("LoadLater", std::max(0.0f, seconds), [scene = std::move(scene)] { SceneManager::LoadScene(scene); });
}

int DriverProbe::Roll(int min, int max) { return Random::RangeInclusive(min, max); }

void DriverProbe::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

void DriverProbe::QuitGame() { Application::Quit(); }

void DriverProbe::StartCountdown(int from) {
  // Without this stop, a restarted countdown would have two coroutines decrementing the same
  // field.
  StopCoroutine("Countdown");
  countdown = std::max(0, from);
  StartCoroutine("Countdown", Countdown());
}

Routine DriverProbe::Countdown() {
  // Starting from 3 logs 2, 1 and 0, a second apart; a start of 0 or less ends without waiting or
  // logging.
  while (countdown > 0) {
    co_await WaitForSeconds(1);
    --countdown;
    Log::Info("DriverProbe countdown {}", countdown);
  }
}

}  // namespace hunt
