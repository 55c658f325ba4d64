#include "hunt/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Settings.h"
#include "platform/core/Log.h"

namespace hunt {

namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- terrain noise

// A stable integer hash of a lattice point (the same ground on every platform and compiler).
std::uint32_t Hash(std::int32_t x, std::int32_t z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(z) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float Lattice(std::int32_t x, std::int32_t z, std::uint32_t seed) {
  return static_cast<float>(Hash(x, z, seed) & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);  // [0, 1]
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise on a lattice of `spacing` metres [0, 1].
float ValueNoise(float x, float z, float spacing, std::uint32_t seed) {
  float fx = x / spacing, fz = z / spacing;
  auto ix = static_cast<std::int32_t>(std::floor(fx));
  auto iz = static_cast<std::int32_t>(std::floor(fz));
  float tx = Smooth(fx - static_cast<float>(ix)), tz = Smooth(fz - static_cast<float>(iz));
  float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * tz;
}

// ---------------------------------------------------------------- reading

// Reads one file's tree, remembering the first problem as "file: path: what".
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + path + ": " + what;
    return false;
  }

  const Json* Member(const Json& object, const std::string& path, const char* key, bool required) {
    if (!ok()) return nullptr;
    if (!object.is_object()) {
      Fail(path, "must be an object");
      return nullptr;
    }
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) Fail(Join(path, key), "is missing");
      return nullptr;
    }
    return &*it;
  }

  const Json* Array(const Json& object, const std::string& path, const char* key, bool required) {
    const Json* j = Member(object, path, key, required);
    if (j && !j->is_array()) {
      Fail(Join(path, key), "must be a list");
      return nullptr;
    }
    return j;
  }

  bool Int(const Json& object, const std::string& path, const char* key, int& out, bool required = true) {
    const Json* j = Member(object, path, key, required);
    if (!j) return ok();
    if (!j->is_number_integer()) return Fail(Join(path, key), "must be a whole number");
    long long v = j->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return Fail(Join(path, key), "is out of range");
    out = static_cast<int>(v);
    return true;
  }

  bool Float(const Json& object, const std::string& path, const char* key, float& out, bool required = true) {
    const Json* j = Member(object, path, key, required);
    if (!j) return ok();
    if (!j->is_number()) return Fail(Join(path, key), "must be a number");
    out = j->get<float>();
    if (!std::isfinite(out)) return Fail(Join(path, key), "must be finite");
    return true;
  }

  bool Bool(const Json& object, const std::string& path, const char* key, bool& out, bool required = true) {
    const Json* j = Member(object, path, key, required);
    if (!j) return ok();
    if (!j->is_boolean()) return Fail(Join(path, key), "must be true or false");
    out = j->get<bool>();
    return true;
  }

  bool String(const Json& object, const std::string& path, const char* key, std::string& out,
              bool required = true) {
    const Json* j = Member(object, path, key, required);
    if (!j) return ok();
    if (!j->is_string()) return Fail(Join(path, key), "must be a text");
    out = j->get<std::string>();
    return true;
  }

  // A list of exactly `n` numbers.
  bool Numbers(const Json& j, const std::string& path, std::size_t n, float* out) {
    if (!ok()) return false;
    if (!j.is_array() || j.size() != n) return Fail(path, "must be a list of " + std::to_string(n) + " numbers");
    for (std::size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) return Fail(path, "must be a list of " + std::to_string(n) + " numbers");
      out[i] = j[i].get<float>();
      if (!std::isfinite(out[i])) return Fail(path, "must hold finite numbers");
    }
    return true;
  }

  bool Vec2(const Json& object, const std::string& path, const char* key, Vector2& out, bool required = true) {
    const Json* j = Member(object, path, key, required);
    if (!j) return ok();
    float v[2];
    if (!Numbers(*j, Join(path, key), 2, v)) return false;
    out = {v[0], v[1]};
    return true;
  }

  bool Vec3(const Json& object, const std::string& path, const char* key, Vector3& out, bool required = true) {
    const Json* j = Member(object, path, key, required);
    if (!j) return ok();
    float v[3];
    if (!Numbers(*j, Join(path, key), 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }

  static std::string Join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
  }
  static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

 private:
  std::string file_;
  std::string error_;
};

Json Parse(Reader& r, std::string_view text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) r.Fail("(document)", "is not valid JSON");
  else if (!j.is_object()) r.Fail("(document)", "must be an object");
  return j;
}

