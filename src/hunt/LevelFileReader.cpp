/*
 * Turns the two JSON texts into checked records whose ground points already carry their terrain
 * height. Reader remembers the first problem, and its reads do nothing after that, so callers can
 * read several fields in a row and test ok() once. Order matters: species come before levels,
 * because animals and spawners refer to them by name, and a level's terrain comes before the
 * points placed on it. The result is the error text, empty on success; after an error the output
 * may be partly filled.
 */
#include "hunt/LevelFileReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "platform/core/JsonReader.h"
#include "platform/core/JsonValue.h"

namespace hunt {

namespace {

constexpr float kPi = 3.14159265358979f;

// Reads one file's tree, remembering the first problem as "file: path: what".
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Later problems are dropped, so the message names the first one met. The result is false in
  // both cases, which lets callers write return Fail(...) in a bool function.
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + path + ": " + what;
    return false;
  }

  // Null has two meanings: an error, or an optional member that is absent. Callers that must tell
  // them apart test ok() afterwards.
  const Json* Member(const Json& object, const std::string& path, const char* key, bool required) {
    if (!ok()) return nullptr;
    if (!object.is_object()) {
      Fail(path, "must be an object");
      return nullptr;
    }
    const Json* j = json::Member(object, key);
    if (!j && required) Fail(Join(path, key), "is missing");
    return j;
  }

  const Json* Array(const Json& object, const std::string& path, const char* key, bool required) {
    const Json* j = Member(object, path, key, required);
    if (j && !j->is_array()) {
      Fail(Join(path, key), "must be a list");
      return nullptr;
    }
    return j;
  }

  // The member `key` of `object` into `out`; an absent optional one leaves `out` as it was.
  template <class V>
  bool Field(const Json& object, const std::string& path, const char* key, V& out, bool required = true) {
    const Json* j = Member(object, path, key, required);
    // Without a value, ok() decides: true for an absent optional member, false for a missing
    // required one or an earlier error.
    if (!j) return ok();
    return Value(*j, Join(path, key), out);
  }

  // The value `j` at `path` into `out`.
  template <class V>
  bool Value(const Json& j, const std::string& path, V& out) {
    // After an earlier error the value is not read and `out` keeps what it had, so its contents
    // mean nothing until ok() has been tested.
    if (!ok()) return false;
    switch (json::Read(j, out)) {
      case json::Fault::None: return true;
      case json::Fault::WrongType: return Fail(path, Wording<V>().first);
      case json::Fault::OutOfRange: return Fail(path, Wording<V>().second);
    }
    return false;
  }

  static std::string Join(const std::string& path, const char* key) { return json::Join(path, key); }
  static std::string Index(const std::string& path, std::size_t i) { return json::Index(path, i); }

 private:
  // How the files' errors word a value of the wrong type, and one out of range.
  template <class V>
  static constexpr std::pair<const char*, const char*> Wording() {
    // The final assertion depends on V, so it fires only when the template is used with a type not
    // listed here. A new field type therefore needs its wording added before it compiles.
    if constexpr (std::is_same_v<V, int>) return {"must be a whole number", "is out of range"};
    else if constexpr (std::is_same_v<V, float>) return {"must be a number", "must be finite"};
    else if constexpr (std::is_same_v<V, bool>) return {"must be true or false", ""};
    else if constexpr (std::is_same_v<V, std::string>) return {"must be a text", ""};
    else if constexpr (std::is_same_v<V, Vector2>) return {"must be a list of 2 numbers", "must hold finite numbers"};
    else if constexpr (std::is_same_v<V, Vector3>) return {"must be a list of 3 numbers", "must hold finite numbers"};
    else static_assert(sizeof(V) == 0, "no wording for this type");
  }

  std::string file_;
  std::string error_;
};

const SpeciesRecord* FindSpecies(const std::vector<SpeciesRecord>& species, std::string_view name) {
  for (const SpeciesRecord& s : species)
    if (s.name == name) return &s;
  return nullptr;
}

Json Parse(Reader& r, std::string_view text) {
  std::string error;
  // Failed parsing becomes a discarded value instead of an exception. The next line records the
  // error, after which Member returns null for each lookup in this document.
  Json j = json::Parse(text, &error).value_or(Json(Json::value_t::discarded));
  if (j.is_discarded()) r.Fail("(document)", "is " + error);
  else if (!j.is_object()) r.Fail("(document)", "must be an object");
  return j;
}

