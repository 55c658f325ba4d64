/*
 * Drives the main menu's level list, the mode progress bar and the season grid, and checks what
 * they show and which level they start. Progress is written to PlayerPrefs first, then the menu or
 * panel is opened, since the panels take their state from the stored counter. Taps, direct calls
 * and paid videos then lead to stored keys, logged events and a requested scene, which the tests
 * read back. The list numbers its buttons within a mode, while the grid's buttons carry the level
 * number itself.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "hunt/UITextTypeWriter1.h"
#include "menus/MainMenuTest.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Scrollbar.h"

namespace hunt {

// Stands in for the pulse of a level button: only its enabled switch matters here.
class PulseProbe : public Component {
  HUNT_COMPONENT(PulseProbe)
};

namespace test {
namespace {

// Fixture for the level list. Progress must be stored before the list is activated, because
// activation is when the counter is read.
class LevelSelectionTest : public MainMenuTest {
 protected:
  // Opens the menu and the level list of `mode` with the counter `counter`, pulses on every button.
  void ShowList(int mode, int counter) {
    PlayerPrefs::SetInt(keys::kOnetime, 1);
    PlayerPrefs::SetInt(keys::kUnlockLevel, counter);
    // Modes above 0 keep their own counter, and Checking must already be 1: on a mode's first
    // visit the list shows level 0 whatever the counter says.
    if (mode > 0) {
      PlayerPrefs::SetInt(keys::UnlockLevel(mode), counter);
      PlayerPrefs::SetInt(keys::Checking(mode), 1);
    }
    Open();
    menu->ModeSelected(0);  // the mode name, as the gun selection sets it
    menu->ModeSelected(mode);
    list->LevelPulse.clear();
    // One probe per button in the same order, so LevelPulse[i] belongs to Levels[i]. They must be
    // in place before the list is activated below, which sets the marks.
    for (const auto& level : list->Levels) list->LevelPulse.push_back(&level->gameObject().AddComponent<PulseProbe>());
    menu->LevelSelection->SetActive(true);
    Advance(0.05);  // the scroll position follows 0.02 s later
  }
  // Reads the child's own switch, so the answer does not depend on whether its parents are active.
  static bool Child(const Ref<Button>& button, int index) {
    return button->transform().GetChild(index)->gameObject().activeSelf();
  }
};

// ---- Marks ----

TEST_F(LevelSelectionTest, TheButtonsShowDoneNewestAndLockedLevels) {
  struct Case {
    int counter;
    float scroll;
  };
  // With counter 4, buttons 0 to 3 are done, 4 is the newest and 5 to 9 are locked. With counter
  // 10 all ten are done, so none is marked newest and none pulses.
  for (const Case c : {Case{0, 0}, Case{4, 0.5f}, Case{10, 1}}) {
    ShowList(0, c.counter);
    ASSERT_EQ(list->Levels.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      const Ref<Button>& b = list->Levels[static_cast<std::size_t>(i)];
      const std::string sprite = b->gameObject().GetComponent<Image>()->sprite;
      const bool newest = i == c.counter;
      EXPECT_EQ(b->interactable, i <= c.counter) << c.counter << " " << i;
      // Child 0 marks the newest level and child 2 the locked ones; children 3 and 4 stay off in
      // every state.
      EXPECT_EQ(Child(b, 0), newest) << c.counter << " " << i;
      EXPECT_EQ(Child(b, 2), i > c.counter) << c.counter << " " << i;
      EXPECT_FALSE(Child(b, 3));
      EXPECT_FALSE(Child(b, 4));
      EXPECT_EQ(list->LevelPulse[static_cast<std::size_t>(i)]->enabled(), newest) << c.counter << " " << i;
      EXPECT_EQ(sprite, i < c.counter ? "level_done" : newest ? "level_new" : "level_locked") << c.counter << " " << i;
    }
    EXPECT_FLOAT_EQ(list->Scroller->value(), c.scroll) << c.counter;
    Reopen();
  }
}

TEST_F(LevelSelectionTest, TheFirstVisitOfAModeShowsNoLevelDone) {
  // Checking(2) is left unset here, which is what makes this a first visit. The stored 6 must
  // survive it, because only the shown value drops to 0.
  PlayerPrefs::SetInt(keys::UnlockLevel(2), 6);
  Open();
  menu->ModeSelected(2);
  menu->LevelSelection->SetActive(true);
  EXPECT_EQ(list->UnlockedLevel, 0);
  EXPECT_EQ(Int(keys::Checking(2)), 1);
  EXPECT_EQ(Int(keys::UnlockLevel(2)), 6) << "the stored progress stays";
  // Activating the list again counts as a second visit: Checking is now 1, so the stored counter
  // is used.
  menu->LevelSelection->SetActive(false);
  menu->LevelSelection->SetActive(true);
  EXPECT_EQ(list->UnlockedLevel, 6);
}

// ---- Starting levels ----

TEST_F(LevelSelectionTest, StartingLevelThreeOfModeTwo) {
  ShowList(2, 5);
  PlayerPrefs::SetInt(keys::kISTryLevelClicked, 1);  // an abandoned try video
  Tap("Level3");
  // The global number is ten per mode plus the button: 10 * 2 + 3 = 23. The selected number counts
  // from one within the mode (4), and the logged event counts from one over all modes (24).
  EXPECT_EQ(Int(keys::kLevelNo), 23);
  EXPECT_EQ(Int(keys::kLevelNumberSelectedString), 4);
  EXPECT_EQ(Int(keys::ModeCurrentLevel(2)), 3);
  EXPECT_EQ(Int(keys::kISTryLevelClicked), 0);
  EXPECT_TRUE(FirebaseLogged("Mode_Deer_Mode_Selected_Level_24"));
  EXPECT_THAT(AdEvents(), ::testing::Contains("Max_Interstitial:LevelSelection_Interstitial"));
  EXPECT_EQ(Loading(), "Gameplay");
}

TEST_F(LevelSelectionTest, ALockedLevelOfModeOneIsTriedOnceByVideo) {
  ShowList(1, 2);
  PlayerPrefs::SetInt(keys::kLevelNumberSelectedString, 9);
  // The request only stores its flags and asks for the video; the level number is set and the
  // loading starts once the reward arrives.
  list->TryLevelBefore(5);
  EXPECT_EQ(Int(keys::kTryLevelVideoWatched), 1);
  EXPECT_EQ(Int(keys::kISTryLevelClicked), 1);
  EXPECT_EQ(Loading(), "");
  PayVideo();
  // Button 5 of mode 1 is level 10 * 1 + 5 = 15. Unlike a normal start, the event carries the
  // plain button number 5, and the selected number 9 set above is left alone.
  EXPECT_EQ(Int(keys::kLevelNo), 15);
  EXPECT_EQ(list->tryLevelNum, 15);
  EXPECT_TRUE(FirebaseLogged("Mode_Deer_Mode_Selected_Level_5"));
  EXPECT_EQ(Int(keys::kLevelNumberSelectedString), 9);
  EXPECT_EQ(Int(keys::UnlockLevel(1)), 2) << "a try unlocks nothing";
  EXPECT_EQ(Loading(), "Gameplay");
  // The same reward arriving again (through the reward router) plays the same level.
  list->TryLevelAfter();
  EXPECT_EQ(Int(keys::kLevelNo), 15);
}

TEST_F(LevelSelectionTest, SkippingByVideoOpensTheNextLevel) {
  ShowList(0, 3);
  list->SkipLevelBefore();
  EXPECT_EQ(Int(keys::kLevelVideoWatched), 1);
  PayVideo();
  EXPECT_EQ(Int(keys::kUnlockLevel), 4);
  // The paid skip raises the counter from 3 to 4 and redraws the open list, so the newest mark
  // moves from button 3 to button 4.
  EXPECT_TRUE(Child(list->Levels[4], 0));
  EXPECT_FALSE(Child(list->Levels[3], 0));
}

TEST_F(LevelSelectionTest, TheVideoOffersNeedTheInternet) {
  ShowList(0, 3);
  // Offline, both offers must stop before they store anything; otherwise a try flag would stay set
  // with no video behind it.
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  list->SkipLevelBefore();
  list->TryLevelBefore(6);
  EXPECT_EQ(Int(keys::kLevelVideoWatched), 0);
  EXPECT_EQ(Int(keys::kISTryLevelClicked), 0);
  EXPECT_EQ(maxClient->rewardedShows, 0);
}

// ---- Mode progress ----

// Regression: the unlock-all packs store 50, which read as 500 % and an overfull bar.
TEST_F(LevelSelectionTest, ModeProgressShowsAtMostFull) {
  struct Case {
    int counter;
    const char* text;
    float fill;
  };
  // Each level counts for 10 %, so 4 gives 40 % and a fill of 0.4. The value is capped at 100,
  // which 10 reaches exactly and 50 would exceed.
  for (const Case c : {Case{0, "0 %", 0}, Case{4, "40 %", 0.4f}, Case{10, "100 %", 1}, Case{50, "100 %", 1}}) {
    PlayerPrefs::SetInt(keys::kOnetime, 1);
    PlayerPrefs::SetInt(keys::kUnlockLevel, c.counter);
    Reopen();
    menu->ModeSelection->SetActive(true);
    ModeSelectionNew* modes = ModeSelectionNew::instance;
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->Mode0ProgressBarPercent->text, c.text);
    EXPECT_FLOAT_EQ(modes->Mode0ProgressBar->fillAmount(), c.fill);
    EXPECT_LE(modes->Mode0Progess, 100);
  }
}

// ---- Season grid ----

class SeasonGridTest : public LevelSelectionTest {
 protected:
  // Opens the menu (unless it is open) with the counter `counter` and shows the grid.
  void ShowGrid(int counter) {
    PlayerPrefs::SetInt(keys::kOnetime, 1);
    PlayerPrefs::SetInt(keys::kUnlockLevel, counter);
    // Opening only once keeps what a test did to the menu earlier, such as a page chosen before
    // the grid is shown.
    if (!menu) Open();
    GameObject* grid = nullptr;
    for (Transform* child : GameObject::Find("Canvas")->transform().children())
      if (child->gameObject().name() == "SeasonGrid") grid = &child->gameObject();
    // A fatal failure leaves only this helper; the calling test carries on.
    ASSERT_NE(grid, nullptr);
    grid->SetActive(true);
    Frame();
  }
};

TEST_F(SeasonGridTest, PageLockNoticesFollowTheCounter) {
  struct Case {
    int page, counter;
    bool notice;
  };
  // The notice of pages 1, 3 and 4 goes away one past ten times the page number: page 3 shows it
  // at 30 but not at 31. Page 4 shows it again at 51.
  const std::vector<Case> cases{{0, 0, false}, {1, 10, true}, {1, 11, false}, {3, 30, true}, {3, 31, false},
                                {4, 40, true}, {4, 41, false}, {4, 50, false}, {4, 51, true}};
  ShowGrid(0);
  for (const Case& c : cases) {
    // The grid stays open between cases, so each SeasonBtn press has to read the new counter
    // itself.
    PlayerPrefs::SetInt(keys::kUnlockLevel, c.counter);
    menu->SeasonBtn(c.page);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(Shown(menu->Seasons[static_cast<std::size_t>(p)]), p == c.page);
    EXPECT_TRUE(Shown(menu->SeasonsBG[static_cast<std::size_t>(c.page)]));
    EXPECT_EQ(Shown(menu->lockdescription[static_cast<std::size_t>(c.page)]), c.notice) << c.page << " " << c.counter;
  }
}

TEST_F(SeasonGridTest, LockCoversOpenWithTheCounter) {
  ShowGrid(21);
  ASSERT_EQ(menu->LockRender.size(), 4u);
  // A counter of 21 is past 10 and 20 but not 30, so the first two covers are open and the last
  // two remain.
  EXPECT_FALSE(Shown(menu->LockRender[0]));
  EXPECT_FALSE(Shown(menu->LockRender[1]));
  EXPECT_TRUE(Shown(menu->LockRender[2]));
  EXPECT_TRUE(Shown(menu->LockRender[3]));
}

TEST_F(SeasonGridTest, TheFirstTwoPageReportsAreTheOpeningsAndLaterOnesTurnThePage) {
  PlayerPrefs::SetInt(keys::kOnetime, 1);
  PlayerPrefs::SetInt(keys::kUnlockLevel, 30);
  Open();
  menu->SeasonBtn(2);  // a page chosen before the grid's view reports anything
  ShowGrid(30);        // the view reports page 1 when shown and when settled: not the player's turns
  PagedScrollView* view = menu->SeasonScroll.get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PageCount(), 5);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_TRUE(Shown(menu->Seasons[2]));
  // The view counts pages from 1 and Seasons from 0, so page 4 shows Seasons[3].
  view->GoToPage(4);
  EXPECT_TRUE(Shown(menu->Seasons[3]));
  EXPECT_FALSE(Shown(menu->Seasons[2]));
  // Five pages spread evenly over the bar sit 0.25 apart, and 0.2 is nearer to 0.25 than to 0.
  view->scrollbar->SetValue(0.2f);  // dragged near the start: snaps to page 2
  EXPECT_EQ(view->CurrentPage(), 2);
  EXPECT_TRUE(Shown(menu->Seasons[1]));
}

TEST_F(SeasonGridTest, AnOpenLevelIsStartedFromThePlayButton) {
  ShowGrid(12);
  PlayerPrefs::SetInt(keys::kISTryLevelClicked, 1);
  menu->SeasonBtn(1);
  // The locked button is tapped first, while the play button is still hidden; after a tap on an
  // open level this check would prove nothing.
  Tap("Canvas/SeasonGrid/SeasonPages/Pages/Season1/13");
  EXPECT_FALSE(Shown(menu->Levelbtnnextbtn)) << "level 13 is not open at 12";
  Tap("Canvas/SeasonGrid/SeasonPages/Pages/Season1/12");
  EXPECT_EQ(menu->number, 12);
  ASSERT_TRUE(Shown(menu->Levelbtnnextbtn));
  GameObject* pressed = GameObject::Find("Canvas/SeasonGrid/SeasonPages/Pages/Season1/12");
  for (int shown : {0, 1, 6}) EXPECT_TRUE(pressed->transform().GetChild(shown)->gameObject().activeSelf()) << shown;
  for (int hidden : {2, 3, 7}) EXPECT_FALSE(pressed->transform().GetChild(hidden)->gameObject().activeSelf()) << hidden;
  // Gives the typewriter time to put some of the description on screen before the text is checked.
  Advance(1);
  EXPECT_EQ(menu->LevelDescription->Value, 12);
  EXPECT_FALSE(menu->LevelDescription->txt->text.empty());

  Tap("Levelbtnnextbtn");
  // The button's number is stored as it is, with no mode offset, and the event carries the same
  // number.
  EXPECT_EQ(Int(keys::kLevelNo), 12);
  EXPECT_EQ(Int(keys::kISTryLevelClicked), 0);
  EXPECT_TRUE(FirebaseLogged("Selected_Level_12"));
  EXPECT_EQ(Loading(), "Gameplay");
}

// Regression: the last page's buttons 40 to 49 started levels past the end of the level lists.
TEST_F(SeasonGridTest, AButtonPastTheLastLevelStartsNothing) {
  // With the counter at 50, level 45 does not exceed the progress, so it is the end of the level
  // lists that has to stop it.
  ShowGrid(50);
  menu->SeasonBtn(4);
  Tap("Canvas/SeasonGrid/SeasonPages/Pages/Season4/45");
  menu->LevelBtnnext();
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kLevelNo));
  EXPECT_EQ(Loading(), "");
  menu->LevelBtnFunc("not a level");
  // The tap did select 45, and text that is not a number leaves that selection unchanged.
  EXPECT_EQ(menu->number, 45);
}

}  // namespace
}  // namespace test
}  // namespace hunt
