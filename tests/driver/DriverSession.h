#pragma once
// A fixture for the driver's command tests: one in-process Driver on a fresh data folder with the
// "DriverTest" scene loaded, and helpers that run one line and check it printed exactly one JSON line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace hunt::test {

class DriverSession : public ::testing::Test {
 protected:
  using Json = nlohmann::ordered_json;

  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    Log::ClearCapture();
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 7, 60});
    Ok("load DriverTest");
  }
  void TearDown() override { driver.reset(); }

  Json Ask(const std::string& line) {
    out.str("");
    driver->Execute(line);
    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << line << " printed: " << printed;
    return Json::parse(printed, nullptr, false);
  }
  // Asks and expects success.
  Json Ok(const std::string& line) {
    Json a = Ask(line);
    EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
    return a;
  }
  // Asks and expects an error answer whose sentence contains `fragment`; answers the sentence.
  std::string Error(const std::string& line, const std::string& fragment = "") {
    const Json a = Ask(line);
    EXPECT_EQ(a["ok"], false) << line << " -> " << a.dump();
    const std::string sentence = a.value("error", std::string());
    EXPECT_FALSE(sentence.empty()) << line;
    EXPECT_NE(sentence.find(fragment), std::string::npos) << line << " -> " << sentence;
    return sentence;
  }
  static std::vector<std::string> Keys(const Json& a) {
    std::vector<std::string> keys;
    for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
    return keys;
  }

  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<Driver> driver;
};

}  // namespace hunt::test