bool ReadPart(Reader& r, const Json& o, const std::string& path, const char* key, BodyPart& part) {
  const Json* j = r.Member(o, path, key, true);
  if (!j) return false;
  std::string p = Reader::Join(path, key);
  if (!r.Field(*j, p, "at", part.center) || !r.Field(*j, p, "radius", part.radius)) return false;
  // Checked only after both fields were read, so a zero or negative radius is told apart from a
  // missing one.
  if (part.radius <= 0) return r.Fail(p + ".radius", "must be above 0");
  return true;
}

bool ReadSpecies(Reader& r, const Json& j, const std::string& path, SpeciesRecord& s) {
  // The results of these reads are ignored on purpose of the sticky error: after the first failure
  // the remaining calls change nothing, and the single ok() test below catches it.
  r.Field(j, path, "name", s.name);
  r.Field(j, path, "charging", s.charging);
  r.Field(j, path, "grazeSpeed", s.grazeSpeed);
  r.Field(j, path, "agentRadius", s.agentRadius);
  r.Field(j, path, "stoppingDistance", s.stoppingDistance);
  r.Field(j, path, "attackDistance", s.attackDistance, false);
  r.Field(j, path, "body", s.body);
  ReadPart(r, j, path, "lungs", s.lungs);
  ReadPart(r, j, path, "head", s.head);
  ReadPart(r, j, path, "heart", s.heart);
  r.Field(j, path, "sound", s.sound, false);
  if (!r.ok()) return false;
  if (s.name.empty()) return r.Fail(path + ".name", "must not be empty");
  if (s.grazeSpeed <= 0) return r.Fail(path + ".grazeSpeed", "must be above 0");
  if (s.body.x <= 0 || s.body.y <= 0 || s.body.z <= 0) return r.Fail(path + ".body", "sizes must be above 0");
  // attackDistance is optional and stays 0 when absent, so a charging species without one is
  // rejected here, while other species may leave it out.
  if (s.charging && s.attackDistance <= 0) return r.Fail(path + ".attackDistance", "a charging species needs one above 0");
  return true;
}

// Reads one level at a time against a species list that must already be complete. The reader and
// the list are held by reference and must outlive this object. terrain_ points into the level
// being read, so OnGround, Place, Ground and Points may be used only after Read has set it, and
// Read sets it anew for each level.
class LevelReader {
 public:
  LevelReader(Reader& r, const std::vector<SpeciesRecord>& species) : r_(r), species_(species) {}

