/*
 * Draws a debugging panel with Dear ImGui on top of the game's frame, rebuilding it from the live
 * scene, the store and the log at each Draw. A click in the object tree stores an object's id, and
 * the details part looks that id up again before showing the object's components and writing
 * edited fields back. Window events pass through Handle first, which tells the caller whether the
 * panel keeps them from the game. Each inspector owns an ImGui context, made current only while
 * its own code runs. The offscreen kind builds the same panel without a window or GL, and the
 * recorded rectangles tell where its rows and fields ended up.
 */
#include "frontend/Inspector.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui_stdlib.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "driver/FieldText.h"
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

// Objects already asked to be destroyed count as gone. Because the selection is kept as an id and
// searched for anew, a vanished object gives null here instead of a dangling pointer.
GameObject* FindById(std::uint64_t id) {
  for (const auto& object : SceneManager::GetActiveScene().objects())
    if (object->id() == id && !object->destroyRequested()) return object.get();
  return nullptr;
}

// Makes `context` ImGui's current one for the scope, so two inspectors (or a test's) never cross.
class CurrentContext {
 public:
  explicit CurrentContext(void* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context));
  }
  ~CurrentContext() { ImGui::SetCurrentContext(previous_); }
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

 private:
  ImGuiContext* previous_;
};

// Leaves the new context current, so callers must save the previous one beforehand. CreateContext
// alone would not switch when another context is already current, and the IO and style calls below
// act on the current one.
ImGuiContext* NewContext() {
  IMGUI_CHECKVERSION();
  ImGuiContext* context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  return context;
}

// Reads the rectangle of the item submitted last, so it must be called directly after its widget,
// before anything else is drawn.
Inspector::Shown ItemShown(std::string label, std::uint64_t object, std::string value) {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  return {std::move(label), object, std::move(value), min.x, min.y, max.x, max.y};
}

}  // namespace

std::unique_ptr<Inspector> Inspector::Create(SDL_Window* window, void* glContext, std::string& error) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* context = NewContext();
  auto fail = [&](const char* why) -> std::unique_ptr<Inspector> {
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    error = why;
    return nullptr;
  };
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) return fail("ImGui's SDL side did not start");
  if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
    // The SDL side is already running and keeps its data in this context, so it has to stop before
    // `fail` destroys the context.
    ImGui_ImplSDL2_Shutdown();
    return fail("ImGui's GL side did not start on GL ES 3.0");
  }
  // Made only after both backends have started, so the destructor's shutdown calls always have
  // something to shut down.
  std::unique_ptr<Inspector> made(new Inspector());
  made->context_ = context;
  made->windowed_ = true;
  ImGui::SetCurrentContext(previous);
  return made;
}

std::unique_ptr<Inspector> Inspector::CreateOffscreen(int width, int height) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  std::unique_ptr<Inspector> made(new Inspector());
  made->context_ = NewContext();
  ImGuiIO& io = ImGui::GetIO();
  // With no SDL backend to set them each frame, the size and time step are fixed once here; ImGui
  // needs both for a frame.
  io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
  io.DeltaTime = 1.0f / 60;
  // The font atlas is built as a renderer would ask for it; nothing uploads it.
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  ImGui::SetCurrentContext(previous);
  return made;
}

Inspector::~Inspector() {
  auto* context = static_cast<ImGuiContext*>(context_);
  ImGuiContext* previous = ImGui::GetCurrentContext();
  // The backends' shutdown works on the current ImGui context, and the GL side also deletes its GL
  // objects, so a windowed inspector must go while its GL context is current.
  ImGui::SetCurrentContext(context);
  if (windowed_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(context);
  // If the destroyed context was itself the current one, restoring it would leave ImGui pointing
  // at freed memory.
  ImGui::SetCurrentContext(previous == context ? nullptr : previous);
}

bool Inspector::Handle(const SDL_Event& event) {
  if (!visible_ || !windowed_) return false;
  CurrentContext current(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                     event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
  const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  // The capture flags are worked out in NewFrame, so they reflect the panel as last drawn. Other
  // events, such as window changes, reach ImGui too but are never claimed.
  return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void Inspector::Draw(const FrameTimes& times, const RenderStats& stats) {
  // Cleared before the visibility check, so a hidden panel reports no rows or fields from an
  // earlier frame.
  rows_.clear();
  fields_.clear();
  if (!visible_) return;
  CurrentContext current(context_);
  if (windowed_) {
    // The backends go before ImGui::NewFrame, which uses the display size, time step and input
    // they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
  }
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({460, 640}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector (F1)")) {
    if (ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) {
      // The times were measured before this call, so they belong to earlier work. A whole of 20 ms
      // gives 50 fps; 0, when nothing has been timed yet, shows 0 instead of dividing by it.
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
  // End is due even when Begin returned false for a collapsed window.
  ImGui::End();
  ImGui::Render();
  if (windowed_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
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
  // The object's id identifies the node, so objects sharing a name open and close separately; "%s"
  // keeps a percent sign in a name from being read as a format.
  const bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(object.id())), flags, "%s",
                                      object.name().c_str());
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked()) selected_ = object.id();
  // Recorded before the children are drawn, while this row is still the last item. Children of a
  // closed node get no row.
  rows_.push_back(ItemShown(object.name(), object.id(), ""));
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
        // Fields without a setter, and those with `objectAt`, are shown as plain text and cannot
        // be edited.
        if (!field.set || field.objectAt) {
          ImGui::Text("%s = %s", field.name.c_str(), value.c_str());
          continue;
        }
        // Written as the driver's setfield writes it; the whole text, however long.
        std::string text = value;
        ImGui::PushID(field.name.c_str());
        // `text` is refilled from the field each frame while ImGui holds the edit in progress, so
        // typing that does not end with Enter never reaches the component.
        const bool entered = ImGui::InputText(field.name.c_str(), &text, ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
        // Holds the value read before any write below; an accepted edit shows up at the next Draw.
        fields_.push_back(ItemShown(type + "." + field.name, object->id(), value));
        if (entered) {
          const std::string error = WriteFieldText(field, *component, text);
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
    // The quotes tell the types apart: an Int 3 reads `key = 3`, a string 3 reads `key = "3"`.
    if (store.TypeOf(key) == ProgressStore::Type::Int) ImGui::Text("%s = %d", key.c_str(), store.GetInt(key, 0));
    else ImGui::Text("%s = \"%s\"", key.c_str(), store.GetString(key, "").c_str());
  }
}

void Inspector::LogLines() {
  const std::vector<LogLine> lines = Log::Peek();
  // With 250 lines this starts at 50 and shows the last 200. The comparison comes first because
  // the sizes are unsigned: 30 - 200 would wrap to a huge index.
  const std::size_t first = lines.size() > kLogLines ? lines.size() - kLogLines : 0;
  ImGui::BeginChild("log", {0, 200}, true);
  for (std::size_t i = first; i < lines.size(); ++i)
    ImGui::TextWrapped("[%s] %s", std::string(Log::LevelName(lines[i].level)).c_str(), lines[i].text.c_str());
  ImGui::EndChild();
}

}  // namespace hunt
