#pragma once
// The driver's own diagnostics component (scene "DriverTest", object "Probe"): it counts its updates
// and offers a field or an operation of every kind the driver reaches, so that scripted QA can check a
// build's driver and the driver's tests have something real to drive.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class DriverProbe : public Component {
  HUNT_COMPONENT(DriverProbe)

 public:
  // The first probe to wake; it stays until destroyed.
  static inline DriverProbe* instance = nullptr;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  // Overloads by arity: count + 1, count + n, count + n * times (all stopping at the int range).
  void Add();
  void Add(int n);
  void Add(int n, int times);
  // "<label> <count>".
  std::string Describe() const;
  void MoveTo(Vector3 position);
  void ShowChild(bool on);
  // Rings after `seconds` of game time, through a timed Invoke of the operation Ring.
  void RingLater(float seconds);
  void Ring();
  // Writes the integer `value` under `key` in the progress store after `seconds` of game time.
  void SaveLater(std::string key, int value, float seconds);
  // Loads the scene `scene` after `seconds` of game time.
  void LoadLater(std::string scene, float seconds);
  // A whole number from min to max, both included, from the game's seeded generator.
  int Roll(int min, int max);
  // Sets the game's one time scale, as a pause menu or slow motion would [Limit: >= 0].
  void SetTimeScale(float scale);
  // Quits the app, as a quit button would.
  void QuitGame();
  // Counts `countdown` down from `from` to 0, one step a second of game time, in a coroutine.
  void StartCountdown(int from);

  int updates = 0;
  int fixedUpdates = 0;
  int count = 0;
  float speed = 1.5f;
  std::string label = "probe";
  int rings = 0;
  int countdown = 0;
  Ref<GameObject> child;
  std::vector<Ref<GameObject>> markers;

 private:
  Routine Countdown();
};

}  // namespace hunt
