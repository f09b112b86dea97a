#pragma once
// The loading of the ten definition tables: fetched through WWWCached three at a time (cache,
// then the remote table endpoint when downloads are on, then the shipped copy), then parsed
// and initialised by their registries. The player model runs it at boot and on every reload.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "data/TableProblem.h"
#include "data/TableSet.h"
#include "engine/task/Task.h"

class DefinitionLoad {
 public:
  /// The remote table endpoint used unless SetEndpoint changes it. Not contacted while
  /// downloads are off.
  static constexpr std::string_view DEFAULT_ENDPOINT = "https://tables.morvane.example";
  /// Path and query of a table on the endpoint; {0} takes the table name.
  static constexpr std::string_view UPDATE_PATH = "/googleproxy/gapdrive.php?sheet={0}";
  /// Seconds the whole fetch of the ten tables may wait for the endpoint (the engine's real
  /// time); downloads still running then are stopped and not started afterwards.
  static constexpr double FETCH_DEADLINE_SECONDS = 4.0;
  /// Resource path of a shipped table; {0} takes the table name.
  static constexpr std::string_view DefinitionsFilepathFormat = "Definitions/{0}";

  /// Reads the tables from files named like the tables in `folder` instead of the cache, the
  /// endpoint and the shipped copies (a designer's working copy); an empty path goes back to
  /// those. A folder whose tables do not pass TableCheck is not used: its problems are logged as
  /// errors, kept in FolderProblems, and the shipped tables load instead.
  static void SetTablesFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& TablesFolder();
  /// The problems that kept the last Run from using the tables folder; empty when it was used.
  static const std::vector<TableProblem>& FolderProblems();
  /// The text of table `name` in `folder`; nothing when missing or unreadable.
  static std::optional<std::string> ReadTableFile(const std::filesystem::path& folder, std::string_view name);

  /// The endpoint's base address (scheme and host, no trailing slash).
  static const std::string& Endpoint();
  /// Changes the endpoint. Takes https addresses, and plain http only to 127.0.0.1, localhost
  /// or [::1] (a local table server), judged by the host libcurl reads from the address; a
  /// trailing slash is dropped. Anything else is refused
  /// with a warning and returns false.
  static bool SetEndpoint(std::string_view baseUrl);
  /// Download address of `tableName`: Endpoint() + UPDATE_PATH with the name filled in.
  static std::string UpdateUrl(std::string_view tableName);
  /// Resource path of the shipped copy of `tableName`.
  static std::string DefinitionsFilepath(std::string_view tableName);

  /// Logs "LoadData", switches WWWCached's logging off (folder "cached", SHA-1 names), fetches
  /// the tables in the groups of TableSet::TABLE_NAMES taken three at a time (each group after
  /// the previous one finished; all downloads within FETCH_DEADLINE_SECONDS), logs the level
  /// table's text, then parses every table and calls every Init in the game's order. A table
  /// without text is parsed as empty (its registry warns and keeps its rows). A cached or
  /// downloaded table that does not parse (a parse error, fewer than three lines, or no data
  /// line after the header) is set aside (WWWCached::SetCacheAside, logged as a warning) and
  /// the next source is parsed instead: the download after the cache when downloads are on,
  /// else the shipped copy. When the parsed set has errors by TableSetCheck and some tables came
  /// from the cache or a download, those tables are rejected (cache files set aside), the
  /// shipped copies parsed in their place, and a warning says why. Downloads are written to the
  /// cache only after the set passed. Fails with the first error of a fetch or of a shipped
  /// table's parse; later tables are then not parsed. `useDownload` is off in the game.
  static engine::Task<void> Run(TableSet& tables, bool useDownload = false);
};
