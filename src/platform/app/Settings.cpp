/*
 * Keeps one JSON document of settings, addressed by dotted paths, and answers typed reads from it
 * with a fallback. Load builds it in layers: the defaults file, an optional override file, then
 * path=value assignments, and last the rules of the settings table. Load, MergeFile and
 * ApplyOverride work on a separate document and install it once the checks have passed, so a
 * failure leaves the previous settings in force. Set skips the table and its rules. A mutex guards
 * the shared document, and log lines are written after it is released.
 */
#include "platform/app/Settings.h"

#include "platform/app/SettingsTable.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace hunt {
namespace {

namespace fs = std::filesystem;

// The document starts as an empty object, so reads made before Load find nothing and give their
// fallbacks.
struct State {
  std::mutex mutex;
  Json doc = Json::object();
};

State& S() {
  static State state;
  return state;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Matches anywhere in the text and in any case, so "apiKey" counts and so does "monkey"; hiding
// too much is the cheaper mistake.
bool HasSecretWord(std::string_view text) {
  const std::string lower = Lower(text);
  for (std::string_view word : {"key", "secret", "password", "token"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// Splits "a.b.c" into its segments; false when the path is empty or has an empty segment.
bool SplitPath(std::string_view path, std::vector<std::string>& out) {
  out.clear();
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    // For "a.b" the first pass takes "a" and moves start to 2, and the second finds no dot and
    // ends with "b". A trailing dot leaves start at the end of the text, which gives an empty
    // segment and a refusal.
    const std::size_t dot = path.find('.', start);
    const std::string_view seg = path.substr(start, dot == std::string_view::npos ? path.size() - start : dot - start);
    if (seg.empty()) return false;
    out.emplace_back(seg);
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// The result points into `doc`, so it is good only while that document is unchanged; for the
// shared one that means while the lock is held. A stored null is found and differs from nullptr.
const Json* Find(const Json& doc, std::string_view path) {
  std::vector<std::string> segs;
  if (!SplitPath(path, segs)) return nullptr;
  const Json* node = &doc;
  for (const std::string& seg : segs) {
    // Only objects are walked, so a path cannot index into an array.
    if (!node->is_object()) return nullptr;
    auto it = node->find(seg);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

const char* KindName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::null: return "null";
    default: return "an unsupported value";
  }
}

// Whether `value` may take the place of `current`: same JSON kind; a whole number may replace a
// floating-point one but not the other way round; a null default accepts anything.
bool Compatible(const Json& current, const Json& value) {
  switch (current.type()) {
    case Json::value_t::null: return true;
    case Json::value_t::object: return value.is_object();
    case Json::value_t::array: return value.is_array();
    case Json::value_t::string: return value.is_string();
    case Json::value_t::boolean: return value.is_boolean();
    // The JSON library keeps non-negative and negative whole numbers as different kinds. They are
    // treated as one here, so -1 may replace 60.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return value.is_number_integer();
    case Json::value_t::number_float: return value.is_number();
    default: return false;
  }
}

std::string WrongType(std::string_view path, const Json& current, const Json& value) {
  return fmt::format("field '{}' should be {}, not {}", path, KindName(current), KindName(value));
}

// "'x' is not a known setting", with the nearest known path when one is close enough to be a slip.
std::string Unknown(std::string_view path, const Json& known) {
  std::vector<std::string> candidates = hunt::json::Paths(known);
  for (const SettingRule& rule : SettingsTable::Rules()) {
    // A rule for "a.b.c" adds "a" and "a.b" as well as the full path, so a slip in a section name
    // gets a suggestion even when the document lacks that section.
    for (std::size_t dot = rule.path.find('.'); dot != std::string_view::npos; dot = rule.path.find('.', dot + 1))
      candidates.emplace_back(rule.path.substr(0, dot));
    candidates.emplace_back(rule.path);
  }
  const std::string* nearest = hunt::json::Nearest(path, candidates);
  if (!nearest) return fmt::format("'{}' is not a known setting", path);
  return fmt::format("'{}' is not a known setting (did you mean '{}'?)", path, *nearest);
}

// Whether a path absent from the document may still be written: the table names it, or it lies in a
// setting whose keys are free.
bool Known(std::string_view path) {
  return SettingsTable::Find(path) || SettingsTable::IsSection(path) || SettingsTable::InsideMap(path);
}

// Deep merge of `overlay` into `base`: objects merge key by key, everything else is replaced. A key
// neither `base` nor the settings table knows is refused (`root`, the whole document, is where the
// nearest known key is looked for).
bool Merge(Json& base, const Json& overlay, const std::string& prefix, std::string& err, const Json& root) {
  // Keys are written as they are met, so a refusal leaves the earlier ones already in `base`.
  // Callers must pass a document they can throw away.
  for (auto it = overlay.begin(); it != overlay.end(); ++it) {
    // The full path is rebuilt on the way down, because the table is asked by path and not by key:
    // prefix "app" and key "rate" give "app.rate".
    const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
    auto found = base.find(it.key());
    if (found == base.end() && !Known(path)) {
      err = Unknown(path, root);
      return false;
    }
    if (found == base.end() && SettingsTable::IsSection(path) && !SettingsTable::InsideMap(path)) {
      // A section the defaults leave out: its keys are checked like any other.
      if (!it.value().is_object()) {
        err = WrongType(path, Json::object(), it.value());
        return false;
      }
      // Starting from an empty object makes each key of the section absent from its base, so each
      // one has to be known to the table. The section is attached only after that succeeds.
      Json section = Json::object();
      if (!Merge(section, it.value(), path, err, root)) return false;
      base[it.key()] = std::move(section);
    } else if (found == base.end()) {
      // There is no present value to compare the type with. For a setting the table names,
      // CheckRules looks at the type later.
      base[it.key()] = it.value();
    } else if (!Compatible(*found, it.value())) {
      // A null in the overlay ends here too unless the present value is null, so a file cannot
      // blank out a setting that has a value.
      err = WrongType(path, *found, it.value());
      return false;
    } else if (found->is_object()) {
      if (!Merge(*found, it.value(), path, err, root)) return false;
    } else {
      *found = it.value();
    }
  }
  return true;
}

// Reads a file holding one JSON object. Parse errors name the line and column but never quote the
// text, which may hold a secret.
bool ReadObjectFile(const std::string& path, Json& out, std::string& err) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    err = fmt::format("Settings file '{}' {}", path, fs::exists(path, ec) ? "is not a file" : "was not found");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  // Tests the file stream, which a failed open leaves in a failed state. An empty file gets past
  // this, since copying nothing marks `buf` and not `in`, and is left to the parser.
  if (!in) {
    err = fmt::format("Settings file '{}' could not be read", path);
    return false;
  }
  std::string problem;
  std::optional<Json> parsed = hunt::json::Parse(buf.str(), &problem);
  if (!parsed) {
    err = fmt::format("Settings file '{}' is {}", path, problem);
    return false;
  }
  out = std::move(*parsed);
  // Merge and Find walk the document by key, so an array or a plain value at the top is refused
  // here.
  if (!out.is_object()) {
    err = fmt::format("Settings file '{}' must hold a JSON object, not {}", path, KindName(out));
    return false;
  }
  return true;
}

// Walks to the parent of the last segment, creating objects on the way.
Json* ParentFor(Json& doc, const std::vector<std::string>& segs, std::string& err) {
  Json* node = &doc;
  std::string walked;
  // Stops one short of the end: "a.b.c" returns the object at "a.b", and a single segment returns
  // the document itself.
  for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
    walked += (i ? "." : "") + segs[i];
    // Indexing inserts a null for a missing key, which the next line turns into an object. A
    // failed walk can therefore leave new objects behind, which is why callers hand in a copy.
    Json& child = (*node)[segs[i]];
    if (child.is_null()) child = Json::object();
    if (!child.is_object()) {
      err = fmt::format("field '{}' is not an object", walked);
      return nullptr;
    }
    node = &child;
  }
  return node;
}

std::string ValueForLog(std::string_view path, const Json& value) {
  return Settings::IsSecret(path) ? std::string("<hidden>") : json::Text(value);
}

// Changes `doc` in place and may have done so in part when it fails, so callers discard the
// document on false. The log line goes out through `note`, to be written once the document is
// installed.
bool ApplyOverrideTo(Json& doc, std::string_view assignment, std::string& err, std::string& note) {
  // The first equals sign splits, so the value may contain more of them: "a.b=x=y" sets "x=y".
  const std::size_t eq = assignment.find('=');
  const std::string_view path = assignment.substr(0, eq);
  std::vector<std::string> segs;
  if (eq == std::string_view::npos || !SplitPath(path, segs)) {
    // Malformed text has no usable path to judge by, so the whole assignment is searched for a
    // secret word before it is quoted.
    err = fmt::format("Setting override '{}' is not of the form key.path=value",
                      HasSecretWord(assignment) ? std::string("<hidden>") : std::string(assignment));
    return false;
  }
  const std::string_view text = assignment.substr(eq + 1);
  hunt::json::ReadError why;
  std::optional<Json> parsed = hunt::json::Parse(text, why);
  // A value over the reader's limits is an error in itself; without this test it would be stored
  // as plain text below.
  if (why.overLimit()) {
    err = fmt::format("Setting override '{}': the value is {}", path, why.text);
    return false;
  }
  // Text that does not parse as JSON is taken as a string, so quotes are not needed: 60 becomes an
  // integer, true a boolean and fast the string "fast".
  Json value = parsed ? std::move(*parsed) : Json(std::string(text));

  // Has to be settled before ParentFor and the indexing below, which create what is missing and
  // would make the path look present.
  const bool present = Find(doc, path) != nullptr;
  std::string walkErr;
  if (!present && !Known(path)) {
    // A path through a plain value ("app.rate.deeper") is named as such; any other is unknown.
    Json scratch = doc;
    // The walk creates objects, so it runs on the scratch copy, and Unknown then looks for a near
    // match in the untouched `doc`.
    err = ParentFor(scratch, segs, walkErr) ? fmt::format("Setting override: {}", Unknown(path, doc))
                                            : fmt::format("Setting override '{}': {}", path, walkErr);
    return false;
  }
  Json* parent = ParentFor(doc, segs, walkErr);
  if (!parent) {
    err = fmt::format("Setting override '{}': {}", path, walkErr);
    return false;
  }
  // A new key starts as null, and Compatible lets null take any kind.
  Json& slot = (*parent)[segs.back()];
  // A section gets an empty object instead of that null, so that a plain value is refused and the
  // keys of an object go through Merge.
  if (!present && SettingsTable::IsSection(path) && !SettingsTable::InsideMap(path)) slot = Json::object();
  if (!Compatible(slot, value)) {
    err = fmt::format("Setting override: {}", WrongType(path, slot, value));
    return false;
  }
  // An object given on the command line merges like an override file would.
  if (slot.is_object()) {
    if (!Merge(slot, value, std::string(path), walkErr, doc)) {
      err = fmt::format("Setting override: {}", walkErr);
      return false;
    }
  } else {
    slot = std::move(value);
  }
  // Reads the slot because `value` may have been moved from. After a merge this shows the whole
  // resulting object, not just the part given.
  note = fmt::format("Setting override {} = {}", path, ValueForLog(path, slot));
  return true;
}

// Two words give "a" or "b", and three give "a", "b" or "c". The test for the first word comes
// first, so a single word gets no "or".
std::string Words(std::span<const std::string_view> words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i)
    out += fmt::format("{}\"{}\"", i == 0 ? "" : i + 1 == words.size() ? " or " : ", ", words[i]);
  return out;
}

// The first setting of the table whose value the document holds in a form or range it must not have.
bool CheckRules(const Json& doc, std::string& err) {
  using Kind = SettingRule::Kind;
  for (const SettingRule& rule : SettingsTable::Rules()) {
    const Json* v = Find(doc, rule.path);
    // A setting the document lacks is no error, as reads have their own fallback.
    if (!v) continue;
    const char* wanted = nullptr;
    switch (rule.kind) {
      // `wanted` stays null when the kind fits; otherwise it names the expected kind for the
      // message.
      case Kind::Number: wanted = v->is_number() ? nullptr : "a number"; break;
      case Kind::Integer: wanted = v->is_number_integer() ? nullptr : "an integer"; break;
      case Kind::Text: wanted = v->is_string() ? nullptr : "a string"; break;
      case Kind::Flag: wanted = v->is_boolean() ? nullptr : "a boolean"; break;
      case Kind::List: wanted = v->is_array() ? nullptr : "an array"; break;
      case Kind::Map: wanted = v->is_object() ? nullptr : "an object"; break;
    }
    if (wanted) {
      err = fmt::format("Setting '{}' should be {}, not {}", rule.path, wanted, KindName(*v));
      return false;
    }
    if (rule.kind == Kind::Number || rule.kind == Kind::Integer) {
      const double x = v->get<double>();
      // Both ends are allowed. The negated form also refuses a NaN, for which either comparison is
      // false.
      if (!(x >= rule.low && x <= rule.high)) {
        err = fmt::format("Setting '{}' must be from {} to {}, not {}", rule.path, rule.low, rule.high,
                          ValueForLog(rule.path, *v));
        return false;
      }
    }
    // An empty word list means that any text will do.
    if (rule.kind == Kind::Text && !rule.words.empty() &&
        std::find(rule.words.begin(), rule.words.end(), v->get<std::string>()) == rule.words.end()) {
      err = fmt::format("Setting '{}' must be {}, not {}", rule.path, Words(rule.words), ValueForLog(rule.path, *v));
      return false;
    }
  }
  return true;
}

// Returns false so that a caller can log, report and leave in one statement. `error` may be null.
bool Fail(const std::string& message, std::string* error) {
  Log::Error(message);
  if (error) *error = message;
  return false;
}

std::string FindDataFolder() {
  std::error_code ec;
  // This link is a Linux feature; where it cannot be read, the search beside the program is
  // skipped.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path dir = exe.parent_path();
    // For a program at /opt/g/bin/app these are /opt/g/bin/data and then /opt/g/data. The first
    // holding a settings.json wins.
    for (const fs::path& candidate : {dir / "data", dir.parent_path() / "data"}) {
      if (fs::is_regular_file(candidate / "settings.json", ec)) return candidate.lexically_normal().string();
    }
  }
#ifdef HUNT_SOURCE_DIR
  return std::string(HUNT_SOURCE_DIR) + "/data";
#else
  return (fs::current_path(ec) / "data").string();
#endif
}

// Reads the field and converts it, or warns and answers the fallback.
template <class T, class Accept>
T Read(std::string_view path, T fallback, const char* expected, Accept accept) {
  Json value;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const Json* found = Find(s.doc, path);
    if (!found) return fallback;
    // Copied while the lock is held, so that the conversion and the warning run without it.
    value = *found;
  }
  T out;
  // `out` has no set value for plain types until `accept` answers true, so each converter must
  // assign it before doing so.
  if (accept(value, out)) return out;
  // Names the kind of the value and not the value itself, which could be a secret. A missing path
  // gives the fallback without a warning.
  Log::Warning("Setting '{}' is {}, expected {}; using the default", path, KindName(value), expected);
  return fallback;
}

}  // namespace

