/*
 * Checks how a scroll view turns a position from 0 to 1 into a page counted from 1, and keeps its
 * scroll bar in step. Moves come in through the view or through the bar; either way the position
 * is rounded to the nearest page, the bar snaps to it, and onPageChanged reports a change. The
 * view must be shown first, which selects its starting page.
 */
#include "platform/ui/PagedScrollView.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Scrollbar.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

// A view of five pages with its scroll bar, started.
class PagedScrollViewTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& root = GameObject::Create("Grid");
    GameObject& pages = GameObject::Create("Pages", &root.transform());
    for (int p = 0; p < 5; ++p) GameObject::Create("Page" + std::to_string(p), &pages.transform());
    bar = &GameObject::Create("Bar", &root.transform()).AddComponent<Scrollbar>();
    GameObject& holder = GameObject::Create("View", &root.transform());
    // Kept inactive so a test can still set startingPage or content before Show starts the view.
    holder.SetActive(false);
    view = &holder.AddComponent<PagedScrollView>();
    view->content = &pages;
    view->scrollbar = bar;
    view->onPageChanged.AddListener([this](int page) { reports.push_back(page); });
  }
  void Show() {
    view->gameObject().SetActive(true);
    Frame();
  }
  PagedScrollView* view = nullptr;
  Scrollbar* bar = nullptr;
  std::vector<int> reports;
};

TEST_F(PagedScrollViewTest, AShownViewReportsItsPageWhenShownAndWhenSettled) {
  view->startingPage = 2;
  Show();
  EXPECT_EQ(view->PageCount(), 5);
  EXPECT_EQ(view->CurrentPage(), 2);
  // Page 2 of 5 sits at (2 - 1) / 4 = 0.25.
  EXPECT_FLOAT_EQ(view->value(), 0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  EXPECT_THAT(reports, ElementsAre(2, 2));
}

TEST_F(PagedScrollViewTest, PagesAreReachedByNumberOrByPositionAndOnlyChangesAreReported) {
  Show();
  reports.clear();
  struct Case {
    float position;
    int page;
  };
  // The page is the position times 4, rounded, plus 1: 0.6 gives 2.4 and page 3, 0.12 gives 0.48
  // and page 1, 0.13 gives 0.52 and page 2.
  for (const Case c : {Case{0.6f, 3}, Case{0.62f, 3}, Case{0.9f, 5}, Case{7, 5}, Case{0.12f, 1}, Case{0.13f, 2}}) {
    view->SetValue(c.position);
    EXPECT_EQ(view->CurrentPage(), c.page) << c.position;
    EXPECT_FLOAT_EQ(bar->value(), static_cast<float>(c.page - 1) / 4) << "the bar snaps to the page";
  }
  // Clamped to page 5, then to page 1.
  view->GoToPage(9);
  view->GoToPage(-1);
  view->NextPage();
  EXPECT_THAT(reports, ElementsAre(3, 5, 1, 2, 5, 1, 2));
}

TEST_F(PagedScrollViewTest, DraggingTheBarTurnsThePageUntilTheViewIsHidden) {
  Show();
  reports.clear();
  bar->SetValue(0.8f);
  EXPECT_EQ(view->CurrentPage(), 4);
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);
  view->gameObject().SetActive(false);
  // The hidden view no longer follows the bar, so its page and the reports stay as they were.
  bar->SetValue(0);
  EXPECT_EQ(view->CurrentPage(), 4);
  EXPECT_THAT(reports, ElementsAre(4));
}

TEST_F(PagedScrollViewTest, AViewWithoutPagesHasPageZeroAndReportsNothing) {
  view->content = nullptr;
  Show();
  view->GoToPage(2);
  view->SetValue(0.5f);
  EXPECT_EQ(view->CurrentPage(), 0);
  EXPECT_EQ(view->PageCount(), 0);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace hunt::test
