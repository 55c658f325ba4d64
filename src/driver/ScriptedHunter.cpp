#include "driver/ScriptedHunter.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "driver/Driver.h"

namespace hunt {
namespace {

// Parts a special-shot level can ask for, in the order the hunter takes them, with the GameManger
// lists of targets and counters of kills.
struct PartRule {
  const char* part;
  const char* targets;
  const char* kills;
};
constexpr std::array<PartRule, 3> kPartRules = {{
    {"Lungs", "GameManger.AnimalKillLungsNo", "GameManger.LungsKill"},
    {"Head", "GameManger.AnimalKillHeadNo", "GameManger.HeadKill"},
    {"Heart", "GameManger.AnimalKillHeartNo", "GameManger.HearKill"},
}};

// The offer panels that pause a level now and then, with their close buttons.
constexpr std::array<std::pair<const char*, const char*>, 2> kOffers = {{
    {"GameManger.FreecashPanel", "FreeCoinClose"},
    {"GameManger.TryGunPanel", "TryGunClose"},
}};

// Where the scene keeps the templates of every level (never live).
constexpr std::string_view kTemplates = "LevelTemplates/";

// Time the hunter lets pass before looking again when no animal is in a clean line [s].
constexpr double kLookAgain = 0.25;
// Longest wait for one shot's bullet camera and scope cycle [s of frames].
constexpr double kLongestShot = 30;

int IntAt(const AnswerJson& list, int index) {
  if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size())) return 0;
  const AnswerJson& v = list[static_cast<std::size_t>(index)];
  return v.is_number() ? v.get<int>() : (v.is_boolean() ? v.get<bool>() : 0);
}

bool Flag(const AnswerJson& answer) { return answer.value("value", false); }

}  // namespace

AnswerJson ScriptedHunter::Do(const std::string& line) {
  if (Failed()) return AnswerJson::object();
  script_.push_back(line);
  const std::optional<Answer> answer = driver_.Execute(line);
  AnswerJson json = answer ? answer->ToJson() : AnswerJson::object();
  transcript_.push_back(line + "  ->  " + json.dump(-1, ' ', false, AnswerJson::error_handler_t::replace));
  if (transcript_.size() > kTranscriptLines) transcript_.erase(transcript_.begin());
  if (!answer) failure_ = fmt::format("The hunter's command \"{}\" got no answer.", line);
  else if (!answer->ok) failure_ = fmt::format("The hunter's command \"{}\" failed: {}", line, answer->error);
  return json;
}

AnswerJson ScriptedHunter::Field(std::string_view target) { return Do(fmt::format("field {}", target)); }

std::vector<std::string> ScriptedHunter::LivingTargets() {
  std::vector<std::string> living;
  const AnswerJson found = Do("find ** AI_Controller");
  for (const auto& path : found.value("paths", AnswerJson::array())) {
    const std::string p = path.get<std::string>();
    // The scene keeps every level's template switched off; only the level being played is live.
    if (p.starts_with(kTemplates)) continue;
    // A dead animal is switched off at once.
    if (Do(fmt::format("obj \"{}\"", p)).value("activeInHierarchy", false)) living.push_back(p);
  }
  return living;
}

std::string ScriptedHunter::NextPart(int level) {
  if (IntAt(Field("GameManger.SpecialShotHit").value("value", AnswerJson::array()), level) == 0) return "Head";
  for (const PartRule& rule : kPartRules) {
    const int wanted = IntAt(Field(rule.targets).value("value", AnswerJson::array()), level);
    if (Field(rule.kills).value("value", 0) < wanted) return rule.part;
  }
  return "Head";
}

bool ScriptedHunter::AimAtNearest(const std::vector<std::string>& animals, const std::string& part) {
  // The shot must meet this animal's part first, not another animal's or a covering part.
  auto clearShot = [&part](const AnswerJson& aim, const std::string& animal) {
    if (!aim.value("ok", false)) return false;
    const AnswerJson& sees = aim["sees"];
    return sees.is_object() && sees.value("tag", "") == part && sees.value("path", "").rfind(animal + "/", 0) == 0;
  };
  const std::string* best = nullptr;
  double nearest = 0;
  for (const std::string& animal : animals) {
    const AnswerJson a = Do(fmt::format("aim \"{}\" {}", animal, part));
    if (!clearShot(a, animal)) continue;
    const double distance = a.value("distance", 0.0);
    if (!best || distance < nearest) {
      best = &animal;
      nearest = distance;
    }
  }
  if (!best) return false;
  // The shot leaves a frame after the aim: a part that a moving animal shows only at the edge of the
  // line now may be covered by then, so the line must still be clear a frame later.
  Do(fmt::format("aim \"{}\" {}", *best, part));
  Do("frames 1");
  return clearShot(Do(fmt::format("aim \"{}\" {}", *best, part)), *best);
}

