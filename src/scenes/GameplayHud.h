#pragma once
// The layout and look of the "Gameplay" HUD: where every control, counter and panel the builder made sits
// on the 1920x1080 reference, and what it looks like. It only adds rectangles, pictures, labels and the
// fire button; the objects, their names and their wiring stay the builder's.
namespace hunt {

class GameManger;
class GameObject;
struct LevelRecord;
class Scene;
class UI_Manager;

// `level` is the level laid out at the build: the counters it shows sit side by side in the middle.
void LayOutHud(Scene& scene, GameObject& canvas, UI_Manager& hud, GameManger& gm, const LevelRecord& level);

}  // namespace hunt
