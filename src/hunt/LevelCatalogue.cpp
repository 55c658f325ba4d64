/*
 * Computes ground heights from seeded noise and hills, and keeps the level and gun records behind
 * lookups. Loading goes from a folder to two texts to ReadLevelContent, and a failure on the way
 * passes through Fail, which leaves the content empty. The lookups hand out pointers into the
 * stored content, so a later load makes earlier pointers invalid.
 */
#include "hunt/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "hunt/LevelFileReader.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"

namespace hunt {

namespace {

// ---------------------------------------------------------------- terrain noise

// A stable integer hash of a lattice point (the same ground on every platform and compiler).
std::uint32_t Hash(std::int32_t x, std::int32_t z, std::uint32_t seed) {
  // Unsigned arithmetic wraps, so overflow and negative coordinates are well defined. Changing a
  // constant or shift here reshapes the ground of levels that have relief.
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
  // A float holds 24-bit integers exactly, so keeping 24 bits of the hash avoids rounding before
  // the division.
  return static_cast<float>(Hash(x, z, seed) & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);  // [0, 1]
}

// The slope is 0 at t = 0 and t = 1, so neighbouring lattice cells join without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise on a lattice of `spacing` metres [0, 1].
float ValueNoise(float x, float z, float spacing, std::uint32_t seed) {
  float fx = x / spacing, fz = z / spacing;
  // floor, not a plain cast, keeps the offset in [0, 1) for negative coordinates: x = -10 with
  // spacing 40 gives -0.25, so cell -1 and offset 0.75.
  auto ix = static_cast<std::int32_t>(std::floor(fx));
  auto iz = static_cast<std::int32_t>(std::floor(fz));
  float tx = Smooth(fx - static_cast<float>(ix)), tz = Smooth(fz - static_cast<float>(iz));
  float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * tz;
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
    // With relief 3, n = 0.75 adds 1.5 m and n = 0.25 takes away 1.5 m.
    h += (n - 0.5f) * 2 * relief;
  }
  for (const HillRecord& hill : hills) {
    float dx = x - hill.center.x, dz = z - hill.center.y;
    // The bell has no cut-off: a hill of height 2 and radius 10 still adds about 0.74 m at 10 m
    // from its centre.
    h += hill.height * std::exp(-(dx * dx + dz * dz) / (hill.radius * hill.radius));
  }
  return h;
}

int TerrainRecord::GridPoints() const {
  // One more point than cells: size 200 with cellSize 2 gives 101. Rounding absorbs float error in
  // the quotient.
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
  // The second read is skipped when the first fails, so the error names the first unreadable file.
  if (!ReadFile(folder / "levels.json", levels, error) || !ReadFile(folder / "guns.json", guns, error))
    return Fail(std::move(error));
  return LoadText(levels, guns);
}

bool LevelCatalogue::LoadText(std::string_view levelsJson, std::string_view gunsJson, std::string_view levelsName,
                              std::string_view gunsName) {
  error_.clear();
  // The content is filled in place and may be partial on an error; Fail then empties it.
  std::string error = ReadLevelContent(levelsJson, gunsJson, levelsName, gunsName, content_);
  return error.empty() || Fail(std::move(error));
}

bool LevelCatalogue::Fail(std::string error) {
  content_ = {};
  error_ = std::move(error);
  Log::Error("Level catalogue: {}", error_);
  return false;
}

const LevelRecord* LevelCatalogue::Level(int global) const {
  for (const LevelRecord& l : content_.levels)
    if (l.global == global) return &l;
  return nullptr;
}

const GunRecord* LevelCatalogue::Gun(int index) const {
  const std::vector<GunRecord>& guns = content_.guns;
  return index >= 0 && index < static_cast<int>(guns.size()) ? &guns[static_cast<std::size_t>(index)] : nullptr;
}

const SpeciesRecord* LevelCatalogue::Species(std::string_view name) const {
  for (const SpeciesRecord& s : content_.species)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace hunt