std::string ScriptedHunter::FindShotFlag() {
  std::vector<std::string> players;
  for (const auto& path : Do("find ** FPSInputController").value("paths", AnswerJson::array()))
    if (!path.get<std::string>().starts_with(kTemplates)) players.push_back(path.get<std::string>());
  if (Failed()) return {};
  if (players.size() != 1) {
    failure_ = fmt::format("Level {} has {} player input controllers; the hunter plays with exactly one.", level_,
                           players.size());
    return {};
  }
  // The controller has no single instance, so the flag is read on the player's own object.
  return fmt::format("\"{}:FPSInputController.ShootCheck\"", players.front());
}

void ScriptedHunter::WaitForTheShotToPlayOut() {
  for (double waited = 0; waited < kLongestShot && !Failed(); waited += 0.5) {
    if (!Flag(Field("RayCasthit.ActionCamCheck")) && !Flag(Field(shotFlag_))) break;
    Do("step 0.5");
  }
}

bool ScriptedHunter::DeclineOffer() {
  for (const auto& [panel, close] : kOffers) {
    if (!Do(fmt::format("obj {}", panel)).value("activeInHierarchy", false)) continue;
    Do(fmt::format("click {}", close));
    Do("step 0.1");
    return true;
  }
  return false;
}

bool ScriptedHunter::Patient() { return Do("step 0").value("time", start_ + kPatience) - start_ < kPatience; }

bool ScriptedHunter::LevelEnded() { return Flag(Field("GameManger.gameComplete")); }

void ScriptedHunter::Begin(int level, int gun) {
  Do(fmt::format("set LevelNo {} int", level));
  Do(fmt::format("set WeaponNo {} int", gun));
  Do("load Gameplay");
  Join(level);
}

void ScriptedHunter::Join(int level) {
  transcript_.clear();
  shots_ = 0;
  level_ = level;
  const AnswerJson clock = Do("step 0");
  start_ = clock.value("time", 0.0);
  startUnscaled_ = clock.value("unscaledTime", 0.0);
  shotFlag_ = FindShotFlag();
  Do("step 1");
  Do("click InstructionClose");
  Do("step 1");
}

void ScriptedHunter::Hunt() {
  while (!Failed() && !LevelEnded() && Patient()) {
    if (DeclineOffer()) continue;
    if (!Flag(Field("UI_Manager.zoominout"))) {
      Do("input press Fire2");
      Do("step 0.3");
      continue;
    }
    const std::vector<std::string> animals = LivingTargets();
    if (animals.empty() || !AimAtNearest(animals, NextPart(level_))) {
      Do(fmt::format("step {}", kLookAgain));
      continue;
    }
    Do("input press Fire1");
    Do("step 0.05");
    shots_ += 1;
    WaitForTheShotToPlayOut();
  }
}

void ScriptedHunter::Spook() {
  // Look down at the ground as far as the neck goes, fire from the hip, and look up again.
  Do("input axis \"Mouse Y\" -10");
  Do("step 0.5");
  Do("input axis \"Mouse Y\" 0");
  Do("input press Fire1");
  Do("step 0.1");
  shots_ += 1;
}

void ScriptedHunter::WaitForTheEnd() {
  while (!Failed() && !LevelEnded() && Patient())
    if (!DeclineOffer()) Do("step 1");
}

HuntOutcome ScriptedHunter::Outcome() {
  HuntOutcome outcome;
  outcome.level = level_;
  outcome.shots = shots_;
  outcome.ended = LevelEnded();
  const AnswerJson flag = Do("get WinLoseFlag int");
  outcome.won = outcome.ended && flag.value("present", false) && flag.value("value", -1) == 0;
  outcome.kills = Field("GameManger.KillAnimalNo").value("value", 0);
  const AnswerJson clock = Do("step 0");
  outcome.gameTime = clock.value("time", 0.0) - start_;
  outcome.unscaledTime = clock.value("unscaledTime", 0.0) - startUnscaled_;
  outcome.failure = failure_;
  outcome.transcript = transcript_;
  return outcome;
}

HuntOutcome ScriptedHunter::Play(int level, int gun) {
  Begin(level, gun);
  Hunt();
  return Outcome();
}

}  // namespace hunt
