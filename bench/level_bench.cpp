// Cost of a hunting level in the real "Gameplay" scene, built by its scene builder from the game's own
// content: one whole game frame (Engine::Tick: the animals' behaviours and steering, physics, the
// navigation crowd, the HUD and the level rules) with 10 to 160 animals, grazing and after the first
// shot, each on ground that grows with the herd (spread) and all in one 40 x 40 m square (packed: the
// denser the herd, the more neighbours each animal has); and the navmesh build of the largest level as
// the level copy lays it when it wakes.
//
// Goals: a frame with 40 animals in at most 1 ms, and the cost per animal rising at most 1.2x when
// their number doubles, spread or packed; the navmesh of the largest level in under 100 ms.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/UI_Manager.h"
#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProgressStore.h"
#include "progress/Keys.h"
#include "scenes/GameplayGround.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60;
// "Pack and Herd": wolves that charge the player after the first shot and deer that flee from it.
constexpr int kHerdLevel = 22;
// How a grown herd stands on the level.
enum class Herd {
  kSpread,  // each animal has kGroundPerAnimal of ground: a larger herd covers more of the level
  kPacked,  // every herd in one square of kPackedSide: a larger herd packs the same meadow tighter
};
// [m^2]
constexpr float kGroundPerAnimal = 40;
// [m]
constexpr float kPackedSide = 40;

bool ReadText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The game's levels.json with level `global` holding `count` animals (0: its own): copies of its own
// animals in turn, spread evenly over a square of its ground that starts at the near edge of the meadow
// where they graze (the box of its waypoints and animals) and, spread, grows away from the player with
// the herd. `animalsOut` is set to the number of animals the level then has. Empty when the text is not
// a levels.json of the game's form.
std::string LevelsWithHerd(const std::string& levelsJson, int global, int count, Herd herdKind,
                           int& animalsOut) try {
  json doc = json::parse(levelsJson);
  for (json& level : doc.at("levels")) {
    if (level.at("mode").get<int>() * 10 + level.at("index").get<int>() != global) continue;
    const json animals = level.at("animals");
    animalsOut = static_cast<int>(animals.size());
    if (count <= 0 || animals.empty()) break;
    animalsOut = count;
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f;
    auto grow = [&](const json& at) {
      minX = std::min(minX, at[0].get<float>());
      maxX = std::max(maxX, at[0].get<float>());
      minZ = std::min(minZ, at[1].get<float>());
    };
    for (const json& p : level.at("waypoints")) grow(p);
    for (const json& a : animals) grow(a.at("at"));
    const float half = level.at("terrain").at("size").get<float>() / 2 - 5;
    const float side = std::min(herdKind == Herd::kPacked ? kPackedSide
                                                          : std::sqrt(kGroundPerAnimal * static_cast<float>(count)),
                                2 * half);
    const float x0 = std::clamp((minX + maxX) / 2 - side / 2, -half, half - side);
    const float z0 = std::clamp(minZ, -half, half - side);
    json herd = json::array();
    int targets = 0;
    for (int i = 0; i < count; ++i) {
      json a = animals[static_cast<std::size_t>(i) % animals.size()];
      // A golden-ratio lattice: even cover of the square for any herd size.
      const float u = std::fmod((static_cast<float>(i) + 0.5f) * 0.618034f, 1.0f);
      const float v = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
      a["at"] = {x0 + u * side, z0 + v * side};
      if (a.value("target", true)) ++targets;
      herd.push_back(std::move(a));
    }
    level["animals"] = std::move(herd);
    level["targets"]["total"] = std::max(targets, 1);
  }
  return doc.dump();
} catch (const json::exception&) {
  return {};
}

