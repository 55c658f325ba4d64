#pragma once
// The local server the web client's tests and benchmark fetch from: every kind of answer a real server
// (or a broken one) gives, on 127.0.0.1.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/net/LocalHttpServer.h"

namespace hunt::test {

class WebServer {
 public:
  static constexpr std::size_t kBytesLength = 256 * 64;
  static constexpr std::size_t kHugeLength = 2 << 20;

  // Every byte value, 64 times over.
  static std::string Bytes() {
    std::string b(kBytesLength, '\0');
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 256);
    return b;
  }

  WebServer() {
    auto& s = http_.server();
    s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, hunter", "text/plain"); });
    s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) { res.set_content(Bytes(), "application/octet-stream"); });
    s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("the server fell over", "text/plain");
    });
    // One byte every 100 ms: far below any sensible low-speed limit.
    s.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t sent, httplib::DataSink& sink) {
        if (sent >= 200 || !sink.is_writable()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return sink.write("x", 1);
      });
    });
    // Announces 1000 bytes, sends 100, closes.
    s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        return sink.write(std::string(100, 'c').data(), 100);
      });
    });
    // Over the tests' cap of 1 MiB, with its length announced...
    s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kHugeLength, 'h'), "application/octet-stream");
    });
    // ... and without: found out only while it streams.
    s.Get("/huge-stream", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](std::size_t sent, httplib::DataSink& sink) {
        if (sent >= kHugeLength) {
          sink.done();
          return true;
        }
        const std::string chunk(64 * 1024, 's');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // `length` bytes streamed without a stated length, for the benchmark's large download.
    s.Get(R"(/stream/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t length = std::stoull(req.matches[1]);
      res.set_content_provider(length, "application/octet-stream", [](std::size_t offset, std::size_t left, httplib::DataSink& sink) {
        static const std::string chunk(256 * 1024, 'v');
        (void)offset;
        return sink.write(chunk.data(), std::min(left, chunk.size()));
      });
    });
    s.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
      ++loopHits;
      res.set_redirect("/loop", 302);
    });
    s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text", 301); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname", 302); });
    http_.Start();
  }

  std::string Url(const std::string& path) const { return http_.Url(path); }

  std::atomic<int> loopHits{0};

 private:
  LocalHttpServer http_;
};

}  // namespace hunt::test
