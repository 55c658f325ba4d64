#pragma once
// The layout and look of the "MainMenu" screens the builder made: the main panel, the exit dialog, the
// gun selection with its stats and upgrades, the modes, the level list and the season grid. It adds
// rectangles, pictures and labels only; names, children's order and wiring stay the builder's.
namespace hunt {

class GameObject;
class Menu_Manager;
class Scene;

void LayOutMainMenu(Scene& scene, GameObject& canvas, Menu_Manager& menu);

}  // namespace hunt
