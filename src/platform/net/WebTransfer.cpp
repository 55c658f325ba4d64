/*
 * Fetches one address with libcurl, in the order constructor, Prepare, perform, Finish. While
 * libcurl runs, TakeBody counts and stores each piece in the Sink and AskAbort polls the abort
 * flag; both reach the Sink through raw pointers held by the easy handle, so the Sink must stay in
 * place until that handle is cleaned up. Finish reads the Sink's marks together with the curl code
 * to name the outcome, and a failure or an abort deletes the temporary file.
 */
#include "platform/net/WebTransfer.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace hunt {

struct WebTransfer::Sink {
  std::int64_t maxBytes = 0;
  std::int64_t received = 0;
  bool overLimit = false;
  std::string body;          // the body, when it goes to memory
  std::FILE* file = nullptr; // the temporary file, when it goes to a file
  std::string temporaryPath;
  std::string writeError;
  std::shared_ptr<std::atomic<bool>> abort;
  char curlError[CURL_ERROR_SIZE] = {};
};

namespace {

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* out) {
  auto& sink = *static_cast<WebTransfer::Sink*>(out);
  const std::size_t n = size * count;
  // received never passes maxBytes, so the subtraction cannot go negative, nor overflow as
  // received + n might. With maxBytes 100 and received 90, a piece of 10 is taken and one of 11 is
  // refused whole.
  if (static_cast<std::int64_t>(n) > sink.maxBytes - sink.received) {
    sink.overLimit = true;
    return 0;  // anything but n ends the transfer
  }
  if (sink.file) {
    // stdio buffers these bytes, so a full disk may show only at the flush in Finish.
    if (std::fwrite(data, 1, n, sink.file) != n) {
      sink.writeError = std::strerror(errno);
      return 0;
    }
  } else {
    sink.body.append(data, n);
  }
  sink.received += static_cast<std::int64_t>(n);
  return n;
}

int AskAbort(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& sink = *static_cast<const WebTransfer::Sink*>(data);
  return sink.abort && sink.abort->load() ? 1 : 0;
}

// Rounds to the nearest: the shortest limit, 0.05 s, gives 50 and so never 0, and the longest,
// 86400 s, gives 86400000, which fits a 32-bit long.
long Milliseconds(double seconds) { return static_cast<long>(std::lround(seconds * 1000.0)); }

}  // namespace

void WebTransfer::ReadyLibrary() {
  static std::once_flag ready;
  std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebTransfer::WebTransfer(std::string url, std::string path, const WebLimits& limits,
                         std::shared_ptr<std::atomic<bool>> abort)
    : url_(std::move(url)), path_(std::move(path)), limits_(limits.Sanitized()), abort_(std::move(abort)),
      sink_(std::make_unique<Sink>()) {
  sink_->maxBytes = limits_.maxBytes;
  sink_->abort = abort_;
}

WebTransfer::~WebTransfer() {
  // After a successful Finish the file and its name are already cleared, and this does nothing.
  CloseTemporary(false);
  // The handle still points into sink_, so it is released here, before the members are destroyed.
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

bool WebTransfer::IsWebAddress(const std::string& url) {
  const auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

bool WebTransfer::Prepare() {
  if (!IsWebAddress(url_)) {
    setupError_ = "refused: only http and https addresses are fetched";
    return false;
  }
  if (!path_.empty()) {
    // The temporary file sits in the target's folder, so that the final rename stays on one file system.
    std::error_code ec;
    const std::filesystem::path target(path_);
    // An error here is left to mkstemp, which fails in the missing folder and supplies the errno
    // for the message.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string pattern = path_ + ".part-XXXXXX";
    // mkstemp writes the chosen name over the X's and opens the file to its owner alone, hence the
    // wider mode set next.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      setupError_ = fmt::format("cannot create a file next to {}: {}", path_, std::strerror(errno));
      return false;
    }
    ::fchmod(fd, 0644);
    // Recorded before fdopen, so that CloseTemporary can remove the file if fdopen fails. The
    // descriptor is then closed by hand, as no FILE owns it.
    sink_->temporaryPath = pattern;
    sink_->file = ::fdopen(fd, "wb");
    if (!sink_->file) {
      setupError_ = fmt::format("cannot write {}: {}", pattern, std::strerror(errno));
      ::close(fd);
      CloseTemporary(false);
      return false;
    }
  }
  ReadyLibrary();
  CURL* easy = curl_easy_init();
  if (!easy) {
    setupError_ = "the web client could not be started";
    CloseTemporary(false);
    return false;
  }
  easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits_.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits_.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits_.lowSpeedBytesPerSecond));
  // This option takes whole seconds: 1.4 becomes 1. The lower bound of 1 keeps the value from
  // rounding to 0, which would switch the speed check off.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::lround(limits_.lowSpeedSeconds)));
  // Refuses a body by its announced length; TakeBody's count covers one that comes without a
  // length.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
  // Statuses of 400 and above end with an error code and no body; Finish turns down the others
  // outside 200 .. 299, such as a 304 that came with CURLE_OK.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink_.get());
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &AskAbort);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, sink_.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, sink_->curlError);
#if LIBCURL_VERSION_NUM >= 0x075700
  // Stopping a request still resolving its host does not wait for the resolver's thread.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
  return true;
}

