// GoogleAdMobController: the banner and the square banner (medium rectangle). Each walks its three ad unit
// ids on load failures and keeps the view that loaded for the rest of the run.
#include <string>

#include "ads/GoogleAdMobController.h"
#include "ads/GoogleAdMobHelpers.h"
#include "platform/core/MainThread.h"

namespace hunt {
namespace {

using C = GoogleAdMobController;

// The two banners' names: the GameAnalytics placement and the label of their log lines.
struct BannerNames {
  const char* placement;
  // A std::string, unlike its neighbours, because the handlers append to it with +, which two
  // character pointers do not allow.
  std::string label;
  // Logged when the last id of the list has failed.
  const char* allFailed;
};
const BannerNames kBanner{"Banner", "Admob Banner ad", "Failed to load all Admob Banners."};
const BannerNames kSquare{"SquareBanner", "Admob Square Banner ad", "Failed to load all Admob Sqaure banners."};
const BannerNames& Names(bool square) { return square ? kSquare : kBanner; }

// The index and the lists are public fields that can be set separately, so an index outside the
// list yields an empty id. The static gives that case a string that outlives the call, as a
// reference is returned.
const std::string& At(const std::vector<std::string>& ids, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(index)] : none;
}

}  // namespace

using namespace admob;

void GoogleAdMobController::RequestBannerAd(AdMobAdSize size, AdMobPosition position) {
  RequestBanner(BannerKind::Banner, size, position);
}

void GoogleAdMobController::RequestSquareBannerAd(AdMobPosition position) {
  RequestBanner(BannerKind::Square, AdMobAdSize::MediumRectangle, position);
}

void GoogleAdMobController::RequestBanner(BannerKind kind, AdMobAdSize size, AdMobPosition position) {
  if (AdsRemoved()) return;
  const bool square = kind == BannerKind::Square;
  PrintStatus("Requesting " + Names(square).label + ".");
  // A reference to the member, so the assignment below stores the new view in the controller.
  std::shared_ptr<AdMobAd>& view = square ? SquarebannerView : bannerView;
  if (view) {
    view->Show();  // an existing view keeps its size and position
    return;
  }
  AdMobClient* client = Client();
  // The slot stays empty here, so a later request tries again.
  if (!client) return;
  // The index is kept between requests: after the first id has failed, a new view starts from the
  // second.
  const std::string id = TestAds() ? kTestBannerId
                                   : At(square ? Admob_SquareBanner_Ids : Admob_Banner_Ids,
                                        square ? currentSquareBanner : currentBanner);
  view = client->CreateBannerView(id, size, position);
  // Must come after the view is stored and before LoadAd: the load handlers compare against the
  // held view, and a result must find its handlers attached.
  AttachBannerHandlers(kind, view, size, position);
  view->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::DestroyBannerAd() {
  // Hidden rather than destroyed, so the next request shows the loaded view again without a new
  // load.
  if (bannerView && !AdsRemoved()) bannerView->Hide();
}

void GoogleAdMobController::DestroySquareBannerAd() {
  if (SquarebannerView && !AdsRemoved()) SquarebannerView->Hide();
}

void GoogleAdMobController::AttachBannerHandlers(BannerKind kind, const std::shared_ptr<AdMobAd>& view,
                                                 AdMobAdSize size, AdMobPosition position) {
  // The handlers are stored in the view itself; a shared pointer in them would make the view keep
  // itself alive.
  std::weak_ptr<AdMobAd> weak = view;
  AdMobAdEvents ev;
  ev.onLoaded = MainThread::Bind(this, &C::OnBannerLoaded, kind, weak);
  // Size and position travel with the handler so that the retry asks for the same banner.
  ev.onFailedToLoad = MainThread::Bind(this, &C::OnBannerFailedToLoad, kind, weak, size, position);
  ev.onOpening = MainThread::Bind(this, &C::OnBannerOpening, kind);
  ev.onClosed = MainThread::Bind(this, &C::OnBannerClosed, kind);
  ev.onPaid = MainThread::Bind(this, &C::OnBannerPaid, kind, weak);
  view->SetEvents(std::move(ev));
}

// Load results of a view the controller no longer holds are ignored.
bool GoogleAdMobController::HoldsBanner(BannerKind kind, const std::weak_ptr<AdMobAd>& view) const {
  auto ad = view.lock();
  // The null test matters: an expired view and an empty slot would otherwise compare equal and
  // pass as held.
  return ad && ad == (kind == BannerKind::Square ? SquarebannerView : bannerView);
}

void GoogleAdMobController::OnBannerLoaded(BannerKind kind, const std::weak_ptr<AdMobAd>& view) {
  if (!HoldsBanner(kind, view)) return;
  const BannerNames& names = Names(kind == BannerKind::Square);
  AdEvent(GAAdAction::Loaded, GAAdType::Banner, names.placement);
  PrintStatus(names.label + " loaded.");
}

void GoogleAdMobController::OnBannerFailedToLoad(BannerKind kind, const std::weak_ptr<AdMobAd>& weak,
                                                 AdMobAdSize size, AdMobPosition position,
                                                 const std::string& message) {
  // A late failure of a replaced view would otherwise advance the index and destroy its successor.
  if (!HoldsBanner(kind, weak)) return;
  const bool square = kind == BannerKind::Square;
  const BannerNames& names = Names(square);
  AdEvent(GAAdAction::FailedShow, GAAdType::Banner, names.placement);
  PrintStatus(names.label + " failed to load with error: " + message);
  int& current = square ? currentSquareBanner : currentBanner;
  // Cast to int before subtracting, so an empty list gives -1 and stops at once instead of
  // wrapping. With three ids last is 2: failures at 0 and 1 move on, a failure at 2 ends the walk.
  const int last = static_cast<int>((square ? Admob_SquareBanner_Ids : Admob_Banner_Ids).size()) - 1;
  if (current >= last) {
    PrintStatus(names.allFailed);
    return;
  }
  ++current;
  // The slot has to be emptied before the new request, since RequestBanner only shows a view it
  // still holds.
  if (auto view = weak.lock()) view->Destroy();
  (square ? SquarebannerView : bannerView).reset();
  // Passes the RemoveAds check again, so a purchase made during the walk ends it.
  RequestBanner(kind, size, position);
}

void GoogleAdMobController::OnBannerOpening(BannerKind kind) {
  const BannerNames& names = Names(kind == BannerKind::Square);
  // A banner opens its overlay in response to a tap, so opening is reported as a click.
  AdEvent(GAAdAction::Clicked, GAAdType::Banner, names.placement);
  PrintStatus(names.label + " opening.");
}

void GoogleAdMobController::OnBannerClosed(BannerKind kind) {
  PrintStatus(Names(kind == BannerKind::Square).label + " closed.");
}

void GoogleAdMobController::OnBannerPaid(BannerKind kind, const std::weak_ptr<AdMobAd>& view,
                                         const AdMobAdValue& value) {
  const BannerNames& names = Names(kind == BannerKind::Square);
  // Show is counted at the paid event; loading reports only Loaded.
  AdEvent(GAAdAction::Show, GAAdType::Banner, names.placement);
  PrintStatus(PaidLine(names.label + " received a paid event.", value));
  ReportRevenue(value);
  // Only the unit id needs the view, so revenue above is reported even when the view is gone.
  if (auto ad = view.lock()) SubscribeImpressions(ad->adUnitId());
}

}  // namespace hunt
