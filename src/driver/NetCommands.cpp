// net: the internet as the game's connection checker and the device's network layer report it.
// web: what the game's web client fetched.
#include <fmt/format.h>

#include <string>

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

Answer Web(Driver&, const CommandArgs&) {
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
  AnswerJson f;
  f["requests"] = std::move(requests);
  f["pending"] = WebClient::Current().pending();
  return Answer::Ok(std::move(f));
}

}  // namespace

void AddNetCommands(CommandTable& table) {
  table.Add("net", kUsage, 0, 2, Net);
  table.Add("web", "web", 0, 0, Web);
}

}  // namespace hunt
