#include "hunt/GameManger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hunt/DeerOtherLevelHelp.h"
#include "hunt/DummyGamePlay.h"
#include "hunt/RayCasthit.h"
#include "hunt/UITextTypeWriter2.h"
#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

struct LevelSpec {
  int kill = 3;
  int total = 5;
  int lungs = 0, head = 0, heart = 0;
  bool special = false;
  int group = -1;
};

constexpr int kSceneLevels = 40;
constexpr int kSceneGuns = 3;
constexpr const char* kFixtureScene = "GameMangerFixture";

// A level scene as the scene builder makes it, cut down to what the level rules touch: the HUD with its
// counters and panels, the bullet camera, forty level templates (kept inactive) each with its start point
// and intro camera, three guns, the offer panels and the referee itself, created last.
class GameMangerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    specs.assign(kSceneLevels, LevelSpec{});
    current = this;
    SceneManager::RegisterBuilder(kFixtureScene, [](SceneBuild& b) { current->Fill(b.scene()); });
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    current = nullptr;
    TestWorld::TearDown();
  }

  // Loads the fixture scene for "LevelNo" = level and runs its first frame (every Start).
  void Play(int level) {
    PlayerPrefs::SetInt(keys::kLevelNo, level);
    SceneManager::LoadScene(kFixtureScene);
    Frame();  // built and woken at the end of this frame
    Frame();  // Start
    ASSERT_NE(GameManger::instance, nullptr);
    gm = GameManger::instance;
  }

  void Fill(Scene& scene) {
    GameObject& hudObject = scene.CreateGameObject("HUD");
    hud = &hudObject.AddComponent<UI_Manager>();
    GameObject& controls = scene.CreateGameObject("Controls", &hudObject.transform());
    hud->ControlsPanel = &controls.AddComponent<CanvasGroup>();
    auto counter = [&](const char* name) {
      GameObject& holder = scene.CreateGameObject(std::string(name) + "Holder", &controls.transform());
      return &scene.CreateGameObject(name, &holder.transform()).AddComponent<Text>();
    };
    hud->Akill = counter("Akill");
    hud->LungsShot = counter("LungsShot");
    hud->HeartShot = counter("HeartShot");
    hud->HeadShot = counter("HeadShot");
    hud->otherDeer = counter("otherDeer");
    auto hidden = [&](const char* name) {
      GameObject& o = scene.CreateGameObject(name, &hudObject.transform());
      o.SetActive(false);
      return &o;
    };
    hud->deerInotherObj = hidden("deerInother");
    hud->levelcomplete = hidden("levelcomplete");
    hud->MissionCompleteCam = hidden("MissionCompleteCam");
    hud->MissionFailedDeer = hidden("MissionFailedDeer");
    GameObject& instruction = scene.CreateGameObject("LevelInstruction", &hudObject.transform());
    hud->LevelInstruction = &instruction.AddComponent<Text>();
    writer = &instruction.AddComponent<UITextTypeWriter2>();
    writer->txt = hud->LevelInstruction;
    GameObject& gunObject = scene.CreateGameObject("PlayerGun");
    gun = &gunObject.AddComponent<Gun>();
    hud->gun = gun;

    shots = &scene.CreateGameObject("RayCasthit").AddComponent<RayCasthit>();

    GameObject& player = scene.CreateGameObject("Player");
    GameObject& levelsRoot = scene.CreateGameObject("Levels");
    levelsRoot.SetActive(false);
    std::vector<Ref<GameObject>> levels;
    for (int i = 0; i < kSceneLevels; ++i) {
      GameObject& level = scene.CreateGameObject("Level " + std::to_string(i));
      level.SetActive(false);
      GameObject& start = scene.CreateGameObject("Start", &level.transform());
      start.SetTag("PlayerPos");
      start.transform().SetLocalPosition({static_cast<float>(i), 2, -70});
      start.transform().SetLocalEulerAngles({0, 30, 0});
      scene.CreateGameObject("IntroCam", &level.transform()).SetTag("StartingCam");
      levels.push_back(&level);
    }
    GameObject& guns = scene.CreateGameObject("Guns");
    std::vector<Ref<GameObject>> sniper, bolt, muzzle, bulletPos;
    for (int g = 0; g < kSceneGuns; ++g) {
      auto part = [&](const std::string& name) {
        GameObject& o = scene.CreateGameObject(name + std::to_string(g), &guns.transform());
        o.SetActive(false);
        return Ref<GameObject>(&o);
      };
      sniper.push_back(part("Sniper"));
      bolt.push_back(part("Bolt"));
      muzzle.push_back(part("Muzzle"));
      bulletPos.push_back(part("BulletPos"));
    }
    // As the level scene has it: every gun model is a gun of the kit, held by the player's hands.
    if (kitGuns) {
      hands = &guns.AddComponent<GunHandler>();
      for (const auto& model : sniper) hands->guns.emplace_back(&model->AddComponent<Gun>());
      hud->gun = hands->guns.front();
    }
    GameObject& freeCash = scene.CreateGameObject("FreecashPanel");
    freeCash.SetActive(false);
    GameObject& tryGun = scene.CreateGameObject("TryGunPanel");
    tryGun.SetActive(false);
    GameObject& coins = scene.CreateGameObject("Coins");
    coins.SetActive(false);

    GameManger& g = scene.CreateGameObject("GameManger").AddComponent<GameManger>();
    g.Player = &player;
    g.Levels = levels;
    g.Sniper = sniper;
    g.Bolt = bolt;
    g.MuzzlePoint = muzzle;
    g.BulletPos = bulletPos;
    for (int i = 0; i < kSceneGuns; ++i) {
      g.BoltSound.push_back("bolt_" + std::to_string(i));
      g.ShotSound.push_back("shot_" + std::to_string(i));
    }
    for (int i = 0; i < kSceneLevels; ++i) {
      const LevelSpec& s = specs[static_cast<std::size_t>(i)];
      g.LevelInfo.push_back("Instruction " + std::to_string(i));
      g.SpecialShotHit.push_back(s.special);
      g.AnimalKillNo.push_back(s.kill);
      g.TotalAnimalInLevel.push_back(s.total);
      g.AnimalKillLungsNo.push_back(s.lungs);
      g.AnimalKillHeadNo.push_back(s.head);
      g.AnimalKillHeartNo.push_back(s.heart);
      g.DeerinOtherLevelNo.push_back(s.group);
    }
    g.FreecashPanel = &freeCash;
    g.TryGunPanel = &tryGun;
    g.Coins = &coins;
  }

  std::string Shown(const Ref<Text>& t) const { return t ? t->text : "(none)"; }
  static bool Holder(const Ref<Text>& t) { return t->transform().parent()->gameObject().activeSelf(); }
  bool OfferShowing() const { return gm->FreecashPanel->activeSelf() || gm->TryGunPanel->activeSelf(); }
  static int ActiveCount(const std::vector<Ref<GameObject>>& list) {
    int n = 0;
    for (const auto& o : list) n += o->activeSelf();
    return n;
  }

  // How often the scene `name` was asked for since the last capture clear. Without a builder for it
  // the request is logged and changes nothing; with one, the scene loads.
  static int SceneRequests(const std::string& name) {
    const std::string missing = "Scene '" + name + "' couldn't be loaded because it has no builder";
    if (!SceneManager::RegisteredName(name).empty())
      return SceneManager::GetActiveScene().name() == SceneManager::RegisteredName(name) ? 1 : 0;
    int n = 0;
    for (const LogLine& line : Log::Peek()) n += line.text.find(missing) != std::string::npos;
    return n;
  }

  static inline GameMangerTest* current = nullptr;
  std::vector<LevelSpec> specs;
  bool kitGuns = false;  // the gun models are the kit's guns
  GunHandler* hands = nullptr;
  GameManger* gm = nullptr;
  UI_Manager* hud = nullptr;
  UITextTypeWriter2* writer = nullptr;
  Gun* gun = nullptr;
  RayCasthit* shots = nullptr;
};