  bool Read(const Json& j, const std::string& path, LevelRecord& level) {
    r_.Field(j, path, "mode", level.mode);
    r_.Field(j, path, "index", level.index);
    r_.Field(j, path, "name", level.name);
    r_.Field(j, path, "instruction", level.instruction);
    r_.Field(j, path, "night", level.night);
    std::string tutorial;
    r_.Field(j, path, "tutorial", tutorial, false);
    r_.Field(j, path, "specialRun", level.specialRun, false);
    if (!r_.ok()) return false;
    if (level.mode < 0 || level.mode > 3) return r_.Fail(path + ".mode", "must be from 0 to 3");
    if (level.index < 0 || level.index > 9) return r_.Fail(path + ".index", "must be from 0 to 9");
    // Unique for each mode and index pair because index was just limited to 9: mode 2, index 5
    // gives 25.
    level.global = 10 * level.mode + level.index;
    // An absent tutorial leaves the text empty and both flags false; another unknown word is an
    // error instead of being ignored.
    if (tutorial == "basics") level.tutorialBasics = true;
    else if (tutorial == "nightVision") level.tutorialNightVision = true;
    else if (!tutorial.empty()) return r_.Fail(path + ".tutorial", "must be \"basics\" or \"nightVision\"");

    if (const Json* t = r_.Member(j, path, "targets", true)) {
      std::string p = path + ".targets";
      r_.Field(*t, p, "kill", level.kill);
      r_.Field(*t, p, "total", level.total);
      r_.Field(*t, p, "lungs", level.lungs, false);
      r_.Field(*t, p, "head", level.head, false);
      r_.Field(*t, p, "heart", level.heart, false);
      r_.Field(*t, p, "specialShot", level.specialShot, false);
      r_.Field(*t, p, "deerGroup", level.deerGroup, false);
      // Testing ok() first skips these range checks when a read has failed; the error is then
      // returned by the common test below the block.
      if (r_.ok() && (level.kill < 1 || level.total < 1)) return r_.Fail(p, "kill and total must be at least 1");
      if (r_.ok() && (level.lungs < 0 || level.head < 0 || level.heart < 0))
        return r_.Fail(p, "special-shot targets must not be negative");
      if (r_.ok() && level.deerGroup < -1) return r_.Fail(p + ".deerGroup", "must be -1 or more");
    }
    if (!r_.ok()) return false;

    if (!ReadTerrain(j, path, level.terrain)) return false;
    // Set only after ReadTerrain has succeeded, hills included, because the points below take
    // their height from the finished terrain.
    terrain_ = &level.terrain;

    if (const Json* p = r_.Member(j, path, "player", true)) {
      std::string pp = path + ".player";
      float sideStep = 3;
      if (!Ground(*p, pp, "at", level.playerStart) || !r_.Field(*p, pp, "yaw", level.playerYaw) ||
          !r_.Field(*p, pp, "sideStep", sideStep))
        return false;
      float yaw = level.playerYaw * kPi / 180;
      // The player's right-hand direction on the ground: yaw 0 gives (1, 0, 0) and yaw 90 gives
      // about (0, 0, -1), which is right of a player facing +x.
      Vector3 right{std::cos(yaw), 0, -std::sin(yaw)};
      // Each side point looks up its own height, since the ground there can be higher or lower
      // than at the start point. With sideStep 3 and yaw 0 they lie 3 m to either side along x.
      level.leftPos = OnGround(level.playerStart - right * sideStep, 0);
      level.rightPos = OnGround(level.playerStart + right * sideStep, 0);
    }
    if (const Json* c = r_.Member(j, path, "introCamera", true)) {
      std::string cp = path + ".introCamera";
      float lift = 0;
      // The conditions run left to right, so lift has been read by the time it is passed to Ground
      // for the camera position. The point looked at is always 1 m above its ground.
      if (!r_.Field(*c, cp, "lift", lift) || !Ground(*c, cp, "at", level.introCamera.position, lift) ||
          !Ground(*c, cp, "lookAt", level.introCamera.lookAt, 1))
        return false;
    }
    if (!Points(j, path, "waypoints", level.waypoints, true) || !Points(j, path, "escape", level.escapePoints, true))
      return false;
    Vector3 exit;
    // Looked up once just to see whether it exists, so that an absent exit leaves exitPoint empty
    // and a present one goes through the same checks as other ground points.
    if (r_.Member(j, path, "exit", false)) {
      if (!Ground(j, path, "exit", exit)) return false;
      level.exitPoint = exit;
    }
    if (!r_.ok()) return false;

    if (const Json* animals = r_.Array(j, path, "animals", true)) {
      for (std::size_t i = 0; i < animals->size(); ++i) {
        std::string ap = Reader::Index(path + ".animals", i);
        const Json& a = (*animals)[i];
        AnimalRecord animal;
        const SpeciesRecord* s = SpeciesOf(a, ap, animal.species);
        if (!s || !Ground(a, ap, "at", animal.position)) return false;
        // The species' default must be set before the optional field is read: an absent
        // "attacking" keeps it, and an explicit false makes a single animal of a charging species
        // non-attacking.
        animal.attacking = s->charging;
        r_.Field(a, ap, "yaw", animal.yaw, false);
        r_.Field(a, ap, "target", animal.target, false);
        r_.Field(a, ap, "attacking", animal.attacking, false);
        r_.Field(a, ap, "dontMove", animal.dontMove, false);
        r_.Field(a, ap, "deerGroup", animal.deerGroup, false);
        if (!r_.ok()) return false;
        level.animals.push_back(animal);
      }
    }
    if (const Json* spawners = r_.Array(j, path, "spawners", false)) {
      for (std::size_t i = 0; i < spawners->size(); ++i) {
        std::string sp = Reader::Index(path + ".spawners", i);
        const Json& s = (*spawners)[i];
        SpawnerRecord spawner;
        const SpeciesRecord* kind = SpeciesOf(s, sp, spawner.species);
        if (!kind || !Ground(s, sp, "at", spawner.position)) return false;
        // As with animals, the species gives the default that the file may override below.
        spawner.attacking = kind->charging;
        r_.Field(s, sp, "yaw", spawner.yaw, false);
        r_.Field(s, sp, "quantity", spawner.quantity);
        r_.Field(s, sp, "target", spawner.target, false);
        r_.Field(s, sp, "attacking", spawner.attacking, false);
        if (!r_.ok()) return false;
        // 1 is accepted although SpawnerRecord::Releases then gives 0; a quantity of 4 releases 3.
        if (spawner.quantity < 1) return r_.Fail(sp + ".quantity", "must be at least 1");
        level.spawners.push_back(spawner);
      }
    }
    if (const Json* birds = r_.Array(j, path, "birds", false)) {
      for (std::size_t i = 0; i < birds->size(); ++i) {
        std::string bp = Reader::Index(path + ".birds", i);
        const Json& b = (*birds)[i];
        BirdRecord bird;
        float lift = 0;
        // lift is read before Points uses it. It is added to the ground height under each point,
        // so the flight path follows hills instead of keeping one altitude.
        if (!r_.Field(b, bp, "speed", bird.speed) || !r_.Field(b, bp, "lift", lift) ||
            !Points(b, bp, "points", bird.points, true, lift))
          return false;
        if (bird.speed <= 0) return r_.Fail(bp + ".speed", "must be above 0");
        // Points accepts an empty list, so the rule that a bird needs at least one point has to be
        // kept here.
        if (bird.points.empty()) return r_.Fail(bp + ".points", "must not be empty");
        level.birds.push_back(std::move(bird));
      }
    }
    return r_.ok();
  }

