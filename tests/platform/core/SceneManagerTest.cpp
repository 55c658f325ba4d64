/*
 * Checks how scenes are loaded, swapped and unloaded through builders registered by name. A load
 * request only takes effect as frames run: the builder fills a new scene, the old one is destroyed
 * unless the load is additive, and the new objects then wake. The tests request a load, run
 * frames, and compare the journal, the active scene and the objects that can still be found.
 * Objects passed to DontDestroyOnLoad live in a scene of their own and outlast these swaps.
 */
#include "platform/core/SceneManager.h"

#include <gmock/gmock.h>

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Journal.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

// Registers two scenes: TestLevel is built in one go with two probes, while Stepped queues four
// steps that each add one object.
class SceneManagerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    JournalLines().clear();
    SceneManager::RegisterBuilder("TestLevel", [](SceneBuild& b) {
      GameObject& a = b.scene().CreateGameObject("First");
      a.AddComponent<JournalProbe>("first").logUpdates = false;
      // Objects created by GameObject::Create during a build land in the scene being built.
      GameObject::Create("Second").AddComponent<JournalProbe>("second").logUpdates = false;
    });
    SceneManager::RegisterBuilder("Stepped", [](SceneBuild& b) {
      // Steps run after this loop has moved on, so each lambda takes i by value; a reference would
      // no longer be valid.
      for (int i = 0; i < 4; ++i)
        b.Step([i](Scene& s) { s.CreateGameObject("Part" + std::to_string(i)); });
    });
  }
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndWakesObjectsInCreationOrder) {
  GameObject& old = GameObject::Create("Old");
  old.AddComponent<JournalProbe>("old").logUpdates = false;
  // Drops Old's waking lines, so the journal below starts with the frame that swaps the scenes.
  TakeJournal();
  ASSERT_TRUE(SceneManager::LoadScene("testlevel"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "nothing changes before the frame ends";
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestLevel") << "names match without letter case";
  // old.Start shows that the frame still runs the old scene normally and swaps afterwards. The old
  // objects are gone before the first new one wakes.
  EXPECT_THAT(TakeJournal(), ElementsAre("old.Start", "old.OnDisable", "old.OnDestroy", "first.Awake", "first.OnEnable",
                                         "second.Awake", "second.OnEnable"));
  Frame();
  // The new objects woke at the end of the previous frame, so their Start comes in this one.
  EXPECT_THAT(TakeJournal(), ElementsAre("first.Start", "second.Start"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, UnknownSceneNamesAreLoggedAndChangeNothing) {
  EXPECT_FALSE(SceneManager::LoadScene("Gameovr"));
  // A failed request gives no operation, so callers must test for null before they use it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  EXPECT_TRUE(Logged("Scene 'Gameovr' couldn't be loaded"));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveSingleLoads) {
  GameObject& keeper = GameObject::Create("RemoteValues");
  GameObject& child = GameObject::Create("Child", &keeper.transform());
  keeper.AddComponent<JournalProbe>("keeper").logUpdates = false;
  GameObject::DontDestroyOnLoad(&keeper);
  // A Ref tests false once its object is destroyed, so these tell survival safely where a plain
  // pointer couldn't.
  Ref<GameObject> k(&keeper), c(&child);
  SceneManager::LoadScene("TestLevel");
  Frame();
  SceneManager::LoadScene("Stepped");
  Frame();
  EXPECT_TRUE(k);
  EXPECT_TRUE(c);
  EXPECT_EQ(GameObject::Find("RemoteValues"), &keeper);
  EXPECT_EQ(keeper.scene(), &SceneManager::dontDestroyOnLoadScene());
  // The child was never passed to DontDestroyOnLoad; it moves along with its parent.
  EXPECT_EQ(child.scene(), &SceneManager::dontDestroyOnLoadScene());
  EXPECT_EQ(GameObject::Find("First"), nullptr);
}

TEST_F(SceneManagerTest, ObjectsKeptFromInsideABuildWakeWithTheirSceneAndSurviveTheNextLoad) {
  SceneManager::RegisterBuilder("Boot", [](SceneBuild& b) {
    GameObject& keeper = b.scene().CreateGameObject("Keeper");
    keeper.AddComponent<JournalProbe>("keeper").logUpdates = false;
    GameObject::DontDestroyOnLoad(&keeper);
    b.scene().CreateGameObject("Other").AddComponent<JournalProbe>("other").logUpdates = false;
  });
  SceneManager::LoadScene("Boot");
  Frame();
  // The keeper has left the scene under construction by now, yet it wakes with that scene and in
  // creation order, ahead of "other".
  EXPECT_THAT(TakeJournal(), ElementsAre("keeper.Awake", "keeper.OnEnable", "other.Awake", "other.OnEnable"));
  GameObject* keeper = GameObject::Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->scene(), &SceneManager::dontDestroyOnLoadScene());
  SceneManager::LoadScene("Stepped");
  Frame();
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadRisesToNineTenthsAndWaitsForActivation) {
  auto op = SceneManager::LoadSceneAsync("Stepped");
  ASSERT_NE(op, nullptr);
  // Holds the finished scene back, so the frames below can watch the progress stop short of 1.
  op->SetAllowSceneActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 8; ++i) {
    Frame();
    progress.push_back(op->progress());
  }
  // The builder ran in the first frame, then one step a frame.
  EXPECT_NEAR(progress[0], 0.9f * 1 / 5, 1e-5);
  EXPECT_NEAR(progress[3], 0.9f * 4 / 5, 1e-5);
  EXPECT_NEAR(progress[4], 0.9f, 1e-5);
  EXPECT_NEAR(progress[7], 0.9f, 1e-5);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_FALSE(op->isDone());
  // Loaded but not activated: the old scene stays active as long as activation is refused.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  op->SetAllowSceneActivation(true);
  // One more frame is enough to activate, since the building is already done.
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stepped");
  EXPECT_NE(GameObject::Find("Part3"), nullptr);
}

// Runs a load from a coroutine and notes when the wait is over.
class Loader : public Component {
  HUNT_COMPONENT(Loader)
 public:
  std::vector<float> seen;
  bool done = false;
  Routine Load() {
    auto op = SceneManager::LoadSceneAsync("Stepped", LoadSceneMode::Additive);
    // Suspends the routine until the operation is done, so the flag below is set only after the
    // scene has been added.
    co_await op;
    done = true;
  }
};

TEST_F(SceneManagerTest, AdditiveLoadsCanBeAwaitedAndUnloaded) {
  GameObject& host = GameObject::Create("Host");
  Loader& loader = host.AddComponent<Loader>();
  loader.StartCoroutine("Load", loader.Load());
  // Long enough for the builder, its four steps, the activation and the coroutine to resume.
  Advance(0.2);
  EXPECT_TRUE(loader.done);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(GameObject::Find("Host"), &host) << "an additive load keeps the current scene";
  auto unload = SceneManager::UnloadSceneAsync("stepped");
  ASSERT_NE(unload, nullptr);
  Frame();
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("Part0"), nullptr);
  // The scene is no longer loaded, so there is nothing to unload and no operation to return.
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Stepped"), nullptr);
}

TEST_F(SceneManagerTest, ALaterLoadInTheSameFrameWins) {
  SceneManager::LoadScene("TestLevel");
  SceneManager::LoadScene("Stepped");
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stepped");
  // The first request is replaced, not carried out and then undone, so nothing from TestLevel is
  // left.
  EXPECT_EQ(GameObject::Find("First"), nullptr);
}

}  // namespace
}  // namespace hunt::test
