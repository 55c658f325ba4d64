/*
 * Settles the limits a GET runs under and carries the request to a single answer. Limits come from
 * settings or from a caller, and the constructor clamps them again, so a request holds only values
 * in range. The answer arrives through Complete, which Abort also uses; done_ lets the first call
 * win and turns later ones into nothing. The abort flag is shared, so a transfer can go on reading
 * it after this object is gone.
 */
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/Settings.h"
#include "platform/core/Log.h"

namespace hunt {
namespace {

constexpr std::int64_t kMaxTextBytes = std::int64_t{8} << 20;
constexpr std::int64_t kMaxFileBytes = std::int64_t{256} << 20;

struct Range {
  double low, high;
};
constexpr Range kConnectSeconds{0.05, 300};
constexpr Range kTimeoutSeconds{0.05, 86400};
constexpr Range kLowSpeedBytes{1, 1e9};
constexpr Range kLowSpeedSeconds{1, 3600};
constexpr Range kRedirects{0, 20};
constexpr Range kBytes{1, 1099511627776.0};

// NaN and infinity take the fallback, not a bound. With kTimeoutSeconds and a fallback of 600, 0
// becomes 0.05 while infinity becomes 600.
double Clamp(double v, Range r, double fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, r.low, r.high);
}

// A setting read as a number and brought into range; a value outside it is logged once per read.
double Setting(const char* path, Range r, double fallback) {
  const double v = Settings::GetDouble(path, fallback);
  const double clamped = Clamp(v, r, fallback);
  // NaN differs from every number, itself included, so a setting that is not a number is logged
  // here too.
  if (clamped != v) Log::Warning("Setting {} = {} is outside {} .. {}; using {}", path, v, r.low, r.high, clamped);
  return clamped;
}

}  // namespace

WebLimits WebLimits::Sanitized() const {
  const WebLimits d;
  WebLimits s;
  s.connectTimeoutSeconds = Clamp(connectTimeoutSeconds, kConnectSeconds, d.connectTimeoutSeconds);
  s.timeoutSeconds = Clamp(timeoutSeconds, kTimeoutSeconds, d.timeoutSeconds);
  // The trip through double costs nothing within the range: results reach at most 1e9 here and
  // 2^40 for maxBytes, both exact in a double.
  s.lowSpeedBytesPerSecond = static_cast<std::int64_t>(
      Clamp(static_cast<double>(lowSpeedBytesPerSecond), kLowSpeedBytes, static_cast<double>(d.lowSpeedBytesPerSecond)));
  s.lowSpeedSeconds = Clamp(lowSpeedSeconds, kLowSpeedSeconds, d.lowSpeedSeconds);
  s.maxRedirects = static_cast<int>(Clamp(maxRedirects, kRedirects, d.maxRedirects));
  s.maxBytes = static_cast<std::int64_t>(Clamp(static_cast<double>(maxBytes), kBytes, static_cast<double>(d.maxBytes)));
  return s;
}

WebLimits WebLimits::FromSettings(bool toFile) {
  const WebLimits d;
  WebLimits s;
  s.connectTimeoutSeconds = Setting("web.connectTimeoutSeconds", kConnectSeconds, d.connectTimeoutSeconds);
  s.timeoutSeconds = Setting("web.timeoutSeconds", kTimeoutSeconds, d.timeoutSeconds);
  s.lowSpeedBytesPerSecond = static_cast<std::int64_t>(
      Setting("web.lowSpeedBytesPerSecond", kLowSpeedBytes, static_cast<double>(d.lowSpeedBytesPerSecond)));
  s.lowSpeedSeconds = Setting("web.lowSpeedSeconds", kLowSpeedSeconds, d.lowSpeedSeconds);
  s.maxRedirects = static_cast<int>(Setting("web.maxRedirects", kRedirects, d.maxRedirects));
  // Only the body limit depends on where the body goes, and its fallback is a constant from above,
  // not the WebLimits default.
  s.maxBytes = toFile ? static_cast<std::int64_t>(Setting("web.maxFileBytes", kBytes, static_cast<double>(kMaxFileBytes)))
                      : static_cast<std::int64_t>(Setting("web.maxTextBytes", kBytes, static_cast<double>(kMaxTextBytes)));
  return s;
}

WebRequest::WebRequest(Key, std::string url, std::string path, WebLimits limits, DoneHandler onDone)
    : url_(std::move(url)), path_(std::move(path)), limits_(limits.Sanitized()), onDone_(std::move(onDone)) {}

void WebRequest::Abort() {
  if (done_) return;
  const std::shared_ptr<WebRequest> keep = shared_from_this();  // the handler may drop every other hold
  // Raised before the handler and the wake call run, so a worker that is woken already finds the
  // flag set.
  abort_->store(true);
  WebResponse r;
  r.cancelled = true;
  r.error = "cancelled";
  Complete(std::move(r));
  if (std::function<void()> wake = std::exchange(wake_, {})) wake();
}

void WebRequest::Complete(WebResponse response) {
  if (done_) return;
  // Set before the handler runs, so a handler that calls Abort or Complete again returns at once
  // and cannot overwrite the answer.
  done_ = true;
  response_ = std::move(response);
  // The handler may drop the last hold on this request: call a copy.
  if (DoneHandler handler = std::exchange(onDone_, {})) handler(response_);
}

}  // namespace hunt
