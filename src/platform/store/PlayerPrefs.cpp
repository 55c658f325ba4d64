#include "platform/store/PlayerPrefs.h"

#include <atomic>
#include <memory>

#include "platform/core/Log.h"

namespace hunt {
namespace {

std::atomic<ProgressStore*> g_installed{nullptr};

ProgressStore& Fallback() {
  static std::unique_ptr<ProgressStore> store = [] {
    Log::Warning("PlayerPrefs used before a progress store was installed; values are kept in memory only");
    return ProgressStore::Unsaved("no progress store was installed");
  }();
  return *store;
}

}  // namespace

void PlayerPrefs::Use(ProgressStore* store) { g_installed.store(store, std::memory_order_release); }

ProgressStore& PlayerPrefs::Store() {
  ProgressStore* store = g_installed.load(std::memory_order_acquire);
  return store ? *store : Fallback();
}

int PlayerPrefs::AddIntSaturating(std::string_view key, int delta) {
  ProgressStore& store = Store();
  int before = store.GetInt(key);
  int after = SaturatingAdd(before, delta);
  const bool saved = store.SetInt(key, after);
  // A store that cannot persist still holds the new value for the session; a failed commit keeps the old one.
  return saved || !store.IsPersistent() ? after : before;
}

}  // namespace hunt