void WebTransfer::CloseTemporary(bool keep) {
  if (sink_->file) {
    std::fclose(sink_->file);
    sink_->file = nullptr;
  }
  if (!keep && !sink_->temporaryPath.empty()) ::unlink(sink_->temporaryPath.c_str());
  sink_->temporaryPath.clear();
}

WebResponse WebTransfer::Failed() const {
  WebResponse r;
  r.error = setupError_.empty() ? std::string("the request did not start") : setupError_;
  return r;
}

WebResponse WebTransfer::Cancelled() {
  CloseTemporary(false);
  WebResponse r;
  r.cancelled = true;
  r.bytes = sink_->received;
  r.error = "cancelled";
  return r;
}

WebResponse WebTransfer::Finish(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  // Tested first, so an abort wins even over a transfer that had already completed, and its body
  // is dropped.
  if (code == CURLE_ABORTED_BY_CALLBACK || (abort_ && abort_->load())) return Cancelled();
  WebResponse r;
  long status = 0;
  if (easy_) curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  r.bytes = sink_->received;
  const std::string curlText = sink_->curlError[0] ? sink_->curlError : curl_easy_strerror(code);
  // A refusal by TakeBody arrives here as a general write error, so the Sink's own marks are
  // tested ahead of that code to tell a large body from a failed write.
  if (sink_->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = fmt::format("the answer is larger than {} bytes", limits_.maxBytes);
  } else if (!sink_->writeError.empty()) {
    r.error = fmt::format("cannot write {}: {}", path_, sink_->writeError);
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    r.error = fmt::format("more than {} redirects", limits_.maxRedirects);
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    r.error = fmt::format("refused: only http and https addresses are fetched ({})", curlText);
  } else if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && (status < 200 || status > 299))) {
    r.error = fmt::format("answered HTTP {}", status);
  } else if (code != CURLE_OK) {
    // libcurl uses this one code for the connect limit, the total limit and the low speed limit
    // alike.
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    r.error = curlText;
  } else if (sink_->file) {
    // Complete: the bytes reach the disk before the file takes the target's name.
    const bool flushed = std::fflush(sink_->file) == 0 && ::fsync(::fileno(sink_->file)) == 0;
    const std::string temporary = sink_->temporaryPath;
    if (!flushed) {
      r.error = fmt::format("cannot write {}: {}", path_, std::strerror(errno));
    } else {
      std::fclose(sink_->file);
      sink_->file = nullptr;
      // rename replaces an existing target in one step, so a reader sees the old file or the whole
      // new one. If it fails, temporaryPath is still set and CloseTemporary below deletes the
      // download.
      if (std::rename(temporary.c_str(), path_.c_str()) != 0)
        r.error = fmt::format("cannot move the download into {}: {}", path_, std::strerror(errno));
      else sink_->temporaryPath.clear();
    }
  }
  if (!r.error.empty()) {
    CloseTemporary(false);
    return r;
  }
  r.ok = true;
  if (path_.empty()) r.body = std::move(sink_->body);
  else r.file = path_;
  return r;
}

WebResponse WebTransfer::Run(const std::string& url, const std::string& path, const WebLimits& limits,
                             std::shared_ptr<std::atomic<bool>> stop) {
  WebTransfer transfer(url, path, limits, std::move(stop));
  if (!transfer.Prepare()) return transfer.Failed();
  return transfer.Finish(curl_easy_perform(static_cast<CURL*>(transfer.handle())));
}

}  // namespace hunt
