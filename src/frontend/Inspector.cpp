#include "frontend/Inspector.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldPass.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProgressStore.h"

namespace hunt {
namespace {

// Log lines kept for the panel (read from the capture without taking them: the driver's `log` still
// sees every line).
constexpr std::size_t kLogLines = 200;

GameObject* FindById(std::uint64_t id) {
  for (const auto& object : SceneManager::GetActiveScene().objects())
    if (object->id() == id && !object->destroyRequested()) return object.get();
  return nullptr;
}

}  // namespace

std::unique_ptr<Inspector> Inspector::Create(SDL_Window* window, void* glContext, std::string& error) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    ImGui::DestroyContext();
    error = "ImGui's SDL side did not start";
    return nullptr;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    error = "ImGui's GL side did not start on GL ES 3.0";
    return nullptr;
  }
  return std::unique_ptr<Inspector>(new Inspector());
}

Inspector::~Inspector() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool Inspector::Handle(const SDL_Event& event) {
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                     event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
  const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void Inspector::Draw(const FrameTimes& times, const RenderStats& stats) {
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({460, 640}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector (F1)")) {
    if (ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) {
      ImGui::Text("whole %.2f ms (%.0f fps)", times.whole, times.whole > 0 ? 1000.0 / times.whole : 0.0);
      ImGui::Text("game frame %.2f ms, drawing %.2f ms", times.game, times.render);
      ImGui::Text("draw calls %d, triangles %lld, instances %d (%d out of view)", stats.drawCalls, stats.triangles,
                  stats.instances, stats.culled);
    }
    if (ImGui::CollapsingHeader("Hierarchy", ImGuiTreeNodeFlags_DefaultOpen)) Hierarchy();
    if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) Selected();
    if (ImGui::CollapsingHeader("Store")) Store();
    if (ImGui::CollapsingHeader("Log")) LogLines();
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::Hierarchy() {
  ImGui::BeginChild("hierarchy", {0, 220}, true);
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) Object(*root);
  ImGui::EndChild();
}

void Inspector::Object(GameObject& object) {
  const auto& children = object.transform().children();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (object.id() == selected_) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  const bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(object.id())), flags, "%s",
                                      object.name().c_str());
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked()) selected_ = object.id();
  if (!open) return;
  for (Transform* child : children) Object(child->gameObject());
  ImGui::TreePop();
}

void Inspector::Selected() {
  GameObject* object = FindById(selected_);
  if (!object) {
    ImGui::TextDisabled("Pick an object in the hierarchy.");
    return;
  }
  ImGui::Text("%s", object->Path().c_str());
  const Vector3 p = object->transform().position();
  ImGui::Text("position %.2f, %.2f, %.2f   active %s", p.x, p.y, p.z, object->activeInHierarchy() ? "yes" : "no");
  for (Component* component : object->GetComponents<Component>()) {
    const std::string type(component->TypeName());
    if (!ImGui::TreeNodeEx(component, ImGuiTreeNodeFlags_DefaultOpen, "%s", type.c_str())) continue;
    if (const TypeInfo* info = Reflection::Find(type)) {
      for (const FieldInfo& field : info->fields) {
        std::string value = json::Text(field.get(*component));
        if (!field.set || field.objectAt) {
          ImGui::Text("%s = %s", field.name.c_str(), value.c_str());
          continue;
        }
        // Written as the driver's setfield: JSON when it is JSON, else text.
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%s", value.c_str());
        ImGui::PushID(field.name.c_str());
        if (ImGui::InputText(field.name.c_str(), buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
          const std::optional<Json> parsed = json::Parse(buffer);
          const std::string error = field.set(*component, parsed ? *parsed : Json(std::string(buffer)));
          if (!error.empty()) Log::Warning("Inspector: {}", error);
        }
        ImGui::PopID();
      }
    }
    ImGui::TreePop();
  }
}

void Inspector::Store() {
  const ProgressStore& store = PlayerPrefs::Store();
  for (const std::string& key : store.Keys()) {
    if (store.TypeOf(key) == ProgressStore::Type::Int) ImGui::Text("%s = %d", key.c_str(), store.GetInt(key, 0));
    else ImGui::Text("%s = \"%s\"", key.c_str(), store.GetString(key, "").c_str());
  }
}

void Inspector::LogLines() {
  const std::vector<LogLine> lines = Log::Peek();
  const std::size_t first = lines.size() > kLogLines ? lines.size() - kLogLines : 0;
  ImGui::BeginChild("log", {0, 200}, true);
  for (std::size_t i = first; i < lines.size(); ++i)
    ImGui::TextWrapped("[%s] %s", std::string(Log::LevelName(lines[i].level)).c_str(), lines[i].text.c_str());
  ImGui::EndChild();
}

}  // namespace hunt
