// The "Gameplay" scene built from the game's own level and gun content: what a player finds when a
// level opens, that nothing in the build or the first frames reports an error, and that only the level
// being played is laid out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hunt/DamageManager.h"
#include "hunt/DeerOtherLevelHelp.h"
#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/MovePlayer.h"
#include "hunt/UI_Manager.h"
#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/navigation/Navigation.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "scenes/GameplayLevel.h"
#include "support/TestWorld.h"

namespace hunt::test {

class GameplaySceneTest : public TestWorld {
 protected:
  void Open(int level) {
    ASSERT_TRUE(OpenGameplay(level));
    ASSERT_TRUE(content.Load());
  }
  // Warnings and errors logged so far.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const LogLine& line : Log::Peek())
      if (line.level >= LogLevel::Warning) out.push_back(line.text);
    return out;
  }

  LevelCatalogue content;
};

TEST_F(GameplaySceneTest, LevelZeroOpensWithItsCopyPlayerAndCounters) {
  Open(0);
  ASSERT_NE(GameManger::instance, nullptr);
  GameManger& gm = *GameManger::instance;
  EXPECT_EQ(gm.Levels.size(), content.levels().size());
  EXPECT_EQ(gm.AnimalKillNo.size(), content.levels().size());
  EXPECT_EQ(gm.Sniper.size(), content.guns().size());
  ASSERT_NE(gm.LevelObject(), nullptr);
  EXPECT_TRUE(gm.LevelObject()->activeInHierarchy());

  const LevelRecord& level = *content.Level(0);
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_LT(Vector3::Distance(player->transform().position(), level.playerStart), 0.01f);

  ASSERT_NE(UI_Manager::instance, nullptr);
  ASSERT_TRUE(UI_Manager::instance->Akill);
  EXPECT_EQ(UI_Manager::instance->Akill->text, "0/" + std::to_string(level.kill));

  GunHandler* hands = player->GetComponent<GunHandler>();
  ASSERT_NE(hands, nullptr);
  EXPECT_EQ(hands->guns.size(), content.guns().size());
  for (const auto& gun : hands->guns) EXPECT_EQ(gun->zoomFovs.size(), LevelCatalogue::kMaxZoomSlider + 1u);

  EXPECT_FALSE(Navigation::Current().navMesh().empty());  // laid by the level copy's ground
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), level.animals.size());
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Every level of the content opens cleanly: its copy, the player at its start, its counter, its navmesh.
class EveryLevelTest : public GameplaySceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelTest, OpensWithoutWarningsOrErrors) {
  Open(GetParam());
  const LevelRecord* found = content.Level(GetParam());
  ASSERT_NE(found, nullptr) << "the content has level " << GetParam();
  const LevelRecord& level = *found;
  ASSERT_NE(GameManger::instance, nullptr);
  ASSERT_NE(GameManger::instance->LevelObject(), nullptr);
  EXPECT_EQ(GameManger::instance->LevelObject()->name(), "Level" + std::to_string(level.global));
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_LT(Vector3::Distance(player->transform().position(), level.playerStart), 0.01f);
  // A deer group is counted apart: the kill counter shows the rest of the target.
  const int kills = level.deerGroup >= 0 ? level.kill - level.deerGroup : level.kill;
  EXPECT_EQ(UI_Manager::instance->Akill->text, "0/" + std::to_string(kills));
  EXPECT_FALSE(Navigation::Current().navMesh().empty());
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Content, EveryLevelTest, ::testing::Range(0, 40),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

TEST_F(GameplaySceneTest, TheContentHasFortyLevels) {
  ASSERT_TRUE(content.Load());
  EXPECT_EQ(content.levels().size(), 40u) << "EveryLevelTest opens levels 0 to 39";
}

TEST_F(GameplaySceneTest, DeerGroupAnimalsLeaveTheCountingDeadBody) {
  Open(12);
  ASSERT_NE(GameManger::instance, nullptr);
  GameObject* copy = GameManger::instance->LevelObject();
  ASSERT_NE(copy, nullptr);
  const LevelRecord& level = *content.Level(12);
  int group = 0;
  for (std::size_t i = 0; i < level.animals.size(); ++i) {
    const AnimalRecord& a = level.animals[i];
    GameObject* animal = GameObject::Find("Level12/" + a.species + std::to_string(i));
    ASSERT_NE(animal, nullptr) << i;
    const DamageManager* damage = animal->GetComponent<DamageManager>();
    ASSERT_NE(damage, nullptr);
    ASSERT_EQ(damage->deadbody.size(), 1u);
    const bool counts = damage->deadbody[0]->GetComponent<DeerOtherLevelHelp>() != nullptr;
    EXPECT_EQ(counts, a.deerGroup) << i;
    EXPECT_FALSE(damage->deadbody[0]->activeSelf());
    group += a.deerGroup ? 1 : 0;
  }
  EXPECT_GT(group, 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The side-step: the rig walks straight towards the level's LeftPos while LeftBTn is held and stays
// where it is when the finger lifts; a mere tap of the button moves nothing.
TEST_F(GameplaySceneTest, HoldingLeftBTnSideStepsTowardsLeftPosUntilTheFingerLifts) {
  Open(0);
  GameObject* close = GameObject::Find("InstructionClose");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->GetComponent<Button>()->Press());
  Frame();
  GameObject* player = GameObject::FindWithTag("Player");
  GameObject* left = GameObject::Find("Level0/LeftPos");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(UI_Manager::instance->LeftBTn);
  Button& hold = *UI_Manager::instance->LeftBTn->GetComponent<Button>();
  const float speed = player->GetComponent<MovePlayer>()->speed;
  auto at = [&] { return player->transform().position(); };
  const Vector3 goal = left->transform().position();
  const Vector3 start = at();
  const float gap = Vector3::Distance(start, goal);
  ASSERT_GT(gap, speed * 0.5f) << "level 0 leaves room for half a second of side-step";

  ASSERT_TRUE(hold.PointerDown());
  Advance(0.5);
  const Vector3 held = at();
  const float walked = Vector3::Distance(start, held);
  EXPECT_NEAR(walked, speed * 0.5f, speed * 0.05f);
  EXPECT_NEAR(Vector3::Distance(held, goal), gap - walked, 1e-3f) << "straight towards LeftPos";

  ASSERT_TRUE(hold.PointerUp());
  Advance(0.5);
  EXPECT_LT(Vector3::Distance(at(), held), 1e-4f) << "stopped where the finger lifted";
  ASSERT_TRUE(hold.Press());
  Advance(0.5);
  EXPECT_LT(Vector3::Distance(at(), held), 1e-4f) << "a tap starts no side-step";
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Level 0's tutorial after the side-step: the look-around hint stays 3 s, then gives way to the scope
// hint with its text.
TEST_F(GameplaySceneTest, LevelZeroSideStepHintMovesOnToTheScopeHint) {
  Open(0);
  ASSERT_TRUE(GameObject::Find("InstructionClose")->GetComponent<Button>()->Press());
  Frame();
  UI_Manager& hud = *UI_Manager::instance;
  ASSERT_GE(hud.TutorialImg.size(), 8u);
  ASSERT_GE(hud.Tutorialobj.size(), 4u);
  Button& left = *hud.LeftBTn->GetComponent<Button>();
  ASSERT_TRUE(left.PointerDown());
  ASSERT_TRUE(left.PointerUp());
  Frame();
  GameObject& look = *hud.TutorialImg[0];
  ASSERT_TRUE(look.activeSelf()) << "the side-step hint shows the look-around hand";
  Text* text = hud.tutorialpanel->transform().GetChild(0)->gameObject().GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, content.tutorialTexts()[1]);
  Advance(2.5);
  EXPECT_TRUE(look.activeSelf());
  Advance(1);
  EXPECT_FALSE(look.activeSelf());
  EXPECT_TRUE(hud.Tutorialobj[3]->activeSelf());
  EXPECT_TRUE(hud.TutorialImg[1]->activeSelf());
  EXPECT_TRUE(hud.TutorialImg[7]->activeSelf());
  EXPECT_EQ(text->text, content.tutorialTexts()[2]);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameplaySceneTest, AnOfferPausesTheHuntAndItsCloseButtonTakesItAway) {
  Open(0);
  GameManger& gm = *GameManger::instance;
  auto offerShown = [&] { return gm.FreecashPanel->activeSelf() || gm.TryGunPanel->activeSelf(); };
  Advance(GameManger::kOfferFirst + 0.5);
  ASSERT_TRUE(offerShown()) << "one of the two offers is up";
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Each offer's "no thanks": the clock runs again and the panel goes.
  struct Case {
    GameObject* panel;
    const char* close;
  };
  for (Case c : {Case{gm.FreecashPanel.get(), "FreeCoinClose"}, Case{gm.TryGunPanel.get(), "TryGunClose"}}) {
    SCOPED_TRACE(c.close);
    gm.FreecashPanel->SetActive(false);
    gm.TryGunPanel->SetActive(false);
    c.panel->SetActive(true);
    Time::SetTimeScale(0);
    Transform* close = c.panel->transform().Find(c.close);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->gameObject().GetComponent<Button>()->Press());
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
  // The next offer comes a period later: the panel was really let go.
  Advance(GameManger::kOfferPeriod);
  EXPECT_TRUE(offerShown());
}

// The pause button opens the pause menu over a held game; its resume button closes it and the hunt
// goes on.
TEST_F(GameplaySceneTest, PauseButtonOpensThePauseMenuAndResumeClosesIt) {
  Open(0);
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  Transform* menuAt = canvas->transform().Find("PausePanel");  // hidden: not found by name from the root
  GameObject* pause = GameObject::Find("PauseBtn");
  ASSERT_NE(menuAt, nullptr);
  ASSERT_NE(pause, nullptr);
  GameObject* menu = &menuAt->gameObject();
  ASSERT_FALSE(menu->activeSelf());
  ASSERT_TRUE(pause->GetComponent<Button>()->Press());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Transform* resume = menu->transform().Find("ResumeBtn");
  ASSERT_NE(resume, nullptr);
  ASSERT_TRUE(resume->gameObject().GetComponent<Button>()->Press()) << "the menu's buttons can be tapped";
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameplaySceneTest, MissingContentLeavesTheSceneEmptyWithOneError) {
  Settings::Set("gameplay.contentFolder", dir.path().string());  // a folder with no levels.json
  ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
  Frame();
  Frame();
  Settings::Set("gameplay.contentFolder", "");
  EXPECT_EQ(GameManger::instance, nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("levels.json"), std::string::npos);
}

// Only the level the store asks for is laid out when the scene is built; a level stored later is laid
// out by the copy GameManger makes of its empty template, and plays exactly as the copy of a full
// template does.
class GameplayLevelTest : public GameplaySceneTest {
 protected:
  void SetUp() override {
    GameplaySceneTest::SetUp();
    ASSERT_TRUE(content.Load());
  }
  // The scene built in steps for the stored level `built`, with `played` stored before it wakes.
  void OpenSwitched(int built, int played) {
    PlayerPrefs::SetInt(keys::kLevelNo, built);
    PlayerPrefs::SetInt(keys::kWeaponNo, 0);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Gameplay");
    ASSERT_NE(op, nullptr);
    Frame();  // the builder and its first step
    PlayerPrefs::SetInt(keys::kLevelNo, played);
    for (int frames = 0; !op->isDone() && frames < 200; ++frames) Frame();
    ASSERT_TRUE(op->isDone());
    Frame();
    ASSERT_NE(GameManger::instance, nullptr);
  }
  // A new engine on the same store, the random generator as a test starts it.
  void FreshEngine() {
    engine.reset();
    Random::Seed(12345);
    engine = std::make_unique<Engine>();
  }
  // Every object of the level copy, depth first: path, tag, layer, switched on, position, components.
  static std::vector<std::string> Layout() {
    std::vector<std::string> out;
    auto visit = [&out](auto& self, const GameObject& g) -> void {
      const Vector3 p = g.transform().position();
      std::string line = g.Path() + " " + g.tag() + " " + std::to_string(g.layer()) + (g.activeSelf() ? " on" : " off");
      for (float v : {p.x, p.y, p.z}) line += " " + std::to_string(std::lround(v * 1000));
      for (const auto& c : g.components()) line += " " + std::string(c->TypeName());
      out.push_back(line);
      for (const Transform* child : g.transform().children()) self(self, child->gameObject());
    };
    if (const GameObject* copy = GameManger::instance->LevelObject()) visit(visit, *copy);
    return out;
  }
  // Where every animal of the copy is after `seconds` of the hunt, the instruction closed.
  std::vector<std::string> AnimalsAfter(double seconds) {
    GameObject* close = GameObject::Find("InstructionClose");
    EXPECT_NE(close, nullptr);
    if (close) close->GetComponent<Button>()->Press();
    Advance(seconds);
    std::vector<std::string> out;
    for (GameObject* animal : GameObject::FindGameObjectsWithTag("Enemy")) {
      const Vector3 p = animal->transform().position();
      out.push_back(animal->Path() + " " + std::to_string(p.x) + " " + std::to_string(p.z));
    }
    return out;
  }
};

// The scene keeps a template for each level (GameManger's list), but only the stored one, within the
// list, holds the level; the others are empty until a copy of one wakes.
TEST_F(GameplayLevelTest, OnlyTheStoredLevelIsLaidOutInItsTemplate) {
  struct Case {
    int stored;
    int laidOut;
  };
  const int last = static_cast<int>(content.levels().size()) - 1;
  for (Case c : {Case{5, 5}, Case{0, 0}, Case{last + 17, last}, Case{-3, 0}}) {
    SCOPED_TRACE(c.stored);
    Open(c.stored);
    if (HasFatalFailure()) return;
    ASSERT_NE(GameManger::instance, nullptr);
    const GameManger& gm = *GameManger::instance;
    ASSERT_EQ(gm.Levels.size(), content.levels().size());
    for (std::size_t i = 0; i < gm.Levels.size(); ++i) {
      const GameObject& level = *gm.Levels[i];
      EXPECT_EQ(level.Path(), "LevelTemplates/Level" + std::to_string(content.levels()[i].global));
      EXPECT_FALSE(level.activeSelf());
      const bool full = static_cast<int>(i) == c.laidOut;
      EXPECT_EQ(level.transform().childCount() > 0, full) << i;
      EXPECT_EQ(level.GetComponent<GameplayLevel>() == nullptr, full) << i;
    }
    ASSERT_NE(gm.LevelObject(), nullptr);
    EXPECT_EQ(gm.LevelObject()->name(), "Level" + std::to_string(c.laidOut));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), content.levels()[c.laidOut].animals.size());
  }
}

// A level stored while the scene was being built: its copy lays itself out, object for object as the
// copy of its full template, and the hunt goes the same way (spawners, birds and a deer group included).
TEST_F(GameplayLevelTest, ALevelStoredDuringTheBuildPlaysAsIfItHadBeenBuilt) {
  for (int level : {5, 18}) {
    SCOPED_TRACE(level);
    FreshEngine();
    Open(level);
    if (HasFatalFailure()) return;
    ASSERT_NE(GameManger::instance, nullptr);
    const std::vector<std::string> built = Layout();
    const std::vector<std::string> hunted = AnimalsAfter(8);
    ASSERT_FALSE(built.empty());
    ASSERT_FALSE(hunted.empty());

    FreshEngine();
    OpenSwitched(level == 5 ? 18 : 5, level);
    EXPECT_EQ(GameManger::instance->Levels[static_cast<std::size_t>(level)]->transform().childCount(), 0)
        << "the copy of an empty template";
    EXPECT_EQ(Layout(), built);
    EXPECT_EQ(AnimalsAfter(8), hunted);
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace hunt::test
