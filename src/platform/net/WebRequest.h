#pragma once
// One GET the game asked for: what to fetch, where its answer goes, the limits it runs under, and (once
// it is done) its answer. Made by WebClient; read on the main loop. A coroutine waits for one with
// `co_await request;` (it has isDone()).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace hunt {

// The bounds of one request. Every value is clamped by Sanitized (libcurl reads 0 as "no limit", so no
// bound is ever 0 or beyond what its option holds).
struct WebLimits {
  double connectTimeoutSeconds = 10;       // resolving and connecting [s, Limit: 0.05 .. 300]
  double timeoutSeconds = 600;             // the whole request, body included [s, Limit: 0.05 .. 86400]
  std::int64_t lowSpeedBytesPerSecond = 512;  // slower than this ... [bytes/s, Limit: 1 .. 1e9]
  double lowSpeedSeconds = 20;             // ... for this long ends the request [s, Limit: 1 .. 3600]
  int maxRedirects = 5;                    // redirects followed [Limit: 0 .. 20]
  std::int64_t maxBytes = 8 << 20;         // the largest body taken [bytes, Limit: 1 .. 2^40]

  // The settings "web.connectTimeoutSeconds", "web.timeoutSeconds", "web.lowSpeedBytesPerSecond",
  // "web.lowSpeedSeconds", "web.maxRedirects" and, for a body kept in memory "web.maxTextBytes" (8 MiB),
  // for a file "web.maxFileBytes" (256 MiB); each out of range is logged and clamped.
  static WebLimits FromSettings(bool toFile);
  // These limits brought into their ranges (a value that is not a number takes the default).
  WebLimits Sanitized() const;
};

// The answer to one request.
struct WebResponse {
  bool ok = false;          // a 2xx answer, taken whole within the limits
  bool cancelled = false;   // aborted by the game or by the client's end
  bool timedOut = false;    // no answer, or not all of it, within the time limits (or too slowly)
  long status = 0;          // the HTTP status of the last answer [0: none came]
  std::string body;         // into memory: the body (empty unless ok)
  std::string file;         // into a file: the path written (empty unless ok)
  std::int64_t bytes = 0;   // the body's length [bytes; unless ok, what had come before it stopped]
  std::string error;        // one phrase for the log (empty when ok)
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using DoneHandler = std::function<void(const WebResponse&)>;

  const std::string& url() const { return url_; }
  // Where the body goes: empty for memory, else the file it is streamed into.
  const std::string& path() const { return path_; }
  const WebLimits& limits() const { return limits_; }

  // True once the answer is in (or the request was aborted) [main loop].
  bool isDone() const { return done_; }
  // The answer [valid once isDone()].
  const WebResponse& response() const { return response_; }

  // Stops the request: it is done at once, cancelled, and nothing of it is kept (a partial file is
  // removed). No effect once done [main loop].
  void Abort();

  // For the client: made by WebClient only.
  struct Key {
   private:
    friend class WebClient;
    Key() = default;
  };
  WebRequest(Key, std::string url, std::string path, WebLimits limits, DoneHandler onDone);
  // The flag the transfer's progress callback reads [any thread].
  const std::shared_ptr<std::atomic<bool>>& abortFlag() const { return abort_; }
  // Delivers the answer and calls the handler, once [main loop].
  void Complete(WebResponse response);

 private:
  std::string url_;
  std::string path_;
  WebLimits limits_;
  DoneHandler onDone_;
  std::shared_ptr<std::atomic<bool>> abort_ = std::make_shared<std::atomic<bool>>(false);
  std::function<void()> wake_;  // tells the worker to look at the abort flag now
  bool done_ = false;
  WebResponse response_;

  friend class WebClient;
};

}  // namespace hunt