bool ReadPart(Reader& r, const Json& o, const std::string& path, const char* key, BodyPart& part) {
  const Json* j = r.Member(o, path, key, true);
  if (!j) return false;
  std::string p = Reader::Join(path, key);
  if (!r.Vec3(*j, p, "at", part.center) || !r.Float(*j, p, "radius", part.radius)) return false;
  if (part.radius <= 0) return r.Fail(p + ".radius", "must be above 0");
  return true;
}

bool ReadSpecies(Reader& r, const Json& j, const std::string& path, SpeciesRecord& s) {
  r.String(j, path, "name", s.name);
  r.Bool(j, path, "charging", s.charging);
  r.Float(j, path, "grazeSpeed", s.grazeSpeed);
  r.Float(j, path, "agentRadius", s.agentRadius);
  r.Float(j, path, "stoppingDistance", s.stoppingDistance);
  r.Float(j, path, "attackDistance", s.attackDistance, false);
  r.Vec3(j, path, "body", s.body);
  ReadPart(r, j, path, "lungs", s.lungs);
  ReadPart(r, j, path, "head", s.head);
  ReadPart(r, j, path, "heart", s.heart);
  r.String(j, path, "sound", s.sound, false);
  if (!r.ok()) return false;
  if (s.name.empty()) return r.Fail(path + ".name", "must not be empty");
  if (s.grazeSpeed <= 0) return r.Fail(path + ".grazeSpeed", "must be above 0");
  if (s.body.x <= 0 || s.body.y <= 0 || s.body.z <= 0) return r.Fail(path + ".body", "sizes must be above 0");
  if (s.charging && s.attackDistance <= 0) return r.Fail(path + ".attackDistance", "a charging species needs one above 0");
  return true;
}

class LevelReader {
 public:
  LevelReader(Reader& r, const std::vector<SpeciesRecord>& species) : r_(r), species_(species) {}

