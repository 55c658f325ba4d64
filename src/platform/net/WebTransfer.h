#pragma once
// One libcurl transfer of a GET, with its body kept in memory or streamed into a temporary file next to
// the target, renamed into place only once the whole answer has come. Used by the web client's worker
// (several transfers share one curl multi handle there) and, blocking, by Run.
//
// Only http:// and https:// addresses are fetched, redirects included; secure connections are verified.
// A body over the limit (by its announced length, or as it streams) ends the transfer and keeps nothing.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/WebRequest.h"

namespace hunt {

class WebTransfer {
 public:
  // `path` empty: the body goes to memory. `abort` (may be null) is read by libcurl's progress callback.
  WebTransfer(std::string url, std::string path, const WebLimits& limits,
              std::shared_ptr<std::atomic<bool>> abort);
  ~WebTransfer();  // a transfer never finished removes its temporary file
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  // Makes the curl handle and, for a file, the temporary file. False: `Failed()` holds why, nothing was
  // read. Call once, before the handle is used.
  bool Prepare();
  // The easy handle [a CURL*; null before Prepare]. The transfer owns it.
  void* handle() const { return easy_; }
  // Turns the curl result into the answer: for a file, moves the temporary file into place.
  WebResponse Finish(int curlCode);
  // The answer when Prepare failed, or the request was stopped before it finished.
  WebResponse Failed() const;
  WebResponse Cancelled();

  // Blocks this thread through the whole transfer [not the main loop]. `stop` is also read by the
  // progress callback.
  static WebResponse Run(const std::string& url, const std::string& path, const WebLimits& limits,
                         std::shared_ptr<std::atomic<bool>> stop = {});

  // True for an address that begins http:// or https:// (any case).
  static bool IsWebAddress(const std::string& url);
  // Readies libcurl for the process, once [any thread].
  static void ReadyLibrary();

  struct Sink;  // where the body goes (WebTransfer.cpp)

 private:
  void CloseTemporary(bool keep);

  std::string url_;
  std::string path_;
  WebLimits limits_;
  std::shared_ptr<std::atomic<bool>> abort_;
  void* easy_ = nullptr;
  std::unique_ptr<Sink> sink_;
  std::string setupError_;
};

}  // namespace hunt
