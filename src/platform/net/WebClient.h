#pragma once
// The game's web client: GETs of small answers into memory (a JSON descriptor) and of media streamed into
// files (icons, promo images, videos for the data folder's cache), run off the main loop.
//
//   auto req = WebClient::Current().Download(url, Settings::DataFolder() + "/cache/promo.mp4");
//   co_await req;                       // in a coroutine; or pass a handler, called on the main loop
//   if (req->response().ok) ...
//
// One per engine (a subsystem). One worker thread, started by the first request, runs up to
// kParallel transfers at a time (the rest wait their turn, in order) and posts each answer to the
// main-thread queue; the request is done, and its handler called, when the queue runs. The client's end
// aborts what is under way and never waits on the network: a worker still busy after 100 ms is left to
// finish alone, holding only its own state; no answer is delivered after the end. While the device has no
// network at all (Application::internetReachability() NotReachable) every request fails at once.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Subsystem.h"
#include "platform/net/WebRequest.h"

namespace hunt {

class WebClient final : public Subsystem {
 public:
  // The running engine's client, made on first use.
  static WebClient& Current();
  WebClient();
  ~WebClient() override;

  // GETs `url` into memory, under the settings' limits for text (WebLimits::FromSettings(false)).
  std::shared_ptr<WebRequest> Get(std::string url, WebRequest::DoneHandler onDone = {});
  std::shared_ptr<WebRequest> Get(std::string url, const WebLimits& limits, WebRequest::DoneHandler onDone = {});
  // GETs `url` into the file `path` (its folders are made), under the settings' limits for files. The file
  // appears, replacing any earlier one, only once the whole answer has come; on any failure it is untouched.
  std::shared_ptr<WebRequest> Download(std::string url, std::string path, WebRequest::DoneHandler onDone = {});
  std::shared_ptr<WebRequest> Download(std::string url, std::string path, const WebLimits& limits,
                                       WebRequest::DoneHandler onDone = {});

  // Requests not done yet (queued or under way).
  std::size_t pending() const { return inFlight_.size(); }
  // Blocks, at most `limit` of real time, until every request handed to the worker has its answer
  // posted to the main-thread queue (delivered at the next frame's start) [false when time ran out]. For
  // the driver, which steps simulated time: each answer then lands in a frame that does not depend on
  // the network's speed.
  bool WaitForAnswers(std::chrono::milliseconds limit);

  // Transfers run at the same time by the worker.
  static constexpr std::size_t kParallel = 4;

  // One finished request, as QA and an operator see it (the driver's `web`).
  struct Record {
    std::string url;
    bool toFile = false;  // streamed into a file rather than kept in memory
    bool ok = false;
    long status = 0;         // the HTTP status [0: no answer]
    std::int64_t bytes = 0;  // the body's length, or what had come before it stopped
    std::string error;       // "" when ok
  };
  // The requests answered so far, oldest first [at most kHistory; aborted ones are not kept].
  const std::deque<Record>& history() const { return history_; }
  static constexpr std::size_t kHistory = 256;

  struct Shared;  // what the worker and the main loop share (WebClient.cpp)

 private:
  std::shared_ptr<WebRequest> Start(std::string url, std::string path, const WebLimits& limits,
                                    WebRequest::DoneHandler onDone);
  // A request answered with `error` at the next main-loop turn, without going to the network.
  std::shared_ptr<WebRequest> Refuse(std::string url, std::string path, const WebLimits& limits,
                                     WebRequest::DoneHandler onDone, std::string error);
  // On the main loop: the answer of request `id` came.
  void Deliver(std::uint64_t id, WebResponse response);

  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, std::shared_ptr<WebRequest>> inFlight_;
  std::deque<Record> history_;
  // The main loop's half, reached by posted tasks only while this client lives.
  std::shared_ptr<WebClient*> self_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace hunt