// ---------------------------------------------------------------- set-up and start

TEST_F(GameMangerTest, SetUpCopiesTheLevelPlacesThePlayerAndArmsTheStoredGun) {
  PlayerPrefs::SetInt(keys::kPreWeaponNo, 2);
  PlayerPrefs::SetInt(keys::kWeaponNo, 0);  // a previous trial gun: the player's own comes back
  specs[6] = {2, 4, 1, 0, 0, false, -1};
  Play(6);

  ASSERT_NE(gm->LevelObject(), nullptr);
  EXPECT_TRUE(gm->LevelObject()->activeInHierarchy());
  EXPECT_FALSE(gm->Levels[6]->activeSelf());  // the template stays as it was
  ASSERT_TRUE(gm->PlayerPos);
  EXPECT_TRUE(gm->PlayerPos->transform().IsChildOf(gm->LevelObject()->transform()));
  EXPECT_TRUE(gm->StartingCam);
  Vector3 p = gm->Player->transform().position();
  EXPECT_FLOAT_EQ(p.x, 6);
  EXPECT_FLOAT_EQ(p.z, -70);
  EXPECT_NEAR(gm->Player->transform().localEulerAngles().y, 30, 1e-3);

  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), 2);
  EXPECT_TRUE(gm->Sniper[2]->activeSelf());
  EXPECT_TRUE(gm->Bolt[2]->activeSelf());
  EXPECT_EQ(ActiveCount(gm->Sniper), 1);
  EXPECT_EQ(shots->SpawnPoint.get(), gm->BulletPos[2].get());
  EXPECT_EQ(shots->GunMuzzle.get(), gm->MuzzlePoint[2].get());
  EXPECT_EQ(gun->boltSound, "bolt_2");
  EXPECT_EQ(gun->shotSound, "shot_2");
  EXPECT_EQ(writer->story, "Instruction 6");

  EXPECT_EQ(Shown(hud->Akill), "0/2");
  EXPECT_EQ(Shown(hud->LungsShot), "0/1");
  EXPECT_TRUE(Holder(hud->LungsShot));
  EXPECT_FALSE(Holder(hud->HeadShot));  // no head target: its counter is hidden
  EXPECT_FALSE(Holder(hud->HeartShot));
  EXPECT_FALSE(hud->deerInotherObj->activeSelf());
  EXPECT_FALSE(gm->gameComplete);
}

