#pragma once
// The level and gun content as a designer would set it in the scene editor: data/levels.json (species,
// modes, forty levels, tutorial texts) and data/guns.json (ten guns), read into plain records that the
// "Gameplay" scene builder turns into objects and GameManger's per-level and per-gun lists.
//
// Level coordinates: the terrain is a square of `size` metres centred on the world origin (x and z from
// -size/2 to +size/2). The files give ground points as [x, z]; the catalogue puts them on the ground
// (y = the terrain height there, plus the point's own lift where it has one).
//
// A missing or malformed file stops the load with one error naming the file and the field
// ("levels.json: levels[4].animals[2].species: unknown species \"elk\""); it never throws. The reading
// itself is LevelFileReader's; the catalogue keeps what it read and answers the game's lookups.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

// A special body part inside an animal: a sphere at a point of the animal's body frame
// [metres; x right, y up from the ground, z forward from the body's centre].
struct BodyPart {
  Vector3 center;
  float radius = 0.1f;
};

struct SpeciesRecord {
  std::string name;          // "deer", "boar", ...
  bool charging = false;     // charges the player after the first shot instead of fleeing
  float grazeSpeed = 1;      // agent speed while grazing [m/s] (fleeing and charging use the behaviours' speeds)
  float agentRadius = 0.4f;  // navigation agent radius [m]
  float stoppingDistance = 1;  // [m]
  float attackDistance = 0;  // charging species: distance at which the attack fails the level [m]
  Vector3 body;              // body box: width, height, length [m]
  BodyPart lungs, head, heart;
  std::string sound;         // call played on a charge or an attack
};

struct HillRecord {
  Vector2 center;   // [x, z] m
  float radius = 10;  // [m, > 0]
  float height = 2;   // [m, may be negative for a hollow]
};

struct TerrainRecord {
  float size = 200;      // side of the square [m]
  float cellSize = 2;    // heightfield spacing [m]
  std::uint32_t seed = 1;  // rolling ground from this seed
  float relief = 0;      // height of the rolling ground [m, >= 0; 0: flat apart from hills]
  std::vector<HillRecord> hills;

  // Ground height at world (x, z) [m]; points outside the square take the nearest edge's height.
  float HeightAt(float x, float z) const;
  // Heights of a heightfield laid from the corner (-size/2, -size/2), row-major, rows along +z
  // [rows = cols = size / cellSize + 1].
  std::vector<float> Heights() const;
  int GridPoints() const;
  // Corner of the heightfield's row 0, column 0 [world].
  Vector3 Origin() const { return {-size / 2, 0, -size / 2}; }
  bool Contains(float x, float z) const { return x >= -size / 2 && x <= size / 2 && z >= -size / 2 && z <= size / 2; }
};

struct CameraPointRecord {
  Vector3 position;  // [world]
  Vector3 lookAt;    // [world]
};

struct AnimalRecord {
  std::string species;
  Vector3 position;   // on the ground [world]
  float yaw = 0;      // heading [degrees about +y; 0 faces +z]
  bool target = true;      // counts for the level (AI_Controller); false: NonTargetAI_Controller
  bool attacking = false;  // charges the player (its species' default unless the file says)
  bool dontMove = false;   // never changes targets
  bool deerGroup = false;  // one of the level's deer group: its dead bodies carry DeerOtherLevelHelp
};

struct SpawnerRecord {
  std::string species;  // template of the released animal
  Vector3 position;     // release point [world]
  float yaw = 0;        // [degrees]
  int quantity = 1;     // SpawnQuantity; releases quantity - 1 animals after the first shot
  bool target = true;   // released animals count for the level
  bool attacking = false;

  int Releases() const { return quantity > 1 ? quantity - 1 : 0; }
};

struct BirdRecord {
  float speed = 6;              // [m/s]
  std::vector<Vector3> points;  // movePoints [world, in the air]
};

