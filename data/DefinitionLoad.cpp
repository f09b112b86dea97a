#include "data/DefinitionLoad.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/TSVParser.h"
#include "data/WWWCached.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

namespace {

std::string& EndpointSetting() {
  static std::string endpoint(DefinitionLoad::DEFAULT_ENDPOINT);
  return endpoint;
}

std::string Format(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

using Morvane::Utils::WWWCached;

engine::Task<void> FetchInto(WWWCached& fetch, std::optional<std::string>& text) {
  text = co_await fetch.ExecuteAsync();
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

}  // namespace

const std::string& DefinitionLoad::Endpoint() { return EndpointSetting(); }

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
  const bool useCache = true;

  std::map<std::string_view, std::unique_ptr<WWWCached>> fetches;
  std::map<std::string_view, std::optional<std::string>> texts;
  const auto& names = TableSet::TABLE_NAMES;
  for (size_t first = 0; first < names.size(); first += MAX_IN_FLIGHT) {
    const size_t end = std::min(first + MAX_IN_FLIGHT, names.size());
    std::vector<engine::Task<void>> group;
    for (size_t i = first; i < end; ++i) {
      auto& fetch = fetches[names[i]];
      fetch = std::make_unique<WWWCached>(UpdateUrl(names[i]), useCache, DefinitionsFilepath(names[i]), useDownload);
      group.push_back(FetchInto(*fetch, texts[names[i]]));
    }
    co_await engine::WhenAll(std::move(group));
  }

  const std::optional<std::string>& levels = texts[Levels::TABLE_NAME];
  engine::Log::Info(levels ? *levels : std::string());
  for (std::string_view name : TableSet::PARSE_ORDER) {
    std::optional<std::string> text = std::move(texts[name]);
    WWWCached::Source source = fetches[name]->ResultSource();
    // A damaged cache file or download would otherwise stop every start until it expires; the
    // shipped copy is the authority that must parse.
    while (source == WWWCached::Source::CACHE || source == WWWCached::Source::DOWNLOAD) {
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
      auto next = std::make_unique<WWWCached>(fetch.Url(), cacheGone, fetch.EmbeddedResource(),
                                              source == WWWCached::Source::CACHE && useDownload);
      text = co_await next->ExecuteAsync();
      source = next->ResultSource();
      fetches[name] = std::move(next);
    }
    if (source != WWWCached::Source::CACHE && source != WWWCached::Source::DOWNLOAD) {
      tables.ParseTable(name, text ? std::string_view(*text) : std::string_view());
    }
  }
  tables.InitAll();
}
