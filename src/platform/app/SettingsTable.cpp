/*
 * Holds the fixed list of settings with the kind and limits of each, and answers questions about
 * dotted paths from it. Small constexpr builders make the entries, so the table exists before any
 * code runs and never changes; the lookups need no set-up and no order. A path can be a setting
 * itself (Find), a parent of settings (IsSection) or a free key under a Map (InsideMap), and one
 * that fits none is unknown to the table. Nothing here checks a value: the caller takes the rule
 * and compares.
 */
#include "platform/app/SettingsTable.h"

#include <algorithm>
#include <array>

namespace hunt {
namespace {

using Kind = SettingRule::Kind;

// Rules keep only a span over these words, so the array must live as long as the table does.
constexpr std::string_view kServiceModes[] = {"sandbox", "none"};
constexpr std::string_view kNetModes[] = {"sandbox", "real"};

constexpr double kHour = 3600;
constexpr double kDay = 86400;
// 2^31 - 1, the largest value an int holds, so a setting within this limit still fits an int read.
constexpr double kIntMax = 2147483647;
constexpr double kMegabytesMax = 1 << 20;  // 1 TiB of memory, in MB
// 2^40, far past the int range: a setting with this limit can hold values that GetInt would not
// accept. A double still holds it exactly.
constexpr double kBytesMax = 1099511627776.0;  // 1 TiB

constexpr SettingRule Number(std::string_view path, double low, double high) { return {path, Kind::Number, low, high, {}}; }
constexpr SettingRule Integer(std::string_view path, double low, double high) {
  return {path, Kind::Integer, low, high, {}};
}
// The zeros are fillers, not limits; low and high mean nothing for this kind or for the flags,
// lists and maps below.
constexpr SettingRule Text(std::string_view path) { return {path, Kind::Text, 0, 0, {}}; }
constexpr SettingRule Word(std::string_view path, std::span<const std::string_view> words) {
  return {path, Kind::Text, 0, 0, words};
}
constexpr SettingRule Flag(std::string_view path) { return {path, Kind::Flag, 0, 0, {}}; }
constexpr SettingRule List(std::string_view path) { return {path, Kind::List, 0, 0, {}}; }
constexpr SettingRule Map(std::string_view path) { return {path, Kind::Map, 0, 0, {}}; }

// Times are in seconds, memory sizes in MB, sizes of downloads in bytes. The web limits are the same as
// the web client's own clamps, so a value the client would quietly change is refused here with its name.
constexpr SettingRule kRules[] = {
    Integer("app.targetFrameRate", 1, 1000),
    Integer("app.systemMemorySizeMB", 1, kMegabytesMax),
    Integer("app.graphicsMemorySizeMB", 1, kMegabytesMax),
    List("app.qualityLevels"),
    Integer("app.defaultQualityLevel", 0, 99),  // an index into app.qualityLevels, clamped to it when read
    Text("app.packageId"),

    Number("driver.fps", 1, 1000),

    Integer("startup.deviceMemNeededMB", 0, kMegabytesMax),
    Flag("startup.testAds"),
    Integer("startup.privacyAccount", 0, 5),  // None, then the five accounts below
    Text("startup.privacyUrls.Lum_Pod"),
    Text("startup.privacyUrls.Quill_Moss"),
    Text("startup.privacyUrls.RK"),
    Text("startup.privacyUrls.The_Tornlight_Studio"),
    Text("startup.privacyUrls.Corvel_Games"),

    Number("ads.sandbox.latencySeconds", 0, kHour),
    List("ads.admob.bannerIds"),
    List("ads.admob.squareBannerIds"),
    List("ads.admob.interstitialIds"),
    List("ads.admob.rewardedIds"),
    Text("ads.admob.appOpenId"),
    Text("ads.admob.testDeviceId"),
    Text("ads.admob.requestKeyword"),
    Text("ads.max.sdkKey"),
    Text("ads.max.bannerId"),
    Text("ads.max.interstitialId"),
    Text("ads.max.rewardedId"),
    Text("ads.max.mrecId"),

    Text("analytics.firebase.dependencyStatus"),
    Number("analytics.firebase.checkSeconds", 0, kHour),

    Word("net.mode", kNetModes),
    Text("net.probeUrl"),
    Integer("net.expectedStatus", 100, 599),
    Text("net.expectedBody"),
    Number("net.intervalSeconds", 0.01, kDay),
    Number("net.timeoutSeconds", 0.01, kHour),

    Text("remoteConfig.source"),
    Number("remoteConfig.timeoutSeconds", 0.5, 120),  // as RemoteConfigSandboxOptions' range
    Number("remoteConfig.latencySeconds", 0, kHour),
    Integer("remoteConfig.maxAnswerBytes", 1, kIntMax),

    Text("links.moreGames"),
    Text("links.rateUs"),
    Text("links.gameoverRateUs"),
    Text("links.privacyPolicy"),
    Text("links.storeAppDetailsPrefix"),

    Word("services.mode", kServiceModes),
    Number("purchases.latencySeconds", 0, kHour),
    Map("audio.clipLengths"),
    Text("gameplay.contentFolder"),

    Text("crossPromotion.url"),
    Text("crossPromotion.storePageAddress"),
    Integer("crossPromotion.maxDescriptorBytes", 1, kIntMax),
    Integer("crossPromotion.maxImageBytes", 1, kIntMax),
    Integer("crossPromotion.maxVideoBytes", 1, kIntMax),
    Text("crossPromotion.account.name"),
    Text("crossPromotion.account.developerPage"),
    Text("crossPromotion.account.iconFile"),
    Text("crossPromotion.account.promoFile"),
    Text("crossPromotion.account.videoFile"),

    Number("web.connectTimeoutSeconds", 0.05, 300),
    Number("web.timeoutSeconds", 0.05, kDay),
    Integer("web.lowSpeedBytesPerSecond", 1, 1e9),
    Number("web.lowSpeedSeconds", 1, kHour),
    Integer("web.maxRedirects", 0, 20),
    Integer("web.maxFileBytes", 1, kBytesMax),
    Integer("web.maxTextBytes", 1, kBytesMax),
};

// True when `path` is `prefix` followed by a dot and more.
bool Below(std::string_view path, std::string_view prefix) {
  // The size test must come first, since it keeps the index inside the path. The dot test stops
  // half-names from matching: for "web.maxTextBytes" and "web.max", character 7 is 'T', so the
  // answer is false. Equal paths give false too.
  return path.size() > prefix.size() && path[prefix.size()] == '.' && path.starts_with(prefix);
}

}  // namespace

std::span<const SettingRule> SettingsTable::Rules() { return kRules; }

// Matches the whole path, case included, so "ads.admob" gives null although settings lie under it.
// The pointer leads into the static table: it stays valid and must not be freed.
const SettingRule* SettingsTable::Find(std::string_view path) {
  const auto it = std::find_if(std::begin(kRules), std::end(kRules), [&](const SettingRule& r) { return r.path == path; });
  return it == std::end(kRules) ? nullptr : &*it;
}

// Here the rule's path is the longer one. "audio" is a section because "audio.clipLengths" lies
// below it, while "audio.clipLengths" is not, as no rule lies deeper.
bool SettingsTable::IsSection(std::string_view path) {
  return std::any_of(std::begin(kRules), std::end(kRules), [&](const SettingRule& r) { return Below(r.path, path); });
}

// The reverse of IsSection: the asked path is the longer one, at any depth below the Map. The
// Map's own path gives false, and Find answers for it.
bool SettingsTable::InsideMap(std::string_view path) {
  return std::any_of(std::begin(kRules), std::end(kRules),
                     [&](const SettingRule& r) { return r.kind == Kind::Map && Below(path, r.path); });
}

}  // namespace hunt