TEST_F(GameMangerTest, AKillTargetOfOneArmsTheLastShotAtStart) {
  specs[0].kill = 1;
  specs[1].kill = 2;
  Play(0);
  EXPECT_TRUE(gm->EndShotSpcieal);
  Play(1);
  EXPECT_FALSE(gm->EndShotSpcieal);
  gm->AnimalKill();  // one kill left
  EXPECT_TRUE(gm->EndShotSpcieal);
}

TEST_F(GameMangerTest, StoredIndicesOutsideTheScenesListsAreClampedAndLogged) {
  PlayerPrefs::SetInt(keys::kPreWeaponNo, 7);
  Play(57);
  EXPECT_TRUE(Logged("stored LevelNo 57 is outside the scene's 40 levels; using 39"));
  EXPECT_TRUE(Logged("stored WeaponNo 7 is outside the scene's 3 guns; using 2"));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevelNo), 39);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), 2);
  EXPECT_TRUE(gm->Sniper[2]->activeSelf());
  EXPECT_FLOAT_EQ(gm->Player->transform().position().x, 39);

  PlayerPrefs::SetInt(keys::kPreWeaponNo, -1);
  Play(-3);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevelNo), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), 0);
}

TEST_F(GameMangerTest, DeerGroupCountersShowAboveLevelTen) {
  specs[12] = {3, 4, 0, 0, 0, false, 2};
  specs[10] = {3, 4, 0, 0, 0, false, 1};
  Play(12);
  EXPECT_TRUE(hud->deerInotherObj->activeSelf());
  EXPECT_EQ(Shown(hud->Akill), "0/1");
  EXPECT_EQ(Shown(hud->otherDeer), "0/2");

  // A group deer dies: its dead body (carrying the marker) appears, then the kill is reported.
  GameObject& body = GameObject::Create("DeadDeer");
  body.SetActive(false);
  body.AddComponent<DeerOtherLevelHelp>();
  body.SetActive(true);
  EXPECT_EQ(gm->DeerKillInOther, 1);
  gm->AnimalKill();
  EXPECT_EQ(Shown(hud->otherDeer), "1/2");
  EXPECT_EQ(Shown(hud->Akill), "0/1");
  gm->AnimalKill();  // the main species
  EXPECT_EQ(Shown(hud->Akill), "1/1");

  Play(10);  // level 10 is not above 10: the group's holder stays hidden
  EXPECT_FALSE(hud->deerInotherObj->activeSelf());
  EXPECT_EQ(Shown(hud->Akill), "0/3");
}

