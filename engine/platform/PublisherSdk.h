#pragma once
// The publisher SDK facade: set-up at boot and the level progress events. This build has no
// publisher service behind it; every call is logged and appended as one JSON line to
// "publisher_sdk.jsonl" in the data folder, so that a run's analytics can be checked afterwards.

#include <map>
#include <string>

namespace engine {

class PublisherSdk {
 public:
  /// Additional event parameters (name to text value).
  using Parameters = std::map<std::string, std::string>;

  /// Name of the event log inside Paths::DataDir().
  static constexpr const char* LOG_FILE = "publisher_sdk.jsonl";

  /// Starts the SDK. Logs "PublisherSdk.Setup".
  static void Setup();
  /// True once Setup has run in this process.
  static bool IsSetUp();
  /// Progression: the player reached `level`. Logs "PublisherSdk.LevelUp <level>".
  static void LevelUp(int level, const Parameters& parameters = {});
  /// Progression: a mission (level) started. Logs "PublisherSdk.MissionStarted <level>".
  static void MissionStarted(int level, const Parameters& parameters = {});
  /// Progression: the current mission was completed. Logs "PublisherSdk.MissionCompleted".
  static void MissionCompleted(const Parameters& parameters = {});
  /// Progression: the current mission failed. Logs "PublisherSdk.MissionFailed".
  static void MissionFailed(const Parameters& parameters = {});
  /// Forgets the set-up state (tests start each case from a fresh process state).
  static void Reset();
};

}  // namespace engine
