#pragma once
// A world for the UI animators: panels with a rectangle (and a picture when asked), animators added to
// a hidden object so that the test sets their fields before the first showing, and the log lines read
// back whole.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace hunt::test {

class AnimWorld : public TestWorld {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1);
    TestWorld::TearDown();
  }
  // An active panel with a RectTransform, and an Image when `picture`.
  static GameObject& Panel(std::string name, bool picture = false) {
    GameObject& panel = GameObject::Create(std::move(name));
    RectTransform::Ensure(panel);
    if (picture) panel.AddComponent<Image>();
    return panel;
  }
  // Adds the animator with `object` hidden, so nothing runs until the test shows it again.
  template <class A>
  static A& AddHidden(GameObject& object) {
    object.SetActive(false);
    return object.AddComponent<A>();
  }
  // Captured log lines whose text is exactly `text`.
  static int LinesExactly(std::string_view text) {
    int n = 0;
    for (const LogLine& line : Log::Peek()) n += line.text == text ? 1 : 0;
    return n;
  }
};

}  // namespace hunt::test
