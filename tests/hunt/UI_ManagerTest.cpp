// UI_Manager: the scope controls, night vision and its charge, the gun's upgrades, the pause menu with
// its placements, the instruction panel and the tutorial steps of levels 0 and 3.
#include "hunt/UI_Manager.h"

#include <gmock/gmock.h>

#include "ads/RemoteValuesFixture.h"
#include "hunt/GameManger.h"
#include "hunt/HandTutorial.h"
#include "hunt/HudFixture.h"
#include "hunt/MovePlayer.h"
#include "hunt/RayCasthit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/media/HeadlessRenderTarget.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

// ---- Scope ----

TEST_F(HudTest, RaisingTheScopeSwapsTheSideStepForTheScopeControls) {
  // Levels 2 and 3 stand on either side of the limit: the night vision toggle is offered from
  // level 3 on.
  struct Case {
    int level;
    bool nightVisionOffered;
  } cases[] = {{2, false}, {3, true}, {12, true}};
  // The HUD is built once and the saved level changes under it, so zoomingIn has to look the level
  // up again whenever the scope is raised.
  Build(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerPrefs::SetInt(keys::kLevelNo, c.level);
    hud->zoomingIn();
    EXPECT_TRUE(hud->zoominout);
    EXPECT_TRUE(gun->zooming());
    EXPECT_TRUE(Shown(hud->Aim));
    EXPECT_TRUE(Shown(hud->Breath));
    EXPECT_TRUE(slider->gameObject().activeSelf());
    EXPECT_FALSE(Shown(hud->LeftBTn));
    EXPECT_FALSE(Shown(hud->RightBtn));
    EXPECT_EQ(toggle->gameObject().activeSelf(), c.nightVisionOffered);

    // Lowering must hide the toggle in all three cases, also where raising the scope had shown it.
    hud->zoomingOut();
    EXPECT_FALSE(hud->zoominout);
    EXPECT_FALSE(gun->zooming());
    EXPECT_FALSE(Shown(hud->Aim));
    EXPECT_FALSE(Shown(hud->Breath));
    EXPECT_FALSE(slider->gameObject().activeSelf());
    EXPECT_FALSE(toggle->gameObject().activeSelf());
    EXPECT_TRUE(Shown(hud->LeftBTn));
    EXPECT_TRUE(Shown(hud->RightBtn));
  }
}

TEST_F(HudTest, LoweringTheScopeSwitchesNightVisionOff) {
  Build(5);
  hud->zoomingIn();
  toggle->SetIsOn(true);
  ASSERT_TRUE(NightVisionOn());
  EXPECT_TRUE(onImage->activeSelf());
  EXPECT_FALSE(offImage->activeSelf());

  // The toggle is still on here, so zoomingOut itself has to switch it off and take the camera
  // effect and the two images along.
  hud->zoomingOut();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(NightVisionOff());
  EXPECT_FALSE(onImage->activeSelf());
  EXPECT_TRUE(offImage->activeSelf());
}

TEST_F(HudTest, ScopeUpgradeRaisesTheZoomRangeAndTheReadout) {
  // The upgrade level adds to a base range of 20, and the readout is a quarter of the maximum:
  // level 6 gives 20 + 6 = 26, shown as 26 / 4 = 6.5X.
  struct Case {
    int scope;
    float maximum;
    const char* readout;
  } cases[] = {{0, 20, "5X"}, {6, 26, "6.5X"}, {10, 30, "7.5X"}};
  Build(5);
  slider->SetMinValue(1);
  hud->zoomingIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    PlayerPrefs::SetInt(keys::Scope(0), c.scope);
    // Called directly to apply the new upgrade at once, without waiting for the delayed call made
    // when the HUD starts.
    hud->UpgradeWait();
    const auto sounds = zoomSound->history().size();
    slider->SetValue(1);
    // The slider clamps 100 to its maximum, so the zoom index lands on the last step the upgrade
    // allows.
    slider->SetValue(100);  // dragged to the end
    EXPECT_EQ(slider->maxValue(), c.maximum);
    EXPECT_EQ(hud->i, static_cast<int>(c.maximum));
    EXPECT_EQ(hud->ScopeValue->text, c.readout);
    EXPECT_EQ(gun->zoomIndex(), hud->i);
    // The zoom index picks the field of view from the gun's table, so zoomFovs needs at least 31
    // entries for the index 30 of the last case.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), gun->zoomFovs[static_cast<std::size_t>(hud->i)]);
    // One sound for each of the two slider moves above.
    EXPECT_EQ(zoomSound->history().size(), sounds + 2);
  }
}