 private:
  bool ReadTerrain(const Json& j, const std::string& path, TerrainRecord& t) {
    const Json* tj = r_.Member(j, path, "terrain", true);
    if (!tj) return false;
    std::string p = path + ".terrain";
    // Read as a signed int, a type Reader has wording for, and converted to unsigned only after
    // the check for negative values.
    int seed = 1;
    r_.Field(*tj, p, "size", t.size);
    r_.Field(*tj, p, "cellSize", t.cellSize);
    r_.Field(*tj, p, "seed", seed);
    r_.Field(*tj, p, "relief", t.relief);
    if (!r_.ok()) return false;
    // Together with the check below, this keeps the divisor above 0 in the division that follows.
    if (t.size <= 0 || t.size > 2000) return r_.Fail(p + ".size", "must be above 0 and at most 2000");
    if (t.cellSize <= 0 || t.cellSize > t.size) return r_.Fail(p + ".cellSize", "must be above 0 and at most the size");
    // The grid must end exactly on the far edge. Size 200 with cellSize 3 rounds to 67 cells, or
    // 201 m, and is refused; cellSize 2 gives 100 cells and fits. The tolerance of 0.001 m allows
    // for float rounding.
    if (std::fabs(std::round(t.size / t.cellSize) * t.cellSize - t.size) > 1e-3f)
      return r_.Fail(p + ".cellSize", "must divide the size");
    if (t.relief < 0) return r_.Fail(p + ".relief", "must not be negative");
    if (seed < 0) return r_.Fail(p + ".seed", "must not be negative");
    t.seed = static_cast<std::uint32_t>(seed);
    if (const Json* hills = r_.Array(*tj, p, "hills", false)) {
      for (std::size_t i = 0; i < hills->size(); ++i) {
        std::string hp = Reader::Index(p + ".hills", i);
        HillRecord h;
        if (!r_.Field((*hills)[i], hp, "at", h.center) || !r_.Field((*hills)[i], hp, "radius", h.radius) ||
            !r_.Field((*hills)[i], hp, "height", h.height))
          return false;
        // HeightAt divides by the squared radius, so 0 must not get through.
        if (h.radius <= 0) return r_.Fail(hp + ".radius", "must be above 0");
        t.hills.push_back(h);
      }
    }
    return r_.ok();
  }

  // The returned pointer leads into the species list and is null after an error. `name` receives
  // the text even when no such species exists, but the caller then gives up on the whole level.
  const SpeciesRecord* SpeciesOf(const Json& j, const std::string& path, std::string& name) {
    if (!r_.Field(j, path, "species", name)) return nullptr;
    if (const SpeciesRecord* s = FindSpecies(species_, name)) return s;
    r_.Fail(path + ".species", "unknown species \"" + name + "\"");
    return nullptr;
  }

