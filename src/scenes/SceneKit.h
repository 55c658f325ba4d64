#pragma once
// What every scene builder lays out the same way: objects under a parent, buttons wired to operations by
// name, texts, pictures, and the scene loader object.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hunt {

class GameObject;
class Image;
class LoadingManager;
class RectTransform;
class Scene;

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
// ---- Layout and look (canvas units of the 1920x1080 reference; y up) ----
namespace look {
constexpr float kMargin = 48;        // from every edge of the screen
constexpr float kTouch = 120;        // the smallest button
constexpr float kPanelRadius = 24;
constexpr float kHeading = 64, kBody = 36;
constexpr Color kPanel{0.063f, 0.078f, 0.094f, 0.85f};      // #101418
constexpr Color kPanelBorder{1, 1, 1, 0.15f};
constexpr Color kAmber{0.961f, 0.651f, 0.137f, 1};           // #F5A623
constexpr Color kDarkText{0.106f, 0.106f, 0.106f, 1};        // #1B1B1B
constexpr Color kGold{1.0f, 0.784f, 0.239f, 1};              // #FFC83D
constexpr Color kNightGreen{0.224f, 1.0f, 0.416f, 1};        // #39FF6A
constexpr Color kControl{0.063f, 0.078f, 0.094f, 0.55f};     // round HUD buttons over the world
constexpr Color kDim{0, 0, 0, 0.55f};                        // behind a modal panel
}  // namespace look

// Pins `object` to one point of its parent (see RectTransform::Place) [canvas units].
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size);
// The same with its own pivot: `position` is where that point of it sits from `anchor`.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot);
// A modal card in the middle of the screen, `size` big, with its title along the top: the screen behind
// it is dimmed and takes no taps.
void Card(Scene& scene, GameObject& object, Vector2 size, const std::string& title);
// Stretches `object` over its parent, `inset` in from every side [canvas units].
RectTransform& Stretch(GameObject& object, float inset = 0);
// The object's picture (added when it has none) with the look of a panel: dark, translucent, rounded,
// with a faint light border.
Image& PanelLook(GameObject& object);
// The object's picture as a plain or rounded shape of `color` [radius in canvas units].
Image& Fill(GameObject& object, Color color, float radius = 0);
// The object's picture as the icon `sprite` (see the render folder's Icons.h) tinted `color`.
Image& IconLook(GameObject& object, const std::string& sprite, Color color = Color::white());
// A primary (amber, dark text) or secondary (outlined, white text) button saying `label`.
void PrimaryLook(Button& button, Scene& scene, const std::string& label);
void SecondaryLook(Button& button, Scene& scene, const std::string& label);
// A round HUD button: a dark translucent disc with the icon `sprite` in it.
void RoundLook(Button& button, Scene& scene, const std::string& sprite);
// Places `object` (see Place) and, when it is a button, gives it a look: primary or secondary with the
// label `text`, or round with the icon `text` [null: nothing].
enum class ButtonLook { Primary, Secondary, Round };
void PlaceButton(Scene& scene, GameObject* object, Vector2 anchor, Vector2 position, Vector2 size, ButtonLook look,
                 const std::string& text);
// A new icon object in the middle of `parent`, `size` big.
Image& MakeIcon(Scene& scene, const std::string& name, GameObject& parent, const std::string& sprite, float size,
                Color color = Color::white());
// Sets how `text` reads: size [canvas units], weight, colour and where it sits in its rectangle.
Text& Style(Text& text, float size, bool bold, TextAnchor alignment, Color color = Color::white());
// A text object laid over `parent` (inset `inset`), styled.
Text& MakeLabel(Scene& scene, const std::string& name, GameObject& parent, const std::string& text, float size,
                bool bold, TextAnchor alignment = TextAnchor::MiddleCenter, float inset = 0);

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