TEST_F(HudTest, UpgradesArriveOneSecondAfterTheHudStarts) {
  // Gun 2 gets 15 + 3 = 18 s of night vision and a zoom range of 20 + 4 = 24. Had gun 0's value
  // been read, the charge would be 15 + 9 = 24 s.
  PlayerPrefs::SetInt(keys::Infrared(2), 3);
  PlayerPrefs::SetInt(keys::Scope(2), 4);
  PlayerPrefs::SetInt(keys::Infrared(0), 9);  // another gun's upgrades are not this gun's
  Build(5, 2);
  // The checks at 0.9 s and 1.1 s enclose the one-second delay: base values before it, upgraded
  // ones after.
  Advance(0.9);
  EXPECT_EQ(hud->NVFiltime, 15);
  EXPECT_EQ(slider->maxValue(), 20);
  Advance(0.2);
  EXPECT_EQ(hud->NVFiltime, 18);
  EXPECT_EQ(slider->maxValue(), 24);
  EXPECT_EQ(motor->swayNoise, Vector2(0.07f, 0.07f));
}

TEST_F(HudTest, NightVisionCameraZoomsWithThePlayerCamera) {
  Build(5);
  hud->zoomingIn();
  toggle->SetIsOn(true);
  slider->SetMinValue(1);
  slider->SetValue(19);
  // The night camera is compared after a frame has run, which gives it the chance to take over the
  // player camera's new field of view.
  Frame();
  EXPECT_FLOAT_EQ(nightCamera->fieldOfView(), camera->fieldOfView());
  EXPECT_FLOAT_EQ(nightCamera->fieldOfView(), gun->zoomFovs[19]);
}

// ---- Night vision ----

TEST_F(HudTest, NightVisionChargeLastsFifteenSecondsPlusTheInfraredLevelThenEndsForGood) {
  PlayerPrefs::SetInt(keys::Infrared(0), 3);
  Build(5);
  // The charge is read by the delayed upgrade step, so night vision is switched on after that step
  // to run on 18 s, not 15 s.
  Advance(1.1);  // upgrades
  ASSERT_EQ(hud->NVFiltime, 18);
  hud->zoomingIn();
  toggle->SetIsOn(true);

  // Five seconds pass on a stopped clock; the bar must not have moved, so the charge has to be
  // spent on game time.
  Time::SetTimeScale(0);
  Advance(5);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "a paused game holds the charge";
  Time::SetTimeScale(1);

  // With a charge of 18 s, 17.5 s leave a little in the bar and one second more, 18.5 s in all,
  // uses it up.
  Advance(17.5);
  EXPECT_GT(bar->fillAmount(), 0);
  EXPECT_TRUE(NightVisionOn());
  Advance(1);
  EXPECT_TRUE(hud->NVTimeUp);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(NightVisionOff());
  EXPECT_TRUE(offImage->activeSelf());
  EXPECT_FALSE(onImage->activeSelf());

  toggle->SetIsOn(true);  // the charge does not come back within the level
  EXPECT_TRUE(NightVisionOff());
  // Lowering and raising the scope must not refill the charge either, although it resets the other
  // scope controls.
  hud->zoomingOut();
  hud->zoomingIn();
  toggle->SetIsOn(true);
  EXPECT_TRUE(NightVisionOff());
  EXPECT_EQ(bar->fillAmount(), 0);
}

TEST_F(HudTest, NightVisionTutorialLevelNeverRunsOut) {
  Build(3);
  Advance(1.1);
  hud->zoomingIn();
  toggle->SetIsOn(true);
  // Four times the basic charge of 15 s, so a bar that drained at all would be empty by now.
  Advance(60);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  EXPECT_FALSE(hud->NVTimeUp);
  EXPECT_TRUE(NightVisionOn());
}

TEST_F(HudTest, NightVisionEffectDrawsThroughItsShaderAndAsksForDepth) {
  Build(5);
  hud->zoomingIn();
  toggle->SetIsOn(true);
  // The effect needs the camera's depth texture, and the flag must be set by the time the first
  // frame is drawn.
  EXPECT_TRUE(HasFlag(camera->depthTextureMode, DepthTextureMode::Depth));
  // These targets record the blits drawn into them, so the shader that was used can be checked
  // without a graphics device.
  HeadlessRenderTarget frame("frame", 64, 32), screen("screen", 64, 32);
  camera->RenderImageEffects(frame, screen);
  ASSERT_EQ(screen.blits().size(), 1u);
  EXPECT_EQ(screen.blits()[0].pass.shader, "NightVision");

  toggle->SetIsOn(false);
  // Forgets the first pass, so the count of one below belongs to the pass drawn with the effect
  // off.
  screen.ClearBlits();
  camera->RenderImageEffects(frame, screen);
  ASSERT_EQ(screen.blits().size(), 1u);
  EXPECT_EQ(screen.blits()[0].pass.shader, "") << "off: the frame is copied unchanged";
}

