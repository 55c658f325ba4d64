/*
 * Converts the ad configuration between JSON text and the nested records, and supplies two fixed
 * sets of values for them. Field tables built from macros list the members of each record; reading
 * and writing both walk these tables, so a member left out of its table is neither read nor
 * written. Read parses the text, then ReadRecord descends from the root and gathers faults in a
 * report instead of stopping at the first. Write follows the same tables into JSON that keeps key
 * order. The fallback document is made by putting the fallback records through Write, so the two
 * cannot drift apart.
 */
#include "ads/RemoteConfigRecords.h"

#include <cmath>
#include <concepts>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/core/JsonReader.h"
#include "platform/core/JsonValue.h"

namespace hunt {
namespace {

using OrderedJson = nlohmann::ordered_json;

// ---- Field tables: one per record class, keys in document order ----
// `Fields(record, visit)` calls visit(key, field) for every field; the member names are the keys.

#define HUNT_RECORD_FIELDS(Type) \
  template <class R, class V>    \
    requires std::same_as<std::remove_const_t<R>, Type> \
  void Fields(R& r, V&& v)
// Matches by base class, so one table serves every placement type derived from the shape. The
// exact match above would reject OnPauseAppOpen for AdRecord. In both macros the const is stripped
// first, so that writing can visit const records.
#define HUNT_SHAPE_FIELDS(Shape) \
  template <class R, class V>    \
    requires std::derived_from<std::remove_const_t<R>, Shape> \
  void Fields(R& r, V&& v)
// Needs the parameter names r and v of the macros above. The member name becomes the key, so
// renaming a member changes the document format.
#define F(member) v(#member, r.member)

HUNT_SHAPE_FIELDS(AdRecord) {
  F(AdStatus);
  F(AdType);
}
HUNT_SHAPE_FIELDS(BannerAdRecord) {
  F(AdStatus);
  F(AdType);
  F(AdSize);
  F(BannerPosition);
}
HUNT_SHAPE_FIELDS(SquareBannerAdRecord) {
  F(AdStatus);
  F(AdType);
  F(SqaureBannerPosition);
}
HUNT_RECORD_FIELDS(AutoAdInterstitial) {
  F(AdStatus);
  F(AdType);
  F(AdShowTime);
}
HUNT_RECORD_FIELDS(OtherVaribles) {
  F(Check_Device_Internet);
  F(Random_AdsTimer);
}
HUNT_RECORD_FIELDS(AdmobIds) {
  F(AdmobBannerId1);
  F(AdmobBannerId2);
  F(AdmobBannerId3);
  F(AdmobSquareBannerId1);
  F(AdmobSquareBannerId2);
  F(AdmobSquareBannerId3);
  F(AdmobIntersitialId1);
  F(AdmobIntersitialId2);
  F(AdmobIntersitialId3);
  F(AdmobRewardedId1);
  F(AdmobRewardedId2);
  F(AdmobRewardedId3);
  F(AdmobAppOpenId);
}
HUNT_RECORD_FIELDS(MaxIds) {
  F(MaxBannerId);
  F(MaxIntersitialId);
  F(MaxRewardedId);
  F(MaxMRecId);
}
HUNT_RECORD_FIELDS(AdIds) {
  F(AdmobIds);
  F(MaxIds);
}
HUNT_RECORD_FIELDS(AppOpen) {
  F(OnPause_AppOpen);
  F(RateUs_AppOpen);
  F(MoreGames_AppOpen);
  F(CrossPromo_AppOpen);
  F(PrivacyPolicy_AppOpen);
}
HUNT_RECORD_FIELDS(Banner) {
  F(PrivacyPolicy_Banner);
  F(MainMenuScreen_Banner);
  F(VehicleSelection_Banner);
  F(ModeSelection_Banner);
  F(LevelSelection_Banner);
  F(IAPScreen_Banner);
  F(GamePlay_Banner);
  F(GameComplete_Banner);
  F(GameFail_Banner);
  F(GameTimeUp_Banner);
  F(PauseMenu_Banner);
}
HUNT_RECORD_FIELDS(SquareBanner) {
  F(ExitPanel_SquareBanner);
  F(LoadingScreen_SquareBanner);
  F(Gameplay_SquareBanner);
}
HUNT_RECORD_FIELDS(Interstitial) {
  F(MainMenuPlay_Interstitial);
  F(PauseButton_Interstitial);
  F(PauseHome_Interstitial);
  F(GameOverScreen_Interstitial);
  F(GameOverHome_Interstitial);
  F(GarageSelection_Interstitial);
  F(ModeSelection_Interstitial);
  F(LevelSelection_Interstitial);
  F(EnvironmentSelection_Interstitial);
  F(CharacterSelection_Interstitial);
  F(Back_LevelToMode_Interstitial);
  F(Back_ModeToGarage_Interstitial);
  F(Back_GarageToMainMenu_Interstitial);
  F(ExitButton_Interstitial);
  F(GameOverNext_Interstitial);
  F(GameOverNextToGarage_Interstitial);
}
HUNT_RECORD_FIELDS(Rewarded) {
  F(ModeSelection3x_Rewarded);
  F(DailyReward2x_Rewarded);
  F(ShopPanelFreeCoins_Rewarded);
  F(UnlockMission_Rewarded);
  F(FuelGameplay_Rewarded);
  F(TimeGameplay_Rewarded);
  F(HealthGameplay_Rewarded);
  F(FreeCoinsVehicleSelection_Rewarded);
  F(TryCarVideo_Rewarded);
  F(UnlockTrialCar_Rewarded);
  F(SkipMissionGameFailed_Rewarded);
  F(MissionComplete2xReward_Rewarded);
  F(GameCompleteRestart_Rewarded);
  F(GameFailedRestart_Rewarded);
  F(PauseRestart_Rewarded);
  F(SkipMissionGamePlay_Rewarded);
  F(Revive_Rewarded);
}
// The order here is the order of the top-level keys in the written text; reading looks keys up by
// name and does not depend on it.
HUNT_RECORD_FIELDS(RemoteValuesLoad) {
  F(AdIds);
  F(AppOpen);
  F(Banner);
  F(SquareBanner);
  F(Interstitial);
  F(Rewarded);
  F(AutoAd_Interstitial);
  F(Other_Varibles);
}

#undef F
#undef HUNT_SHAPE_FIELDS
#undef HUNT_RECORD_FIELDS

// The field types that Expected and WriteScalar have overloads for; a field of another type needs
// both extended as well as this list.
template <class T>
constexpr bool kScalar = std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

// Records made of other records; every other record holds scalars only and is committed whole.
template <class T>
constexpr bool kGroup = std::is_same_v<T, RemoteValuesLoad> || std::is_same_v<T, AdIds> ||
                        std::is_same_v<T, AppOpen> || std::is_same_v<T, Banner> ||
                        std::is_same_v<T, SquareBanner> || std::is_same_v<T, Interstitial> ||
                        std::is_same_v<T, Rewarded>;

using json::Join;

// The value is ignored: the overload picked by the field's type supplies the words that follow "
// must be " in a problem.
const char* Expected(const bool&) { return "a boolean"; }
const char* Expected(const std::string&) { return "a string"; }
const char* Expected(const float&) { return "a number"; }

template <class T>
void ReadRecord(const Json& j, T& target, const std::string& path, std::vector<std::string>& problems) {
  if (!j.is_object()) {
    problems.push_back(path + " must be an object, not " + j.type_name() + " (kept as it was)");
    return;
  }
  // An absent key leaves the whole nested record alone. Each nested record commits or fails by
  // itself, so a fault in one placement does not hold back its neighbours.
  if constexpr (kGroup<T>) {
    Fields(target, [&](const char* key, auto& field) {
      if (auto it = j.find(key); it != j.end()) ReadRecord(*it, field, Join(path, key), problems);
    });
  } else {
    // Into a copy, committed only when every present key could be read.
    T copy = target;
    // The walk goes on after a fault so that every bad key is reported. With AdStatus false and
    // AdType 5 for one banner, false reaches the copy, AdType clears this flag, and the banner
    // keeps both old values.
    bool whole = true;
    Fields(copy, [&](const char* key, auto& field) {
      static_assert(kScalar<std::remove_cvref_t<decltype(field)>>);
      const Json* value = json::Member(j, key);
      if (!value) return;
      const json::Fault fault = json::Read(*value, field);
      if (fault == json::Fault::None) return;
      whole = false;
      const std::string what = fault == json::Fault::OutOfRange
                                   ? " is out of range"
                                   : std::string(" must be ") + Expected(field) + ", not " + value->type_name();
      problems.push_back(Join(path, key) + what + " (record " + path + " kept as it was)");
    });
    if (whole) target = std::move(copy);
  }
}

OrderedJson WriteScalar(bool v) { return v; }
OrderedJson WriteScalar(const std::string& v) { return v; }
// Whole seconds are written without a fraction ("AdShowTime":60), as the document has always had them.
OrderedJson WriteScalar(float v) {
  // 60.0f is written as 60 and 0.5f as 0.5. The finite test and the 1e15 limit keep the cast
  // within the range of long long, where an out-of-range cast would be undefined. A NaN or
  // infinity goes on as a double, which the JSON library writes as null.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15f) return static_cast<long long>(v);
  return static_cast<double>(v);
}

template <class T>
OrderedJson WriteRecord(const T& record) {
  OrderedJson out = OrderedJson::object();
  // The ordered JSON type keeps insertion order, so keys come out as the tables list them; the
  // library's default type would sort them.
  Fields(record, [&](const char* key, const auto& field) {
    if constexpr (kScalar<std::remove_cvref_t<decltype(field)>>) out[key] = WriteScalar(field);
    else out[key] = WriteRecord(field);
  });
  return out;
}

RemoteValuesLoad MakeFallbackRecords() {
  RemoteValuesLoad r;
  AdmobIds& a = r.AdIds.AdmobIds;
  a.AdmobBannerId1 = "0001";
  a.AdmobBannerId2 = "0002";
  a.AdmobBannerId3 = "0003";
  a.AdmobSquareBannerId1 = "0004";
  a.AdmobSquareBannerId2 = "0005";
  a.AdmobSquareBannerId3 = "0006";
  a.AdmobIntersitialId1 = "0007";
  a.AdmobIntersitialId2 = "0008";
  a.AdmobIntersitialId3 = "0009";
  a.AdmobRewardedId1 = "00010";
  a.AdmobRewardedId2 = "00011";
  a.AdmobRewardedId3 = "00012";
  a.AdmobAppOpenId = "00013";
  MaxIds& m = r.AdIds.MaxIds;
  m.MaxBannerId = "00017";
  m.MaxIntersitialId = "00018";
  m.MaxRewardedId = "00019";
  m.MaxMRecId = "00020";

  // Builds a visitor that switches a placement on with the given network. Its record parameter is
  // generic because each placement has its own type.
  auto on = [](const char* type) {
    return [type](const char*, auto& record) {
      record.AdStatus = true;
      record.AdType = type;
    };
  };
  Fields(r.AppOpen, on("Admob"));
  Fields(r.Banner, [](const char*, BannerAdRecord& b) {
    b.AdStatus = true;
    b.AdType = "MAX";
    b.AdSize = "Banner";
    b.BannerPosition = "TopLeft";
  });
  Fields(r.SquareBanner, [](const char*, SquareBannerAdRecord& s) {
    s.AdStatus = true;
    s.AdType = "MAX";
    s.SqaureBannerPosition = "TopLeft";
  });
  // Must follow the loop above, which has just set this placement to "MAX".
  r.SquareBanner.ExitPanel_SquareBanner.AdType = "Admob";
  Fields(r.Interstitial, on("MAX"));
  Fields(r.Rewarded, on("MAX"));
  r.AutoAd_Interstitial = {true, "Admob", 60};
  r.Other_Varibles = {true, 35};
  return r;
}

}  // namespace

RemoteConfigReadReport RemoteConfigRecords::Read(std::string_view text, RemoteValuesLoad& records) {
  RemoteConfigReadReport report;
  std::string error;
  std::optional<Json> parsed = json::Parse(text, &error);
  if (!parsed) {
    report.parsed = false;
    // The parser's error text completes this sentence, so it has to read well after "the text is".
    report.problems.push_back("the text is " + error);
    return report;
  }
  Json doc = std::move(*parsed);
  if (!doc.is_object()) {
    report.parsed = false;
    report.problems.push_back(std::string("the document must be a JSON object, not ") + doc.type_name());
    return report;
  }
  // The root path is empty, so reported paths begin at the top-level key. The object check above
  // means ReadRecord never reports a fault with an empty path.
  ReadRecord(doc, records, "", report.problems);
  return report;
}

// Indent -1 gives compact text. The replace handler puts U+FFFD in place of invalid UTF-8 in a
// string, where the default handler would throw.
std::string RemoteConfigRecords::Write(const RemoteValuesLoad& records) { return WriteRecord(records).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

const RemoteValuesLoad& RemoteConfigRecords::FallbackRecords() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const RemoteValuesLoad records = MakeFallbackRecords();
  return records;
}

const std::string& RemoteConfigRecords::FallbackDocument() {
  static const std::string text = Write(FallbackRecords());
  return text;
}

// Not the same values as FallbackRecords: here the exit panel square banner and the automatic
// interstitial use "MAX" instead of "Admob", and the gameplay square banner is off.
void RemoteConfigRecords::WriteBuiltInDefaults(RemoteValuesLoad& r) {
  Fields(r.AppOpen, [](const char*, AdRecord& a) {
    a.AdStatus = true;
    a.AdType = "Admob";
  });
  Fields(r.Banner, [](const char*, BannerAdRecord& b) {
    b.AdStatus = true;
    b.AdType = "MAX";
    b.BannerPosition = "TopLeft";
  });
  r.Banner.PrivacyPolicy_Banner.AdSize = "Banner";
  Fields(r.SquareBanner, [](const char*, SquareBannerAdRecord& s) {
    s.AdStatus = true;
    s.AdType = "MAX";
    s.SqaureBannerPosition = "TopLeft";
  });
  // Has to come after the loop, which switches all the square banners on.
  r.SquareBanner.Gameplay_SquareBanner.AdStatus = false;
  Fields(r.Interstitial, [](const char*, AdRecord& i) {
    i.AdStatus = true;
    i.AdType = "MAX";
  });
  r.AutoAd_Interstitial.AdStatus = true;
  r.AutoAd_Interstitial.AdType = "MAX";
  r.AutoAd_Interstitial.AdShowTime = 60;
  Fields(r.Rewarded, [](const char*, AdRecord& v) {
    v.AdStatus = true;
    v.AdType = "MAX";
  });
}

}  // namespace hunt