// A hunt in progress: the "Gameplay" scene of one level, opened as the game opens it (the saved level
// and gun, then the scene builder), with the level's herd grown to `animals` (0: its own animals) and
// laid as `herd` says, and
// its instruction panel closed so the animals graze. The content comes from a folder of its own holding
// the game's guns.json and its levels.json with that one level changed.
class Hunt {
 public:
  explicit Hunt(int level, int animals = 0, Herd herd = Herd::kSpread) {
    Log::SetConsoleLevel(LogLevel::Error);
    Log::SetCaptureLimit(1000);
    Random::Seed(12345);
    folder_ = fs::temp_directory_path() /
              ("hunt-level-bench-" + std::to_string(::getpid()) + "-" + std::to_string(animals));
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path data = Settings::DataFolder();
    std::string levels, guns;
    if (!ReadText(data / "levels.json", levels) || !ReadText(data / "guns.json", guns)) {
      error_ = "cannot read the game's levels.json and guns.json in " + data.string();
      return;
    }
    const std::string changed = LevelsWithHerd(levels, level, animals, herd, animals_);
    if (changed.empty()) {
      error_ = "the game's levels.json does not parse";
      return;
    }
    if (!WriteText(folder_ / "levels.json", changed) || !WriteText(folder_ / "guns.json", guns)) {
      error_ = "cannot write the content folder " + folder_.string();
      return;
    }
    engine_ = std::make_unique<Engine>();
    store_ = ProgressStore::InMemory();
    PlayerPrefs::Use(store_.get());
    PlayerPrefs::SetInt(keys::kLevelNo, level);
    PlayerPrefs::SetInt(keys::kWeaponNo, 0);
    Settings::Set("gameplay.contentFolder", folder_.string());
    SceneManager::LoadScene("Gameplay");
    engine_->Tick(kFrame);  // the build and the wake
    engine_->Tick(kFrame);  // Start
    if (!GameManger::instance || !UI_Manager::instance) {
      error_ = "the Gameplay scene did not open";
      return;
    }
    // The free-coin offer pauses the game 30 s in until the player closes it; the frames measured
    // here are the hunt's.
    GameManger::instance->CancelInvoke("ShowPanelAfterTime");
    UI_Manager::instance->InstructionNext();  // the player closes the instruction panel
  }