// ---------------------------------------------------------------- completion and failure

TEST_F(GameMangerTest, SpecialShotLevelCompletesOnlyWhenEveryCounterMeetsItsTarget) {
  specs[4] = {3, 5, 1, 1, 0, true, -1};
  Play(4);
  gm->LungsKill = 1;
  gm->AnimalKill();
  EXPECT_FALSE(gm->LevelCom);
  gm->HeadKill = 1;
  gm->AnimalKill();  // two kills of a target of three, yet every special counter is met
  EXPECT_TRUE(gm->LevelCom);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 0);
  EXPECT_EQ(Shown(hud->LungsShot), "1/1");

  Play(4);
  gm->LungsKill = 2;  // past its target: this level can no longer be completed
  gm->HeadKill = 1;
  for (int i = 0; i < 4; ++i) gm->AnimalKill();
  EXPECT_FALSE(gm->LevelCom);
  EXPECT_FALSE(gm->gameComplete);
  gm->AnimalKill();  // the fifth animal accounts for all: failed through a kill
  EXPECT_FALSE(gm->LevelCom);
  EXPECT_TRUE(gm->gameComplete);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 1);
}

TEST_F(GameMangerTest, EscapesFailTheLevelPastItsAllowance) {
  struct Case {
    int total, kill, failingEscape;
  } cases[] = {{5, 3, 3}, {3, 3, 1}, {4, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "total " << c.total << ", target " << c.kill);
    specs[2] = {c.kill, c.total, 0, 0, 0, false, -1};
    Play(2);
    Log::ClearCapture();
    for (int escape = 1; escape <= c.failingEscape; ++escape) {
      gm->RunAwayAnimal += 1;
      gm->RunAwayAnimalFunc();
      EXPECT_EQ(gm->gameComplete, escape == c.failingEscape) << "escape " << escape;
    }
    EXPECT_EQ(gm->killA, c.total - c.kill);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 1);
    EXPECT_TRUE(Logged("LevelFailed"));
  }
}

TEST_F(GameMangerTest, AllAnimalsAccountedForWithoutCompletionFails) {
  specs[2] = {3, 4, 0, 0, 0, false, -1};
  Play(2);
  gm->AnimalKill();
  gm->RunAwayAnimal = 1;
  gm->RunAwayAnimalFunc();  // one escape allowed
  EXPECT_FALSE(gm->gameComplete);
  gm->AnimalKill();
  gm->RunAwayAnimal = 2;
  Log::ClearCapture();
  gm->RunAwayAnimalFunc();  // past the allowance and all four accounted for: both reports
  EXPECT_TRUE(Logged("LevelFailed"));
  EXPECT_TRUE(Logged("VarGe"));
  EXPECT_TRUE(Logged("MissionFailed ignored"));  // the second report schedules nothing
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 1);
  Advance(7);
  EXPECT_EQ(SceneRequests("Gameover"), 1);
}