  // The incoming y is ignored; only x and z choose the spot.
  Vector3 OnGround(Vector3 p, float lift) const { return {p.x, terrain_->HeightAt(p.x, p.z) + lift, p.z}; }

  // A ground point [x, z] inside the terrain, `lift` metres above the ground.
  bool Ground(const Json& j, const std::string& path, const char* key, Vector3& out, float lift = 0) {
    Vector2 xz;
    if (!r_.Field(j, path, key, xz)) return false;
    return Place(xz, Reader::Join(path, key), out, lift);
  }

  bool Place(Vector2 xz, const std::string& path, Vector3& out, float lift) {
    // The second number of the pair is world z, held in the y of a Vector2. Points exactly on the
    // border count as inside.
    if (!terrain_->Contains(xz.x, xz.y)) return r_.Fail(path, "lies outside the terrain");
    out = OnGround({xz.x, 0, xz.y}, lift);
    return true;
  }

  bool Points(const Json& j, const std::string& path, const char* key, std::vector<Vector3>& out, bool required,
              float lift = 0) {
    const Json* list = r_.Array(j, path, key, required);
    // An absent optional list counts as success with `out` unchanged; a missing required one, or a
    // member that is no list, gives false.
    if (!list) return r_.ok();
    std::string p = Reader::Join(path, key);
    for (std::size_t i = 0; i < list->size(); ++i) {
      Vector2 xz;
      std::string ip = Reader::Index(p, i);
      Vector3 point;
      // Placing is tried only when the value was read, and both report the same indexed path, so
      // the message names the exact entry.
      if (!r_.Value((*list)[i], ip, xz) || !Place(xz, ip, point, lift)) return false;
      out.push_back(point);
    }
    return true;
  }

  Reader& r_;
  const std::vector<SpeciesRecord>& species_;
  const TerrainRecord* terrain_ = nullptr;
};

bool ReadGun(Reader& r, const Json& j, const std::string& path, GunRecord& g) {
  r.Field(j, path, "name", g.name);
  r.Field(j, path, "price", g.price);
  if (const Json* s = r.Member(j, path, "stats", true)) {
    std::string sp = path + ".stats";
    r.Field(*s, sp, "power", g.power);
    r.Field(*s, sp, "scope", g.scope);
    r.Field(*s, sp, "infrared", g.infrared);
    r.Field(*s, sp, "accuracy", g.accuracy);
    // Runs after the four reads because the pairs copy the values. The order of the list decides
    // which stat is named when several are out of range.
    for (auto [key, v] : {std::pair{"power", g.power}, {"scope", g.scope}, {"infrared", g.infrared},
                          {"accuracy", g.accuracy}})
      if (r.ok() && (v < 0 || v > 45)) return r.Fail(sp + "." + key, "must be from 0 to 45");
  }
  r.Field(j, path, "damage", g.damage);
  r.Field(j, path, "fireRate", g.fireRate);
  r.Field(j, path, "magazine", g.magazine);
  r.Field(j, path, "boltSound", g.boltSound);
  r.Field(j, path, "shotSound", g.shotSound);
  if (const Json* z = r.Array(j, path, "zoomFovs", true)) {
    for (std::size_t i = 0; i < z->size(); ++i) {
      const Json& v = (*z)[i];
      std::string zp = Reader::Index(path + ".zoomFovs", i);
      double fov = 0;
      // double has no entry in Reader's wording, so this calls json::Read directly and words the
      // error itself.
      if (json::Read(v, fov) != json::Fault::None) return r.Fail(zp, "must be a number");
      // Written as a negated range so that a NaN, for which both comparisons are false, is refused
      // as well.
      if (!(fov >= 1 && fov <= 179)) return r.Fail(zp, "must be from 1 to 179 degrees");
      g.zoomFovs.push_back(static_cast<float>(fov));
    }
  }
  // The checks below need values that were really read; for instance, a missing name should be
  // reported as missing, not as empty.
  if (!r.ok()) return false;
  if (g.name.empty()) return r.Fail(path + ".name", "must not be empty");
  if (g.price < 0) return r.Fail(path + ".price", "must not be negative");
  if (g.damage < 0) return r.Fail(path + ".damage", "must not be negative");
  if (g.fireRate <= 0) return r.Fail(path + ".fireRate", "must be above 0");
  if (g.magazine < 0) return r.Fail(path + ".magazine", "must not be negative");
  if (g.zoomFovs.empty()) return r.Fail(path + ".zoomFovs", "must not be empty");
  return true;
}