// Searched once; a later change of the working folder does not move the answer.
std::string Settings::DataFolder() {
  static const std::string folder = FindDataFolder();
  return folder;
}

bool Settings::Load(const SettingsSources& sources, std::string* error) {
  const std::string defaults = sources.defaultsFile.empty() ? DataFolder() + "/settings.json" : sources.defaultsFile;
  std::string err;
  Json doc;
  if (!ReadObjectFile(defaults, doc, err)) return Fail(err, error);
  if (!sources.overrideFile.empty()) {
    Json overlay;
    if (!ReadObjectFile(sources.overrideFile, overlay, err)) return Fail(err, error);
    if (!Merge(doc, overlay, "", err, doc))
      return Fail(fmt::format("Settings file '{}': {}", sources.overrideFile, err), error);
  }
  // Held back until the document is installed, so a load that fails does not report overrides as
  // applied.
  std::vector<std::string> notes;
  for (const std::string& assignment : sources.overrides) {
    std::string note;
    if (!ApplyOverrideTo(doc, assignment, err, note)) return Fail(err, error);
    notes.push_back(std::move(note));
  }
  // Runs after all the layers, so an override can bring an out-of-range number from a file back
  // into range.
  if (!CheckRules(doc, err)) return Fail(err, error);
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.doc = std::move(doc);
  }
  Log::Info("Settings loaded from '{}'{}", defaults,
            sources.overrideFile.empty() ? std::string() : fmt::format(", merged with '{}'", sources.overrideFile));
  for (const std::string& note : notes) Log::Info(note);
  return true;
}

