// net: the internet as the game's connection checker and the device's network layer report it.
// web: what the game's web client fetched.
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "driver/ArgParse.h"
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/app/Application.h"
#include "platform/net/InternetChecker.h"
#include "platform/net/WebClient.h"

namespace hunt {
namespace {

constexpr const char* kUsage = "net [connected|offline|nodns|walledgarden|pending [lan|carrier|none]]";

const char* ReachabilityWord(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "none";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "lan";
  }
  return "none";
}

bool ParseReachability(const std::string& word, NetworkReachability& out) {
  for (NetworkReachability r : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                                NetworkReachability::ReachableViaLocalAreaNetwork}) {
    if (word == ReachabilityWord(r)) {
      out = r;
      return true;
    }
  }
  return false;
}

AnswerJson State(const InternetChecker& checker) {
  AnswerJson f = AnswerJson::object();
  f["status"] = std::string(NetStatusName(checker.status()));
  f["reachability"] = ReachabilityWord(Application::internetReachability());
  f["mode"] = checker.probing() ? "real" : "sandbox";
  return f;
}

Answer Net(Driver&, const CommandArgs& a) {
  InternetChecker& checker = InternetChecker::Current();
  if (a.empty()) return Answer::Ok(State(checker));

  // "offline" is the device with no network at all: the checker finds no DNS and the device reaches nothing.
  const bool offline = a[0] == "offline";
  NetStatus status = NetStatus::NoDnsConnection;
  if (!offline && !ParseNetStatus(a[0], status))
    return Answer::Fail(fmt::format("\"{}\" is not an internet status: {}.", a[0], kUsage));
  NetworkReachability reachability =
      offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
  if (a.size() > 1 && !ParseReachability(a[1], reachability))
    return Answer::Fail(fmt::format("\"{}\" is not a reachability (lan, carrier or none): {}.", a[1], kUsage));

  const NetStatus before = checker.status();
  if (!checker.SetScripted(status, reachability))
    return Answer::Fail("The internet checker probes the network (net.mode \"real\"); net sets it only in mode \"sandbox\".");
  AnswerJson f = State(checker);
  f["changed"] = before != status;  // the status-changed event reaches the game at the next frame start
  return Answer::Ok(std::move(f));
}

// `web wait`: the real time it may spend waiting for the network, in all.
constexpr std::chrono::seconds kWaitLimit{20};

// Runs frames until the web client has nothing pending, at most `seconds` of game time. Before each frame
// it waits for the requests under way to answer, so each answer lands in the frame after the one that
// asked for it, however fast the network is: a script that downloads runs the same every time.
Answer WebWait(Driver& d, const CommandArgs& a) {
  double seconds = 10;
  long long frames = 0;
  if (a.size() > 1 && !ArgParse::Seconds(a[1], seconds))
    return Answer::Fail(fmt::format("web wait needs a number of seconds of 0 or more, not \"{}\".", a[1]));
  if (!ArgParse::FramesFor(seconds, d.fps(), frames))
    return Answer::Fail(fmt::format("web wait {} would run more than {} frames.", a[1], ArgParse::kMaxFrames));
  WebClient& web = WebClient::Current();
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  bool met = web.pending() == 0;
  for (long long i = 0; i < frames && !met && !d.quitRequested(); ++i) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() > 0) web.WaitForAnswers(left);
    d.RunFrame(d.fps());
    met = web.pending() == 0;
  }
  AnswerJson fields = d.ClockFields();
  fields["met"] = met;
  return Answer::Ok(std::move(fields));
}

Answer Web(Driver& d, const CommandArgs& a) {
  if (!a.empty() && a[0] == "wait") return WebWait(d, a);
  if (!a.empty()) return Answer::Fail(fmt::format("web takes nothing or wait [seconds], not \"{}\".", a[0]));
  AnswerJson requests = AnswerJson::array();
  for (const WebClient::Record& r : WebClient::Current().history()) {
    AnswerJson e;
    e["url"] = r.url;
    e["file"] = r.toFile;
    e["ok"] = r.ok;
    e["status"] = r.status;
    e["bytes"] = r.bytes;
    e["error"] = r.error;
    requests.push_back(std::move(e));
  }
  AnswerJson byUrl = AnswerJson::object();
  for (const WebClient::Record& r : WebClient::Current().history()) byUrl[r.url] = byUrl.value(r.url, 0) + 1;
  AnswerJson f;
  f["count"] = requests.size();
  f["requests"] = std::move(requests);
  f["byUrl"] = std::move(byUrl);
  f["pending"] = WebClient::Current().pending();
  return Answer::Ok(std::move(f));
}

}  // namespace

void AddNetCommands(CommandTable& table) {
  table.Add("net", kUsage, 0, 2, Net);
  table.Add("web", "web [wait [seconds]]", 0, 2, Web);
}

}  // namespace hunt
