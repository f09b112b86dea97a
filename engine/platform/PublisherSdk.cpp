/*
 * Turns progress events into a log message plus a JSON object appended to one file. The event
 * calls differ in their event name and in whether they carry a level, and they share Record, which
 * opens the file afresh each time. Setup also raises a flag for IsSetUp, but events are recorded
 * whether or not it is raised.
 */
#include "engine/platform/PublisherSdk.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {

bool setUp = false;

// LevelUp(3) appends {"event":"level_up","level":3,"params":{}}; an event without a level has no
// "level" key at all.
void Record(const std::string& event, std::optional<int> level, const PublisherSdk::Parameters& parameters) {
  nlohmann::json line;
  line["event"] = event;
  if (level) line["level"] = *level;
  // Created up front so that an event without parameters still writes an empty object.
  line["params"] = nlohmann::json::object();
  for (const auto& [name, value] : parameters) line["params"][name] = value;
  const auto path = Paths::DataDir() / PublisherSdk::LOG_FILE;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
  if (!out) Log::Warning("PublisherSdk: cannot write " + path.string());
}

}  // namespace

void PublisherSdk::Setup() {
  Log::Info("PublisherSdk.Setup");
  setUp = true;
  Record("setup", std::nullopt, {});
}

bool PublisherSdk::IsSetUp() { return setUp; }

void PublisherSdk::LevelUp(int level, const Parameters& parameters) {
  Log::Info("PublisherSdk.LevelUp " + std::to_string(level));
  Record("level_up", level, parameters);
}

void PublisherSdk::MissionStarted(int level, const Parameters& parameters) {
  Log::Info("PublisherSdk.MissionStarted " + std::to_string(level));
  Record("mission_started", level, parameters);
}

void PublisherSdk::MissionCompleted(const Parameters& parameters) {
  Log::Info("PublisherSdk.MissionCompleted");
  Record("mission_completed", std::nullopt, parameters);
}

void PublisherSdk::MissionFailed(const Parameters& parameters) {
  Log::Info("PublisherSdk.MissionFailed");
  Record("mission_failed", std::nullopt, parameters);
}

void PublisherSdk::Reset() { setUp = false; }

}  // namespace engine
