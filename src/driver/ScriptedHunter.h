#pragma once
// A scripted hunter: plays one level of the "Gameplay" scene through the automation driver, as a
// patient player would, from the instruction panel to the level's result. It only uses what the
// driver offers anyone (set, get, load, click, find, obj, field, aim, input, step, frames), so a level
// it cannot win is a level a player would find broken, not a gap in the hunter.
//
// How it hunts: it closes the instruction, raises the scope, and takes scoped shots at the living
// target animals (those with an AI_Controller), nearest first. In a special-shot level each shot goes
// to a part the level still asks for (lungs, then head, then heart); elsewhere to the head. It fires
// only when the line of sight from the scope meets that part of that animal first (the aim answer's
// "sees"), and still does a frame later, when the shot leaves: an animal turned so that its lungs
// cover its heart is left for a better moment. After a shot it waits until the player's input
// controller has finished the shot (the scope drops a second later) and any bullet camera has played;
// then it raises the scope again. Offers that pause the level (free coins, a trial gun) are declined
// with their close buttons.
//
// Every command it sends must succeed: the first one that fails stops the hunter, and the outcome names
// it. So the commands it sent (script()) are a script that `hunt --headless --script` replays with the
// same seed on a fresh data folder, every command answering as it did here.
#include <string>
#include <string_view>
#include <vector>

#include "driver/Answer.h"

namespace hunt {

class Driver;

struct HuntOutcome {
  int level = -1;
  bool ended = false;      // the level reached its result before the hunter gave up
  bool won = false;        // "WinLoseFlag" 0 at the end
  int shots = 0;           // shots fired
  int kills = 0;           // GameManger.KillAnimalNo at the end
  double gameTime = 0;     // game time the level took [s; slowed by the bullet camera]
  double unscaledTime = 0; // frames' time the level took [s]
  // The first of the hunter's commands that failed, with its error [empty when none did]. The hunter
  // sends nothing after it, so the other fields say only what was known by then.
  std::string failure;
  // The last commands and their answers, for a report when the level was not won.
  std::vector<std::string> transcript;
};

class ScriptedHunter {
 public:
  // Game time the hunter gives a level before giving up [s].
  static constexpr double kPatience = 240;
  // Commands kept in the outcome's transcript.
  static constexpr std::size_t kTranscriptLines = 60;

  // Borrows the driver, which must outlive the hunter. Its data folder should be fresh for a fair run
  // (saved progress such as upgrades carries into the level).
  explicit ScriptedHunter(Driver& driver) : driver_(driver) {}

  // Plays level `level` (0..39) with gun `gun` from loading the scene to its result: Begin, Hunt, Outcome.
  HuntOutcome Play(int level, int gun = 0);

  // The steps of a play, for scripts that lose on purpose:
  // loads the level with the gun and closes the instruction panel;
  void Begin(int level, int gun = 0);
  // or, when the game's own menus have loaded level `level`, closes its instruction panel;
  void Join(int level);
  // hunts until the level ends (or the patience runs out);
  void Hunt();
  // fires one hip shot into the ground at the hunter's feet: the animals hear it and react;
  void Spook();
  // lets the level run, declining offers, until it ends (or the patience runs out);
  void WaitForTheEnd();
  // what became of the level so far.
  HuntOutcome Outcome();

  // Every command the hunter has sent, in order, one line each.
  const std::vector<std::string>& script() const { return script_; }

 private:
  // Runs one command and answers its JSON; the first failed command stops the hunter (it is kept as the
  // failure), and from then on nothing runs and every answer is an empty object.
  AnswerJson Do(const std::string& line);
  bool Failed() const { return !failure_.empty(); }
  // The `field` target of the player's shot-in-progress flag [empty, with the failure set, when the
  // level has no single input controller].
  std::string FindShotFlag();
  AnswerJson Field(std::string_view target);
  // The living target animals, with their paths.
  std::vector<std::string> LivingTargets();
  // The part the next shot should strike ("Lungs", "Head" or "Heart").
  std::string NextPart(int level);
  // Aims at the nearest animal whose `part` the scope sees first [false when none is in sight].
  bool AimAtNearest(const std::vector<std::string>& animals, const std::string& part);
  void WaitForTheShotToPlayOut();
  // Closes an offer panel that paused the level [true when there was one].
  bool DeclineOffer();
  bool LevelEnded();
  // The level has run for less than kPatience of game time.
  bool Patient();

  Driver& driver_;
  std::vector<std::string> transcript_;
  std::vector<std::string> script_;
  std::string failure_;
  std::string shotFlag_;  // "Player:FPSInputController.ShootCheck"
  int level_ = -1;
  int shots_ = 0;
  double start_ = 0;          // game clock when the level was joined [s]
  double startUnscaled_ = 0;  // frames' clock then [s]
};

}  // namespace hunt