// A list of texts (the mode names, the tutorial texts).
void ReadTexts(Reader& r, const Json& doc, const char* key, std::vector<std::string>& out) {
  const Json* list = r.Array(doc, "", key, true);
  if (!list) return;
  // Stops at the first bad entry, so positions in `out` match positions in the file for the
  // entries kept.
  for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
    std::string text;
    if (r.Value((*list)[i], Reader::Index(key, i), text)) out.push_back(std::move(text));
  }
}

std::string ReadLevels(std::string_view text, std::string_view name, LevelContent& out) {
  Reader r{std::string(name)};
  // No early return is needed on a bad document: the error is already set, so the list lookups
  // below give null and their blocks are skipped.
  Json doc = Parse(r, text);

  if (const Json* list = r.Array(doc, "", "species", true)) {
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
      SpeciesRecord s;
      std::string path = Reader::Index("species", i);
      if (!ReadSpecies(r, (*list)[i], path, s)) break;
      // Names are the key by which animals and spawners find their species, and FindSpecies would
      // only ever return the first of two equal ones.
      if (FindSpecies(out.species, s.name)) {
        r.Fail(path + ".name", "species \"" + s.name + "\" is listed twice");
        break;
      }
      out.species.push_back(std::move(s));
    }
  }
  ReadTexts(r, doc, "modes", out.modeNames);
  ReadTexts(r, doc, "tutorialTexts", out.tutorialTexts);
  if (const Json* list = r.Array(doc, "", "levels", true)) {
    // Created after the species loop because it keeps a reference to that list and looks names up
    // in it.
    LevelReader levelReader(r, out.species);
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
      LevelRecord level;
      std::string path = Reader::Index("levels", i);
      if (!levelReader.Read((*list)[i], path, level)) break;
      // Compared before sorting, so the error can still give the entry's position in the file; it
      // names the later of the two.
      auto same = [&](const LevelRecord& l) { return l.global == level.global; };
      if (std::any_of(out.levels.begin(), out.levels.end(), same)) {
        r.Fail(path, "level " + std::to_string(level.index) + " of mode " + std::to_string(level.mode) +
                         " is listed twice");
        break;
      }
      out.levels.push_back(std::move(level));
    }
  }
  // The file may list levels in any order. After this the position in the vector can be compared
  // with the global index.
  std::sort(out.levels.begin(), out.levels.end(),
            [](const LevelRecord& a, const LevelRecord& b) { return a.global < b.global; });
  // With the list sorted and free of duplicates, the first mismatch marks the first gap: globals
  // 0, 1, 3 fail at i = 2, reporting level 2 as missing. An empty list passes.
  for (std::size_t i = 0; i < out.levels.size() && r.ok(); ++i)
    if (out.levels[i].global != static_cast<int>(i))
      r.Fail("levels", "global level " + std::to_string(i) + " is missing (levels must run from 0 without gaps)");
  return r.error();
}

std::string ReadGuns(std::string_view text, std::string_view name, std::vector<GunRecord>& out) {
  Reader g{std::string(name)};
  Json doc = Parse(g, text);
  if (const Json* list = g.Array(doc, "", "guns", true)) {
    for (std::size_t i = 0; i < list->size() && g.ok(); ++i) {
      GunRecord gun;
      if (ReadGun(g, (*list)[i], Reader::Index("guns", i), gun)) out.push_back(std::move(gun));
    }
    // An empty gun list is refused, but only if nothing failed earlier, since a bad first gun also
    // leaves `out` empty.
    if (g.ok() && out.empty()) g.Fail("guns", "must not be empty");
  }
  return g.error();
}

}  // namespace

std::string ReadLevelContent(std::string_view levelsJson, std::string_view gunsJson, std::string_view levelsName,
                             std::string_view gunsName, LevelContent& out) {
  // Cleared first because the readers append: leftovers from an earlier load would otherwise be
  // taken for duplicate species and levels.
  out = {};
  std::string error = ReadLevels(levelsJson, levelsName, out);
  // The guns are read only when the levels had no error, so a single message comes back even if
  // both texts are bad.
  if (error.empty()) error = ReadGuns(gunsJson, gunsName, out.guns);
  return error;
}

}  // namespace hunt
