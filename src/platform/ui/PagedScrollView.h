#pragma once
// A paged scroll view (the season grid): the children of `content` are its pages, numbered from 1; the
// view keeps which page is in front (showing it is its screen's business). It moves to a page by number or by a scroll position (0 = first page, 1 = last),
// always snapping to a whole page, keeps its scroll bar on the page's position and follows the bar when
// the player drags it. onPageChanged(page) runs when the page changes, and also when the view is shown
// (OnEnable) and when it settles on its starting page on its first frame (Start), so a screen learns the
// page it opens on. With no pages the current page is 0 and nothing is reported.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Event.h"

namespace hunt {

class Scrollbar;

class PagedScrollView : public Component {
  HUNT_COMPONENT(PagedScrollView)

 public:
  void OnEnable() override;   // follows the scroll bar; reports the current page
  void Start() override;      // goes to startingPage and reports it
  void OnDisable() override;  // stops following the bar

  // Pages under `content` [>= 0].
  int PageCount() const;
  // The page in front [1..PageCount(); 0 with no pages].
  int CurrentPage() const;
  // Scroll position of the page in front [0..1; 0 with fewer than two pages].
  float value() const;

  // Moves to page `page` [clamped to 1..PageCount()]; reports it when it changes.
  void GoToPage(int page);
  void NextPage() { GoToPage(CurrentPage() + 1); }
  void PreviousPage() { GoToPage(CurrentPage() - 1); }
  // Moves to the page nearest to scroll position `v` [0..1, clamped; NaN refused with a warning].
  void SetValue(float v);

  void RemapRefs(const CloneMap& map) override;

  Event<int> onPageChanged;
  Ref<GameObject> content;  // its children are the pages
  Ref<Scrollbar> scrollbar;  // [may be null]
  int startingPage = 1;      // [1-based]

 private:
  // Moves to `page` (already in range), moves the bar, and reports when `report` or the page changed.
  void MoveTo(int page, bool report);
  float PositionOf(int page) const;

  int page_ = 0;
  ListenerId barListener_ = 0;
  Ref<Scrollbar> followed_;  // the bar barListener_ is on
};

}  // namespace hunt
