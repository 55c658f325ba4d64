#pragma once
// One probe of the internet: a GET of a known address whose answer is known, so that a captive portal
// (which answers every address with its own redirect or page) is told apart from the real internet.
//
// Run blocks its thread (the checker's worker, never the main loop) until the answer, the timeout or a
// cancel; Wake, from any thread, makes a running probe look at its cancel test at once.
#include <functional>
#include <memory>
#include <string>

#include "platform/net/NetStatus.h"

namespace hunt {

struct ProbeSettings {
  std::string url;            // http:// or https://; redirects are not followed (a portal's 302 is its answer)
  long expectedStatus = 204;  // the HTTP status the address answers with
  std::string expectedBody;   // the body it answers with [empty: any body]
  double timeoutSeconds = 3;  // the whole probe, resolving and connecting included [s, Limit: > 0]
};

struct ProbeVerdict {
  NetStatus status = NetStatus::PendingCheck;
  bool cancelled = false;     // stopped by the cancel test: no verdict
  std::string detail;         // one phrase for the log ("answered HTTP 302, expected 204")
};

class InternetProbe {
 public:
  InternetProbe();
  ~InternetProbe();
  InternetProbe(const InternetProbe&) = delete;
  InternetProbe& operator=(const InternetProbe&) = delete;

  // Probes once. `cancelled` is asked between network events and after each Wake [empty: never cancelled].
  // Connected: the expected status (and body, when one is expected); WalledGarden: any other answer, or a
  // secure connection that something else took over; NoDnsConnection: no answer at all (the host not
  // resolved, not reached, or silent until the timeout).
  ProbeVerdict Run(const ProbeSettings& settings, const std::function<bool()>& cancelled = {});
  // Interrupts the wait of a running Run so that it asks its cancel test now. Safe from any thread.
  void Wake();

  // The most of an answer's body that is read [bytes]; a longer body is not the expected one.
  static constexpr std::size_t kBodyLimit = 64 * 1024;

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

}  // namespace hunt