TEST_F(GameMangerTest, AnEscapeAfterCompletionChangesNothing) {
  specs[1] = {1, 3, 0, 0, 0, false, -1};
  Play(1);
  gm->AnimalKill();
  ASSERT_TRUE(gm->LevelCom);
  gm->RunAwayAnimal = 2;
  gm->RunAwayAnimalFunc();
  gm->RunAwayAnimalFunc();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 0);
}

// The first outcome stands: a charging animal that reaches the player after the level was completed,
// or a kill that completes a level already failed, neither rewrites the outcome nor runs a second end.
TEST_F(GameMangerTest, TheFirstOutcomeStands) {
  specs[3] = {1, 2, 0, 0, 0, false, -1};
  PlayerPrefs::SetInt(keys::kUnlockLevel, 3);
  Play(3);
  gm->AnimalKill();
  gm->MissionFailed();  // an attack arriving during the end sequence
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTotalkill), 2000);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel), 4);
  EXPECT_FALSE(gm->IsInvoking("WaitforSceneLoaddeer"));

  Play(3);
  gm->MissionFailed();
  gm->AnimalKill();  // the kill target is met after the failure
  EXPECT_FALSE(gm->LevelCom);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTotalkill), 400);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel), 4);  // no progress from a failed level
  EXPECT_FALSE(gm->IsInvoking("WaitforSceneLoad"));
}

TEST_F(GameMangerTest, OutcomeKeysCarryTheLevelAndTheSpecialShots) {
  specs[12] = {1, 3, 0, 0, 0, false, -1};
  PlayerPrefs::SetInt(keys::kUnlockLevel, 50);
  Play(12);
  gm->LungsKill = 1;
  gm->HeadKill = 2;
  gm->HearKill = 3;
  gm->MissionFailed();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTotalkill), 1300);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLungsShot), 50);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kHeadShot), 300);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kHeartShot), 300);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 1);

  Play(12);
  gm->AnimalKill();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTotalkill), 6500);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLungsShot), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 0);
}

// Mode 0 counts in "UnlockLevel" up to 10; modes 1 to 3 count in "UnlockLevel" + m, raised when the
// newest level of that mode is completed.
TEST_F(GameMangerTest, CompletionRaisesTheProgressOfTheLevelsOwnMode) {
  struct Case {
    const char* what;
    int unlock, level, modeBefore, tried;
    int unlockAfter, modeAfter;
  } cases[] = {
      {"newest mode-0 level", 4, 4, 0, 0, 5, 0},
      {"mode-0 replay", 5, 4, 0, 0, 5, 0},
      {"last mode-0 level", 9, 9, 0, 0, 10, 0},
      {"at or above UnlockLevel 10", 10, 10, 0, 0, 10, 0},
      {"tried level", 4, 4, 0, 1, 4, 0},
      {"newest mode-1 level", 50, 12, 2, 0, 50, 3},
      {"mode-1 replay", 50, 11, 2, 0, 50, 2},
      {"mode-1 level past the newest", 50, 15, 2, 0, 50, 2},
      {"last mode-3 level", 50, 39, 9, 0, 50, 10},
      {"mode-0 replay with every level open", 50, 4, 2, 0, 50, 2},
  };
  for (auto& s : specs) s = {1, 2, 0, 0, 0, false, -1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int mode = c.level / 10;
    const std::string modeKey = keys::UnlockLevel(mode == 0 ? 1 : mode);
    PlayerPrefs::SetInt(keys::kUnlockLevel, c.unlock);
    PlayerPrefs::SetInt(modeKey, c.modeBefore);
    PlayerPrefs::SetInt(keys::kISTryLevelClicked, c.tried);
    Play(c.level);
    Log::ClearCapture();
    gm->AnimalKill();
    ASSERT_TRUE(gm->LevelCom);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel), c.unlockAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(modeKey), c.modeAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 0);  // the outcome is written even for a tried level
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kTotalkill), c.level * 500 + 500);
    EXPECT_EQ(Logged("Mode " + std::to_string(mode)), c.modeAfter != c.modeBefore || c.unlockAfter != c.unlock);
  }
  EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockLevel(2)), 0);  // no case belonged to mode 2
}