bool Settings::MergeFile(const std::string& path, std::string* error) {
  std::string err;
  Json overlay;
  // The file is read before the lock is taken, so other readers do not wait for the disk.
  if (!ReadObjectFile(path, overlay, err)) return Fail(err, error);
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Copy, merge and install happen under one lock, so a change made by another thread cannot be
    // lost in between.
    Json doc = s.doc;
    if (!Merge(doc, overlay, "", err, s.doc)) {
      err = fmt::format("Settings file '{}': {}", path, err);
    } else if (CheckRules(doc, err)) {
      s.doc = std::move(doc);
      // `err` doubles as the outcome: when Merge or CheckRules has left text in it, the check
      // below reports failure.
      err.clear();
    }
  }
  if (!err.empty()) return Fail(err, error);
  Log::Info("Settings merged with '{}'", path);
  return true;
}

bool Settings::ApplyOverride(std::string_view assignment, std::string* error) {
  std::string err;
  std::string note;
  bool ok;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Json doc = s.doc;
    // The rules are checked only when the override itself went in, which keeps the first message.
    ok = ApplyOverrideTo(doc, assignment, err, note) && CheckRules(doc, err);
    if (ok) s.doc = std::move(doc);
  }
  if (!ok) return Fail(err, error);
  Log::Info(note);
  return true;
}

