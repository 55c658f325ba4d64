#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/net/WebTransfer.h"

namespace hunt {
namespace {

// How long one wait for network events lasts at most before the worker looks at its flags again [ms].
constexpr int kPollMs = 200;
// How long the client's end waits for the worker to leave before it lets it finish alone [ms].
constexpr int kJoinWaitMs = 100;

struct Job {
  std::uint64_t id = 0;
  std::shared_ptr<std::atomic<bool>> abort;
  std::unique_ptr<WebTransfer> transfer;
};

}  // namespace

// The worker's side. The worker holds its own reference, so a worker still busy when the client ends
// finishes alone and touches nothing else.
struct WebClient::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  bool exited = false;
  std::deque<Job> queued;
  std::size_t unsettled = 0;          // jobs queued or under way, not yet answered or dropped
  std::condition_variable settled;    // signalled as `unsettled` falls
  CURLM* multi = nullptr;
  std::thread worker;

  Shared() {
    WebTransfer::ReadyLibrary();
    multi = curl_multi_init();
  }
  ~Shared() {
    if (multi) curl_multi_cleanup(multi);
  }
  // Interrupts the worker's wait, whichever it is in [any thread].
  void Wake() {
    {
      std::lock_guard lock(mutex);
      wake.notify_all();
    }
    if (multi) curl_multi_wakeup(multi);
  }

  static void Answer(const std::weak_ptr<WebClient*>& owner, std::uint64_t id, WebResponse response) {
    MainThread::Post([owner, id, response = std::move(response)]() mutable {
      if (auto self = owner.lock()) (*self)->Deliver(id, std::move(response));
    });
  }
  // One job is answered (posted to the main loop) or dropped.
  void Settle() {
    std::lock_guard lock(mutex);
    if (unsettled) --unsettled;
    settled.notify_all();
  }

  void Loop(const std::weak_ptr<WebClient*>& owner) {
    std::vector<Job> active;
    std::vector<Job> starting;
    for (;;) {
      {
        std::unique_lock lock(mutex);
        if (active.empty()) wake.wait(lock, [&] { return stop || !queued.empty(); });
        if (stop) break;
        while (active.size() + starting.size() < kParallel && !queued.empty()) {
          starting.push_back(std::move(queued.front()));
          queued.pop_front();
        }
      }
      for (Job& job : starting) {
        if (job.abort->load()) {  // aborted while it waited: already answered on the main loop
          Settle();
          continue;
        }
        if (!multi || !job.transfer->Prepare()) {
          Answer(owner, job.id, job.transfer->Failed());
          Settle();
          continue;
        }
        curl_multi_add_handle(multi, static_cast<CURL*>(job.transfer->handle()));
        active.push_back(std::move(job));
      }
      starting.clear();
      if (active.empty()) continue;

      int running = 0;
      curl_multi_perform(multi, &running);
      std::vector<std::pair<CURL*, CURLcode>> finished;
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) finished.emplace_back(msg->easy_handle, msg->data.result);
      for (const auto& [easy, code] : finished) {
        auto it = std::find_if(active.begin(), active.end(), [e = easy](const Job& j) { return j.transfer->handle() == e; });
        if (it == active.end()) continue;
        curl_multi_remove_handle(multi, easy);
        WebResponse response = it->transfer->Finish(code);
        if (!it->abort->load()) Answer(owner, it->id, std::move(response));
        active.erase(it);
        Settle();
      }
      // An aborted transfer stops now, even on a silent connection where curl would not ask in time.
      std::erase_if(active, [&](Job& j) {
        if (!j.abort->load()) return false;
        curl_multi_remove_handle(multi, static_cast<CURL*>(j.transfer->handle()));
        Settle();
        return true;
      });
      if (!active.empty()) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // The end: every transfer is dropped (its temporary file removed), nothing is answered.
    for (Job& job : active) curl_multi_remove_handle(multi, static_cast<CURL*>(job.transfer->handle()));
    active.clear();
    std::lock_guard lock(mutex);
    queued.clear();
    unsettled = 0;
    settled.notify_all();
    exited = true;
    wake.notify_all();
  }
};

WebClient& WebClient::Current() { return Engine::Current().Use<WebClient>(); }

WebClient::WebClient() : self_(std::make_shared<WebClient*>(this)) {}