TEST_F(GameMangerTest, EndSequenceShowsItsPanelsThenAsksForTheResults) {
  specs[1] = {1, 2, 0, 0, 0, false, -1};
  Play(1);
  Log::ClearCapture();
  gm->AnimalKill();
  EXPECT_FALSE(hud->ControlsPanel->gameObject().activeSelf());
  Advance(2.9);
  EXPECT_FALSE(hud->levelcomplete->activeSelf());
  Advance(0.2);
  EXPECT_TRUE(hud->levelcomplete->activeSelf());
  EXPECT_TRUE(hud->MissionCompleteCam->activeSelf());
  Advance(2.8);
  EXPECT_EQ(SceneRequests("Gameover"), 0);
  Advance(0.3);
  EXPECT_EQ(SceneRequests("Gameover"), 1);
}

TEST_F(GameMangerTest, FailureRestoresTheClockAndShowsItsPanelUnlessAnAttackDid) {
  for (bool attack : {false, true}) {
    SCOPED_TRACE(attack ? "attack" : "escapes");
    Play(2);
    Log::ClearCapture();
    Time::SetTimeScale(0.1f);  // an attack's slow motion
    gm->AttackCheck = attack;
    gm->MissionFailed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(hud->ControlsPanel->gameObject().activeSelf());
    Advance(3.1);
    EXPECT_EQ(hud->MissionFailedDeer->activeSelf(), !attack);
    EXPECT_FALSE(hud->levelcomplete->activeSelf());
    Advance(3.1);
    EXPECT_EQ(SceneRequests("Gameover"), 1);
  }
}

// ---------------------------------------------------------------- offers

TEST_F(GameMangerTest, OffersComeAfterThirtySecondsThenEveryThirtyFiveOnGameTime) {
  Play(1);
  Advance(29.5);
  EXPECT_FALSE(OfferShowing());
  Advance(1);
  EXPECT_TRUE(OfferShowing());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  gm->NoThanksClicked();  // the close button also hides its panel
  gm->FreecashPanel->SetActive(false);
  gm->TryGunPanel->SetActive(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  Time::SetTimeScale(0);  // the pause menu holds the clock
  Advance(200);
  EXPECT_FALSE(OfferShowing());
  Time::SetTimeScale(1);
  Advance(34);
  EXPECT_FALSE(OfferShowing());
  Advance(1);
  EXPECT_TRUE(OfferShowing());

  gm->NoThanksClicked();
  gm->FreecashPanel->SetActive(false);
  gm->TryGunPanel->SetActive(false);
  gm->gameComplete = true;  // the level has ended
  Advance(80);
  EXPECT_FALSE(OfferShowing());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(GameMangerTest, AnOfferAlreadyShowingBlocksTheNext) {
  Play(1);
  gm->TryGunPanel->SetActive(true);
  gm->ShowPanelAfterTime();
  EXPECT_FALSE(gm->FreecashPanel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(GameMangerTest, FreeCoinsPayThreeHundredAndRestartTheClock) {
  PlayerPrefs::SetInt(keys::kCoins, 120);
  Play(1);
  gm->FreeCoinCall();  // without the ad dispatcher nothing is shown, but the reward is marked pending
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kFreeCashVid), 1);
  gm->FreecashPanel->SetActive(true);
  Time::SetTimeScale(0);
  gm->FreeCoinCallBack();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCoins), 420);
  EXPECT_FALSE(gm->FreecashPanel->activeSelf());
  EXPECT_TRUE(gm->Coins->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(GameMangerTest, TrialGunArmsOneGunForThisLevelOnly) {
  PlayerPrefs::SetInt(keys::kPreWeaponNo, 1);
  Play(1);
  gm->TryGunCall();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTryGunVid), 1);
  int others = 0;
  for (int round = 0; round < 100; ++round) {
    gm->TryGunPanel->SetActive(true);
    Time::SetTimeScale(0);
    gm->TryGunCallBack();
    ASSERT_EQ(ActiveCount(gm->Sniper), 1);
    EXPECT_EQ(ActiveCount(gm->Bolt), 1);
    int armed = 0;
    while (!gm->Sniper[static_cast<std::size_t>(armed)]->activeSelf()) ++armed;
    EXPECT_TRUE(gm->Bolt[static_cast<std::size_t>(armed)]->activeSelf());
    EXPECT_EQ(shots->SpawnPoint.get(), gm->BulletPos[static_cast<std::size_t>(armed)].get());
    EXPECT_EQ(gun->shotSound, "shot_" + std::to_string(armed));
    others += armed != 1;
    EXPECT_FALSE(gm->TryGunPanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  }
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), 1);  // the player's own gun stays chosen
  // The own gun comes back only when both draws hit it: one in nine (one draw alone: one in three).
  EXPECT_GE(others, 80);
}