void Settings::Reset() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.doc = Json::object();
}

// Accepts any key and any kind of value; it fails only on a malformed path or one that runs
// through a value that is not an object.
bool Settings::Set(std::string_view path, const Json& value) {
  std::vector<std::string> segs;
  std::string err;
  if (!SplitPath(path, segs)) {
    err = fmt::format("'{}' is not a settings path", path);
  } else {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Works on a copy because a walk that fails halfway may already have added objects.
    Json doc = s.doc;
    if (Json* parent = ParentFor(doc, segs, err)) {
      (*parent)[segs.back()] = value;
      s.doc = std::move(doc);
      return true;
    }
  }
  Log::Warning("Settings::Set: {}", err);
  return false;
}

int Settings::GetInt(std::string_view path, int fallback) {
  return Read<int>(path, fallback, "an integer", [](const Json& v, int& out) {
    // Tested first because the library's is_number_integer is also true for unsigned values, and a
    // very large one read as int64 would turn negative. 2147483648 is one past INT_MAX and gives
    // the fallback; so does 3.0, which is a floating-point value.
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return false;
      out = static_cast<int>(v.get<std::uint64_t>());
      return true;
    }
    if (!v.is_number_integer()) return false;
    const std::int64_t n = v.get<std::int64_t>();
    if (n < INT_MIN || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
  });
}

double Settings::GetDouble(std::string_view path, double fallback) {
  return Read<double>(path, fallback, "a number", [](const Json& v, double& out) {
    // Whole numbers count too, so a setting written as 2 reads as 2.0.
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
  });
}

bool Settings::GetBool(std::string_view path, bool fallback) {
  return Read<bool>(path, fallback, "a boolean", [](const Json& v, bool& out) {
    // There is no conversion from numbers: 0 and 1 give the fallback with a warning.
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
  });
}

std::string Settings::GetString(std::string_view path, const std::string& fallback) {
  return Read<std::string>(path, fallback, "a string", [](const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
  });
}

Json Settings::GetJson(std::string_view path, const Json& fallback) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const Json* found = Find(s.doc, path);
  // Returns a copy made under the lock. A stored null comes back as null, not as the fallback.
  return found ? *found : fallback;
}

// A setting that holds null counts as present.
bool Settings::Has(std::string_view path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return Find(s.doc, path) != nullptr;
}

// Judges by the last segment alone: "net.apiKey" is secret, while "keys.volume" is not.
bool Settings::IsSecret(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return HasSecretWord(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

}  // namespace hunt