  bool Read(const Json& j, const std::string& path, LevelRecord& level) {
    r_.Int(j, path, "mode", level.mode);
    r_.Int(j, path, "index", level.index);
    r_.String(j, path, "name", level.name);
    r_.String(j, path, "instruction", level.instruction);
    r_.Bool(j, path, "night", level.night);
    std::string tutorial;
    r_.String(j, path, "tutorial", tutorial, false);
    r_.Bool(j, path, "specialRun", level.specialRun, false);
    if (!r_.ok()) return false;
    if (level.mode < 0 || level.mode > 3) return r_.Fail(path + ".mode", "must be from 0 to 3");
    if (level.index < 0 || level.index > 9) return r_.Fail(path + ".index", "must be from 0 to 9");
    level.global = 10 * level.mode + level.index;
    if (tutorial == "basics") level.tutorialBasics = true;
    else if (tutorial == "nightVision") level.tutorialNightVision = true;
    else if (!tutorial.empty()) return r_.Fail(path + ".tutorial", "must be \"basics\" or \"nightVision\"");

    if (const Json* t = r_.Member(j, path, "targets", true)) {
      std::string p = path + ".targets";
      r_.Int(*t, p, "kill", level.kill);
      r_.Int(*t, p, "total", level.total);
      r_.Int(*t, p, "lungs", level.lungs, false);
      r_.Int(*t, p, "head", level.head, false);
      r_.Int(*t, p, "heart", level.heart, false);
      r_.Bool(*t, p, "specialShot", level.specialShot, false);
      r_.Int(*t, p, "deerGroup", level.deerGroup, false);
      if (r_.ok() && (level.kill < 1 || level.total < 1)) return r_.Fail(p, "kill and total must be at least 1");
      if (r_.ok() && (level.lungs < 0 || level.head < 0 || level.heart < 0))
        return r_.Fail(p, "special-shot targets must not be negative");
      if (r_.ok() && level.deerGroup < -1) return r_.Fail(p + ".deerGroup", "must be -1 or more");
    }
    if (!r_.ok()) return false;

    if (!ReadTerrain(j, path, level.terrain)) return false;
    terrain_ = &level.terrain;

    if (const Json* p = r_.Member(j, path, "player", true)) {
      std::string pp = path + ".player";
      float sideStep = 3;
      if (!Ground(*p, pp, "at", level.playerStart) || !r_.Float(*p, pp, "yaw", level.playerYaw) ||
          !r_.Float(*p, pp, "sideStep", sideStep))
        return false;
      float yaw = level.playerYaw * kPi / 180;
      Vector3 right{std::cos(yaw), 0, -std::sin(yaw)};
      level.leftPos = OnGround(level.playerStart - right * sideStep, 0);
      level.rightPos = OnGround(level.playerStart + right * sideStep, 0);
    }
    if (const Json* c = r_.Member(j, path, "introCamera", true)) {
      std::string cp = path + ".introCamera";
      float lift = 0;
      if (!r_.Float(*c, cp, "lift", lift) || !Ground(*c, cp, "at", level.introCamera.position, lift) ||
          !Ground(*c, cp, "lookAt", level.introCamera.lookAt, 1))
        return false;
    }
    if (!Points(j, path, "waypoints", level.waypoints, true) || !Points(j, path, "escape", level.escapePoints, true))
      return false;
    Vector3 exit;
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
        animal.attacking = s->charging;
        r_.Float(a, ap, "yaw", animal.yaw, false);
        r_.Bool(a, ap, "target", animal.target, false);
        r_.Bool(a, ap, "attacking", animal.attacking, false);
        r_.Bool(a, ap, "dontMove", animal.dontMove, false);
        r_.Bool(a, ap, "deerGroup", animal.deerGroup, false);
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
        spawner.attacking = kind->charging;
        r_.Float(s, sp, "yaw", spawner.yaw, false);
        r_.Int(s, sp, "quantity", spawner.quantity);
        r_.Bool(s, sp, "target", spawner.target, false);
        r_.Bool(s, sp, "attacking", spawner.attacking, false);
        if (!r_.ok()) return false;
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
        if (!r_.Float(b, bp, "speed", bird.speed) || !r_.Float(b, bp, "lift", lift) ||
            !Points(b, bp, "points", bird.points, true, lift))
          return false;
        if (bird.speed <= 0) return r_.Fail(bp + ".speed", "must be above 0");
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
    int seed = 1;
    r_.Float(*tj, p, "size", t.size);
    r_.Float(*tj, p, "cellSize", t.cellSize);
    r_.Int(*tj, p, "seed", seed);
    r_.Float(*tj, p, "relief", t.relief);
    if (!r_.ok()) return false;
    if (t.size <= 0 || t.size > 2000) return r_.Fail(p + ".size", "must be above 0 and at most 2000");
    if (t.cellSize <= 0 || t.cellSize > t.size) return r_.Fail(p + ".cellSize", "must be above 0 and at most the size");
    if (std::fabs(std::round(t.size / t.cellSize) * t.cellSize - t.size) > 1e-3f)
      return r_.Fail(p + ".cellSize", "must divide the size");
    if (t.relief < 0) return r_.Fail(p + ".relief", "must not be negative");
    if (seed < 0) return r_.Fail(p + ".seed", "must not be negative");
    t.seed = static_cast<std::uint32_t>(seed);
    if (const Json* hills = r_.Array(*tj, p, "hills", false)) {
      for (std::size_t i = 0; i < hills->size(); ++i) {
        std::string hp = Reader::Index(p + ".hills", i);
        HillRecord h;
        if (!r_.Vec2((*hills)[i], hp, "at", h.center) || !r_.Float((*hills)[i], hp, "radius", h.radius) ||
            !r_.Float((*hills)[i], hp, "height", h.height))
          return false;
        if (h.radius <= 0) return r_.Fail(hp + ".radius", "must be above 0");
        t.hills.push_back(h);
      }
    }
    return r_.ok();
  }

  const SpeciesRecord* SpeciesOf(const Json& j, const std::string& path, std::string& name) {
    if (!r_.String(j, path, "species", name)) return nullptr;
    for (const auto& s : species_)
      if (s.name == name) return &s;
    r_.Fail(path + ".species", "unknown species \"" + name + "\"");
    return nullptr;
  }

  Vector3 OnGround(Vector3 p, float lift) const { return {p.x, terrain_->HeightAt(p.x, p.z) + lift, p.z}; }

  // A ground point [x, z] inside the terrain, `lift` metres above the ground.
  bool Ground(const Json& j, const std::string& path, const char* key, Vector3& out, float lift = 0) {
    Vector2 xz;
    if (!r_.Vec2(j, path, key, xz)) return false;
    return Place(xz, Reader::Join(path, key), out, lift);
  }

  bool Place(Vector2 xz, const std::string& path, Vector3& out, float lift) {
    if (!terrain_->Contains(xz.x, xz.y)) return r_.Fail(path, "lies outside the terrain");
    out = OnGround({xz.x, 0, xz.y}, lift);
    return true;
  }

