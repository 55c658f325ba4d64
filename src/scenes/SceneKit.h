#pragma once
// What every scene builder lays out the same way: objects under a parent, buttons wired to operations by
// name, texts, pictures, and the scene loader object.
#include <string>

#include "platform/ui/Button.h"

namespace hunt {

class GameObject;
class Image;
class LoadingManager;
class Scene;
class Text;

namespace kit {

// A new object under `parent` (a root when null), shown or hidden.
GameObject& Make(Scene& scene, const std::string& name, GameObject* parent = nullptr, bool active = true);
// The scene's UI root: a Canvas over the whole window.
GameObject& MakeCanvas(Scene& scene, const std::string& name = "Canvas");
// A button with its picture; a tap runs `op` of `target` when one is named.
Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, Component* target = nullptr,
                   const char* op = nullptr);
// A tap on `button` also runs `op` of `target` (wired by name, kept by copies).
void OnTap(Button& button, Component& target, const char* op);
// A tap on `button` runs `op(argument)` of `target` (a level button calling SelectLevel(3)).
template <class A>
void OnTap(Button& button, Component& target, const char* op, const A& argument) {
  button.onClick.AddPersistentListener(target, op, argument);
}
// A tap on `button` also shows (`on`) or hides `panel`.
void ShowsOnTap(Button& button, GameObject& panel, bool on);
// A text object showing `text`.
Text& MakeText(Scene& scene, const std::string& name, GameObject& parent, const std::string& text = "",
               bool active = true);
// A picture object; `filled` makes it a bar filled left to right from 0.
Image& MakeImage(Scene& scene, const std::string& name, GameObject& parent, bool filled = false, bool active = true);
// ---- The designers' motion, with the game's animators ----
// The panel slides into place from `offset` away each time it is shown (ease out-back, unscaled).
void SlideIn(GameObject& panel, float offsetX, float offsetY, float seconds = 0.4f);
// The panel fades in each time it is shown (it gets a panel group when it has none).
void FadeIn(GameObject& panel, float seconds = 0.35f);
// The object pops in from nothing each time it is shown (ease out-back).
void PopIn(GameObject& object, float seconds = 0.3f);
// The button breathes while shown, a pulse every `period` seconds.
void Pulse(Button& button, float period = 1.2f);
// The 3D object turns about its vertical axis for as long as it is shown, once every `seconds`.
void Spin(GameObject& object, float seconds = 6);

// The scene's loader: "LoadingManager" with its hidden "LoadingWindow" panel and "LoadingBar" under `canvas`.
LoadingManager& MakeLoader(Scene& scene, GameObject& canvas);

}  // namespace kit
}  // namespace hunt
