#pragma once
// The remote-configuration service for unit tests: no threads and no files. A test sets the
// configuration and completes the fetch with the origin it wants; handlers run on the caller's thread.
#include <map>
#include <nlohmann/json.hpp>

#include "platform/services/RemoteConfigClient.h"

namespace hunt {

class RemoteConfigFake : public RemoteConfigClient {
 public:
  void Fetch(const UserAttributes&, const AppAttributes&) override { ++fetches; }
  int SubscribeFetchCompleted(FetchCompletedHandler handler) override {
    handlers[nextId] = std::move(handler);
    return nextId++;
  }
  void UnsubscribeFetchCompleted(int id) override { handlers.erase(id); }
  std::string GetJson(const std::string& key, const std::string& fallback) const override {
    auto it = configuration.find(key);
    if (it == configuration.end()) return fallback;
    return it->is_string() ? it->get<std::string>() : it->dump();
  }

  // Calls every subscribed handler with `origin`.
  void CompleteFetch(ConfigOrigin origin) {
    auto copy = handlers;
    for (auto& [id, h] : copy) h(ConfigResponse{origin});
  }

  // The current configuration: an object of configuration keys.
  nlohmann::json configuration = nlohmann::json::object();
  int fetches = 0;
  std::map<int, FetchCompletedHandler> handlers;
  int nextId = 1;
};

}  // namespace hunt