  bool Points(const Json& j, const std::string& path, const char* key, std::vector<Vector3>& out, bool required,
              float lift = 0) {
    const Json* list = r_.Array(j, path, key, required);
    if (!list) return r_.ok();
    std::string p = Reader::Join(path, key);
    for (std::size_t i = 0; i < list->size(); ++i) {
      float v[2];
      std::string ip = Reader::Index(p, i);
      if (!r_.Numbers((*list)[i], ip, 2, v)) return false;
      Vector3 point;
      if (!Place({v[0], v[1]}, ip, point, lift)) return false;
      out.push_back(point);
    }
    return true;
  }

  Reader& r_;
  const std::vector<SpeciesRecord>& species_;
  const TerrainRecord* terrain_ = nullptr;
};

bool ReadGun(Reader& r, const Json& j, const std::string& path, GunRecord& g) {
  r.String(j, path, "name", g.name);
  r.Int(j, path, "price", g.price);
  if (const Json* s = r.Member(j, path, "stats", true)) {
    std::string sp = path + ".stats";
    r.Int(*s, sp, "power", g.power);
    r.Int(*s, sp, "scope", g.scope);
    r.Int(*s, sp, "infrared", g.infrared);
    r.Int(*s, sp, "accuracy", g.accuracy);
    for (auto [key, v] : {std::pair{"power", g.power}, {"scope", g.scope}, {"infrared", g.infrared},
                          {"accuracy", g.accuracy}})
      if (r.ok() && (v < 0 || v > 45)) return r.Fail(sp + "." + key, "must be from 0 to 45");
  }
  r.Float(j, path, "damage", g.damage);
  r.Float(j, path, "fireRate", g.fireRate);
  r.Int(j, path, "magazine", g.magazine);
  r.String(j, path, "boltSound", g.boltSound);
  r.String(j, path, "shotSound", g.shotSound);
  if (const Json* z = r.Array(j, path, "zoomFovs", true)) {
    for (std::size_t i = 0; i < z->size(); ++i) {
      const Json& v = (*z)[i];
      std::string zp = Reader::Index(path + ".zoomFovs", i);
      if (!v.is_number()) return r.Fail(zp, "must be a number");
      float fov = v.get<float>();
      if (!(fov >= 1 && fov <= 179)) return r.Fail(zp, "must be from 1 to 179 degrees");
      g.zoomFovs.push_back(fov);
    }
  }
  if (!r.ok()) return false;
  if (g.name.empty()) return r.Fail(path + ".name", "must not be empty");
  if (g.price < 0) return r.Fail(path + ".price", "must not be negative");
  if (g.damage < 0) return r.Fail(path + ".damage", "must not be negative");
  if (g.fireRate <= 0) return r.Fail(path + ".fireRate", "must be above 0");
  if (g.magazine < 0) return r.Fail(path + ".magazine", "must not be negative");
  if (g.zoomFovs.empty()) return r.Fail(path + ".zoomFovs", "must not be empty");
  return true;
}

bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.filename().string() + ": cannot be read (" + file.string() + ")";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

// ---------------------------------------------------------------- terrain

float TerrainRecord::HeightAt(float x, float z) const {
  const float half = size / 2;
  x = std::clamp(x, -half, half);
  z = std::clamp(z, -half, half);
  float h = 0;
  if (relief > 0) {
    // Two octaves of rolling ground, centred on 0 so that the relief goes both up and down.
    float n = 0.7f * ValueNoise(x, z, 40, seed) + 0.3f * ValueNoise(x, z, 13, seed + 7919u);
    h += (n - 0.5f) * 2 * relief;
  }
  for (const HillRecord& hill : hills) {
    float dx = x - hill.center.x, dz = z - hill.center.y;
    h += hill.height * std::exp(-(dx * dx + dz * dz) / (hill.radius * hill.radius));
  }
  return h;
}

int TerrainRecord::GridPoints() const {
  return cellSize > 0 ? static_cast<int>(std::lround(size / cellSize)) + 1 : 0;
}

std::vector<float> TerrainRecord::Heights() const {
  const int n = GridPoints();
  std::vector<float> heights;
  heights.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  const Vector3 origin = Origin();
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col)
      heights.push_back(HeightAt(origin.x + static_cast<float>(col) * cellSize,
                                 origin.z + static_cast<float>(row) * cellSize));
  return heights;
}