// Regression: with kit guns as models, arming one left the hands holding the first gun, which showed
// beside the chosen one and fired in its place; after a trial gun had put it away nothing fired.
TEST_F(GameMangerTest, ArmingAKitGunTakesItOutAsTheHudsGun) {
  kitGuns = true;
  PlayerPrefs::SetInt(keys::kPreWeaponNo, 2);
  Play(1);
  auto expectArmed = [&](int g) {
    Gun* armed = gm->Sniper[static_cast<std::size_t>(g)]->GetComponent<Gun>();
    EXPECT_EQ(ActiveCount(gm->Sniper), 1);
    EXPECT_TRUE(gm->Sniper[static_cast<std::size_t>(g)]->activeSelf());
    EXPECT_EQ(hands->currentGun(), armed);
    EXPECT_EQ(hud->gun.get(), armed);
    EXPECT_EQ(armed->shotSound, "shot_" + std::to_string(g));
  };
  expectArmed(2);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    gm->TryGunCallBack();
    int armed = 0;
    while (armed < kSceneGuns - 1 && !gm->Sniper[static_cast<std::size_t>(armed)]->activeSelf()) ++armed;
    expectArmed(armed);
  }
}

TEST_F(GameMangerTest, TrialGunRestartArmsATrialAtStart) {
  PlayerPrefs::SetInt(keys::kTryGunRestart, 1);
  Play(1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTryGunRestart), 0);
  EXPECT_EQ(ActiveCount(gm->Sniper), 1);
}

// ---------------------------------------------------------------- gun switch

TEST_F(GameMangerTest, GunSwitchWrapsAroundTheGunList) {
  struct Case {
    int gun;
    bool next;
    int expected;
  } cases[] = {{2, true, 0}, {0, false, 2}, {1, true, 2}, {1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.next ? "next from " : "previous from ") << c.gun);
    PlayerPrefs::SetInt(keys::kPreWeaponNo, c.gun);
    Play(1);
    Log::ClearCapture();
    if (c.next) gm->NextGun();
    else gm->PreviousGun();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), c.expected);
    Frame();
    EXPECT_EQ(SceneRequests("Gameplay"), 1);
  }
}

// ---------------------------------------------------------------- helpers of the level

class DummyGamePlayTest : public TestWorld {};

TEST_F(DummyGamePlayTest, AppliesTheGunRestoreAndLogsTheGun) {
  PlayerPrefs::SetInt(keys::kPreWeaponNo, 4);
  PlayerPrefs::SetInt(keys::kWeaponNo, 7);
  PlayerPrefs::SetInt(keys::kGunAgainPreCheck, 2);  // a trial from the results screen: two starts left
  GameObject::Create("Dummy").AddComponent<DummyGamePlay>();
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGunAgainPreCheck), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), 7);
  EXPECT_TRUE(Logged("DummyGamePlay WeaponNo 7"));
  GameObject::Create("Dummy").AddComponent<DummyGamePlay>();
  GameObject::Create("Dummy").AddComponent<DummyGamePlay>();
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGunAgainPreCheck), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), 4);
  EXPECT_TRUE(Logged("DummyGamePlay WeaponNo 4"));
}

}  // namespace
}  // namespace hunt::test
