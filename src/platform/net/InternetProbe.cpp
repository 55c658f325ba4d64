/*
 * Makes one HTTP GET through curl and turns its outcome into a verdict. Run sets up a request of
 * its own, alternates between driving the transfer and short waits, and asks the cancel test
 * before each drive. The result code, HTTP status and kept body then go to Judge, which picks the
 * status and the log phrase. The multi handle outlives each Run, so that Wake can break the wait
 * from another thread.
 */
#include "platform/net/InternetProbe.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace hunt {
namespace {

// How long one wait for network events lasts at most before the cancel test is asked again [ms].
constexpr int kPollMs = 250;

struct Body {
  std::string text;
  bool truncated = false;
};

// Chunks add up to at most 65536 bytes; the chunk that would pass that is dropped whole, and
// `truncated` lets Judge tell this stop from a broken transfer.
size_t KeepBody(char* data, size_t size, size_t count, void* out) {
  Body& body = *static_cast<Body*>(out);
  const size_t n = size * count;
  if (body.text.size() + n > InternetProbe::kBodyLimit) {
    body.truncated = true;
    return 0;  // ends the transfer: a body this long is not the probe address's answer
  }
  body.text.append(data, n);
  return n;
}

bool IsTakenOverSecureConnection(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return true;
    default:
      return false;
  }
}

// An HTTP status outranks curl's code: a 302 where 204 is expected is a WalledGarden, and so is a
// 204 whose transfer then times out. The code alone decides only when no status came.
ProbeVerdict Judge(const ProbeSettings& s, CURLcode code, long httpStatus, const Body& body) {
  ProbeVerdict v;
  if (httpStatus > 0) {
    // Something answered. Only the probe address's own answer means the internet is there.
    if (httpStatus != s.expectedStatus) {
      v.status = NetStatus::WalledGarden;
      v.detail = fmt::format("answered HTTP {}, expected {}", httpStatus, s.expectedStatus);
    } else if (body.truncated || (!s.expectedBody.empty() && body.text != s.expectedBody)) {
      v.status = NetStatus::WalledGarden;
      v.detail = fmt::format("answered HTTP {} with another body", httpStatus);
    } else if (code != CURLE_OK) {
      v.status = NetStatus::WalledGarden;
      v.detail = fmt::format("answered HTTP {} but the answer broke off: {}", httpStatus, curl_easy_strerror(code));
    } else {
      v.status = NetStatus::Connected;
      v.detail = fmt::format("answered HTTP {}", httpStatus);
    }
    return v;
  }
  if (IsTakenOverSecureConnection(code)) {
    v.status = NetStatus::WalledGarden;
    v.detail = fmt::format("the secure connection was not the probe address's: {}", curl_easy_strerror(code));
    return v;
  }
  v.status = NetStatus::NoDnsConnection;
  if (code == CURLE_OPERATION_TIMEDOUT) v.detail = fmt::format("no answer within {} s", s.timeoutSeconds);
  else v.detail = curl_easy_strerror(code);
  return v;
}

}  // namespace

struct InternetProbe::Handles {
  CURLM* multi = nullptr;
};

// The library must be set up once per process, before any handle is made. `multi` may still be
// null, so each use checks it.
InternetProbe::InternetProbe() : handles_(std::make_unique<Handles>()) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  handles_->multi = curl_multi_init();
}

InternetProbe::~InternetProbe() {
  if (handles_->multi) curl_multi_cleanup(handles_->multi);
}

// A wakeup sent while nothing waits is not lost: curl makes the next poll return at once.
void InternetProbe::Wake() {
  if (handles_->multi) curl_multi_wakeup(handles_->multi);
}

ProbeVerdict InternetProbe::Run(const ProbeSettings& s, const std::function<bool()>& cancelled) {
  CURLM* multi = handles_->multi;
  CURL* easy = multi ? curl_easy_init() : nullptr;
  if (!easy) return ProbeVerdict{NetStatus::NoDnsConnection, false, std::string("the web client could not be started")};
  ProbeVerdict v;
  Body body;
  // libcurl reads 0 as "no limit": the probe is always bounded, from a millisecond to a day.
  const double seconds = std::isnan(s.timeoutSeconds) ? 1.0 : std::clamp(s.timeoutSeconds, 0.001, 86400.0);
  // NaN is replaced first because clamp would pass it on to an undefined cast. A timeout of 2.5 s
  // gives 2500 ms.
  const long timeoutMs = std::max(1L, static_cast<long>(seconds * 1000));
  curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for timeouts, which is unsafe off the main thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Every probe asks the network afresh: no remembered address, no kept connection.
  curl_easy_setopt(easy, CURLOPT_DNS_CACHE_TIMEOUT, 0L);
  curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_multi_add_handle(multi, easy);

  CURLcode code = CURLE_OK;
  bool done = false;
  while (!done) {
    // Asked before the first perform too, so a probe cancelled early opens no connection.
    if (cancelled && cancelled()) {
      v.cancelled = true;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
        code = msg->data.result;
        done = true;
      }
    }
    if (!done && running == 0) done = true;  // finished without a message: take what curl says below
    if (!done) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  long httpStatus = 0;
  // Has to be read before the cleanup below frees the handle; it stays 0 when no answer came.
  if (!v.cancelled) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &httpStatus);
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  if (v.cancelled) return v;
  return Judge(s, code, httpStatus, body);
}

}  // namespace hunt