// ---- Pause without the ad dispatcher, bullet-camera toggle ----

TEST_F(HudTest, PauseHoldsTheLevelsTimedStepsWithoutAnAdDispatcher) {
  PlayerPrefs::SetInt(keys::Infrared(0), 2);
  Build(5);
  // Makes sure the pause runs without a dispatcher, since an instance left by another test would
  // turn this into a different case.
  ASSERT_EQ(RemoteValues::Instance, nullptr);
  hud->PauseBtn();
  EXPECT_EQ(Time::timeScale(), 0);
  // Longer than the one-second upgrade delay, so a step timed on real time would have raised
  // NVFiltime to 17 by now.
  Advance(3);
  EXPECT_EQ(hud->NVFiltime, 15) << "the upgrade step waits for the game clock";
  hud->ResumeBtn();
  EXPECT_EQ(Time::timeScale(), 1);
  Advance(1.1);
  EXPECT_EQ(hud->NVFiltime, 17);
}

TEST_F(HudTest, BulletCameraToggleArmsTheNextShot) {
  Build(5);
  GameObject& shots = GameObject::Create("Shots");
  // Nothing here hands this component to the HUD, yet the toggle has to reach it.
  RayCasthit& shot = shots.AddComponent<RayCasthit>();
  GameObject& toggleObject = GameObject::Create("ActioncamT");
  Toggle& actionCam = toggleObject.AddComponent<Toggle>();
  // The handler is bound by its name as text, so renaming ActionCamToggle means changing this
  // string too.
  actionCam.onValueChanged.AddPersistentListener(*hud, "ActionCamToggle");
  hud->ActioncamT = &actionCam;

  actionCam.SetIsOn(true);
  EXPECT_TRUE(shot.ActionCamOnOff);
  EXPECT_TRUE(shot.ActionCamBulletHitCheck);
  actionCam.SetIsOn(false);
  EXPECT_FALSE(shot.ActionCamOnOff);
  EXPECT_FALSE(shot.ActionCamBulletHitCheck);
}

// ---- Instruction panel ----

TEST_F(HudTest, ClosingTheInstructionStartsTheHunt) {
  // On levels 7 and 9 the animals run as soon as the panel closes. Level 17 shows that the match
  // is on the whole number, not on its last digit.
  struct Case {
    int level;
    bool animalsRunAtOnce;
  } cases[] = {{5, false}, {7, true}, {9, true}, {17, false}};
  Build(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerPrefs::SetInt(keys::kLevelNo, c.level);
    GameObject& intro = GameObject::Create("IntroCam");
    GameObject& referee = GameObject::Create("GameManger");
    // A new GameManger for each case, because closing the panel may raise PlayerFirstShot and a
    // raised flag would carry over into the next level.
    GameManger& gm = referee.AddComponent<GameManger>();
    gm.StartingCam = &intro;
    gm.PlayerCam = camera;
    // The HUD is shared by the cases, so the flags that InstructionNext sets are lowered by hand.
    hud->InstructionFreeze = false;
    hud->SpecialRunLevel = false;

    hud->InstructionNext();
    EXPECT_TRUE(hud->InstructionFreeze);
    EXPECT_FALSE(intro.activeSelf());
    EXPECT_EQ(camera->farClipPlane, 300);
    EXPECT_EQ(hud->SpecialRunLevel, c.animalsRunAtOnce);
    // Where the animals run at once, the first shot counts as fired, so whatever waits for it
    // starts without the player shooting.
    EXPECT_EQ(gm.PlayerFirstShot, c.animalsRunAtOnce);
    GameObject::Destroy(&referee);
    // The old GameManger has to be gone before the next case creates its own under the same name.
    Frame();
  }
}

// ---- Tutorial ----

