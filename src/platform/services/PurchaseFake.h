#pragma once
// The purchase service for unit tests: no threads. Every purchase waits in `open` until the test answers
// it; `done` then runs on the caller's thread, as if the main loop ran it.
#include <string>
#include <utility>
#include <vector>

#include "platform/services/PurchaseClient.h"

namespace hunt {

class PurchaseFake : public PurchaseClient {
 public:
  struct Open {
    std::string itemId;
    Done done;
  };

  void Purchase(const std::string& itemId, Done done) override {
    requested.push_back(itemId);
    open.push_back({itemId, std::move(done)});
  }

  // Answers the oldest open purchase with `result` [false when none is open].
  bool Answer(PurchaseResult result) {
    if (open.empty()) return false;
    Open first = std::move(open.front());
    open.erase(open.begin());
    if (first.done) first.done(result);
    return true;
  }
  // Answers every open purchase, oldest first [returns how many].
  int AnswerAll(PurchaseResult result) {
    int n = 0;
    while (Answer(result)) ++n;
    return n;
  }

  std::vector<std::string> requested;  // every item asked for, oldest first
  std::vector<Open> open;              // purchases not answered yet
};

}  // namespace hunt
