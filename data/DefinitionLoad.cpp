#include "data/DefinitionLoad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/TSVParser.h"
#include "data/TableCheck.h"
#include "data/TableSetCheck.h"
#include "data/WWWCached.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Routine.h"
#include "engine/platform/HttpClient.h"

namespace {

std::string& EndpointSetting() {
  static std::string endpoint(DefinitionLoad::DEFAULT_ENDPOINT);
  return endpoint;
}

struct FolderSetting {
  std::filesystem::path folder;
  std::vector<TableProblem> problems;
};

FolderSetting& Folder() {
  static FolderSetting setting;
  return setting;
}

std::string Format(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

using Morvane::Utils::WWWCached;

engine::Task<void> FetchInto(WWWCached& fetch, std::optional<std::string>& text, size_t& finished) {
  text = co_await fetch.ExecuteAsync();
  ++finished;
}

// Ends when every fetch of a group has finished; a download still running at `deadline`
// (seconds of the engine's real time) is stopped, and its fetch goes on to the shipped copy.
engine::Task<void> StopDownloadsAt(double deadline, std::vector<WWWCached*> group, const size_t& finished) {
  std::function<bool()> settled = [&finished, &group, deadline] {
    return finished == group.size() || engine::Time::RealtimeSinceStartup() >= deadline;
  };
  engine::WaitAwaiter wait = engine::WaitUntil(std::move(settled));
  co_await wait;
  if (finished == group.size()) co_return;
  for (WWWCached* fetch : group) fetch->AbortDownload();
}

bool FromOutside(WWWCached::Source source) {
  return source == WWWCached::Source::CACHE || source == WWWCached::Source::DOWNLOAD;
}

std::string Joined(const std::vector<TableProblem>& problems) {
  std::string text;
  for (const TableProblem& problem : problems) text += (text.empty() ? "" : "; ") + problem.Format();
  return text;
}

constexpr size_t MAX_IN_FLIGHT = 3;

bool HasDataLine(std::string_view text) {
  const auto lines = TSVParser::SplitLines(text);
  return std::any_of(lines.begin() + std::min<size_t>(2, lines.size()), lines.end(),
                     [](std::string_view line) { return !line.empty(); });
}

// Parses `text` into its registry; what made it unusable, or empty when it parsed. A table
// without a single data line (a sheet cut off after its header) counts as unusable too: rows
// that are all switched off still count as data. An empty download is a text without data:
// the registry warns and keeps its rows, as for no text.
std::string ParseProblem(TableSet& tables, std::string_view name, std::string_view text) {
  if (text.empty()) {
    tables.ParseTable(name, text);
    return {};
  }
  try {
    if (!tables.ParseTable(name, text)) return "fewer than three lines";
    if (!HasDataLine(text)) return "no data line";
    return {};
  } catch (const std::exception& error) {
    return error.what();
  }
}

bool LoadFromFolder(TableSet& tables) {
  FolderSetting& setting = Folder();
  setting.problems.clear();
  const std::filesystem::path& folder = setting.folder;
  auto read = [&folder](std::string_view name) { return DefinitionLoad::ReadTableFile(folder, name); };
  auto place = [&folder](std::string_view name) { return (folder / std::string(name)).string(); };
  TableSet scratch;
  std::vector<TableProblem> problems = TableCheck::Check(read, place, scratch);
  if (TableCheck::HasError(problems)) {
    for (const TableProblem& problem : problems) {
      if (problem.severity == TableProblem::Severity::ERROR) setting.problems.push_back(problem);
    }
    engine::Log::Error("#DefinitionLoad# The tables in " + folder.string() + " do not pass the check (" +
                       Joined(setting.problems) + "); using the shipped tables");
    return false;
  }
  // Parsed again into the game's registries: the check's set passed whole, so these parse alike.
  for (std::string_view name : TableSet::PARSE_ORDER) tables.ParseTable(name, *read(name));
  tables.InitAll();
  engine::Log::Info("#DefinitionLoad# Tables from " + folder.string());
  return true;
}

}  // namespace

const std::string& DefinitionLoad::Endpoint() { return EndpointSetting(); }

void DefinitionLoad::SetTablesFolder(const std::filesystem::path& folder) { Folder().folder = folder; }

const std::filesystem::path& DefinitionLoad::TablesFolder() { return Folder().folder; }

const std::vector<TableProblem>& DefinitionLoad::FolderProblems() { return Folder().problems; }

std::optional<std::string> DefinitionLoad::ReadTableFile(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path path = folder / std::string(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file && !file.eof()) return std::nullopt;
  return text.str();
}

bool DefinitionLoad::SetEndpoint(std::string_view baseUrl) {
  // Plain http only to this machine (a designer's local table server, tests); tables from
  // anywhere else must come over https. The host is the one libcurl will contact, so user
  // names and passwords in the address cannot pass a remote host off as a local one.
  const auto parts = engine::HttpClient::ParseUrl(baseUrl);
  const bool https = parts && parts->scheme == "https" && !parts->host.empty();
  const bool local = parts && parts->scheme == "http" &&
                     (parts->host == "127.0.0.1" || parts->host == "localhost" || parts->host == "[::1]");
  if (!https && !local) {
    engine::Log::Warning("Table endpoint '" + std::string(baseUrl) + "' refused: only https addresses are used");
    return false;
  }
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
  EndpointSetting() = std::string(baseUrl);
  return true;
}

std::string DefinitionLoad::UpdateUrl(std::string_view tableName) { return Endpoint() + Format(UPDATE_PATH, tableName); }

std::string DefinitionLoad::DefinitionsFilepath(std::string_view tableName) {
  return Format(DefinitionsFilepathFormat, tableName);
}

engine::Task<void> DefinitionLoad::Run(TableSet& tables, bool useDownload) {
  engine::Log::Info("LoadData");
  WWWCached::EnableLogging = false;
  WWWCached::FolderName = "cached";
  WWWCached::UseSHAName = true;
  if (!Folder().folder.empty() && LoadFromFolder(tables)) co_return;
  const bool useCache = true;
  // One deadline for the whole fetch: an endpoint that never answers costs the boot these
  // seconds once, not a time limit per table. Downloads not started by then are not started.
  const double deadline = engine::Time::RealtimeSinceStartup() + FETCH_DEADLINE_SECONDS;

  std::map<std::string_view, std::unique_ptr<WWWCached>> fetches;
  std::map<std::string_view, std::optional<std::string>> texts;
  const auto& names = TableSet::TABLE_NAMES;
  for (size_t first = 0; first < names.size(); first += MAX_IN_FLIGHT) {
    const size_t end = std::min(first + MAX_IN_FLIGHT, names.size());
    const double left = deadline - engine::Time::RealtimeSinceStartup();
    const bool download = useDownload && left >= 1.0;
    std::vector<engine::Task<void>> group;
    std::vector<WWWCached*> members;
    size_t finished = 0;
    for (size_t i = first; i < end; ++i) {
      auto& fetch = fetches[names[i]];
      fetch = std::make_unique<WWWCached>(UpdateUrl(names[i]), useCache, DefinitionsFilepath(names[i]), download);
      fetch->DownloadTimeout = static_cast<int>(std::ceil(std::max(left, 1.0)));
      // A download reaches the cache only once the whole set has been found to fit.
      fetch->DeferCacheWrite = true;
      members.push_back(fetch.get());
      group.push_back(FetchInto(*fetch, texts[names[i]], finished));
    }
    if (download) group.push_back(StopDownloadsAt(deadline, members, finished));
    co_await engine::WhenAll(std::move(group));
  }

  const std::optional<std::string>& levels = texts[Levels::TABLE_NAME];
  engine::Log::Info(levels ? *levels : std::string());
  for (std::string_view name : TableSet::PARSE_ORDER) {
    std::optional<std::string> text = texts[name];
    WWWCached::Source source = fetches[name]->ResultSource();
    // A damaged cache file or download would otherwise stop every start until it expires; the
    // shipped copy is the authority that must parse.
    while (FromOutside(source)) {
      const std::string problem = ParseProblem(tables, name, *text);
      if (problem.empty()) break;
      WWWCached& fetch = *fetches[name];
      const auto aside = fetch.SetCacheAside();
      engine::Log::Warning("#DefinitionLoad# " + std::string(name) + " from the " +
                           (source == WWWCached::Source::CACHE ? "cache" : "download") + " does not parse (" + problem +
                           "); " + (aside ? "kept as '" + aside->string() + "'" : std::string("not kept")) +
                           ", using the next source");
      // After a bad cache file the download (when on) comes next, after a bad download the
      // shipped copy. The cache is read again only when the bad file is gone.
      const bool cacheGone = !fetch.HasCache();
      const bool downloadNext = source == WWWCached::Source::CACHE && useDownload &&
                                deadline - engine::Time::RealtimeSinceStartup() >= 1.0;
      auto next = std::make_unique<WWWCached>(fetch.Url(), cacheGone, fetch.EmbeddedResource(), downloadNext);
      next->DownloadTimeout = fetch.DownloadTimeout;
      next->DeferCacheWrite = true;
      text = co_await next->ExecuteAsync();
      source = next->ResultSource();
      fetches[name] = std::move(next);
    }
    texts[name] = text;
    if (!FromOutside(source)) tables.ParseTable(name, text ? std::string_view(*text) : std::string_view());
  }
  tables.InitAll();

  // Tables that each parse can still not make a game together (a cities table cut at a row
  // end, a levels table with every row switched off); the shipped set is the one known to.
  std::vector<TableProblem> errors = TableSetCheck::Errors(tables);
  std::vector<std::string_view> outside;
  for (std::string_view name : TableSet::TABLE_NAMES) {
    if (FromOutside(fetches[name]->ResultSource())) outside.push_back(name);
  }
  if (!errors.empty() && !outside.empty()) {
    std::string rejected;
    for (std::string_view name : outside) {
      WWWCached& fetch = *fetches[name];
      const bool cached = fetch.ResultSource() == WWWCached::Source::CACHE;
      if (cached) fetch.SetCacheAside();
      rejected += (rejected.empty() ? "" : ", ") + std::string(name) + (cached ? " (cache)" : " (download)");
      auto shipped = std::make_unique<WWWCached>(fetch.Url(), false, fetch.EmbeddedResource(), false);
      texts[name] = co_await shipped->ExecuteAsync();
      fetches[name] = std::move(shipped);
    }
    engine::Log::Warning("#DefinitionLoad# The tables do not fit together (" + Joined(errors) + "); rejected " + rejected +
                         " and using the shipped tables");
    for (std::string_view name : TableSet::PARSE_ORDER) {
      if (std::find(outside.begin(), outside.end(), name) == outside.end()) continue;
      tables.ParseTable(name, texts[name] ? std::string_view(*texts[name]) : std::string_view());
    }
    tables.InitAll();
    errors = TableSetCheck::Errors(tables);
  }
  if (!errors.empty()) {
    engine::Log::Error("#DefinitionLoad# The shipped tables do not fit together: " + Joined(errors));
    co_return;
  }
  for (std::string_view name : TableSet::TABLE_NAMES) {
    WWWCached& fetch = *fetches[name];
    if (fetch.ResultSource() == WWWCached::Source::DOWNLOAD && texts[name]) fetch.SaveToCache(*texts[name]);
  }
}