struct LevelRecord {
  int mode = 0;          // 0..3
  int index = 0;         // level within the mode, 0..9
  int global = 0;        // 10 * mode + index ("LevelNo")
  std::string name;      // shown on the level list
  std::string instruction;  // LevelInfo: typed on the instruction panel
  bool night = false;
  bool tutorialBasics = false;       // level 0: side-step, scope, zoom and fire hints
  bool tutorialNightVision = false;  // level 3: night-vision hints, unlimited charge
  bool specialRun = false;           // levels 7 and 9: animals run for the escape point at once
  // Targets.
  int kill = 1;                // AnimalKillNo
  int total = 1;               // TotalAnimalInLevel
  int lungs = 0, head = 0, heart = 0;  // AnimalKillLungsNo, AnimalKillHeadNo, AnimalKillHeartNo
  bool specialShot = false;    // SpecialShotHit
  int deerGroup = -1;          // DeerinOtherLevelNo (-1: none)
  // The ground and its markers.
  TerrainRecord terrain;
  Vector3 playerStart;         // "PlayerPos"
  float playerYaw = 0;         // [degrees]
  Vector3 leftPos, rightPos;   // side-step points "LeftPos", "RightPos"
  CameraPointRecord introCamera;  // "StartingCam"
  std::vector<Vector3> waypoints;     // children of "WayPoint"
  std::vector<Vector3> escapePoints;  // "RunAway" trigger volumes
  std::optional<Vector3> exitPoint;   // "RunAwayNonAttack", where non-target animals leave
  std::vector<AnimalRecord> animals;
  std::vector<SpawnerRecord> spawners;
  std::vector<BirdRecord> birds;

  // Target animals placed in the level plus those its target spawners release.
  int TargetAnimals() const;
};

struct GunRecord {
  std::string name;
  int price = 0;                          // coins; 0 for the starting gun
  int power = 0, scope = 0, infrared = 0, accuracy = 0;  // base stats [percent, 0..45]
  float damage = 50;                      // per bullet [hit points]
  float fireRate = 1;                     // [shots per second]
  int magazine = 5;                       // rounds
  std::vector<float> zoomFovs;            // field of view by zoom slider value [degrees]
  std::string boltSound, shotSound;       // clip names
};

// Everything the two files hold.
struct LevelContent {
  std::vector<SpeciesRecord> species;
  std::vector<std::string> modeNames;
  std::vector<LevelRecord> levels;  // by global index, from 0 without gaps
  std::vector<GunRecord> guns;
  std::vector<std::string> tutorialTexts;  // TutorialTxt of the HUD, by hint index
};

class LevelCatalogue {
 public:
  // Highest zoom slider value a fully upgraded scope reaches; every gun's zoom list serves it.
  static constexpr int kMaxZoomSlider = 30;

  // Reads both files from `folder` (default: the game's data folder). False on the first missing or
  // malformed field, with error() set and logged; the catalogue is then empty.
  bool Load(const std::filesystem::path& folder);
  bool Load();
  // The same from texts; `levelsName` and `gunsName` name the sources in errors.
  bool LoadText(std::string_view levelsJson, std::string_view gunsJson, std::string_view levelsName = "levels.json",
                std::string_view gunsName = "guns.json");

  const std::string& error() const { return error_; }
  const std::vector<SpeciesRecord>& species() const { return content_.species; }
  const std::vector<std::string>& modeNames() const { return content_.modeNames; }
  const std::vector<LevelRecord>& levels() const { return content_.levels; }
  const std::vector<GunRecord>& guns() const { return content_.guns; }
  // TutorialTxt of the HUD, by hint index.
  const std::vector<std::string>& tutorialTexts() const { return content_.tutorialTexts; }

  // By global level index, gun index or species name; null when there is none.
  const LevelRecord* Level(int global) const;
  const GunRecord* Gun(int index) const;
  const SpeciesRecord* Species(std::string_view name) const;

 private:
  // Empties the catalogue and keeps `error` as its error [logged].
  bool Fail(std::string error);

  std::string error_;
  LevelContent content_;
};

}  // namespace hunt
