/*
 * Keeps a one-based page number in step with a scroll bar and tells listeners about it. Page
 * requests and scroll positions both end in MoveTo, which stores the page, places the bar silently
 * and then reports. While enabled the view listens to the bar, so a drag comes in through
 * SetValue. The pages are counted from the content's children at each call, so children added or
 * removed later are taken into account.
 */
#include "platform/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/FieldAccessor.h"
#include "platform/ui/Scrollbar.h"

namespace hunt {

HUNT_REFLECT(PagedScrollView) {
  r.Field("content", &PagedScrollView::content)
      .Field("scrollbar", &PagedScrollView::scrollbar)
      .Field("startingPage", &PagedScrollView::startingPage)
      .Op("GoToPage", &PagedScrollView::GoToPage)
      .Op("NextPage", &PagedScrollView::NextPage)
      .Op("PreviousPage", &PagedScrollView::PreviousPage)
      .Op("SetValue", &PagedScrollView::SetValue);
  FieldAccessor::AddReadOnly<PagedScrollView, int>("PagedScrollView", "CurrentPage",
                                                   [](const PagedScrollView& v) { return v.CurrentPage(); });
  FieldAccessor::AddReadOnly<PagedScrollView, int>("PagedScrollView", "PageCount",
                                                   [](const PagedScrollView& v) { return v.PageCount(); });
}

int PagedScrollView::PageCount() const {
  const GameObject* holder = content.get();
  return holder ? static_cast<int>(holder->transform().childCount()) : 0;
}

// page_ can be left over from when there were more pages, so it is capped on reading.
int PagedScrollView::CurrentPage() const { return std::min(page_, PageCount()); }

// With 5 pages, page 3 gives (3 - 1) / (5 - 1) = 0.5; the early return avoids dividing by zero for
// a single page.
float PagedScrollView::PositionOf(int page) const {
  const int count = PageCount();
  if (count < 2) return 0;
  return static_cast<float>(page - 1) / static_cast<float>(count - 1);
}

float PagedScrollView::value() const { return PositionOf(std::max(CurrentPage(), 1)); }

void PagedScrollView::MoveTo(int page, bool report) {
  const bool changed = page != page_;
  page_ = page;
  // Done even when the page stays the same, so a short drag snaps back. The silent setter keeps
  // the bar's event from coming back into SetValue during the move.
  if (Scrollbar* bar = scrollbar.get()) bar->SetValueWithoutNotify(PositionOf(page));
  if (changed || report) onPageChanged.Invoke(page);
}

void PagedScrollView::GoToPage(int page) {
  const int count = PageCount();
  if (count == 0) {
    page_ = 0;
    return;
  }
  MoveTo(std::clamp(page, 1, count), false);
}

void PagedScrollView::SetValue(float v) {
  if (std::isnan(v)) {
    Log::Warning("PagedScrollView {}: value NaN refused", gameObject().Path());
    return;
  }
  const int count = PageCount();
  if (count == 0) return;
  const float position = std::clamp(v, 0.0f, 1.0f);
  // With 5 pages, 0.6 * 4 = 2.4 rounds to 2 and gives page 3, and MoveTo then puts the bar at 0.5.
  GoToPage(1 + static_cast<int>(std::lround(position * static_cast<float>(count - 1))));
}

void PagedScrollView::OnEnable() {
  if (Scrollbar* bar = scrollbar.get()) {
    followed_ = bar;
    barListener_ = bar->onValueChanged.AddListener([self = Ref<PagedScrollView>(this)](float v) {
      if (PagedScrollView* view = self.get()) view->SetValue(v);
    });
  }
  const int count = PageCount();
  if (count == 0) return;
  // page_ is 0 until the first move, so the first showing uses startingPage and later ones return
  // to the page last in front.
  MoveTo(std::clamp(page_ == 0 ? startingPage : page_, 1, count), true);
}

void PagedScrollView::Start() {
  const int count = PageCount();
  if (count == 0) return;
  MoveTo(std::clamp(startingPage, 1, count), true);
}

void PagedScrollView::OnDisable() {
  // Uses the bar remembered in OnEnable, because the public scrollbar field may have been pointed
  // at another one since.
  if (Scrollbar* bar = followed_.get()) bar->onValueChanged.RemoveListener(barListener_);
  followed_ = nullptr;
  barListener_ = 0;
}

void PagedScrollView::RemapRefs(const CloneMap& map) {
  onPageChanged.RemapRefs(map);
  content.Remap(map);
  scrollbar.Remap(map);
}

}  // namespace hunt