  ~Hunt() {
    engine_.reset();
    PlayerPrefs::Use(nullptr);
    store_.reset();
    Settings::Set("gameplay.contentFolder", "");
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  Hunt(const Hunt&) = delete;
  Hunt& operator=(const Hunt&) = delete;

  void Frame() { engine_->Tick(kFrame); }
  void Play(double seconds) { engine_->Advance(seconds, 60); }
  // The player fires: the herd flees or charges.
  void FirstShot() { GameManger::instance->PlayerFirstShot = true; }

  // Empty while the hunt is on as it should be: every animal on the navmesh, at full game speed.
  std::string Trouble() const {
    if (!error_.empty()) return error_;
    if (Navigation::Current().crowdAgentCount() != animals_)
      return std::to_string(Navigation::Current().crowdAgentCount()) + " of " + std::to_string(animals_) +
             " animals are on the navmesh";
    if (Time::timeScale() != 1) return "the game is slowed or paused (an attack, an offer or the level's end)";
    return {};
  }
  // Animals walking or running at this frame.
  int Moving() const {
    int n = 0;
    for (GameObject* animal : GameObject::FindGameObjectsWithTag("Enemy"))
      if (const NavMeshAgent* agent = animal->GetComponent<NavMeshAgent>();
          agent && agent->velocity().magnitude() > 0.1f)
        ++n;
    return n;
  }

 private:
  int animals_ = 0;
  std::string error_;
  fs::path folder_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ProgressStore> store_;
};

// The measured frames of a hunt that is on as it should be, before and after, and what they cost per animal.
void MeasureFrames(benchmark::State& state, Hunt& hunt, int animals) {
  if (std::string trouble = hunt.Trouble(); !trouble.empty()) {
    state.SkipWithError(trouble.c_str());
    return;
  }
  for (auto _ : state) hunt.Frame();
  if (std::string trouble = hunt.Trouble(); !trouble.empty()) state.SkipWithError(trouble.c_str());
  state.counters["animals"] = animals;
  state.counters["moving"] = hunt.Moving();
  state.counters["per_animal"] = benchmark::Counter(static_cast<double>(state.iterations()) * animals,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Herds of 10 to 160 animals, each twice the one before.
void HerdSizes(benchmark::internal::Benchmark* b) {
  for (int animals = 10; animals <= 160; animals *= 2) b->Arg(animals);
}

// One game frame of a level whose animals graze: each walks to a waypoint of the meadow, pauses 5 to
// 14 s and walks on. Measured over 30 s of play after 20 s in which every animal has set off.
// Goal: at most 1 ms a frame with 40 animals; per animal, at most 1.2x dearer for twice the animals.
void BM_LevelFrameGrazing(benchmark::State& state, Herd herd) {
  const int animals = static_cast<int>(state.range(0));
  Hunt hunt(kHerdLevel, animals, herd);
  hunt.Play(20);
  MeasureFrames(state, hunt, animals);
}
BENCHMARK_CAPTURE(BM_LevelFrameGrazing, spread, Herd::kSpread)
    ->Apply(HerdSizes)->Iterations(30 * 60)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameGrazing, packed, Herd::kPacked)
    ->Apply(HerdSizes)->Iterations(30 * 60)->Unit(benchmark::kMicrosecond);

// One game frame after the player's first shot: the deer run between waypoints for the escape, the
// wolves charge the player (from 0 to 4 s after the shot). Measured over the 15 s from 1 s after the
// shot, before any wolf is near enough to slow the game. Same goals as the grazing frame.
void BM_LevelFrameAfterFirstShot(benchmark::State& state, Herd herd) {
  const int animals = static_cast<int>(state.range(0));
  Hunt hunt(kHerdLevel, animals, herd);
  hunt.Play(2);
  hunt.FirstShot();
  hunt.Play(1);
  MeasureFrames(state, hunt, animals);
}
BENCHMARK_CAPTURE(BM_LevelFrameAfterFirstShot, spread, Herd::kSpread)
    ->Apply(HerdSizes)->Iterations(15 * 60)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameAfterFirstShot, packed, Herd::kPacked)
    ->Apply(HerdSizes)->Iterations(15 * 60)->Unit(benchmark::kMicrosecond);

// The level of the game's content with the largest ground: the most heightfield points, then the
// roughest (relief plus hill heights); levels have no obstacles of their own.
int LargestLevel(const LevelCatalogue& content) {
  auto roughness = [](const TerrainRecord& t) {
    float sum = t.relief;
    for (const HillRecord& h : t.hills) sum += std::fabs(h.height);
    return sum;
  };
  const LevelRecord* largest = nullptr;
  for (const LevelRecord& level : content.levels())
    if (!largest || level.terrain.GridPoints() > largest->terrain.GridPoints() ||
        (level.terrain.GridPoints() == largest->terrain.GridPoints() &&
         roughness(level.terrain) > roughness(largest->terrain)))
      largest = &level;
  return largest ? largest->global : -1;
}

// The navmesh build of the largest level, as its copy lays it when it wakes: the geometry of the
// copy's own terrain heightfield, built and handed to the navigation (which puts the level's animals
// on it). Goal: under 100 ms.
void BM_LevelNavMeshBuild(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  LevelCatalogue content;
  if (!content.Load()) {
    state.SkipWithError(content.error().c_str());
    return;
  }
  const int global = LargestLevel(content);
  const LevelRecord& level = *content.Level(global);
  Hunt hunt(global);
  if (std::string trouble = hunt.Trouble(); !trouble.empty()) {
    state.SkipWithError(trouble.c_str());
    return;
  }
  GameObject* terrain = GameObject::Find("Level" + std::to_string(global) + "/Terrain");
  GameplayGround* ground = terrain ? terrain->GetComponent<GameplayGround>() : nullptr;
  if (!ground) {
    state.SkipWithError("the level copy has no GameplayGround");
    return;
  }
  for (auto _ : state)
    if (!ground->LayNavMesh()) {
      state.SkipWithError("the navmesh build failed");
      return;
    }
  state.SetLabel(level.name);
  state.counters["level"] = global;
  state.counters["grid_points"] = level.terrain.GridPoints();
  state.counters["cell_m"] = level.terrain.cellSize;
  state.counters["polygons"] = Navigation::Current().navMesh().polygonCount();
}
// Wall time: the tiles are built on several threads.
BENCHMARK(BM_LevelNavMeshBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hunt