WebClient::~WebClient() {
  self_.reset();
  inFlight_.clear();
  if (!shared_) return;
  std::shared_ptr<Shared> shared = std::move(shared_);
  {
    std::lock_guard lock(shared->mutex);
    shared->stop = true;
    for (Job& job : shared->queued) job.abort->store(true);
  }
  shared->Wake();
  std::unique_lock lock(shared->mutex);
  // Quitting never waits on the network: a worker still inside a call that does not return at once is
  // left to finish alone.
  const bool left = shared->wake.wait_for(lock, std::chrono::milliseconds(kJoinWaitMs), [&] { return shared->exited; });
  lock.unlock();
  if (left) shared->worker.join();
  else shared->worker.detach();
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequest::DoneHandler onDone) {
  return Start(std::move(url), {}, WebLimits::FromSettings(false), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, const WebLimits& limits, WebRequest::DoneHandler onDone) {
  return Start(std::move(url), {}, limits, std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Download(std::string url, std::string path, WebRequest::DoneHandler onDone) {
  return Download(std::move(url), std::move(path), WebLimits::FromSettings(true), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Download(std::string url, std::string path, const WebLimits& limits,
                                                WebRequest::DoneHandler onDone) {
  // A download with nowhere to go is a caller's mistake, not a GET into memory.
  if (path.empty()) return Refuse(std::move(url), std::move(path), limits, std::move(onDone), "no file to download into");
  return Start(std::move(url), std::move(path), limits, std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Refuse(std::string url, std::string path, const WebLimits& limits,
                                              WebRequest::DoneHandler onDone, std::string error) {
  auto request = std::make_shared<WebRequest>(WebRequest::Key{}, std::move(url), std::move(path), limits, std::move(onDone));
  const std::uint64_t id = nextId_++;
  inFlight_.emplace(id, request);
  WebResponse r;
  r.error = std::move(error);
  MainThread::Post([owner = std::weak_ptr<WebClient*>(self_), id, r] {
    if (auto self = owner.lock()) (*self)->Deliver(id, r);
  });
  return request;
}

std::shared_ptr<WebRequest> WebClient::Start(std::string url, std::string path, const WebLimits& limits,
                                             WebRequest::DoneHandler onDone) {
  // A device with no network at all fails at once, as a phone's network layer does.
  if (Application::internetReachability() == NetworkReachability::NotReachable)
    return Refuse(std::move(url), std::move(path), limits, std::move(onDone), "no network connection");
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    shared_->worker = std::thread([shared = shared_, owner = std::weak_ptr<WebClient*>(self_)] { shared->Loop(owner); });
  }
  auto request = std::make_shared<WebRequest>(WebRequest::Key{}, url, path, limits, std::move(onDone));
  const std::uint64_t id = nextId_++;
  inFlight_.emplace(id, request);
  request->wake_ = [owner = std::weak_ptr<WebClient*>(self_), shared = std::weak_ptr<Shared>(shared_), id] {
    if (auto self = owner.lock()) (*self)->inFlight_.erase(id);
    if (auto s = shared.lock()) s->Wake();
  };
  Job job;
  job.id = id;
  job.abort = request->abortFlag();
  job.transfer = std::make_unique<WebTransfer>(std::move(url), std::move(path), request->limits(), job.abort);
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queued.push_back(std::move(job));
    ++shared_->unsettled;
  }
  shared_->Wake();
  return request;
}

bool WebClient::WaitForAnswers(std::chrono::milliseconds limit) {
  if (!shared_) return true;
  std::unique_lock lock(shared_->mutex);
  return shared_->settled.wait_for(lock, limit, [&] { return shared_->unsettled == 0; });
}

void WebClient::Deliver(std::uint64_t id, WebResponse response) {
  auto it = inFlight_.find(id);
  if (it == inFlight_.end()) return;  // aborted on the way
  std::shared_ptr<WebRequest> request = std::move(it->second);
  inFlight_.erase(it);
  if (!response.cancelled) {
    if (history_.size() == kHistory) history_.pop_front();
    history_.push_back({request->url(), !request->path().empty(), response.ok, response.status, response.bytes, response.error});
  }
  request->Complete(std::move(response));
}

}  // namespace hunt