int LevelRecord::TargetAnimals() const {
  int n = 0;
  for (const AnimalRecord& a : animals)
    if (a.target) ++n;
  for (const SpawnerRecord& s : spawners)
    if (s.target) n += s.Releases();
  return n;
}

// ---------------------------------------------------------------- catalogue

bool LevelCatalogue::Load() { return Load(Settings::DataFolder()); }

bool LevelCatalogue::Load(const std::filesystem::path& folder) {
  std::string levels, guns, error;
  if (!ReadFile(folder / "levels.json", levels, error) || !ReadFile(folder / "guns.json", guns, error)) {
    Clear();
    error_ = error;
    Log::Error("Level catalogue: {}", error_);
    return false;
  }
  return LoadText(levels, guns);
}

bool LevelCatalogue::LoadText(std::string_view levelsJson, std::string_view gunsJson, std::string_view levelsName,
                              std::string_view gunsName) {
  Clear();
  Reader r{std::string(levelsName)};
  Json doc = Parse(r, levelsJson);

  if (const Json* list = r.Array(doc, "", "species", true)) {
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
      SpeciesRecord s;
      std::string path = Reader::Index("species", i);
      if (!ReadSpecies(r, (*list)[i], path, s)) break;
      if (Species(s.name)) {
        r.Fail(path + ".name", "species \"" + s.name + "\" is listed twice");
        break;
      }
      species_.push_back(std::move(s));
    }
  }
  if (const Json* list = r.Array(doc, "", "modes", true)) {
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
      if (!(*list)[i].is_string()) r.Fail(Reader::Index("modes", i), "must be a text");
      else modeNames_.push_back((*list)[i].get<std::string>());
    }
  }
  if (const Json* list = r.Array(doc, "", "tutorialTexts", true)) {
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
      if (!(*list)[i].is_string()) r.Fail(Reader::Index("tutorialTexts", i), "must be a text");
      else tutorialTexts_.push_back((*list)[i].get<std::string>());
    }
  }
  if (const Json* list = r.Array(doc, "", "levels", true)) {
    LevelReader levelReader(r, species_);
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
      LevelRecord level;
      std::string path = Reader::Index("levels", i);
      if (!levelReader.Read((*list)[i], path, level)) break;
      if (Level(level.global)) {
        r.Fail(path, "level " + std::to_string(level.index) + " of mode " + std::to_string(level.mode) +
                         " is listed twice");
        break;
      }
      levels_.push_back(std::move(level));
    }
  }
  std::sort(levels_.begin(), levels_.end(), [](const LevelRecord& a, const LevelRecord& b) { return a.global < b.global; });
  for (std::size_t i = 0; i < levels_.size() && r.ok(); ++i)
    if (levels_[i].global != static_cast<int>(i))
      r.Fail("levels", "global level " + std::to_string(i) + " is missing (levels must run from 0 without gaps)");

  if (r.ok()) {
    Reader g{std::string(gunsName)};
    Json guns = Parse(g, gunsJson);
    if (const Json* list = g.Array(guns, "", "guns", true)) {
      for (std::size_t i = 0; i < list->size() && g.ok(); ++i) {
        GunRecord gun;
        if (ReadGun(g, (*list)[i], Reader::Index("guns", i), gun)) guns_.push_back(std::move(gun));
      }
      if (g.ok() && guns_.empty()) g.Fail("guns", "must not be empty");
    }
    if (!g.ok()) {
      Clear();
      error_ = g.error();
      Log::Error("Level catalogue: {}", error_);
      return false;
    }
  }
  if (!r.ok()) {
    std::string error = r.error();
    Clear();
    error_ = error;
    Log::Error("Level catalogue: {}", error_);
    return false;
  }
  return true;
}

void LevelCatalogue::Clear() {
  error_.clear();
  species_.clear();
  modeNames_.clear();
  levels_.clear();
  guns_.clear();
  tutorialTexts_.clear();
}

const LevelRecord* LevelCatalogue::Level(int global) const {
  for (const LevelRecord& l : levels_)
    if (l.global == global) return &l;
  return nullptr;
}

const GunRecord* LevelCatalogue::Gun(int index) const {
  return index >= 0 && index < static_cast<int>(guns_.size()) ? &guns_[static_cast<std::size_t>(index)] : nullptr;
}

const SpeciesRecord* LevelCatalogue::Species(std::string_view name) const {
  for (const SpeciesRecord& s : species_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace hunt
