/*
 * Polls a folder of table files and takes over edited texts while the game runs. Look reduces each
 * file to a stamp, and Poll reads the texts only when the stamps differ from stamps_. Texts unlike
 * accepted_ go through the check to Judge, which either records the problem and stops, or logs the
 * differences, replaces accepted_ and stages the texts in the model.
 */
#include "app/TableWatcher.h"

#include <system_error>

#include "app/Controller.h"
#include "data/DefinitionLoad.h"
#include "data/TableCheck.h"
#include "data/TableDiff.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"

namespace Morvane::Gapdrive {
namespace {

std::string Where(const std::filesystem::path& folder, std::string_view table) { return (folder / std::string(table)).string(); }

/// The first error, for the screen: the rest are in the log.
std::string FirstError(const std::vector<TableProblem>& problems) {
  int errors = 0;
  std::string first;
  for (const TableProblem& problem : problems) {
    if (problem.severity != TableProblem::Severity::ERROR) continue;
    if (errors++ == 0) first = problem.Format();
  }
  // Three errors give the first one's text plus " (and 2 more in the log)"; a single error gets no
  // suffix, and none leaves the string empty.
  if (errors > 1) first += " (and " + std::to_string(errors - 1) + " more in the log)";
  return first;
}

}  // namespace

void TableWatcher::OnStart() {
  // Taken before the files are read below, so an edit that lands in between can still show as a
  // change at the next poll.
  stamps_ = Look();
  nextPoll_ = engine::Time::RealtimeSinceStartup() + POLL_SECONDS;
  // The boot read the folder already: what it took is in play, what it refused is shown.
  const auto& refused = DefinitionLoad::FolderProblems();
  if (!refused.empty()) {
    problem_ = FirstError(refused);
    return;
  }
  for (std::string_view name : TableSet::TABLE_NAMES) {
    if (auto text = DefinitionLoad::ReadTableFile(folder, name)) accepted_[std::string(name)] = std::move(*text);
  }
}

void TableWatcher::OnUpdate() {
  if (engine::Time::RealtimeSinceStartup() < nextPoll_) return;
  // Counted from now, not from the missed deadline, so a long stall is followed by one poll
  // instead of a burst.
  nextPoll_ = engine::Time::RealtimeSinceStartup() + POLL_SECONDS;
  Poll();
}

TableWatcher::Stamps TableWatcher::Look() const {
  Stamps stamps{};
  for (size_t i = 0; i < TableSet::TABLE_NAMES.size(); ++i) {
    const std::filesystem::path path = folder / std::string(TableSet::TABLE_NAMES[i]);
    std::error_code error;
    stamps[i].time = std::filesystem::last_write_time(path, error);
    // A missing file keeps size 0, exists false and the library's fixed error time, so its stamp
    // compares equal from poll to poll until the file appears.
    if (error) continue;
    stamps[i].size = std::filesystem::file_size(path, error);
    stamps[i].exists = !error;
  }
  return stamps;
}

void TableWatcher::Poll() {
  const Stamps now = Look();
  if (now == stamps_) return;
  // Stored before the check, so a set that fails is judged and logged once, not again at each
  // poll.
  stamps_ = now;
  std::map<std::string, std::string> texts;
  for (std::string_view name : TableSet::TABLE_NAMES) {
    if (auto text = DefinitionLoad::ReadTableFile(folder, name)) texts[std::string(name)] = std::move(*text);
  }
  // A new stamp need not mean new content: a file saved unchanged, or a bad edit undone, ends here
  // and clears the problem without staging anything.
  if (texts == accepted_) {
    problem_.clear();
    return;
  }
  TableSet scratch;
  // The check reads the texts collected above instead of the disk, so what it judges is exactly
  // what Judge may stage. A table without a text is answered with nullopt.
  const std::vector<TableProblem> problems = TableCheck::Check(
      [&texts](std::string_view name) -> std::optional<std::string> {
        const auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
      },
      [this](std::string_view name) { return Where(folder, name); }, scratch);
  Judge(texts, problems);
}

void TableWatcher::Judge(const std::map<std::string, std::string>& texts, const std::vector<TableProblem>& problems) {
  if (TableCheck::HasError(problems)) {
    problem_ = FirstError(problems);
    std::string all;
    for (const TableProblem& problem : problems) {
      if (problem.severity == TableProblem::Severity::ERROR) all += "\n  " + problem.Format();
    }
    engine::Log::Warning("#TableWatcher# The tables in " + folder.string() +
                         " do not pass the check; the game keeps the tables it has:" + all);
    return;
  }
  problem_.clear();
  // Has to run before accepted_ is overwritten, because it compares the new texts with the old
  // ones held there.
  LogChanges(texts);
  accepted_ = texts;
  ControllerModel* model = Controller::Model();
  Controller* controller = Controller::Instance();
  if (!model || !controller) return;
  model->StageTables(texts);
  const GameModel* game = Game::Model();
  if (Game::Instance() && game && game->State() == GameState::MENU) {
    // Nothing is being played yet: the start screen is rebuilt on the new tables at once.
    engine::Log::Info("#TableWatcher# Rebuilding the start screen on the new tables");
    controller->LoadScene(Controller::MissionStartedType::RESTART_LEVEL);
  } else {
    engine::Log::Info("#TableWatcher# The new tables play from the next level start");
  }
}

void TableWatcher::LogChanges(const std::map<std::string, std::string>& texts) const {
  for (const auto& [name, text] : texts) {
    const auto before = accepted_.find(name);
    if (before == accepted_.end()) {
      engine::Log::Info("#TableWatcher# " + name + " taken from " + Where(folder, name));
      continue;
    }
    const std::vector<std::string> changes = TableDiff::Changes(before->second, text);
    if (changes.empty()) continue;
    std::string line = "#TableWatcher# " + name + " changed:";
    for (const std::string& change : changes) line += " " + change + ";";
    line.pop_back();
    engine::Log::Info(line);
  }
}

}  // namespace Morvane::Gapdrive
