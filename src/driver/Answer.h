#pragma once
// One answer of the automation driver: {"ok":true, ...fields} or {"ok":false,"error":"..."}.
// Fields keep the order they were added in, so "ok" always comes first on the line.
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <utility>

namespace hunt {

using AnswerJson = nlohmann::ordered_json;

struct Answer {
  bool ok = true;
  std::string error;                            // one sentence when !ok
  AnswerJson fields = AnswerJson::object();     // what the command reports besides "ok"

  static Answer Ok(AnswerJson fields = AnswerJson::object()) { return {true, {}, std::move(fields)}; }
  static Answer Fail(std::string sentence) { return {false, std::move(sentence), AnswerJson::object()}; }
  // A measured value to the millionth: float steps would otherwise show as 1.0000000298023224.
  static double Micro(double v) { return std::round(v * 1e6) / 1e6; }

  // The answer as one JSON object, "ok" first.
  AnswerJson ToJson() const {
    AnswerJson out = AnswerJson::object();
    out["ok"] = ok;
    if (!ok) {
      out["error"] = error;
      return out;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out;
  }
};

}  // namespace hunt