TEST_F(HudTest, LevelZeroTutorialFollowsThePlayer) {
  // The tutorial is a chain in which the player's own action brings up the next hint: closing the
  // panel, a side-step, the hand going away, raising the scope, zooming, firing. The calls below
  // must keep that order, as each block also checks that the hints of the step before are hidden.
  Build(0);
  for (int n = 0; n < 6; ++n) EXPECT_FALSE(Obj(n)) << "all hints hidden at start: " << n;

  hud->InstructionNext();
  EXPECT_TRUE(Obj(0));
  EXPECT_TRUE(Obj(1));
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(tutorialText->text, "tip 0");
  EXPECT_TRUE(Img(5));
  EXPECT_TRUE(Img(6));
  EXPECT_FALSE(Obj(2)) << "no side-step hint before a side-step";

  MovePlayer& step = input->gameObject().AddComponent<MovePlayer>();
  // Gives the new MovePlayer a frame to start before its buttons are pressed.
  Frame();
  step.LeftBtn();
  EXPECT_TRUE(Obj(2));
  EXPECT_EQ(tutorialText->text, "tip 1");
  EXPECT_TRUE(Img(0));
  EXPECT_FALSE(Img(5));
  EXPECT_FALSE(Img(6));
  // Hidden by hand, so that a second run of the step would be seen when the hint came back.
  hud->Tutorialobj[2]->SetActive(false);
  // Ends the step to the left before the one to the right begins.
  step.LeftRightPointerUp();
  step.RightBtn();
  EXPECT_FALSE(Obj(2)) << "the side-step step runs once";

  GameObject& hand = GameObject::Create("Hand");
  hand.AddComponent<HandTutorial>();
  // By now the hand has hidden itself, and its going is what moves the tutorial on to the scope
  // hint.
  Advance(3.1);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_TRUE(Obj(3));
  EXPECT_TRUE(Img(1));
  EXPECT_EQ(tutorialText->text, "tip 2");
  EXPECT_TRUE(Img(7));

  // The scope is raised through the input button here, not by calling zoomingIn, so the frame that
  // reads the button is part of the test.
  Input::PressButton("Fire2");
  Frame();
  EXPECT_TRUE(hud->zoominout);
  EXPECT_TRUE(Obj(4));
  EXPECT_FALSE(Img(1));
  EXPECT_FALSE(Img(2));
  EXPECT_TRUE(Img(3));
  EXPECT_EQ(tutorialText->text, "tip 3");
  EXPECT_FALSE(Img(7));

  slider->SetMinValue(1);
  // Moving the zoom slider while the scope is up completes the zoom step and brings the hint to
  // fire.
  slider->SetValue(15);
  EXPECT_TRUE(Obj(5));
  EXPECT_FALSE(Img(3));
  EXPECT_TRUE(Img(4));
  EXPECT_EQ(tutorialText->text, "tip 4");
  EXPECT_TRUE(Img(8));

  // Firing is the last step: it closes the panel and leaves no hint image of its own behind.
  Input::SetButton("Fire1", true);
  Frame();
  EXPECT_FALSE(Img(4));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Img(8));
}

TEST_F(HudTest, LevelThreeTutorialTeachesNightVision) {
  Build(3);
  EXPECT_TRUE(Img(7));
  // Level 3 offers night vision, but its toggle stays hidden until the scope is raised, so the
  // lesson can introduce it.
  EXPECT_FALSE(toggle->gameObject().activeSelf());
  EXPECT_FALSE(Obj(5));

  hud->InstructionNext();
  EXPECT_TRUE(PanelShown());
  // The scope hint is the one level 0 uses, tip 2 with image 1; the two levels part once the scope
  // is up.
  EXPECT_EQ(tutorialText->text, "tip 2");
  EXPECT_TRUE(Img(1));

  Input::PressButton("Fire2");
  Frame();
  EXPECT_TRUE(Img(9));
  EXPECT_EQ(tutorialText->text, "tip 5");
  EXPECT_FALSE(Img(7));
  EXPECT_TRUE(toggle->gameObject().activeSelf());

  // Using the toggle ends the lesson, and night vision stays on.
  toggle->SetIsOn(true);
  EXPECT_FALSE(Img(9));
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Obj(5));
  EXPECT_TRUE(NightVisionOn());
}

TEST_F(HudTest, OtherLevelsShowNoTutorial) {
  Build(4);
  hud->InstructionNext();
  Input::PressButton("Fire2");
  Frame();
  // The same actions that drive the tutorials of levels 0 and 3 are played through here and must
  // bring up nothing.
  slider->SetMinValue(1);
  slider->SetValue(15);
  EXPECT_FALSE(PanelShown());
  for (int n = 0; n < 10; ++n) EXPECT_FALSE(Img(n)) << n;
  // Level 0 hides these objects at the start; on level 4 the HUD must not touch them, so they are
  // still active.
  for (int n = 0; n < 6; ++n) EXPECT_TRUE(Obj(n)) << "left as the scene set them: " << n;
}

