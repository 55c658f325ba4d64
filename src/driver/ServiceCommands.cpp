// events, ads, ad, config: what the game asked of its outside services, and what those services answer.
#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/services/AdNetworkSandbox.h"
#include "platform/services/Recorder.h"
#include "platform/services/RemoteConfigSandbox.h"
#include "platform/services/SandboxServices.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> kAnalyticsServices{"GameAnalytics", "AppMetrica", "Firebase", "AppsFlyer",
                                                             "Adjust"};

Answer Events(Driver&, const CommandArgs& a) {
  std::string_view service;
  if (!a.empty()) {
    for (std::string_view known : kAnalyticsServices)
      if (known == a[0]) service = known;
    if (service.empty())
      return Answer::Fail(fmt::format("\"{}\" is not an analytics service: GameAnalytics, AppMetrica, Firebase, "
                                      "AppsFlyer or Adjust.", a[0]));
  }
  // Each service's events are answered once: asking for one service leaves the others' events for a
  // later `events`. No sandbox records between frames, so putting them back keeps their order.
  Recorder& recorder = Recorder::AnalyticsEvents();
  AnswerJson events = AnswerJson::array();
  for (nlohmann::json& entry : recorder.Take()) {
    if (service.empty() || entry.value("service", "") == service) events.push_back(AnswerJson(entry));
    else recorder.Record(std::move(entry));
  }
  AnswerJson f;
  f["events"] = std::move(events);
  return Answer::Ok(std::move(f));
}

Answer Ads(Driver&, const CommandArgs&) {
  AnswerJson calls = AnswerJson::array();
  for (const nlohmann::json& entry : Recorder::AdCalls().Take()) calls.push_back(AnswerJson(entry));
  AnswerJson f;
  f["calls"] = std::move(calls);
  return Answer::Ok(std::move(f));
}

Answer Ad(Driver& d, const CommandArgs& a) {
  AdNetworkSandbox* network = d.services().network(a[0]);
  if (!network) {
    if (d.services().network("AdMob") || d.services().network("MAX"))
      return Answer::Fail(fmt::format("\"{}\" is not an ad network: AdMob or MAX.", a[0]));
    return Answer::Fail(fmt::format("No ad-network sandbox is installed (services.mode \"{}\").", d.services().mode()));
  }
  const std::optional<SandboxAdFormat> format = ParseSandboxAdFormat(a[1]);
  if (!format)
    return Answer::Fail(fmt::format("\"{}\" is not an ad format: banner, square, interstitial, rewarded or appopen.", a[1]));
  const std::string error = network->Apply(*format, a[2]);
  if (!error.empty()) return Answer::Fail(error);
  return Answer::Ok();
}

bool IsWebAddress(std::string_view text) { return text.starts_with("http://") || text.starts_with("https://"); }

Answer Config(Driver& d, const CommandArgs& a) {
  RemoteConfigSandbox* config = d.services().remoteConfig();
  if (!config)
    return Answer::Fail(fmt::format("No remote-configuration sandbox is installed (services.mode \"{}\").",
                                    d.services().mode()));
  const std::string& what = a[0];
  if (what == "none") {
    config->SetNone();
  } else if (what == "unreachable") {
    config->SetUnreachable();
  } else if (IsWebAddress(what)) {
    config->SetSource(what);
  } else {
    // A file named by the operator: relative to where the driver was started, and it must be there now
    // (what it holds is judged at the fetch, as the service's answer).
    std::error_code ec;
    const fs::path file = fs::absolute(fs::path(what), ec);
    if (ec || what.empty() || !fs::is_regular_file(file, ec))
      return Answer::Fail(fmt::format("No configuration file {}: give a JSON file, none or unreachable.", what));
    config->SetSource(file.lexically_normal().string());
  }
  return Answer::Ok();
}

}  // namespace

void AddServiceCommands(CommandTable& table) {
  table.Add("events", "events [GameAnalytics|AppMetrica|Firebase|AppsFlyer|Adjust]", 0, 1, Events);
  table.Add("ads", "ads", 0, 0, Ads);
  table.Add("ad", "ad <AdMob|MAX> <banner|square|interstitial|rewarded|appopen> "
                  "<fill|nofill|fail|auto|complete|close|paid>", 3, 3, Ad);
  table.Add("config", "config <file>|none|unreachable", 1, 1, Config);
}

}  // namespace hunt
