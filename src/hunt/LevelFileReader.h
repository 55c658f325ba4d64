#pragma once
// The reader of data/levels.json and data/guns.json: every field type-checked and range-checked, ground
// points put on their level's terrain, and the first problem reported as "file: path: what"
// ("levels.json: levels[4].animals[2].species: unknown species \"elk\""). LevelCatalogue is its only caller.
#include <string>
#include <string_view>

#include "hunt/LevelCatalogue.h"

namespace hunt {

// Reads both texts into `out` [returns "" or the first problem; `out` is complete only on ""; never throws].
// `levelsName` and `gunsName` name the sources in the problem.
std::string ReadLevelContent(std::string_view levelsJson, std::string_view gunsJson, std::string_view levelsName,
                             std::string_view gunsName, LevelContent& out);

}  // namespace hunt
