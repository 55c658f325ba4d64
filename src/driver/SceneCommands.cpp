// load: opening a scene as the game would.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hunt {
namespace {

Answer Load(Driver& d, const CommandArgs& a) {
  const std::string name = SceneManager::RegisteredName(a[0]);
  if (name.empty())
    return Answer::Fail(fmt::format("No scene named \"{}\" is registered; scenes are: {}.", a[0],
                                    fmt::join(SceneManager::BuilderNames(), ", ")));
  SceneManager::LoadScene(name);
  // The scene changes at the end of this frame (its objects wake: Awake, OnEnable) ...
  d.RunFrame(d.fps());
  if (SceneManager::GetActiveScene().name() != name)
    return Answer::Fail(fmt::format("Scene {} was asked for but {} is active; see the log.", name,
                                    SceneManager::GetActiveScene().name()));
  // ... and the next frame is its first: Start, then the first updates.
  d.RunFrame(d.fps());
  AnswerJson fields;
  fields["scene"] = name;
  return Answer::Ok(std::move(fields));
}

}  // namespace

void AddSceneCommands(CommandTable& table) { table.Add("load", "load <Scene>", 1, 1, Load); }

}  // namespace hunt
