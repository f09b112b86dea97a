#pragma once
// A designer's tables folder, watched while the game runs (--tables DIR --watch-tables). Once a
// second of the engine's real time it looks at the files' times and sizes; when one changed,
// the ten files are checked as gapdrive-tables check checks them. A set that passes is staged
// in the player model, which plays it from the next level start; a start screen that shows is
// rebuilt with it at once. A set that fails changes nothing in play, and its first problem
// (file, line, column, message) is shown until a change passes. Everything runs in the frame,
// on the main thread.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/TableProblem.h"
#include "data/TableSet.h"
#include "engine/core/Component.h"

namespace Morvane::Gapdrive {

class TableWatcher : public engine::Component {
 public:
  /// Seconds of the engine's real time between two looks at the folder.
  static constexpr double POLL_SECONDS = 1.0;

  /// The folder the tables are read from.
  std::filesystem::path folder;

  /// The problem on screen: "Table:line: error: COLUMN: message" of the first error of the
  /// last change, or of the boot's look at the folder; empty while the folder's tables play.
  const std::string& Problem() const { return problem_; }

  /// Looks at the folder now, and checks and stages it when a file changed.
  void Poll();

  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Stamp {
    std::filesystem::file_time_type time{};
    uintmax_t size = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  using Stamps = std::array<Stamp, TableSet::TABLE_NAMES.size()>;

  Stamps Look() const;
  void Judge(const std::map<std::string, std::string>& texts, const std::vector<TableProblem>& problems);
  void LogChanges(const std::map<std::string, std::string>& texts) const;

  Stamps stamps_{};
  /// The texts in play or staged to play; empty while the shipped tables play.
  std::map<std::string, std::string> accepted_;
  std::string problem_;
  double nextPoll_ = 0.0;
};

}  // namespace Morvane::Gapdrive
