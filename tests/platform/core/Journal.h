#pragma once
// A component that writes each engine call it receives into a shared journal, for order tests.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hunt::test {

inline std::vector<std::string>& JournalLines() {
  static std::vector<std::string> lines;
  return lines;
}

// The lines written since the last call, leaving the journal empty.
inline std::vector<std::string> TakeJournal() { return std::exchange(JournalLines(), {}); }

class JournalProbe : public Component {
  HUNT_COMPONENT(JournalProbe)
 public:
  JournalProbe() = default;
  explicit JournalProbe(std::string label) : label(std::move(label)) {}
  std::string label = "probe";
  bool logUpdates = true;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (logUpdates) Note("FixedUpdate");
  }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { JournalLines().push_back(label + "." + what); }
};

}  // namespace hunt::test
