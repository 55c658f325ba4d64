#include "frontend/Inspector.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WorldPass.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// The inspector on its own ImGui context, over a small yard: "Yard" holding a "Crate" with a rigid body,
// and "Tower". Input goes into the context's IO as the SDL backend would put it, a frame at a time.
class InspectorTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Scene& scene = SceneManager::GetActiveScene();
    GameObject& yard = scene.CreateGameObject("Yard");
    crate = &scene.CreateGameObject("Crate", &yard.transform());
    body = &crate->AddComponent<Rigidbody>();
    body->mass = 1;
    scene.CreateGameObject("Tower");
    inspector = Inspector::CreateOffscreen(1280, 720);
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(inspector->imguiContext()));
    ImGui::GetIO().KeyMap[ImGuiKey_Enter] = kEnter;
  }
  void TearDown() override {
    inspector.reset();
    TestWorld::TearDown();
  }
  void Draw() { inspector->Draw({}, RenderStats{}); }
  // A press and a release at `x`, `y`, a frame each.
  void Click(float x, float y) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {x, y};
    io.MouseDown[0] = true;
    Draw();
    io.MouseDown[0] = false;
    Draw();
  }
  const Inspector::Shown* Row(const std::string& name) const {
    for (const auto& r : inspector->rows())
      if (r.label == name) return &r;
    return nullptr;
  }
  const Inspector::Shown* FieldShown(const std::string& label) const {
    for (const auto& f : inspector->fields())
      if (f.label == label) return &f;
    return nullptr;
  }
  // Types `text` over the field's whole value and presses Enter.
  void Write(const std::string& label, const std::string& text) {
    const Inspector::Shown* field = FieldShown(label);
    ASSERT_NE(field, nullptr) << label;
    Click((field->x0 + field->x1) / 2 - 40, (field->y0 + field->y1) / 2);
    ImGuiIO& io = ImGui::GetIO();
    io.AddInputCharactersUTF8(text.c_str());
    Draw();
    io.KeysDown[kEnter] = true;
    Draw();
    io.KeysDown[kEnter] = false;
    Draw();
  }

  static constexpr int kEnter = 13;
  GameObject* crate = nullptr;
  Rigidbody* body = nullptr;
  std::unique_ptr<Inspector> inspector;
};

// F1 opens it on the active scene's roots in their order, the tree opens on its arrow, and F1 again
// closes it: nothing is laid out while it is closed.
TEST_F(InspectorTest, OpensOnTheActiveScenesHierarchyAndCloses) {
  Draw();
  EXPECT_TRUE(inspector->rows().empty()) << "off by default";
  inspector->Toggle();
  Draw();
  std::vector<std::string> shown, roots;
  for (const auto& r : inspector->rows()) shown.push_back(r.label);
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) roots.push_back(root->name());
  EXPECT_EQ(shown, roots);
  EXPECT_EQ(Row("Crate"), nullptr) << "inside the closed Yard";
  const Inspector::Shown* yard = Row("Yard");
  ASSERT_NE(yard, nullptr);
  Click(yard->x0 + 8, (yard->y0 + yard->y1) / 2);  // its arrow
  ASSERT_NE(Row("Crate"), nullptr);
  EXPECT_GT(Row("Crate")->y0, Row("Yard")->y0);
  EXPECT_LT(Row("Crate")->y0, Row("Tower")->y0) << "under its parent, before the next root";
  inspector->Toggle();
  Draw();
  EXPECT_FALSE(inspector->visible());
  EXPECT_TRUE(inspector->rows().empty());
}

// A picked object shows its registered fields; a value typed in and entered is written as the driver's
// setfield writes it: a value in range is taken, one out of range or of the wrong kind is refused with
// the driver's sentence and leaves the field as it was.
TEST_F(InspectorTest, AFieldTypedInIsWrittenAsTheDriversSetfieldWritesIt) {
  inspector->Toggle();
  Draw();
  const Inspector::Shown* yard = Row("Yard");
  ASSERT_NE(yard, nullptr);
  Click(yard->x0 + 8, (yard->y0 + yard->y1) / 2);
  const Inspector::Shown* row = Row("Crate");
  ASSERT_NE(row, nullptr);
  Click((row->x0 + row->x1) / 2, (row->y0 + row->y1) / 2);
  ASSERT_EQ(inspector->selected(), crate->id());
  ASSERT_NE(FieldShown("Rigidbody.mass"), nullptr);
  const struct {
    const char* typed;
    float mass;
    const char* refusal;
  } cases[] = {{"2.5", 2.5f, nullptr},
               {"-1", 2.5f, "Field mass must be from 0.001 to 100000 kg, not -1."},
               {"heavy", 2.5f, "Field mass takes a float value"},
               {"40", 40, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Log::ClearCapture();
    Write("Rigidbody.mass", c.typed);
    EXPECT_FLOAT_EQ(body->mass, c.mass);
    if (c.refusal) EXPECT_TRUE(Logged(c.refusal));
    else EXPECT_FALSE(Logged("Inspector:"));
  }
  EXPECT_EQ(FieldShown("Rigidbody.mass")->value, "40.0");
}

}  // namespace
}  // namespace hunt::test
