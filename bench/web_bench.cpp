// The web client's memory while it streams a 100 MB answer into a file, and the decoding of one PNG.
// Goal: the peak resident memory of the download stays under 2 MB above the process's idle level (the
// body goes to the file as it comes, never whole into memory). The server runs in a child process, so
// only the client's memory is counted; the peak is reset before each download (/proc/self/clear_refs).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/media/PngFixture.h"
#include "platform/media/Texture.h"
#include "platform/net/WebServerFixture.h"
#include "platform/net/WebTransfer.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDownloadBytes = 100u << 20;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM") [-1: not there].
long StatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

bool ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

// The local server in a child process of its own; it ends with this object.
class ServerProcess {
 public:
  ServerProcess() {
    int toParent[2], fromParent[2];
    if (::pipe(toParent) != 0 || ::pipe(fromParent) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toParent[0]);
      ::close(fromParent[1]);
      {
        test::WebServer server;
        const std::string url = server.Url("");
        (void)!::write(toParent[1], url.data(), url.size());
        ::close(toParent[1]);
        char c;
        (void)!::read(fromParent[0], &c, 1);  // returns when the parent closes its end (or dies)
      }
      ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(fromParent[0]);
    keepAlive_ = fromParent[1];
    char buffer[256];
    const ssize_t n = ::read(toParent[0], buffer, sizeof buffer);
    if (n > 0) base_.assign(buffer, static_cast<std::size_t>(n));
    ::close(toParent[0]);
  }
  ~ServerProcess() {
    if (keepAlive_ >= 0) ::close(keepAlive_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool ok() const { return !base_.empty(); }
  std::string Url(const std::string& path) const { return base_ + path; }

 private:
  pid_t pid_ = -1;
  int keepAlive_ = -1;
  std::string base_;
};

void BM_StreamingDownloadMemory(benchmark::State& state) {
  ServerProcess server;
  if (!server.ok()) {
    state.SkipWithError("the local server did not start");
    return;
  }
  const fs::path file = fs::temp_directory_path() / fmt::format("hunt-web-bench-{}.bin", ::getpid());
  WebLimits limits;
  limits.maxBytes = std::int64_t{1} << 30;
  // Once before measuring: libcurl's and the TLS library's own start-up is not the download's.
  WebTransfer::Run(server.Url("/text"), file.string(), limits);
  long worstKb = 0;
  bool peakReset = true;
  for (auto _ : state) {
    peakReset = ResetPeak() && peakReset;
    const long idleKb = StatusKb("VmRSS");
    const WebResponse r = WebTransfer::Run(server.Url(fmt::format("/stream/{}", kDownloadBytes)), file.string(), limits);
    const long peakKb = StatusKb("VmHWM");
    if (!r.ok || r.bytes != static_cast<std::int64_t>(kDownloadBytes)) {
      state.SkipWithError(("the download failed: " + r.error).c_str());
      break;
    }
    worstKb = std::max(worstKb, peakKb - idleKb);
  }
  std::error_code ec;
  fs::remove(file, ec);
  if (!peakReset) state.SetLabel("peak not resettable: figure includes earlier peaks");
  state.counters["peak_above_idle_kB"] = static_cast<double>(worstKb);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kDownloadBytes));
}
BENCHMARK(BM_StreamingDownloadMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// One promo image's size: 512 x 512 RGBA.
void BM_DecodePng(benchmark::State& state) {
  const std::string png = test::EncodePng(512, 512, 4, test::PatternPixels(512, 512));
  for (auto _ : state) {
    TextureResult r = DecodeTexture(png);
    if (!r.ok()) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(r.texture.pixels.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(png.size()));
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hunt