TEST_F(HudTest, ThinTutorialListsAreSkipped) {
  Build(0);
  // Indices 0 and 1 remain, so the first step still finds its objects while the side-step's object
  // 2 lies past the end. The steps have to check a list's length before they index it.
  hud->Tutorialobj.resize(2);
  hud->TutorialImg.clear();
  hud->TutorialTxt.clear();
  hud->InstructionNext();
  hud->TutorialSideStep();
  hud->TutorialHandShown();
  hud->TutorialScope();
  hud->TutorialFire();
  EXPECT_TRUE(Obj(0));
  // With no tips in the list the text is left empty, even though the steps ran.
  EXPECT_EQ(tutorialText->text, "");
}

// ---- Pause menu with the ad dispatcher ----

class UI_ManagerPauseTest : public RemoteValuesTest {
 protected:
  void SetUp() override {
    RemoteValuesTest::SetUp();
    Apply(nlohmann::json::parse(
        R"({"Banner":{"GamePlay_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"BottomCenter"},)"
        R"("PauseMenu_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"}},)"
        R"("Interstitial":{"PauseButton_Interstitial":{"AdStatus":true,"AdType":"MAX"},)"
        R"("PauseHome_Interstitial":{"AdStatus":true,"AdType":"MAX"}},)"
        R"("Rewarded":{"PauseRestart_Rewarded":{"AdStatus":true,"AdType":"MAX"}}})"));
    maxClient->interstitialReady = true;
    // The HUD stands alone here, with no controls assigned, so the pause menu's buttons have to
    // work without them.
    hud = &GameObject::Create("Canvas").AddComponent<UI_Manager>();
    Frame();
  }
  // Pauses, forgets what that asked for, then presses `button` of the pause menu.
  void LeaveThroughPause(void (UI_Manager::*button)()) {
    hud->PauseBtn();
    Clear();
    // Pausing has already shown an interstitial, so one is made ready again for the button about
    // to be pressed.
    maxClient->interstitialReady = true;
    (hud->*button)();
    // The time scale is global and outlives the scene; left at 0, the next scene would start
    // frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::kWinLoseFlag)) << "leaving writes no outcome";
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::kTotalkill));
  }
  // The frame ends with the scene asked for loaded, or its request logged as having no builder.
  bool Requested(const std::string& scene) {
    Frame();
    return Log::Contains("Scene '" + scene + "' couldn't be loaded") || SceneManager::GetActiveScene().name() == scene;
  }

  UI_Manager* hud = nullptr;
};

TEST_F(UI_ManagerPauseTest, PauseShowsThePauseBannerAndResumeBringsTheGameplayBannerBack) {
  hud->PauseBtn();
  EXPECT_EQ(Time::timeScale(), 0);
  // ElementsAre also fixes the order and allows nothing extra: first the pause banner, then the
  // interstitial.
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Banner:PauseMenu_Banner", "Max_Interstitial:PauseButton_Interstitial"));
  EXPECT_EQ(maxClient->interstitialShows, 1);
  // Clears the record, so the lists below hold what resuming asked for and nothing from the pause.
  Clear();

  hud->ResumeBtn();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Banner:GamePlay_Banner"));
  EXPECT_THAT(FirebaseNames(), ElementsAre("Game_Pause_Resume"));
}

// Restart and home: time scale 1, their event and interstitial, only the pause banner hidden (the
// scene that loads shows its own), no outcome written, and the scene asked for.
TEST_F(UI_ManagerPauseTest, RestartLeavesForTheLevelAgain) {
  LeaveThroughPause(&UI_Manager::ReplayBtn);
  // The single entry also shows that the gameplay banner is not asked for, unlike on resume.
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Interstitial:PauseRestart_Interstitial"));
  EXPECT_THAT(FirebaseNames(), ElementsAre("Game_Pause_Restart"));
  EXPECT_TRUE(Requested("Gameplay"));
}

TEST_F(UI_ManagerPauseTest, HomeLeavesForTheMainMenu) {
  LeaveThroughPause(&UI_Manager::HomeBtn);
  // As with restart, one interstitial and no banner, but under the names of the home button.
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Interstitial:PauseHome_Interstitial"));
  EXPECT_THAT(FirebaseNames(), ElementsAre("Game_Pause_Home"));
  EXPECT_TRUE(Requested("MainMenu"));
}

}  // namespace
}  // namespace hunt::test
